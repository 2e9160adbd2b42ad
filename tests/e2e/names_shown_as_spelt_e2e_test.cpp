#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "editor/browsers/list_browser.h"
#include "editor/palette/editor_tool_palette.h"
#include "editor/properties/editors/object_reference_editor.h"
#include "editor/properties/property_window.h"
#include "editor/window/level_editor_window.h"
#include "engine/core/lists/list_registry.h"
#include "engine/core/strings/utf8_text.h"
#include "engine/object/class_info.h"
#include "engine/platform/input/input_injection.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/drop_down.h"
#include "engine/ui/controls/list_box.h"
#include "engine/ui/dialogs/file_name_dialog.h"
#include "engine/ui/screen/screen_window.h"
#include "game/bricks/base/brick_base.h"
#include "game/bricks/round_sets/round_set_library.h"
#include "game/bricks/round_sets/select_round_set_screen.h"
#include "game/bricks/styles/brick_style_sheet.h"
#include "tests/support/sessions/editor_session.h"
#include "tests/support/sessions/game_session_driver.h"
#include "tests/support/sessions/input_codes.h"
#include "tests/support/sessions/property_window_steps.h"
#include "tests/support/sessions/round_set_screen_steps.h"
#include "tests/support/sessions/typed_text_steps.h"
#include "tests/support/ui/message_box_capture.h"
#include "tests/support/ui/shown_window.h"
#include "tests/support/ui/window_centre.h"

// A file's name shows as the person spelt it wherever the program shows
// it: a window titled after a set, the List Browser's rows of the sets in
// the person's Rounds folder, the set screen's rows of a name holding a
// tab. Names in Western letters beyond ASCII and in other scripts alike.

