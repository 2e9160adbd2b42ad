#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "editor/palette/editor_tool_palette.h"
#include "editor/properties/property_window.h"
#include "editor/properties/property_window_page.h"
#include "editor/window/level_editor_window.h"
#include "engine/core/files/file_name_text.h"
#include "engine/object/class_info.h"
#include "engine/object/editor_hooks.h"
#include "engine/object/properties/property.h"
#include "engine/object/properties/property_editor.h"
#include "game/bricks/backgrounds/background_library.h"
#include "game/bricks/base/brick_base.h"
#include "game/bricks/layout/brick_layout.h"
#include "game/playfield/sprites/sprite.h"
#include "game/bricks/styles/brick_style_sheet.h"
#include "tests/support/sessions/editor_at_round_one_test.h"
#include "tests/support/sessions/editor_field_state.h"
#include "tests/support/sessions/editor_session.h"
#include "tests/support/sessions/field_pictures.h"
#include "tests/support/sessions/input_codes.h"
#include "tests/support/sessions/property_window_steps.h"
#include "tests/support/sessions/typed_text_steps.h"
#include "tests/support/ui/holds_the_keys.h"
#include "tests/support/ui/shown_window.h"
#include "tests/support/ui/window_centre.h"
#include "tests/support/ui/wrapped_text.h"
#include "tests/support/files/name_bytes.h"

// The clipboard keys typed into a brick's window over the level editor act
// on the row that has the keys, through the real input path: a style row
// copies its style's name, and takes a name pasted as it takes a choice in
// its list, shown on the field at once; what the row cannot take it
// refuses, saying why in the window's box, and a row without a clipboard
// refuses the clipboard keys with the refusal sound. Nothing else on the
// field changes.

namespace {

const char* const kStylePage = "Debug";
const char* const kStyleRow = "Style Sheet";
const char* const kCheckBoxPage = "General";
const char* const kCheckBoxRow = "Spawned by Brick Layer";
const char* const kRoundsPage = "General";
const char* const kBackgroundRow = "Background Type";
// "m", the level editor's letter for the round's window.
constexpr int32_t kRoundsWindowLetterScan = 50;

std::string ClipboardText()
{
    CString text;
    return GetEditorHooks().GetClipboardText(text) ? std::string(text.GetText()) : std::string();
}

std::string StyleName(int32_t style)
{
    return BytesOf(GetBrickStyleSheetLibrary().GetName(static_cast<uint32_t>(style)));
}

// A brick of the round of the same kind as the one given, wearing another
// style, that picking finds at its sprite's middle (the point given back):
// the highest on the field, so that the window kept below the bricks shows
// most of its rows. Null when there is none.
CBrickBase* HighestBrickInAnotherStyle(const CBrickBase& given, CPoint& point)
{
    CBrickLayout* round = GetLevelEditor()->GetRound();
    CBrickBase* found = nullptr;
    for (uint32_t i = 0; i < round->GetBrickCount(); i++)
    {
        CBrickBase* brick = round->GetBrick(i);
        const CSprite* sprite = brick->GetSprite();
        if (sprite == nullptr || brick->GetClassInfo() != given.GetClassInfo() ||
            brick->m_StyleSheet == given.m_StyleSheet)
            continue;
        const CPoint middle{static_cast<int32_t>(sprite->m_Position.x), static_cast<int32_t>(sprite->m_Position.y)};
        if (GetLevelEditor()->BrickAtPoint(middle) == brick && (found == nullptr || middle.y < point.y))
        {
            found = brick;
            point = middle;
        }
    }
    return found;
}

class RowClipboardKeys : public EditorAtRoundOneTest
{
protected:
    // The brick's window shows the row, which has the keys: the brick
    // clicked on the field (the open window shows it; Enter opens one where
    // none is open), the row's page chosen and its label clicked. Null when
    // no window shows the row.
    PropertyEditor* GiveTheRowTheKeys(CBrickBase* brick, CPoint over, const char* page, const char* row)
    {
        CPropertyWindow* window = GetOpenPropertyWindow();
        if (window == nullptr || window->GetObject() != brick)
        {
            // Apart from the click before, which a quick second one would
            // make a double click.
            RunPasses(m_Session, 60);
            ClickAt(m_Session, over, kLeftButton);
            if (!IsPropertyWindowOpen())
                Tap(m_Session, 0, kEnterScan);
            window = GetOpenPropertyWindow();
        }
        if (window == nullptr || window->GetObject() != brick)
            return nullptr;
        return ClickTheRowsLabel(brick, page, row);
    }

    // The same for the round's window, opened with "m" after a click on a
    // brick has given the field the keys.
    PropertyEditor* GiveTheRoundsRowTheKeys(const char* page, const char* row)
    {
        CBrickLayout* round = GetLevelEditor()->GetRound();
        CPropertyWindow* window = GetOpenPropertyWindow();
        if (window == nullptr || window->GetObject() != round)
        {
            CPoint over{};
            if (PickableBrick(over) == nullptr)
                return nullptr;
            RunPasses(m_Session, 60);
            ClickAt(m_Session, over, kLeftButton);
            Tap(m_Session, 0, kRoundsWindowLetterScan);
            window = GetOpenPropertyWindow();
        }
        if (window == nullptr || window->GetObject() != round)
            return nullptr;
        return ClickTheRowsLabel(round, page, row);
    }

    // The open window's page chosen and the row's label clicked; null when
    // the page shows no such row.
    PropertyEditor* ClickTheRowsLabel(CObject* object, const char* page, const char* row)
    {
        ClickPageTab(m_Session, page);
        PropertyEditor* editor = FindOpenPropertyEditor(object, object->GetClassInfo()->FindProperty(row), 0);
        if (editor == nullptr || editor->GetLabelWindow() == nullptr)
            return nullptr;
        ClickAt(m_Session, CentreOf(editor->GetLabelWindow()), kLeftButton);
        return editor;
    }
};

} // namespace