// The tests and their helpers stand in a namespace of their own, apart from
// the names of the files compiled in one batch with this one.
namespace names_shown_as_spelt {

const char* const kKeepsRunning = "wait 100000\nquit\n";
constexpr int32_t kMScan = 50;

std::string Utf8(const std::u16string& text)
{
    return ShownAsUtf8(CString(text.c_str()));
}

// A set made under a plain name by the first session, then copied under
// each name of the list into the Rounds folder of the next one, which is
// started in the editor; the plain set is gone.
void StartWithSetsCopiedIn(CGameSessionDriver& first, CGameSessionDriver& next,
                           const std::vector<std::u16string>& names)
{
    ASSERT_NO_FATAL_FAILURE(MakeSetAndLeave(first, kKeepsRunning, u"Given", true));

    next.TakeFilesLeftBy(first);
    const std::string rounds = next.Folder() + "Rounds/";
    for (const std::u16string& name : names)
        std::filesystem::copy_file(rounds + "Given.VantrellZK", rounds + Utf8(name) + ".VantrellZK");
    std::filesystem::remove(rounds + "Given.VantrellZK");
    StartEditorAtRoundOne(next, kKeepsRunning);
}

// The round's window over the editor on a set is titled with the set's
// name as spelt and the round's class.
TEST(NamesShownAsSpelt, TheRoundsWindowIsTitledWithTheSetsNameAsSpelt)
{
    const std::vector<std::u16string> names = {u"Caf\u00E9", u"\u0423\u0440\u043E\u0432\u043D\u0438"};
    ScopedMessageBoxCapture boxes;
    CGameSessionDriver first;
    CGameSessionDriver next;
    StartWithSetsCopiedIn(first, next, names);
    for (const std::u16string& name : names)
    {
        SCOPED_TRACE(Shown(name));
        ASSERT_NO_FATAL_FAILURE(ChooseSetAndPlaceABrick(next, name));
        Tap(next, 0, kMScan);
        CPropertyWindow* window = GetOpenPropertyWindow();
        ASSERT_NE(window, nullptr) << "\"m\" opened no window";
        EXPECT_EQ(Units(window->GetText()), name + u" : CBrickLayout")
            << "the round's window is titled " << Shown(window->GetText());
        Tap(next, 0, kEscapeScan);
    }
    Tap(next, 0, kEscapeScan);
    next.ShutDown();
    EXPECT_TRUE(boxes.Boxes().empty());
}

// Every row of the browser's tree, its folders opened.
std::vector<std::u16string> EveryRowOpened(CJListBox& rows)
{
    for (int32_t row = 0; row < rows.GetRowCount(); row++)
    {
        if (rows.IsHeading(row) && !rows.IsRowExpanded(row))
            rows.Expand(row);
    }
    std::vector<std::u16string> texts;
    for (int32_t row = 0; row < rows.GetRowCount(); row++)
    {
        CString text;
        rows.GetRowText(text, row);
        texts.push_back(Units(text));
    }
    return texts;
}

// The List Browser ("l") on "Round Sets": the sets in the person's Rounds
// folder, a folder of the list's tree, are listed each by its name as spelt.
TEST(NamesShownAsSpelt, TheListBrowserListsTheSetsInTheRoundsFolderByTheirNamesAsSpelt)
{
    const std::vector<std::u16string> names = {u"\u0423\u0440\u043E\u0432\u043D\u0438",
                                               u"\u0414\u043E\u0440\u043E\u0433\u0438", u"No\u00EBl"};
    ScopedMessageBoxCapture boxes;
    CGameSessionDriver first;
    CGameSessionDriver next;
    StartWithSetsCopiedIn(first, next, names);
    InjectText("l");
    RunPasses(next, 2);
    auto* browser = dynamic_cast<CListBrowser*>(GetLevelEditor()->GetFrontChild());
    ASSERT_NE(browser, nullptr) << "\"l\" opened no List Browser";
    browser->GetListSelector()->SelectItem(GetListRegistry().IndexOf(&GetRoundSetLibrary()), false);
    RunPasses(next, 2);
    const std::vector<std::u16string> rows = EveryRowOpened(*browser->GetItemList());
    std::string shown;
    for (const std::u16string& row : rows)
        shown += " " + Shown(row);
    for (const std::u16string& name : names)
    {
        EXPECT_EQ(std::count(rows.begin(), rows.end(), name), 1) << "no single row reads " << Shown(name)
                                                                  << "; the rows read" << shown;
    }
    Tap(next, 0, kEscapeScan);
    next.ShutDown();
    EXPECT_TRUE(boxes.Boxes().empty());
}

// A set copied in under a name holding a tab is one row of the set
// screen: the whole name stands in its first column, the tab shown as the
// replacement character, and the row has its columns still.
TEST(NamesShownAsSpelt, ASetNamedWithATabIsOneRowOfTheSetScreenNamedWholly)
{
    ScopedMessageBoxCapture boxes;
    CGameSessionDriver first;
    CGameSessionDriver next;
    StartWithSetsCopiedIn(first, next, {u"tab\tname", u"new\nline"});
    SelectRoundSetScreen* screen = OpenTheSetScreen(next);
    ASSERT_NE(screen, nullptr);
    for (const std::u16string shown : {u"tab\uFFFDname", u"new\uFFFDline"})
        EXPECT_TRUE(IsListed(*screen, shown)) << Shown(shown) << " is not listed" << ShownSets(*screen);
    Tap(next, 0, kEscapeScan);
    Tap(next, 0, kEscapeScan);
    next.ShutDown();
    EXPECT_TRUE(boxes.Boxes().empty());
}

// The palette's button of the style; null when it has none.
CJButton* PaletteButtonOf(int32_t style)
{
    CEditorToolPalette* palette = GetLevelEditor()->GetToolPalette();
    const CDynamicArray<int32_t>& indexes = palette->GetStyleIndexes();
    for (uint32_t i = 0; i < indexes.GetCount(); i++)
    {
        if (indexes[i] == style)
            return palette->GetStyleButtons()[i];
    }
    return nullptr;
}

// What the open window of the brick shows in its "Style Sheet" box.
std::u16string StyleBoxOf(CBrickBase& brick)
{
    auto* row = dynamic_cast<CObjectReferenceEditor*>(
        FindOpenPropertyEditor(&brick, brick.GetClassInfo()->FindProperty("Style Sheet"), 0));
    if (row == nullptr || row->GetDropDown() == nullptr)
        return u"no Style Sheet box";
    CString shown;
    row->GetDropDown()->GetSelectedText(shown);
    return Units(shown);
}

// A brick right of the middle clicked and its window opened with Enter,
// moved off the field around the brick and on the page of its "Style
// Sheet"; null when no window opened on it.
CBrickBase* OpenABricksStylePage(CGameSessionDriver& session)
{
    CPoint over;
    CBrickBase* brick = PickableBrick(over);
    if (brick == nullptr)
        return nullptr;
    ClickAt(session, over, kLeftButton);
    Tap(session, 0, kEnterScan);
    CPropertyWindow* window = GetOpenPropertyWindow();
    if (window == nullptr || window->GetObject() != brick)
        return nullptr;
    MoveWindowBelow(session, window, over.y + 40);
    ClickPageTab(session, "Debug");
    return brick;
}

// A style made with "New" beside a brick's "Style Sheet" under a name in
// other letters, typed: the brick wears it, the style's own window (which
// opens on it), its palette button and the brick's box name it as typed,
// and so do the palette and the brick's box at the next start, the round
// having named it.
TEST(NamesShownAsSpelt, AStyleMadeUnderANameInOtherLettersIsNamedAsTyped)
{
    const std::u16string name = u"\u041B\u0451\u0434 \u2744";
    ScopedMessageBoxCapture boxes;
    CGameSessionDriver first;
    StartEditorAtRoundOne(first, kKeepsRunning);
    CBrickBase* brick = OpenABricksStylePage(first);
    ASSERT_NE(brick, nullptr) << "no brick's window opened";
    auto* row = dynamic_cast<CObjectReferenceEditor*>(
        FindOpenPropertyEditor(brick, brick->GetClassInfo()->FindProperty("Style Sheet"), 0));
    ASSERT_NE(row, nullptr);
    ASSERT_NE(row->GetNewButton(), nullptr);
    ClickAt(first, CentreOf(row->GetNewButton()), kLeftButton);
    auto* dialog = dynamic_cast<CFileNameDialog*>(GetScreenWindow()->GetFrontChild());
    ASSERT_NE(dialog, nullptr) << "\"New\" opened no box";
    TypeOrPaste(first, dialog->GetNameBox(), name, true);
    ClickAt(first, CentreOf(dialog->GetSaveButton()), kLeftButton);
    RunPasses(first, 2);
    const int32_t made = GetBrickStyleSheetLibrary().Find(("Common/" + Utf8(name)).c_str(), -1);
    ASSERT_GT(made, 0) << "no style \"Common/" << Utf8(name) << "\" was made";
    CBrickStyleSheet* style = GetBrickStyleSheetLibrary().GetItemObject(static_cast<uint32_t>(made));
    ASSERT_EQ(brick->GetStyleSheet(), style);
    CPropertyWindow* window = GetOpenPropertyWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->GetObject(), style) << "the new style's window did not open";
    EXPECT_EQ(Units(window->GetText()).rfind(name + u" : ", 0), 0u)
        << "the style's window is titled " << Shown(window->GetText());
    CJButton* button = PaletteButtonOf(made);
    ASSERT_NE(button, nullptr) << "the new style has no palette button";
    EXPECT_EQ(Units(button->GetText()), name) << "its palette button reads " << Shown(button->GetText());
    Tap(first, 0, kEscapeScan);
    ASSERT_EQ(OpenABricksStylePage(first), brick);
    EXPECT_EQ(StyleBoxOf(*brick), name) << "the brick's \"Style Sheet\" box reads " << Shown(StyleBoxOf(*brick));
    Tap(first, 0, kEscapeScan);
    Tap(first, 0, kEscapeScan);
    first.ShutDown();

    CGameSessionDriver next;
    next.TakeFilesLeftBy(first);
    StartEditorAtRoundOne(next, kKeepsRunning);
    const int32_t kept = GetBrickStyleSheetLibrary().Find(("Common/" + Utf8(name)).c_str(), -1);
    ASSERT_GT(kept, 0) << "the style is not listed at the next start";
    button = PaletteButtonOf(kept);
    ASSERT_NE(button, nullptr) << "the style has no palette button at the next start";
    EXPECT_EQ(Units(button->GetText()), name) << "its palette button reads " << Shown(button->GetText());
    brick = OpenABricksStylePage(next);
    ASSERT_NE(brick, nullptr);
    EXPECT_EQ(StyleBoxOf(*brick), name) << "at the next start the brick's \"Style Sheet\" box reads "
                                        << Shown(StyleBoxOf(*brick));
    Tap(next, 0, kEscapeScan);
    Tap(next, 0, kEscapeScan);
    next.ShutDown();
    EXPECT_TRUE(boxes.Boxes().empty());
}

} // namespace names_shown_as_spelt