// Two Normal bricks of the round wearing different styles and an Exploder
// placed from the palette, their window kept below them. Ctrl+C on the
// first brick's style row, then Ctrl+V on the second's: the second wears
// the first's style, and the field shows it at once. The same paste on the
// Exploder's row, Delete and Ctrl+X on the style row, a text naming no
// style pasted there: each refused in the window's box, which says why and
// which Enter closes, the keys back in the row. A check box row refuses
// the clipboard's letters with the refusal sound alone (its page's Delete
// is the greyed "Delete Slot"'s, which refuses it so already). After each
// key nothing on the field changed but what the row shows.
TEST_F(RowClipboardKeys, AStyleRowTakesTheClipboardKeysAndWhatARowCannotTakeIsRefused)
{
    CPoint exploderAt{100, 60};
    CEditorToolPalette* palette = GetLevelEditor()->GetToolPalette();
    CJWindow* exploderStyle = FindShownWindow(palette, "Exploder");
    ASSERT_NE(exploderStyle, nullptr);
    ClickAt(m_Session, CentreOf(exploderStyle), kLeftButton);
    ASSERT_EQ(GetLevelEditor()->BrickAtPoint(exploderAt), nullptr);
    ClickAt(m_Session, exploderAt, kRightButton);
    CBrickBase* exploder = GetLevelEditor()->GetSingleSelected();
    ASSERT_NE(exploder, nullptr);
    ASSERT_STREQ(exploder->GetClassInfo()->GetClassName(), "CBrickExploder");

    CPoint firstAt{};
    CBrickBase* first = PickableBrick(firstAt);
    ASSERT_NE(first, nullptr);
    CPoint secondAt{};
    CBrickBase* second = HighestBrickInAnotherStyle(*first, secondAt);
    ASSERT_NE(second, nullptr) << "no brick of the first's kind wears another style";
    const int32_t copied = first->m_StyleSheet;
    const std::string copiedName = StyleName(copied);
    const CBrickStyleSheet* copiedSheet = GetBrickStyleSheetLibrary().GetItemObject(static_cast<uint32_t>(copied));
    const std::string withoutAStyle = "A brick cannot be without a style: choose another in its list.";

    ASSERT_NE(GiveTheRowTheKeys(first, firstAt, kStylePage, kStyleRow), nullptr);
    MoveWindowBelow(m_Session, GetOpenPropertyWindow(), std::max({exploderAt.y, firstAt.y, secondAt.y}) + 40);

    struct Case
    {
        const char* what;
        CBrickBase* brick;
        CPoint at;
        const char* page;
        const char* row;
        // Put on the clipboard before the key; null leaves it.
        const char* clipboard;
        int32_t modifier;
        int32_t scan;
        // After the key: whether the brick wears the copied style (else it
        // keeps its own), the clipboard's text, the refusal's words (empty
        // where no box opens) and how many refusal sounds it made.
        bool restyles;
        std::string clipboardAfter;
        std::string words;
        uint32_t refusalSounds;
    };
    const Case cases[] = {
        {"Ctrl+C on the first brick's style row", first, firstAt, kStylePage, kStyleRow, "Common/Nowhere", kCtrlScan,
         kCScan, false, copiedName, "", 0},
        {"Ctrl+V on the second brick's", second, secondAt, kStylePage, kStyleRow, nullptr, kCtrlScan, kVScan, true,
         copiedName, "", 0},
        {"Ctrl+V on an Exploder's", exploder, exploderAt, kStylePage, kStyleRow, nullptr, kCtrlScan, kVScan, false,
         copiedName,
         "A Exploder brick cannot wear \"" + copiedName + "\": that style is for " +
             copiedSheet->GetBrickTypeDisplayName().GetText() + " bricks.",
         1},
        {"Delete on the second brick's", second, secondAt, kStylePage, kStyleRow, nullptr, 0, kDeleteScan, false,
         copiedName, withoutAStyle, 1},
        {"Ctrl+X on the second brick's", second, secondAt, kStylePage, kStyleRow, "Kept", kCtrlScan, kXScan, false,
         "Kept", withoutAStyle, 1},
        {"a text naming no style pasted on the second brick's", second, secondAt, kStylePage, kStyleRow,
         "Common/Nowhere", kCtrlScan, kVScan, false, "Common/Nowhere",
         "The text pasted names no item of the Style Sheet list.", 1},
        {"Ctrl+X on a check box row", second, secondAt, kCheckBoxPage, kCheckBoxRow, "Kept", kCtrlScan, kXScan, false,
         "Kept", "", 1},
        {"Ctrl+C on a check box row", second, secondAt, kCheckBoxPage, kCheckBoxRow, nullptr, kCtrlScan, kCScan, false,
         "Kept", "", 1},
        {"Ctrl+V on a check box row", second, secondAt, kCheckBoxPage, kCheckBoxRow, nullptr, kCtrlScan, kVScan, false,
         "Kept", "", 1},
    };
    for (const Case& key : cases)
    {
        SCOPED_TRACE(key.what);
        PropertyEditor* row = GiveTheRowTheKeys(key.brick, key.at, key.page, key.row);
        ASSERT_NE(row, nullptr) << "no window shows the row";
        CJWindow* control = NextTabStopAfter(row->GetLabelWindow());
        ASSERT_NE(control, nullptr);
        ASSERT_TRUE(HoldsTheKeys(control)) << "the click on the label left the row without the keys";
        if (key.clipboard != nullptr)
            GetEditorHooks().SetClipboardText(CString(key.clipboard));
        const int32_t worn = key.brick->m_StyleSheet;
        const FieldState before = ReadField(key.brick);
        const std::vector<uint32_t> pictureBefore = FieldPixelsIn(AroundBrick(key.at));
        const uint32_t sounds = PlayerErrorSounds();

        Tap(m_Session, key.modifier, key.scan);
        RunPasses(m_Session, 2);
        const std::string said = CloseRefusalWithEnter(m_Session);
        EXPECT_TRUE(ReadsAsWrapped(said, key.words)) << "the window said \"" << said << "\"";
        EXPECT_EQ(PlayerErrorSounds() - sounds, key.refusalSounds) << "refusal sounds";
        EXPECT_TRUE(HoldsTheKeys(control)) << "the row lost the keys";
        const int32_t wears = key.restyles ? copied : worn;
        EXPECT_EQ(key.brick->m_StyleSheet, wears)
            << "the brick wears \"" << StyleName(key.brick->m_StyleSheet) << "\", not \"" << StyleName(wears) << "\"";
        EXPECT_EQ(ClipboardText(), key.clipboardAfter);
        // The row shows the brick's new style; nothing else changes.
        const Property* shown = key.restyles ? row->GetProperty() : nullptr;
        EXPECT_EQ(ChangeOnTheField(before, ReadField(key.brick), {shown}), "");
        if (key.restyles)
            ExpectShownAsLaidOut(m_Session, AroundBrick(key.at), pictureBefore,
                                 "the field still shows the second brick's old look");
    }
}

// The round's window, opened with "m": its "Background Type" row, whose
// list has no none item, cannot be left empty. Another background than
// the list's first pasted there, Delete, and Ctrl+X, which clears the row
// after copying it, are each refused in the window's box, which says why
// and which Enter closes, with the refusal sound, the keys back in the row:
// the round keeps its background, the clipboard what it held, and nothing
// else on the field changes.
TEST_F(RowClipboardKeys, AReferenceRowWhoseListHasNoNoneItemRefusesToBeLeftEmpty)
{
    // Another background than the list's first, which the row left empty
    // would show, pasted into the row.
    CBrickLayout* round = GetLevelEditor()->GetRound();
    const int32_t background = round->m_Background == 1 ? 2 : 1;
    ASSERT_NE(GiveTheRoundsRowTheKeys(kRoundsPage, kBackgroundRow), nullptr) << "no window shows the row";
    GetEditorHooks().SetClipboardText(BytesOf(GetBackgroundLibrary().GetName(static_cast<uint32_t>(background))));
    Tap(m_Session, kCtrlScan, kVScan);
    ASSERT_EQ(round->m_Background, background) << "the background pasted was not taken";
    struct Case
    {
        const char* key;
        int32_t modifier;
        int32_t scan;
    };
    const Case cases[] = {{"Delete", 0, kDeleteScan}, {"Ctrl+X", kCtrlScan, kXScan}};
    for (const Case& key : cases)
    {
        SCOPED_TRACE(key.key);
        PropertyEditor* row = GiveTheRoundsRowTheKeys(kRoundsPage, kBackgroundRow);
        ASSERT_NE(row, nullptr) << "no window shows the row";
        CJWindow* control = NextTabStopAfter(row->GetLabelWindow());
        ASSERT_NE(control, nullptr);
        ASSERT_TRUE(HoldsTheKeys(control)) << "the click on the label left the row without the keys";
        GetEditorHooks().SetClipboardText(CString("Kept"));
        const FieldState before = ReadField(round);
        const uint32_t sounds = PlayerErrorSounds();

        Tap(m_Session, key.modifier, key.scan);
        RunPasses(m_Session, 2);
        const std::string said = CloseRefusalWithEnter(m_Session);
        EXPECT_TRUE(ReadsAsWrapped(said, "Background Type cannot be left empty: choose another in its list."))
            << "the window said \"" << said << "\"";
        EXPECT_EQ(PlayerErrorSounds() - sounds, 1u) << "refusal sounds";
        EXPECT_TRUE(HoldsTheKeys(control)) << "the row lost the keys";
        EXPECT_EQ(round->m_Background, background);
        EXPECT_EQ(ClipboardText(), "Kept");
        EXPECT_EQ(ChangeOnTheField(before, ReadField(round), {}), "");
    }
}

namespace {

// Backgrounds named in Western letters beyond ASCII and in Cyrillic.
const std::u16string kBackgroundNames[] = {u"Caf\u00E9", u"\u0423\u0440\u043E\u0432\u043D\u0438"};

class RowClipboardKeysOverNamedBackgrounds : public RowClipboardKeys
{
protected:
    void SetUp() override
    {
        const std::string folder = m_Session.Folder() + "Data/Resources/Backgrounds/";
        for (const std::u16string& name : kBackgroundNames)
            std::filesystem::copy_file(folder + "Arena.Background",
                                       folder + ShownAsUtf8(CString(name.c_str())) + ".Background");
        RowClipboardKeys::SetUp();
    }
};

} // namespace

// The round on a background named "Caf\u00E9" (or in Cyrillic): Ctrl+C on
// its "Background Type" row puts the name on the clipboard as spelt, for a
// text box and another program alike; Ctrl+V in "Note 2" writes it there as
// spelt, and the name pasted back into the row names the same background.
TEST_F(RowClipboardKeysOverNamedBackgrounds, ABackgroundsNameIsCopiedAndPastedAsSpelt)
{
    CBrickLayout* round = GetLevelEditor()->GetRound();
    const Property* noteRow = round->GetClassInfo()->FindProperty("Note 2");
    ASSERT_NE(noteRow, nullptr);
    for (const std::u16string& name : kBackgroundNames)
    {
        SCOPED_TRACE(ShownAsUtf8(CString(name.c_str())));
        const std::u16string spelt = u"Backgrounds/" + name;
        const int32_t background = GetBackgroundLibrary().Find(ShownAsUtf8(CString(spelt.c_str())).c_str(), -1);
        ASSERT_GE(background, 0) << "the background copied in is not listed";
        round->m_Background = background;
        ASSERT_NE(GiveTheRoundsRowTheKeys(kRoundsPage, kBackgroundRow), nullptr) << "no window shows the row";
        Tap(m_Session, kCtrlScan, kCScan);
        CString copied;
        ASSERT_TRUE(GetEditorHooks().GetClipboardText(copied));
        EXPECT_EQ(Units(copied), spelt) << "the clipboard holds the name's bytes read as Latin-1";

        // The paste goes in after what the box holds.
        const std::u16string before = Units(round->m_Note2);
        PropertyEditor* note = ClickTheRowsLabel(round, kRoundsPage, "Note 2");
        ASSERT_NE(note, nullptr) << "no window shows Note 2";
        Tap(m_Session, kCtrlScan, kVScan);
        RunPasses(m_Session, 2);
        EXPECT_EQ(Units(round->m_Note2), before + spelt) << "Note 2 reads the name's bytes as Latin-1";

        round->m_Background = background == 1 ? 2 : 1;
        ASSERT_NE(GiveTheRoundsRowTheKeys(kRoundsPage, kBackgroundRow), nullptr);
        Tap(m_Session, kCtrlScan, kVScan);
        RunPasses(m_Session, 2);
        EXPECT_EQ(round->m_Background, background) << "the name pasted back names another background";
    }
}
