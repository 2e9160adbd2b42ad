#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "editor/browsers/list_browser.h"
#include "editor/palette/editor_tool_palette.h"
#include "editor/palette/style_offer.h"
#include "editor/properties/editors/object_reference_editor.h"
#include "editor/properties/property_history.h"
#include "editor/properties/property_window.h"
#include "editor/tools/editor_polygon_tool.h"
#include "editor/window/level_editor_window.h"
#include "engine/core/files/data_files.h"
#include "engine/core/lists/list_registry.h"
#include "engine/core/lists/object_file_name_hooks.h"
#include "engine/core/settings/settings.h"
#include "engine/graphics/fonts/font.h"
#include "engine/graphics/frames/frame.h"
#include "engine/graphics/sequences/sequence.h"
#include "engine/graphics/sequences/sequence_list.h"
#include "engine/object/class_info.h"
#include "engine/object/editor_hooks.h"
#include "engine/object/properties/property.h"
#include "engine/object/properties/property_editor.h"
#include "engine/object/libraries/resource_library.h"
#include "engine/platform/input/input_injection.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/check_box.h"
#include "engine/ui/controls/drop_down.h"
#include "engine/ui/controls/edit_box.h"
#include "engine/ui/controls/list_box.h"
#include "engine/ui/controls/static_text.h"
#include "engine/ui/dialogs/file_name_dialog.h"
#include "engine/ui/dialogs/message_box.h"
#include "engine/ui/menus/menu_bar.h"
#include "engine/ui/screen/screen_window.h"
#include "engine/ui/tree/toolkit_state.h"
#include "game/bricks/backgrounds/background_library.h"
#include "game/bricks/base/brick_base.h"
#include "game/bricks/layout/brick_layout.h"
#include "game/bricks/round_sets/round_set.h"
#include "game/bricks/round_sets/round_set_editor_window.h"
#include "game/bricks/round_sets/round_set_library.h"
#include "game/bricks/styles/brick_style_sheet.h"
#include "game/playfield/round/playfield.h"
#include "game/playfield/sprites/game_sprite.h"
#include "game/playfield/sprites/sprite_list.h"
#include "game/records/player_stats.h"
#include "game/records/stats.h"
#include "tests/support/files/scoped_temp_folder.h"
#include "tests/support/sessions/editor_session.h"
#include "tests/support/sessions/game_session_driver.h"
#include "tests/support/sessions/input_codes.h"
#include "tests/support/sessions/property_window_steps.h"
#include "tests/support/ui/message_box_capture.h"
#include "tests/support/ui/shown_window.h"
#include "tests/support/ui/toolkit_message_boxes.h"
#include "tests/support/ui/window_centre.h"
#include "tests/support/ui/wrapped_text.h"
#include "tests/support/files/name_bytes.h"

// The editor's palette in the real program, over round 1 of the standard
// set (background "Arena", which has two styles of its own) and with the
// background switched to "Arena Night", which has none.

namespace {


CEditorToolPalette* Palette()
{
    return GetLevelEditor()->GetToolPalette();
}

int32_t StyleIndex(const char* name)
{
    return GetBrickStyleSheetLibrary().Find(name, 0);
}

int32_t BackgroundIndex(const char* name)
{
    return GetBackgroundLibrary().Find(name, 0);
}

// The styles of the palette's buttons in palette order: every one, or
// those the round's background offers (the buttons not greyed).
std::vector<std::string> StyleNames(bool offeredOnly = false)
{
    std::vector<std::string> names;
    const CDynamicArray<int32_t>& indexes = Palette()->GetStyleIndexes();
    for (uint32_t i = 0; i < indexes.GetCount(); i++)
        if (!offeredOnly || Palette()->GetStyleButtons()[i]->IsEnabled())
            names.push_back(BytesOf(GetBrickStyleSheetLibrary().GetName(static_cast<uint32_t>(indexes[i]))));
    return names;
}

std::vector<std::string> OfferedStyleNames()
{
    return StyleNames(true);
}

// The buttons stand in rows of four: each below the one four places
// earlier, or right of the one before with the bottoms aligned.
void ExpectRowsOfFour()
{
    const CDynamicArray<CJToggleButton*>& buttons = Palette()->GetStyleButtons();
    ASSERT_EQ(buttons.GetCount(), Palette()->GetStyleIndexes().GetCount());
    for (uint32_t i = 0; i < buttons.GetCount(); i++)
    {
        const CRect& rect = buttons[i]->GetRect();
        EXPECT_EQ(rect.right - rect.left, CEditorToolPalette::kStyleButtonWidth);
        EXPECT_EQ(rect.bottom - rect.top, CEditorToolPalette::kStyleButtonHeight);
        if (i % 4 == 0 && i >= 4)
        {
            EXPECT_EQ(rect.left, buttons[i - 4]->GetRect().left) << i;
            EXPECT_GT(rect.top, buttons[i - 4]->GetRect().bottom - 1) << i;
        }
        else if (i % 4 != 0)
        {
            EXPECT_EQ(rect.bottom, buttons[i - 1]->GetRect().bottom) << i;
            EXPECT_GT(rect.left, buttons[i - 1]->GetRect().right - 1) << i;
        }
    }
}

} // namespace

// Where the palette stands, which styles it offers in what order, the
// background drop-down, the middle-button pick and the round buttons.
TEST(EditorPalette, StylesBackgroundsPickAndRoundButtons)
{
    ScopedMessageBoxCapture boxes;
    CGameSessionDriver session;
    StartEditorAtRoundOne(session, ReadFixtureFile("autopilot/editor_session.txt"));
    CLevelEditorWindow* editor = GetLevelEditor();
    CEditorToolPalette* palette = Palette();
    const CRect& screen = GetScreenWindow()->GetRect();
    EXPECT_EQ(palette->GetScreenRect().right, screen.right);
    EXPECT_EQ(palette->GetScreenRect().top, 0);
    EXPECT_TRUE(palette->IsVisible());
    EXPECT_EQ(palette->GetMenuBar()->GetWidth(), palette->GetWidth() - 2 * palette->GetMargin());

    // Over "Arena" (the first background, which also takes the styles lying
    // outside any theme's folder): the common styles first, then its own,
    // each group ordered by the class it makes, then by index.
    CBrickLayout* round = GetPlayfield()->GetCurrentRound();
    ASSERT_EQ(round->m_Background, BackgroundIndex("Backgrounds/Arena"));
    const std::vector<std::string> day = StyleNames();
    size_t common = 0;
    while (common < day.size() && day[common].rfind("Common/", 0) == 0)
        common++;
    ASSERT_GT(common, 8u);
    for (size_t i = common; i < day.size(); i++)
        EXPECT_NE(day[i].rfind("Common/", 0), 0u) << day[i];
    EXPECT_NE(std::find(day.begin() + static_cast<long>(common), day.end(), "Arena/Red"), day.end());
    EXPECT_NE(std::find(day.begin() + static_cast<long>(common), day.end(), "Arena/Gold"), day.end());
    EXPECT_EQ(OfferedStyleNames(), day) << "a style of the round's background is greyed";
    const CDynamicArray<int32_t>& indexes = palette->GetStyleIndexes();
    for (uint32_t i = 1; i < indexes.GetCount(); i++)
        EXPECT_FALSE(CEditorToolPalette::CompareStyleSheetsForPalette(indexes[i], indexes[i - 1])) << i;
    ExpectRowsOfFour();
    EXPECT_EQ(palette->GetSelectedStyleIndex(), indexes[0]) << "the first button is chosen";

    // The order itself: common first, then the class name, then the index.
    const int32_t red = StyleIndex("Arena/Red");
    const int32_t gold = StyleIndex("Arena/Gold");
    const int32_t blue = StyleIndex("Common/Blue");
    const int32_t steel = StyleIndex("Common/Steel");
    ASSERT_GT(red, 0);
    ASSERT_GT(gold, 0);
    struct COrderCase
    {
        int32_t a;
        int32_t b;
        bool aFirst;
    };
    const COrderCase order[] = {
        {blue, red, true}, {red, blue, false}, {steel, red, true},
        // Same background and class: by index.
        {gold < red ? gold : red, gold < red ? red : gold, true},
        {gold < red ? red : gold, gold < red ? gold : red, false},
        // Both common: by class name ("CBrickNearlyIndestructible" before
        // "CBrickNormal").
        {steel, blue, true}, {blue, steel, false},
    };
    for (const COrderCase& test : order)
        EXPECT_EQ(CEditorToolPalette::CompareStyleSheetsForPalette(test.a, test.b), test.aFirst)
            << test.a << " " << test.b;

    // Another background: the playfield takes it at once, the bricks stay,
    // the buttons are built again with the first chosen. "Arena Night" has
    // no styles of its own, and still offers the common ones; the buttons
    // of the styles of "Arena" stay, greyed.
    const uint32_t bricks = round->GetBrickCount();
    const Vector2 firstPosition = round->GetBrick(0)->m_StartPosition;
    const int32_t night = BackgroundIndex("Backgrounds/Arena Night");
    ASSERT_GT(night, 0);
    palette->GetBackgroundDropDown()->SelectItem(night, false);
    EXPECT_EQ(round->m_Background, night);
    EXPECT_EQ(GetPlayfield()->m_pBackgroundDefinition, GetBackgroundLibrary().GetItemObject(night));
    EXPECT_EQ(round->GetBrickCount(), bricks);
    EXPECT_EQ(round->GetBrick(0)->m_StartPosition.x, firstPosition.x);
    EXPECT_EQ(StyleNames(), day);
    EXPECT_EQ(OfferedStyleNames(), std::vector<std::string>(day.begin(), day.begin() + static_cast<long>(common)));
    ExpectRowsOfFour();
    EXPECT_EQ(palette->GetSelectedStyleIndex(), palette->GetStyleIndexes()[0]);

    // The middle button on a brick chooses its style's button.
    CBrickBase* picked = nullptr;
    CPoint point{};
    for (CSprite* sprite = GetPlayfield()->m_pBricks->GetHead(); sprite != nullptr && picked == nullptr;
         sprite = sprite->GetNext())
    {
        point = CPoint{static_cast<int32_t>(sprite->m_Position.x), static_cast<int32_t>(sprite->m_Position.y)};
        CBrickBase* brick = editor->BrickAtPoint(point);
        if (brick != nullptr && brick->m_StyleSheet != palette->GetSelectedStyleIndex() &&
            IsStyleOfferedFor(brick->m_StyleSheet, round->m_Background))
            picked = brick;
    }
    ASSERT_NE(picked, nullptr);
    const CSequence* cursor = nullptr;
    EXPECT_TRUE(editor->TrackMouse(point, CPoint{0, 0}, kMiddleButton, cursor));
    EXPECT_EQ(palette->GetSelectedStyleIndex(), picked->m_StyleSheet);

    // Round 1: no round before it. The next round is open only once this
    // one is completed.
    palette->GetPreviousRoundButton()->RefreshState();
    EXPECT_FALSE(palette->GetPreviousRoundButton()->IsEnabled());
    CPlayerStatsForRoundSet* record = GetStats().GetCurrentRoundSetStats();
    record->m_HighestRoundCompleted = 0;
    EditRoundIndex(1);
    RunPasses(session, 2);
    palette = Palette();
    palette->GetNextRoundButton()->RefreshState();
    EXPECT_FALSE(palette->GetNextRoundButton()->IsEnabled());
    palette->GetPreviousRoundButton()->RefreshState();
    EXPECT_TRUE(palette->GetPreviousRoundButton()->IsEnabled());
    record->m_HighestRoundCompleted = 1;
    palette->GetNextRoundButton()->RefreshState();
    EXPECT_TRUE(palette->GetNextRoundButton()->IsEnabled());
    EXPECT_EQ(palette->GetRoundNumberButton()->GetText().GetText(), std::string("2"));

    // The previous-round button: the editor closes and opens on round 1.
    palette->GetPreviousRoundButton()->Click();
    RunPasses(session, 2);
    EXPECT_EQ(GetPlayfield()->m_RoundIndex, 0);
    ASSERT_TRUE(IsLevelEditorOpen());
    EXPECT_EQ(Palette()->GetRoundNumberButton()->GetText().GetText(), std::string("1"));

    // The last round: no round after it.
    record->m_HighestRoundCompleted = 999;
    EditRoundIndex(static_cast<int32_t>(GetPlayfield()->GetRoundCount()) - 1);
    RunPasses(session, 2);
    Palette()->GetNextRoundButton()->RefreshState();
    EXPECT_FALSE(Palette()->GetNextRoundButton()->IsEnabled());
    session.ShutDown();
}

// "Snap Tool" is written the moment it changes and read by the next editor;
// a palette hidden when its editor closed (a target picker was up) opens
// shown.
TEST(EditorPalette, SnapSettingAndHiddenPaletteComesBackShown)
{
    ScopedMessageBoxCapture boxes;
    CGameSessionDriver session;
    StartEditorAtRoundOne(session, ReadFixtureFile("autopilot/editor_session.txt"));
    const char* settings = GetGeneralSettings().GetFileName();
    ASSERT_TRUE(Palette()->IsSnapOn());
    Palette()->GetSnapBox()->Click();
    EXPECT_FALSE(Palette()->IsSnapOn());
    EXPECT_EQ(ReadSettingInt(settings, "Editor", "Snap", 1), 0);

    CLevelEditorWindow* editor = GetLevelEditor();
    editor->SetActiveTool(editor);
    EXPECT_FALSE(Palette()->IsVisible());
    CloseLevelEditorTools();
    RunPasses(session, 2);
    EXPECT_EQ(ReadSettingInt(GetEditorSettingsFileName(), "Brick Tool Palette", "Show Window", 1), 0)
        << "the hidden palette was stored hidden";

    OpenLevelEditor();
    RunPasses(session, 2);
    ASSERT_TRUE(IsLevelEditorOpen());
    EXPECT_TRUE(Palette()->IsVisible());
    EXPECT_FALSE(Palette()->IsSnapOn());
    EXPECT_EQ(Palette()->GetSnapBox()->GetChecked(), 0);
    session.ShutDown();
}

namespace {


// Moves every common style sheet but the kept ones into the theme folder
// given, and renames them wherever the session's data names them, so that
// they belong to that background alone.
size_t MoveCommonStylesTo(CGameSessionDriver& session, const std::vector<std::string>& kept, const std::string& theme)
{
    namespace fs = std::filesystem;
    const fs::path data = fs::path(session.Folder()) / "Data";
    const fs::path styles = data / "Resources" / "Brick Style Sheets";
    std::vector<std::string> moved;
    for (const fs::directory_entry& entry : fs::directory_iterator(styles / "Common"))
    {
        const std::string name = entry.path().stem().string();
        if (std::find(kept.begin(), kept.end(), "Common/" + name) != kept.end())
            continue;
        fs::create_directories(styles / theme);
        fs::rename(entry.path(), styles / theme / entry.path().filename());
        moved.push_back(name);
    }
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(data))
    {
        if (!entry.is_regular_file())
            continue;
        const std::string relative = fs::relative(entry.path(), session.Folder()).generic_string();
        std::string text = session.ReadFile(relative);
        bool changed = false;
        for (const std::string& name : moved)
        {
            for (const char end : {'\r', '\n', '"'})
            {
                const std::string from = "Common/" + name + end;
                const std::string to = theme + "/" + name + end;
                for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
                {
                    text.replace(at, from.size(), to);
                    changed = true;
                }
            }
        }
        if (changed)
            session.AddFile(relative, text);
    }
    return moved.size();
}

} // namespace

// Over a few common styles: nine offered over "Arena", the common ones
// first, and the other common styles, moved to "Arena Night", greyed among
// them; over "Arena Night" those are offered with the common ones, and the
// styles of "Arena" greyed. With every common style moved to "Arena",
// "Arena Night" offers none: every button greyed, no style chosen, and a
// right press places nothing.
TEST(EditorPalette, FewStylesOfferedAndABackgroundWithoutStyles)
{
    struct CCase
    {
        std::vector<std::string> keptCommon;
        const char* movedTo;
        std::vector<std::string> arena;
    };
    const CCase cases[] = {
        {{"Common/Blue", "Common/Steel", "Common/Shredder", "Common/Three Hits", "Common/Coin"},
         "Arena Night",
         // Common first; each group by class name ("CBrickCoin" <
         // "CBrickNHitSide" < "CBrickNearlyIndestructible" < "CBrickNormal" <
         // "CBrickShredder"; "CBrickNormal" < "CBrickSpeedChange"), then by
         // index. The two speed-change styles outside any theme's folder
         // belong to the first background, "Arena".
         {"Common/Coin", "Common/Three Hits", "Common/Steel", "Common/Blue", "Common/Shredder", "Arena/Gold",
          "Arena/Red", "Ball Accelerator", "Ball Decelerator"}},
        {{}, "Arena", {}},
    };
    for (const CCase& test : cases)
    {
        SCOPED_TRACE(test.movedTo);
        ScopedMessageBoxCapture boxes;
        CGameSessionDriver session;
        const size_t moved = MoveCommonStylesTo(session, test.keptCommon, test.movedTo);
        ASSERT_GT(moved, 10u);
        StartEditorAtRoundOne(session, ReadFixtureFile("autopilot/editor_session.txt"));
        ASSERT_TRUE(IsLevelEditorOpen());
        const size_t common = test.keptCommon.size();
        const std::vector<std::string> every = StyleNames();
        ASSERT_EQ(every.size(), common + moved + 4) << "a style has no button";
        if (!test.arena.empty())
        {
            EXPECT_EQ(OfferedStyleNames(), test.arena);
            for (const std::string& name : every)
            {
                if (std::find(test.arena.begin(), test.arena.end(), name) == test.arena.end())
                {
                    EXPECT_EQ(name.rfind("Arena Night/", 0), 0u) << name << " is greyed";
                }
            }
        }
        else
        {
            EXPECT_EQ(OfferedStyleNames(), every) << "every style is the round's background's";
        }
        ExpectRowsOfFour();
        EXPECT_EQ(Palette()->GetSelectedStyleIndex(), Palette()->GetStyleIndexes()[0]);

        CBrickLayout* round = GetPlayfield()->GetCurrentRound();
        const uint32_t bricks = round->GetBrickCount();
        Palette()->GetBackgroundDropDown()->SelectItem(BackgroundIndex("Backgrounds/Arena Night"), false);
        const std::vector<std::string> night = OfferedStyleNames();
        EXPECT_EQ(StyleNames(), every) << "a button went or moved";
        ExpectRowsOfFour();
        if (common > 0)
        {
            ASSERT_EQ(night.size(), common + moved);
            EXPECT_EQ(std::vector<std::string>(night.begin(), night.begin() + static_cast<long>(common)),
                      std::vector<std::string>(test.arena.begin(), test.arena.begin() + static_cast<long>(common)));
            EXPECT_EQ(night.back().rfind("Arena Night/", 0), 0u) << night.back();
            // The same right press places a brick of the chosen style.
            ClickAt(session, CPoint{300, 480}, kRightButton);
            RunPasses(session, 2);
            ASSERT_EQ(round->GetBrickCount(), bricks + 1);
            EXPECT_EQ(round->GetBrick(bricks)->m_StyleSheet, Palette()->GetSelectedStyleIndex());
        }
        else
        {
            EXPECT_TRUE(night.empty());
            EXPECT_EQ(Palette()->GetSelectedStyleIndex(), -1);
            ClickAt(session, CPoint{300, 480}, kRightButton);
            RunPasses(session, 2);
            EXPECT_EQ(round->GetBrickCount(), bricks) << "no style, no brick placed";
            EXPECT_TRUE(IsLevelEditorOpen());
        }
        session.ShutDown();
    }
}

// The round row, the count, the switches and the style buttons' double
// click, and the palette's place kept for the next editor.
TEST(EditorPalette, RoundRowCountSwitchesAndPlacement)
{
    ScopedMessageBoxCapture boxes;
    CGameSessionDriver session;
    StartEditorAtRoundOne(session, ReadFixtureFile("autopilot/editor_session.txt"));
    CLevelEditorWindow* editor = GetLevelEditor();
    CEditorToolPalette* palette = Palette();
    CBrickLayout* round = GetPlayfield()->GetCurrentRound();

    // Captions and hotkeys: the two triangles on Left and Right, the round's
    // number between them, "Ed.Poly" on P; the round's name below.
    EXPECT_EQ(std::string(palette->GetPreviousRoundButton()->GetText().GetText()),
              std::string(CString(u"\u25C4").GetText()));
    EXPECT_EQ(std::string(palette->GetNextRoundButton()->GetText().GetText()),
              std::string(CString(u"\u25BA").GetText()));
    EXPECT_EQ(palette->GetPreviousRoundButton()->GetHotkeyChar(), 11);
    EXPECT_EQ(palette->GetNextRoundButton()->GetHotkeyChar(), 12);
    EXPECT_EQ(palette->GetRoundNumberButton()->GetText().GetText(), std::string("1"));
    EXPECT_EQ(palette->GetPolygonBox()->GetHotkeyChar(), 'P');
    EXPECT_EQ(palette->GetBackgroundDropDown()->GetSelectedId(), round->m_Background);
    bool named = false;
    for (CJWindow* child = palette->GetFrontChild(); child != nullptr; child = child->GetNextSibling())
        named = named || (dynamic_cast<CJStaticText*>(child) != nullptr &&
                          std::string(child->GetText().GetText()) == round->m_DisplayName.m_Shown.GetText());
    EXPECT_TRUE(named) << "the round's name shows";
    EXPECT_EQ(palette->GetSnapRadius(), 6);
    // Active is the palette's own focus, not the editor's behind it, and its
    // controls ask it.
    EXPECT_EQ(palette->IsActive(), palette->IsFocused());
    EXPECT_EQ(palette->GetSnapBox()->IsActive(), palette->IsFocused());

    // "Qty Selected:" follows the selection.
    EXPECT_EQ(palette->GetQuantityText().GetText(), std::string("0"));
    CDynamicArray<CObject*> three;
    for (uint32_t i = 0; i < 3; i++)
        three.Add(round->GetBrick(i));
    editor->SetSelection(three);
    EXPECT_EQ(palette->GetQuantityText().GetText(), std::string("3"));
    editor->Select(round->GetBrick(0), false);
    EXPECT_EQ(palette->GetQuantityText().GetText(), std::string("1"));

    // "Ed.Poly" attaches the polygon tool to the one selected brick, and
    // unticked lets it go.
    RunPasses(session, 1);
    ASSERT_TRUE(palette->GetPolygonBox()->IsEnabled());
    palette->GetPolygonBox()->Click();
    EXPECT_EQ(editor->GetAttachedTool(), editor->GetPolygonTool());
    EXPECT_EQ(editor->GetPolygonTool()->GetTarget(), round->GetBrick(0));
    palette->GetPolygonBox()->Click();
    EXPECT_EQ(editor->GetAttachedTool(), nullptr);
    editor->SetSelection(three);
    RunPasses(session, 1);
    EXPECT_FALSE(palette->GetPolygonBox()->IsEnabled()) << "three bricks selected";

    // A style button's double click: the style sheet's own properties, with
    // the sheet as its file and a history.
    CJToggleButton* first = palette->GetStyleButtons()[0];
    CBrickStyleSheet* sheet =
        GetBrickStyleSheetLibrary().GetItemObject(static_cast<uint32_t>(palette->GetStyleIndexes()[0]));
    bool pressToo = false;
    EXPECT_TRUE(first->DoubleClick(0, CPoint{2, 2}, pressToo));
    ASSERT_TRUE(IsPropertyWindowOpen());
    EXPECT_EQ(GetOpenPropertyWindow()->GetObject(), sheet);
    EXPECT_EQ(GetOpenPropertyWindow()->GetFileContext(), sheet);
    EXPECT_GE(CPropertyHistory::Get().GetCount(), 1);
    EXPECT_EQ(editor->GetFrontChild(), static_cast<CJWindow*>(GetOpenPropertyWindow()));
    CloseOpenPropertyWindow();
    RunPasses(session, 2);

    // The round number opens the round set's editor, modal.
    palette->GetRoundNumberButton()->Click();
    RunPasses(session, 1);
    CJWindow* front = editor->GetFrontChild();
    ASSERT_NE(dynamic_cast<RoundSetEditorWindow*>(front), nullptr);
    EXPECT_TRUE(front->IsModal());
    front->Close();
    RunPasses(session, 2);

    // Moved, the palette opens where it was left.
    palette->MoveTo(120, 40);
    CloseLevelEditorTools();
    RunPasses(session, 2);
    OpenLevelEditor();
    RunPasses(session, 2);
    ASSERT_TRUE(IsLevelEditorOpen());
    EXPECT_EQ(Palette()->GetScreenRect().left, 120);
    EXPECT_EQ(Palette()->GetScreenRect().top, 40);
    session.ShutDown();
}

// With every common style moved to "Arena" and the palette on "Arena
// Night", no style is offered: Insert, a right press on empty space and a
// right press on a brick each refuse with the error sound, once each, and
// the round keeps every brick as it was.
TEST(EditorPalette, WithNoStyleOfferedInsertPlaceAndRestyleRefuse)
{
    ScopedMessageBoxCapture boxes;
    CGameSessionDriver session;
    ASSERT_GT(MoveCommonStylesTo(session, {}, "Arena"), 10u);
    StartEditorAtRoundOne(session, ReadFixtureFile("autopilot/editor_session.txt"));
    ASSERT_TRUE(IsLevelEditorOpen());
    Palette()->GetBackgroundDropDown()->SelectItem(BackgroundIndex("Backgrounds/Arena Night"), false);
    ASSERT_EQ(Palette()->GetSelectedStyleIndex(), -1);

    CBrickLayout* round = GetPlayfield()->GetCurrentRound();
    const uint32_t bricks = round->GetBrickCount();
    ASSERT_GT(bricks, 0u);
    std::vector<CBrickBase*> before;
    std::vector<int32_t> styles;
    for (uint32_t i = 0; i < bricks; i++)
    {
        before.push_back(round->GetBrick(i));
        styles.push_back(round->GetBrick(i)->m_StyleSheet);
    }
    CBrickBase* target = round->GetBrick(0);
    const CPoint overBrick{static_cast<int32_t>(target->GetSprite()->m_Position.x),
                           static_cast<int32_t>(target->GetSprite()->m_Position.y)};
    ASSERT_EQ(GetLevelEditor()->BrickAtPoint(overBrick), target);
    const CPoint space{300, 480};
    ASSERT_EQ(GetLevelEditor()->BrickAtPoint(space), nullptr);

    struct CGesture
    {
        const char* name;
        std::function<void()> run;
    };
    const CGesture gestures[] = {
        {"Insert",
         [&] {
             InjectPointerMove(space.x, space.y);
             RunPasses(session, 1);
             Tap(session, 0, kInsertScan);
         }},
        {"place", [&] { ClickAt(session, space, kRightButton); }},
        {"restyle", [&] { ClickAt(session, overBrick, kRightButton); }},
    };
    for (const CGesture& gesture : gestures)
    {
        SCOPED_TRACE(gesture.name);
        const uint32_t refusals = PlayerErrorSounds();
        gesture.run();
        RunPasses(session, 2);
        EXPECT_EQ(PlayerErrorSounds() - refusals, 1u);
        ASSERT_EQ(round->GetBrickCount(), bricks);
        for (uint32_t i = 0; i < bricks; i++)
        {
            EXPECT_EQ(round->GetBrick(i), before[i]) << i;
            EXPECT_EQ(round->GetBrick(i)->m_StyleSheet, styles[i]) << i;
        }
        EXPECT_TRUE(IsLevelEditorOpen());
    }
    session.ShutDown();
    EXPECT_TRUE(boxes.Boxes().empty());
}

// A style button shows the first frame of its style sheet's button
// sequence. Opened from the style sheet's window ("Edit"), the sequence
// takes a new JPEG quality typed in and is rebuilt at once, its old frames
// freed: the button shows the rebuilt frame, and drawing it draws no freed
// one.
TEST(EditorPalette, AStyleButtonShowsItsSequenceRebuiltFromTheEditor)
{
    ScopedMessageBoxCapture boxes;
    CGameSessionDriver session;
    StartEditorAtRoundOne(session, "wait 5000\nquit\n");
    CJToggleButton* first = Palette()->GetStyleButtons()[0];
    CBrickStyleSheet* sheet =
        GetBrickStyleSheetLibrary().GetItemObject(static_cast<uint32_t>(Palette()->GetStyleIndexes()[0]));
    CSequence* sequence = GetSequenceList().GetItemObject(static_cast<uint32_t>(sheet->m_EditorButtonSequence));
    ASSERT_NE(sequence, nullptr);
    ASSERT_NE(sequence->GetFrame(0), nullptr);
    ASSERT_EQ(first->GetImage(), sequence->GetFrame(0));

    bool pressToo = false;
    ASSERT_TRUE(first->DoubleClick(0, CPoint{2, 2}, pressToo));
    RunPasses(session, 2);
    CPropertyWindow* window = GetOpenPropertyWindow();
    ASSERT_NE(window, nullptr);
    auto* buttonSequence = static_cast<CObjectReferenceEditor*>(
        FindOpenPropertyEditor(sheet, sheet->GetClassInfo()->FindProperty("Editor Button Sequence"), 0));
    ASSERT_NE(buttonSequence, nullptr);
    window->ShowEditor(buttonSequence);
    RunPasses(session, 2);
    ClickAt(session, CentreOf(buttonSequence->GetEditButton()), kLeftButton);
    RunPasses(session, 2);
    window = GetOpenPropertyWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->GetObject(), sequence);

    ASSERT_TRUE(TypeIntoNumberEditor(session, sequence, "JPEG Quality 2", "30"));
    RunPasses(session, 1);
    ASSERT_EQ(sequence->GetJpegQuality(), 30u);
    ASSERT_NE(sequence->GetFrame(0), nullptr);
    EXPECT_EQ(Palette()->GetStyleButtons()[0], first);
    EXPECT_EQ(first->GetImage(), sequence->GetFrame(0)) << "the rebuilt frame, not the freed one";
    EXPECT_EQ(first->GetWidth(), CEditorToolPalette::kStyleButtonWidth);
    EXPECT_EQ(first->GetHeight(), CEditorToolPalette::kStyleButtonHeight);

    Tap(session, 0, kEscapeScan);
    session.ShutDown();
}

namespace {

// The List Browser opened over the editor on the list of styles, the style
// of that name chosen.
CListBrowser* OpenTheBrowserOnStyle(CGameSessionDriver& session, const char* style)
{
    CBrickStyleSheetLibrary& styles = GetBrickStyleSheetLibrary();
    auto* browser = new CListBrowser(GetLevelEditor());
    GetLevelEditor()->AddChildFront(browser);
    browser->GetListSelector()->SelectItem(GetListRegistry().IndexOf(&styles), false);
    browser->GetItemList()->SelectId(StyleIndex(style), false);
    RunPasses(session, 2);
    return browser;
}

// A style made in the browser as a person makes one: "New" beside the
// style chosen (one of "Arena"), each box clicked, what it holds taken
// back and the text typed, "Save", and the new folder made. The new
// style's index in the library.
void MakeStyleInTheBrowser(CGameSessionDriver& session, CListBrowser& browser, const std::string& location,
                           const std::string& name, bool newFolder, int32_t& made)
{
    ClickAt(session, CentreOf(browser.GetNewButton()), kLeftButton);
    RunPasses(session, 2);
    auto* dialog = dynamic_cast<CFileNameDialog*>(FindShownWindow(GetScreenWindow(), "Create new"));
    ASSERT_NE(dialog, nullptr);
    ASSERT_STREQ(dialog->GetLocationBox()->GetText().GetText(), "Arena");
    for (CJEditBox* box : {dialog->GetLocationBox(), dialog->GetNameBox()})
    {
        const std::string typed = box == dialog->GetNameBox() ? name : location;
        ClickAt(session, CentreOf(box), kLeftButton);
        Tap(session, 0, kEndScan);
        for (uint32_t held = box->GetText().GetLength(); held > 0; held--)
            Tap(session, 0, kBackspaceScan);
        // A letter a pass, as a hand types.
        for (const char letter : typed)
        {
            InjectText(std::string(1, letter).c_str());
            RunPasses(session, 1);
        }
        ASSERT_EQ(std::string(box->GetText().GetText()), typed);
    }
    ClickAt(session, CentreOf(dialog->GetSaveButton()), kLeftButton);
    RunPasses(session, 2);
    if (newFolder)
    {
        CJWindow* create = FindShownWindow(GetScreenWindow(), "Create Folder");
        ASSERT_NE(create, nullptr) << "no folder offered";
        ClickAt(session, CentreOf(create), kLeftButton);
        RunPasses(session, 2);
    }
    made = GetBrickStyleSheetLibrary().Find((location + "/" + name).c_str(), -1);
    ASSERT_GT(made, 0);
}

} // namespace

// A style made in the List Browser while the editor is open ("New" beside
// an "Arena" style, its name typed, "Save") joins the palette at once, and
// its button is the chosen one: the palette shows where the new style
// went. One made for "Arena Night" (its location typed over) joins it
// greyed, and the chosen style stays.
TEST(EditorPalette, ANewStyleJoinsThePaletteChosenWhereItWent)
{
    ScopedMessageBoxCapture boxes;
    CGameSessionDriver session;
    StartEditorAtRoundOne(session, ReadFixtureFile("autopilot/editor_session.txt"));
    const std::vector<std::string> before = StyleNames();
    const auto arena = std::find_if(before.begin(), before.end(),
                                    [](const std::string& name) { return name.rfind("Arena/", 0) == 0; });
    ASSERT_NE(arena, before.end());
    CListBrowser* browser = OpenTheBrowserOnStyle(session, arena->c_str());

    struct Making
    {
        const char* location;
        const char* name;
        bool newFolder;
        bool offered;
    };
    const Making makings[] = {{"Arena", "Fresh", false, true}, {"Arena Night", "Dusk", true, false}};
    int32_t chosen = -1;
    for (const Making& making : makings)
    {
        SCOPED_TRACE(making.name);
        const size_t cells = StyleNames().size();
        int32_t made = 0;
        ASSERT_NO_FATAL_FAILURE(MakeStyleInTheBrowser(session, *browser, making.location, making.name, making.newFolder, made));
        if (making.offered)
            chosen = made;

        const std::vector<std::string> after = StyleNames();
        ASSERT_EQ(after.size(), cells + 1) << "the new style has no button";
        EXPECT_EQ(Palette()->GetSelectedStyleIndex(), chosen) << "the palette does not say where the new style went";
        const CDynamicArray<int32_t>& indexes = Palette()->GetStyleIndexes();
        for (uint32_t i = 0; i < indexes.GetCount(); i++)
        {
            EXPECT_EQ(Palette()->GetStyleButtons()[i]->GetChecked() != 0, indexes[i] == chosen) << after[i];
            if (indexes[i] == made)
            {
                EXPECT_EQ(Palette()->GetStyleButtons()[i]->IsEnabled(), making.offered) << after[i];
            }
        }
        ExpectRowsOfFour();
    }
    browser->Close();
    RunPasses(session, 2);
    Tap(session, 0, kEscapeScan);
    session.ShutDown();
}

// A round on "Arena Night" plays with the background's own brick beside
// its own: the editor shows it too, where it will stand, so that no brick
// is placed where it would hide; it is not the round's, and a click on it
// selects nothing.
TEST(EditorPalette, TheFieldShowsTheBackgroundsOwnBricksNotToBeSelected)
{
    ScopedMessageBoxCapture boxes;
    CGameSessionDriver session;
    StartEditorAtRoundOne(session, ReadFixtureFile("autopilot/editor_session.txt"));
    CBrickLayout* round = GetLevelEditor()->GetRound();
    const uint32_t bricks = round->GetBrickCount();
    const int32_t night = BackgroundIndex("Backgrounds/Arena Night");
    ASSERT_GT(night, 0);
    const uint32_t backgrounds = GetBackgroundLibrary().GetItemObject(night)->GetEveryLevelBrickCount();
    ASSERT_GT(backgrounds, 0u) << "\"Arena Night\" has no brick of its own: the test tells nothing";
    Palette()->GetBackgroundDropDown()->SelectItem(night, false);
    RunPasses(session, 2);

    std::vector<CSprite*> shown;
    uint32_t sprites = 0;
    for (CSprite* sprite = GetPlayfield()->m_pBricks->GetHead(); sprite != nullptr; sprite = sprite->GetNext())
    {
        sprites++;
        if (CLevelEditorWindow::EditableBrickOn(sprite) == nullptr)
            shown.push_back(sprite);
    }
    ASSERT_EQ(shown.size(), backgrounds) << "the field shows " << shown.size() << " of the background's "
                                         << backgrounds << " own bricks, which the round has in play";
    EXPECT_EQ(sprites, bricks + backgrounds);
    EXPECT_EQ(round->GetBrickCount(), bricks) << "the background's bricks joined the round's own";
    for (CSprite* sprite : shown)
    {
        EXPECT_TRUE(sprite->IsActive()) << "the background's brick stands hidden";
        const CPoint centre{static_cast<int32_t>(sprite->m_Position.x), static_cast<int32_t>(sprite->m_Position.y)};
        ASSERT_TRUE(sprite->HitTestPoint(centre.x, centre.y));
        ClickAt(session, centre, kLeftButton);
        EXPECT_EQ(GetLevelEditor()->GetSelection().GetCount(), 0u) << "a click on the background's brick selected it";
    }
    // Back on its own background the round shows its bricks alone.
    Palette()->GetBackgroundDropDown()->SelectItem(BackgroundIndex("Backgrounds/Arena"), false);
    RunPasses(session, 2);
    EXPECT_EQ(static_cast<uint32_t>(GetPlayfield()->m_pBricks->Count()), bricks) << "the other background's brick stayed on the field";
    Tap(session, 0, kEscapeScan);
    session.ShutDown();
}

namespace {

// A point of the field that no brick and no window covers.
CPoint EmptyFieldPoint()
{
    CLevelEditorWindow* editor = GetLevelEditor();
    const CRect& field = GetPlayfield()->m_ClipRect;
    for (int32_t y = field.bottom - 3; y > field.top; y -= 7)
        for (int32_t x = field.left + 3; x < field.right; x += 7)
            if (editor->BrickAtPoint(CPoint{x, y}) == nullptr && editor->FindPressTarget(CPoint{x, y}) == editor)
                return CPoint{x, y};
    return CPoint{-1, -1};
}

// The background's name put on the clipboard and pasted into the round's
// window's list with Ctrl+V, the list clicked first so that it has the keys.
void PasteBackgroundInTheRoundsWindow(CGameSessionDriver& session, const char* background)
{
    CJDropDown* list = RoundWindowsBackgroundList();
    ASSERT_NE(list, nullptr) << "the round's window shows no background list";
    ClickAt(session, CentreOf(list->GetDisplay()), kLeftButton);
    if (list->GetPopup() != nullptr)
        Tap(session, 0, kEscapeScan);
    ASSERT_EQ(list->GetPopup(), nullptr);
    GetEditorHooks().SetClipboardText(CString(background));
    Tap(session, kCtrlScan, kVScan);
}

} // namespace

// The round's window, opened with "m": its "Background Type" taken in its
// list, or pasted there, and the window closed. The palette shows the
// round's new background at once, its box reading its name and its list,
// opened, marking it, and greys the styles the new background does not
// offer, as it does after its own list took one.
TEST(EditorPalette, TheBackgroundTheRoundsWindowTakesShowsInThePaletteAtOnce)
{
    ScopedMessageBoxCapture boxes;
    CGameSessionDriver session;
    StartEditorAtRoundOne(session, ReadFixtureFile("autopilot/editor_session.txt"));
    CBrickLayout* round = GetLevelEditor()->GetRound();
    ASSERT_EQ(round->m_Background, BackgroundIndex("Backgrounds/Arena"));
    struct Road
    {
        const char* what;
        const char* background;
        std::function<void(CGameSessionDriver&, const char*)> take;
    };
    const Road roads[] = {
        {"taken in the list", "Backgrounds/Menu", TakeBackgroundInTheRoundsWindow},
        {"taken in the list", "Backgrounds/Shallows", TakeBackgroundInTheRoundsWindow},
        {"pasted", "Backgrounds/Arena Night", PasteBackgroundInTheRoundsWindow},
    };
    for (const Road& road : roads)
    {
        SCOPED_TRACE(testing::Message() << road.background << " " << road.what);
        const int32_t background = BackgroundIndex(road.background);
        ASSERT_GT(background, 0);
        ClickAt(session, EmptyFieldPoint(), kLeftButton);
        Tap(session, 0, kRoundWindowScan);
        ASSERT_NE(GetOpenPropertyWindow(), nullptr) << "\"m\" opened no window";
        ASSERT_EQ(GetOpenPropertyWindow()->GetObject(), round);
        road.take(session, road.background);
        ASSERT_EQ(round->m_Background, background) << "the round's window did not take the background";
        Tap(session, 0, kEscapeScan);
        ASSERT_EQ(GetOpenPropertyWindow(), nullptr);

        CJDropDown* list = Palette()->GetBackgroundDropDown();
        CString shown;
        list->GetSelectedText(shown);
        EXPECT_STREQ(shown.GetText(), road.background) << "the palette's \"Background:\" reads another background";
        ClickAt(session, CentreOf(list->GetArrowButton()), kLeftButton);
        ASSERT_NE(list->GetPopup(), nullptr) << "the palette's list did not open";
        EXPECT_EQ(list->GetPopup()->GetSelectedId(), background) << "the palette's list marks another background";
        Tap(session, 0, kEscapeScan);
        ASSERT_EQ(list->GetPopup(), nullptr);
        EXPECT_EQ(round->m_Background, background) << "the palette's list changed the background";
        std::vector<std::string> offered;
        for (const int32_t style : Palette()->GetStyleIndexes())
            if (IsStyleOfferedFor(style, background))
                offered.push_back(BytesOf(GetBrickStyleSheetLibrary().GetName(static_cast<uint32_t>(style))));
        EXPECT_EQ(OfferedStyleNames(), offered) << "the palette offers the styles of another background";
        EXPECT_EQ(Palette()->GetSelectedStyleIndex() > 0, !offered.empty());
    }
    Tap(session, 0, kEscapeScan);
    session.ShutDown();
    EXPECT_TRUE(boxes.Boxes().empty());
}

// A style made while the editor is open gets its button after all the
// others, which stay where they are, by every road that makes the palette
// afresh while the person stays in the editor: the next round by its key
// on the field, a round double-clicked in the Rounds window. Left for the
// menus, the editor opens again with its buttons sorted.
TEST(EditorPalette, EveryButtonKeepsItsPlaceUntilTheEditorOpensAgain)
{
    ScopedMessageBoxCapture boxes;
    CGameSessionDriver session;
    StartEditorAtRoundOne(session, ReadFixtureFile("autopilot/editor_session.txt"));
    GetStats().GetCurrentRoundSetStats()->m_HighestRoundCompleted = 999;
    const std::vector<std::string> before = StyleNames();
    const auto arena = std::find_if(before.begin(), before.end(),
                                    [](const std::string& name) { return name.rfind("Arena/", 0) == 0; });
    ASSERT_NE(arena, before.end());
    CListBrowser* browser = OpenTheBrowserOnStyle(session, arena->c_str());
    int32_t made = 0;
    ASSERT_NO_FATAL_FAILURE(MakeStyleInTheBrowser(session, *browser, "Arena", "Probestein", false, made));
    browser->Close();
    RunPasses(session, 2);
    const std::vector<std::string> kept = StyleNames();
    ASSERT_EQ(kept.back(), "Arena/Probestein") << "the new style's button is not after the others";
    std::vector<int32_t> sorted(Palette()->GetStyleIndexes().begin(), Palette()->GetStyleIndexes().end());
    std::stable_sort(sorted.begin(), sorted.end(), CEditorToolPalette::CompareStyleSheetsForPalette);
    ASSERT_NE(sorted.back(), made) << "the new style sorts last anyway: the walk would tell nothing";

    const std::function<void()> roads[] = {
        [&] {
            SCOPED_TRACE("the next round by its key on the field");
            const CPoint empty = EmptyFieldPoint();
            ASSERT_GE(empty.x, 0) << "the field has no empty place";
            ClickAt(session, empty, kLeftButton);
            Tap(session, 0, kRightScan);
            ASSERT_EQ(GetPlayfield()->m_RoundIndex, 1) << "the key did not step to the next round";
        },
        [&] {
            SCOPED_TRACE("round 1 double-clicked in the Rounds window");
            ClickAt(session, CentreOf(Palette()->GetRoundNumberButton()), kLeftButton);
            auto* rounds = dynamic_cast<RoundSetEditorWindow*>(GetLevelEditor()->GetFrontChild());
            ASSERT_NE(rounds, nullptr) << "the Rounds window did not open";
            const CRect row = RowOnScreen(*rounds->GetList(), 0);
            DoubleClickAt(session, CPoint{(row.left + row.right) / 2, (row.top + row.bottom) / 2}, kLeftButton);
            ASSERT_EQ(GetPlayfield()->m_RoundIndex, 0) << "the double click did not open round 1";
        },
    };
    for (const std::function<void()>& road : roads)
    {
        ASSERT_NO_FATAL_FAILURE(road());
        ASSERT_TRUE(IsLevelEditorOpen());
        EXPECT_EQ(StyleNames(), kept) << "the buttons moved: the palette was sorted again";
        ExpectRowsOfFour();
    }

    Tap(session, 0, kEscapeScan);
    ASSERT_FALSE(IsLevelEditorOpen()) << "Escape on the field did not leave the editor";
    OpenEditorOnCurrentSet(session);
    std::vector<int32_t> reopened(Palette()->GetStyleIndexes().begin(), Palette()->GetStyleIndexes().end());
    EXPECT_EQ(reopened, sorted) << "the editor opened again keeps the last stay's order, not the sorted one";
    Tap(session, 0, kEscapeScan);
    session.ShutDown();
}

namespace {

// What the pointer's tooltip says: the root's box, or the window that takes
// the tooltips' texts while it is shown.
std::string ShownTooltip()
{
    CScreenWindow* root = GetScreenWindow();
    if (!root->GetTooltipText().IsEmpty())
        return root->GetTooltipText().GetText();
    CJWindow* target = root->GetTooltipTarget();
    return target != nullptr && target->IsVisibleInTree() ? target->GetText().GetText() : "";
}

// The pointer rests at the point; a click there is pressed and let go at
// once, as a quick hand makes it.
void RestAt(CGameSessionDriver& session, CPoint point)
{
    InjectPointerMove(point.x, point.y);
    RunPasses(session, 2);
}

void QuickClick(CGameSessionDriver& session, CPoint point)
{
    RestAt(session, point);
    InjectButton(kLeftButton, true, 1);
    InjectButton(kLeftButton, false, 1);
    RunPasses(session, 3);
}

} // namespace

// At the last round the player reached, the next-round button stays greyed
// and clicks on it do nothing, but the pointer resting on it is told why;
// once the round is finished, the button steps on and tells nothing.
TEST(EditorPalette, TheGreyedNextRoundButtonSaysWhyItIsClosed)
{
    ScopedMessageBoxCapture boxes;
    CGameSessionDriver session;
    StartEditorAtRoundOne(session, ReadFixtureFile("autopilot/editor_session.txt"));
    CPlayerStatsForRoundSet* record = GetStats().GetCurrentRoundSetStats();
    record->m_HighestRoundCompleted = 0;
    EditRoundIndex(1);
    RunPasses(session, 2);
    ASSERT_TRUE(IsLevelEditorOpen());
    CJButton* next = Palette()->GetNextRoundButton();
    const CPoint over = CentreOf(next);
    EXPECT_FALSE(next->IsEnabled());
    for (int32_t click = 0; click < 5; click++)
        QuickClick(session, over);
    EXPECT_EQ(GetPlayfield()->m_RoundIndex, 1);
    RestAt(session, CPoint{over.x + 1, over.y});
    const std::string player = GetStats().GetCurrentPlayer()->m_Name.GetText();
    EXPECT_EQ(ShownTooltip(), "Finish this round in a game as " + player + " to edit the next one");

    record->m_HighestRoundCompleted = 1;
    RestAt(session, over);
    EXPECT_TRUE(next->IsEnabled());
    RestAt(session, CPoint{over.x + 1, over.y});
    EXPECT_EQ(ShownTooltip().find("Finish this round"), std::string::npos) << ShownTooltip();
    QuickClick(session, over);
    RunPasses(session, 2);
    EXPECT_EQ(GetPlayfield()->m_RoundIndex, 2);
    EXPECT_TRUE(IsLevelEditorOpen());
    session.ShutDown();
}

namespace {

uint32_t IndexOfPlayer(const CPlayerStats* player)
{
    uint32_t index = 0;
    while (index < GetStats().GetPlayerCount() && GetStats().GetPlayer(index) != player)
        index++;
    return index;
}

} // namespace

namespace {

// The child of the window, shown and not going, whose text is the text.
CJWindow* ShownChildReading(CJWindow* window, const std::string& text)
{
    for (CJWindow* child = window->GetFrontChild(); child != nullptr; child = child->GetNextSibling())
    {
        if (child->IsVisible() && !child->IsDying() && child->GetText().GetText() == text)
            return child;
    }
    return nullptr;
}

// A point over the middle of the list's row: the rows start a few pixels
// (the list's display unit, well under half a row) below its top.
CPoint PointOverRow(const CJListBox& list, int32_t row)
{
    const CRect& rect = list.GetScreenRect();
    const int32_t height = list.GetRowHeight();
    return CPoint{rect.left + 60, rect.top + row * height + height / 2 + 2 - list.GetScrollPosition()};
}

// Round 5, which the player has not reached, clicked in the round list:
// Edit is greyed with the lock's note, naming the player, on its tooltip,
// and a double click on the round says the note in a box, then closed;
// the list stays.
void ExpectRoundFiveLocked(CGameSessionDriver& session, RoundSetEditorWindow& rounds, const std::string& player)
{
    const CPoint overFifth = PointOverRow(*rounds.GetList(), 4);
    QuickClick(session, overFifth);
    ASSERT_EQ(rounds.GetList()->GetSelectedId(), 4);
    CJButton* editButton = ButtonOf(&rounds, "Edit");
    ASSERT_NE(editButton, nullptr);
    EXPECT_FALSE(editButton->IsEnabled());
    const std::string lock = "Finish the rounds before this one in a game as " + player + " to edit it";
    EXPECT_STREQ(editButton->GetTooltipText().GetText(), lock.c_str());
    RestAt(session, overFifth);
    InjectButton(kLeftButton, true, 1);
    InjectButton(kLeftButton, false, 1);
    InjectButton(kLeftButton, true, 2);
    InjectButton(kLeftButton, false, 2);
    RunPasses(session, 3);
    CJMessageBox* why = FrontMessageBox(GetLevelEditor());
    ASSERT_NE(why, nullptr) << "a double click on a round not reached says nothing";
    EXPECT_TRUE(ReadsAsWrapped(MessageBoxText(why), lock)) << MessageBoxText(why);
    EXPECT_FALSE(rounds.IsDying());
    why->Close();
}

struct CRoundListStep
{
    const char* press;
    std::function<CJWindow*()> button;
    const char* number;
};

} // namespace

// The round list's Insert, moves and Delete renumber the round the editor
// shows, round 9: the palette's number follows it, whole in its button
// with the next-round button beside it, and the round shown stays the one
// edited.
TEST(EditorPalette, TheRoundNumberSaysTheRoundShownAfterTheRoundListChanges)
{
    ScopedMessageBoxCapture boxes;
    CGameSessionDriver session;
    StartEditorAtRoundOne(session, ReadFixtureFile("autopilot/editor_session.txt"));
    EditRoundIndex(8);
    RunPasses(session, 2);
    ASSERT_TRUE(IsLevelEditorOpen());
    CBrickLayout* shown = GetLevelEditor()->GetRound();
    QuickClick(session, CentreOf(Palette()->GetRoundNumberButton()));
    RoundSetEditorWindow* rounds = dynamic_cast<RoundSetEditorWindow*>(GetLevelEditor()->GetFrontChild());
    ASSERT_NE(rounds, nullptr);
    ASSERT_TRUE(rounds->IsEditable());
    // The new round holds bricks: Delete asks, and its box's Delete
    // deletes.
    const auto confirmDeletion = [rounds]() -> CJWindow* {
        return ButtonOf(FrontMessageBox(rounds), "Delete");
    };
    const CRoundListStep steps[] = {
        {"Insert on the round's row", [rounds] { return ShownChildReading(rounds, "Insert"); }, "10"},
        {"Move Down on the new round's row", [rounds] { return rounds->GetMoveDownButton(); }, "9"},
        {"Move Up on the new round's row", [rounds] { return rounds->GetMoveUpButton(); }, "10"},
        {"Delete on the new round's row", [rounds] { return ShownChildReading(rounds, "Delete"); }, "10"},
        {"Delete in the box that asks", confirmDeletion, "9"},
    };
    for (const CRoundListStep& step : steps)
    {
        SCOPED_TRACE(step.press);
        CJWindow* button = step.button();
        ASSERT_NE(button, nullptr);
        QuickClick(session, CentreOf(button));
        const int32_t index = GetPlayfield()->m_RoundIndex;
        EXPECT_EQ(GetCurrentRoundSet()->GetRound(static_cast<uint32_t>(index)), shown);
        CJButton* number = Palette()->GetRoundNumberButton();
        EXPECT_EQ(std::string(number->GetText().GetText()), step.number);
        EXPECT_GE(number->GetWidth(), number->GetFont()->GetTextWidth(number->GetText()) + 2 * number->GetBevelWidth());
        EXPECT_GT(Palette()->GetNextRoundButton()->GetRect().left, number->GetRect().right);
    }
    rounds->Close();
    RunPasses(session, 2);
    session.ShutDown();
}

namespace {

// What the tooltip cases work on: the editor's first brick, and the Align
// menu once a case opened it.
struct CTooltipScene
{
    CGameSessionDriver& session;
    CBrickBase* brick;
    CJPopupMenu* align = nullptr;
};

struct CTooltipCase
{
    const char* what;
    void (*before)(CTooltipScene& scene);
    CJWindow* (*control)(CTooltipScene& scene);
    const char* tooltip;
};

void SelectNoBrick(CTooltipScene&)
{
    GetLevelEditor()->Select(nullptr, false);
}

void SelectTheBrick(CTooltipScene& scene)
{
    GetLevelEditor()->Select(scene.brick, false);
}

// The brick's style sheet file as the game installs it: no one may write it.
void MakeTheBricksStyleReadOnly(CTooltipScene& scene)
{
    CFileName path;
    ASSERT_TRUE(GetObjectFileName(scene.brick->GetStyleSheet(), path));
    std::filesystem::permissions(GetDataPath(path.SystemBytes(), 0).GetText(),
                                 std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                                     std::filesystem::perms::others_write,
                                 std::filesystem::perm_options::remove);
}

void OpenTheAlignMenu(CTooltipScene& scene)
{
    CJWindow* title = ShownChildReading(Palette()->GetMenuBar(), "Align");
    ASSERT_NE(title, nullptr);
    QuickClick(scene.session, CentreOf(title));
    scene.align = dynamic_cast<CJPopupMenu*>(GetScreenWindow()->GetFrontChild());
    ASSERT_NE(scene.align, nullptr);
}

void NothingMore(CTooltipScene&)
{
}

CJWindow* PolygonSwitch(CTooltipScene&)
{
    return Palette()->GetPolygonBox();
}

CJWindow* FirstAlignCenter(CTooltipScene& scene)
{
    return scene.align != nullptr ? ShownChildReading(scene.align, "Align Center") : nullptr;
}

CJWindow* SecondAlignCenter(CTooltipScene& scene)
{
    return scene.align != nullptr ? ShownChildReading(scene.align, "Align Center (5)") : nullptr;
}

} // namespace

// Greyed or alike, a control says on its tooltip what its looks cannot:
// "Ed.Poly" why it is greyed (no single brick, or a brick whose shape is
// its style's and the style comes with the game), and each of the Align
// menu's two "Align Center" rows which centre it takes.
TEST(EditorPalette, GreyedAndLookAlikeControlsSayWhyOnTheirTooltips)
{
    ScopedMessageBoxCapture boxes;
    CGameSessionDriver session;
    StartEditorAtRoundOne(session, ReadFixtureFile("autopilot/editor_session.txt"));
    CTooltipScene scene{session, GetPlayfield()->GetCurrentRound()->GetBrick(0)};
    const CTooltipCase cases[] = {
        {"Ed.Poly with no brick selected", SelectNoBrick, PolygonSwitch, "Select one brick to edit its shape"},
        {"Ed.Poly with one brick whose style can be saved", SelectTheBrick, PolygonSwitch, ""},
        {"Ed.Poly with one brick whose style comes with the game", MakeTheBricksStyleReadOnly, PolygonSwitch,
         "This brick's shape is its style's, which comes with the game and cannot be changed. A Path Polygon "
         "brick's path can be edited."},
        {"the first Align Center", OpenTheAlignMenu, FirstAlignCenter,
         "Horizontal centre: moves the selected bricks left or right into one column, at the middle of their x "
         "positions"},
        {"the second Align Center", NothingMore, SecondAlignCenter,
         "Vertical centre: moves the selected bricks up or down into one row, at the middle of their y positions"},
    };
    for (const CTooltipCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        c.before(scene);
        RunPasses(session, 2);
        CJWindow* control = c.control(scene);
        ASSERT_NE(control, nullptr);
        const CPoint over = CentreOf(control);
        RestAt(session, over);
        RestAt(session, CPoint{over.x + 1, over.y});
        EXPECT_EQ(ShownTooltip(), c.tooltip);
    }
    Tap(session, 0, kEscapeScan);
    session.ShutDown();
}

// The round list on round 1 of a player who has finished none (rounds 1
// and 2 open): Delete on round 2, which holds bricks, asks first, naming
// it and its bricks; Cancel keeps it, the box's Delete deletes it. On
// round 1, the one edited, Delete is greyed and says why, and on round 5,
// not reached, Edit is; a double click on round 5 says why in a box.
TEST(EditorPalette, TheRoundListAsksBeforeDeletingBricksAndSaysWhyItDoesNot)
{
    ScopedMessageBoxCapture boxes;
    CGameSessionDriver session;
    StartEditorAtRoundOne(session, ReadFixtureFile("autopilot/editor_session.txt"));
    ASSERT_EQ(GetPlayfield()->m_RoundIndex, 0);
    QuickClick(session, CentreOf(Palette()->GetRoundNumberButton()));
    auto* rounds = dynamic_cast<RoundSetEditorWindow*>(GetLevelEditor()->GetFrontChild());
    ASSERT_NE(rounds, nullptr);
    ASSERT_TRUE(rounds->IsEditable());
    CRoundSet* set = GetCurrentRoundSet();
    const uint32_t count = set->GetRoundCount();
    ASSERT_GE(count, 5u);
    CBrickLayout* second = set->GetRound(1);
    ASSERT_GT(second->GetBrickCount(), 0u);
    CJButton* deleteButton = ButtonOf(rounds, "Delete");
    CJButton* editButton = ButtonOf(rounds, "Edit");
    ASSERT_NE(deleteButton, nullptr);
    ASSERT_NE(editButton, nullptr);
    CJListBox* list = rounds->GetList();

    QuickClick(session, PointOverRow(*list, 1));
    ASSERT_EQ(list->GetSelectedId(), 1);
    QuickClick(session, CentreOf(deleteButton));
    CJMessageBox* box = FrontMessageBox(rounds);
    ASSERT_NE(box, nullptr) << "Delete took the round without a question";
    EXPECT_STREQ(box->GetText().GetText(), "Delete Round");
    const std::string question = "Delete round 2, \"" + std::string(second->m_DisplayName.m_Shown.GetText()) +
                                 "\", with its " + std::to_string(second->GetBrickCount()) +
                                 " bricks? The editor cannot bring it back.";
    EXPECT_TRUE(ReadsAsWrapped(MessageBoxText(box), question)) << MessageBoxText(box);
    QuickClick(session, CentreOf(ButtonOf(box, "Cancel")));
    EXPECT_EQ(FrontMessageBox(rounds), nullptr);
    EXPECT_EQ(set->GetRoundCount(), count);
    EXPECT_EQ(set->GetRound(1), second) << "Cancel deleted the round";
    QuickClick(session, CentreOf(deleteButton));
    box = FrontMessageBox(rounds);
    ASSERT_NE(box, nullptr);
    QuickClick(session, CentreOf(ButtonOf(box, "Delete")));
    EXPECT_EQ(set->GetRoundCount(), count - 1);
    EXPECT_NE(set->GetRound(1), second);

    QuickClick(session, PointOverRow(*list, 0));
    ASSERT_EQ(list->GetSelectedId(), 0);
    EXPECT_FALSE(deleteButton->IsEnabled());
    EXPECT_STREQ(deleteButton->GetTooltipText().GetText(), "The round being edited cannot be deleted");
    EXPECT_TRUE(editButton->IsEnabled());

    ExpectRoundFiveLocked(session, *rounds, GetStats().GetCurrentPlayer()->m_Name.GetText());
    EXPECT_TRUE(deleteButton->IsEnabled());
    EXPECT_EQ(GetPlayfield()->m_RoundIndex, 0);
    rounds->Close();
    RunPasses(session, 2);
    session.ShutDown();
}

// The rounds open to edit follow the progress of the player last chosen
// to play, who need not be the designer: on round 2, which neither has
// finished, every note of that lock names the one it follows, the
// program's own player and then Ada, chosen in her place: the palette's
// greyed next-round button, and in the round list the greyed Edit on
// round 5 and the box a double click on that round brings.
TEST(EditorPalette, EveryNoteOfTheRoundLockNamesThePlayerWhoseProgressItFollows)
{
    ScopedMessageBoxCapture boxes;
    CGameSessionDriver session;
    StartEditorAtRoundOne(session, ReadFixtureFile("autopilot/editor_session.txt"));
    CPlayerStats* programsPlayer = GetStats().GetCurrentPlayer();
    CPlayerStats* ada = new CPlayerStats;
    ada->m_Name = "Ada";
    // Made, Ada is chosen and the guest moves behind her in the list.
    GetStats().AddPlayer(ada);
    GetStats().SetCurrentPlayer(IndexOfPlayer(programsPlayer));
    GetStats().GetCurrentRoundSetStats()->m_HighestRoundCompleted = 0;
    EditRoundIndex(1);
    RunPasses(session, 2);
    ASSERT_TRUE(IsLevelEditorOpen());
    const CPoint over = CentreOf(Palette()->GetNextRoundButton());
    for (CPlayerStats* player : {programsPlayer, ada})
    {
        GetStats().SetCurrentPlayer(IndexOfPlayer(player));
        GetStats().GetCurrentRoundSetStats()->m_HighestRoundCompleted = 0;
        const std::string name = player->m_Name.GetText();
        SCOPED_TRACE(name);
        RestAt(session, over);
        RestAt(session, CPoint{over.x + 1, over.y});
        EXPECT_FALSE(Palette()->GetNextRoundButton()->IsEnabled());
        EXPECT_EQ(ShownTooltip(), "Finish this round in a game as " + name + " to edit the next one");

        QuickClick(session, CentreOf(Palette()->GetRoundNumberButton()));
        auto* rounds = dynamic_cast<RoundSetEditorWindow*>(GetLevelEditor()->GetFrontChild());
        ASSERT_NE(rounds, nullptr);
        ExpectRoundFiveLocked(session, *rounds, name);
        rounds->Close();
        RunPasses(session, 2);
    }
    GetStats().SetCurrentPlayer(IndexOfPlayer(programsPlayer));
    session.ShutDown();
}

namespace {

// Where each style's button stands on the screen (left, top, right,
// bottom), by style.
std::map<int32_t, std::tuple<int32_t, int32_t, int32_t, int32_t>> ButtonPlaces()
{
    std::map<int32_t, std::tuple<int32_t, int32_t, int32_t, int32_t>> places;
    for (uint32_t i = 0; i < Palette()->GetStyleButtons().GetCount(); i++)
    {
        const CRect& rect = Palette()->GetStyleButtons()[i]->GetScreenRect();
        places[Palette()->GetStyleIndexes()[i]] = {rect.left, rect.top, rect.right, rect.bottom};
    }
    return places;
}

CJToggleButton* ButtonOfStyle(int32_t style)
{
    for (uint32_t i = 0; i < Palette()->GetStyleButtons().GetCount(); i++)
        if (Palette()->GetStyleIndexes()[i] == style)
            return Palette()->GetStyleButtons()[i];
    return nullptr;
}

} // namespace

// The background taken in the palette's own list, a click on its arrow and
// one on the row, as a person takes it. "Ocean/Reef Life" and "Backgrounds/
// Arena Night" offer none of the styles of "Arena" (its Gold and Red, and
// the two speed changers outside every theme's folder, the palette's last
// row): the palette stands still, every button of the same style in the
// same place; those four are greyed, drawn dimmed, and a rest of the
// pointer on one names the background that offers it; the first style is
// chosen. Back on "Arena" all four are offered again, drawn as before.
TEST(EditorPalette, EveryStyleKeepsItsButtonInItsPlaceWhicheverBackgroundIsTaken)
{
    ScopedMessageBoxCapture boxes;
    CGameSessionDriver session;
    StartEditorAtRoundOne(session, ReadFixtureFile("autopilot/editor_session.txt"));
    CBrickLayout* round = GetPlayfield()->GetCurrentRound();
    ASSERT_EQ(round->m_Background, BackgroundIndex("Backgrounds/Arena"));
    const std::set<int32_t> arenas = {StyleIndex("Arena/Gold"), StyleIndex("Arena/Red"), StyleIndex("Ball Accelerator"),
                                      StyleIndex("Ball Decelerator")};
    ASSERT_EQ(arenas.count(0), 0u) << "a style of \"Arena\" is missing";
    const CRect palette = Palette()->GetScreenRect();
    const auto places = ButtonPlaces();
    CJToggleButton* gold = ButtonOfStyle(StyleIndex("Arena/Gold"));
    ASSERT_NE(gold, nullptr);
    const CRect goldPlace = gold->GetScreenRect();
    RestAt(session, CentreOf(gold));
    RestAt(session, CPoint{CentreOf(gold).x + 1, CentreOf(gold).y});
    const std::string goldKind = ShownTooltip();
    ASSERT_FALSE(goldKind.empty());
    // The background's box clicked by its label, as its list will be: the
    // palette is drawn with the keys, as it will be then.
    ClickAt(session, CentreOf(FindShownWindow(Palette(), "Background")), kLeftButton);
    // The pointer off the palette, which draws over what it rests on.
    const CPoint away{300, 480};
    RestAt(session, away);
    const std::vector<uint32_t> goldDrawn = DrawnPixels(session, goldPlace);

    struct Taking
    {
        const char* background;
        bool offersArenas;
    };
    const Taking takings[] = {
        {"Ocean/Reef Life", false},
        {"Backgrounds/Arena Night", false},
        {"Backgrounds/Arena", true},
    };
    for (const Taking& taking : takings)
    {
        SCOPED_TRACE(taking.background);
        TakeBackgroundInThePalette(session, taking.background);
        if (HasFatalFailure())
            return;

        EXPECT_TRUE(SameRect(Palette()->GetScreenRect(), palette)) << "the palette moved or changed its size";
        EXPECT_EQ(ButtonPlaces(), places) << "a button went or moved";
        for (uint32_t i = 0; i < Palette()->GetStyleButtons().GetCount(); i++)
        {
            const int32_t style = Palette()->GetStyleIndexes()[i];
            EXPECT_TRUE(Palette()->GetStyleButtons()[i]->IsVisible());
            EXPECT_EQ(Palette()->GetStyleButtons()[i]->IsEnabled(), taking.offersArenas || arenas.count(style) == 0)
                << BytesOf(GetBrickStyleSheetLibrary().GetName(static_cast<uint32_t>(style)));
        }
        EXPECT_EQ(Palette()->GetSelectedStyleIndex(), Palette()->GetStyleIndexes()[0]);

        gold = ButtonOfStyle(StyleIndex("Arena/Gold"));
        ASSERT_NE(gold, nullptr);
        RestAt(session, CentreOf(gold));
        RestAt(session, CPoint{CentreOf(gold).x + 1, CentreOf(gold).y});
        EXPECT_EQ(ShownTooltip(),
                  taking.offersArenas ? goldKind : goldKind + ", offered over \"Backgrounds/Arena\" only");
        RestAt(session, away);
        if (taking.offersArenas)
        {
            EXPECT_EQ(DrawnPixels(session, goldPlace), goldDrawn) << "not drawn as before";
        }
        else
        {
            EXPECT_NE(DrawnPixels(session, goldPlace), goldDrawn) << "not drawn greyed";
        }
    }
    session.ShutDown();
    EXPECT_TRUE(boxes.Boxes().empty());
}

// A style chosen with a click on its button over "Arena" stays chosen when
// the round's background changes to one that offers it too: the button
// stays drawn pressed, and the right button on empty space places a brick
// of that style. A style the new background does not offer gives way to
// the first one offered, as the palette chooses when it opens.
TEST(EditorPalette, TheChosenStyleStaysChosenWhereTheNewBackgroundOffersIt)
{
    struct Choice
    {
        const char* style;
        const char* background;
        bool offeredThere;
    };
    const Choice choices[] = {
        {"Common/Steel", "Backgrounds/Arena Night", true},
        {"Arena/Gold", "Backgrounds/Arena Night", false},
    };
    for (const Choice& choice : choices)
    {
        SCOPED_TRACE(std::string(choice.style) + " over " + choice.background);
        ScopedMessageBoxCapture boxes;
        CGameSessionDriver session;
        StartEditorAtRoundOne(session, ReadFixtureFile("autopilot/editor_session.txt"));
        CBrickLayout* round = GetLevelEditor()->GetRound();
        ASSERT_EQ(round->m_Background, BackgroundIndex("Backgrounds/Arena"));
        const int32_t style = StyleIndex(choice.style);
        CJToggleButton* button = ButtonOfStyle(style);
        ASSERT_NE(button, nullptr);
        ASSERT_NE(Palette()->GetStyleIndexes()[0], style) << "the style is chosen from the start";
        ClickAt(session, CentreOf(button), kLeftButton);
        ASSERT_EQ(Palette()->GetSelectedStyleIndex(), style);
        // The pointer off the palette, which draws over what it rests on.
        const CPoint space{300, 480};
        ASSERT_EQ(GetLevelEditor()->BrickAtPoint(space), nullptr);
        RestAt(session, space);
        const CRect cell = button->GetScreenRect();
        const std::vector<uint32_t> pressed = DrawnPixels(session, cell);

        TakeBackgroundInThePalette(session, choice.background);
        if (HasFatalFailure())
            return;
        ASSERT_EQ(IsStyleOfferedFor(style, round->m_Background), choice.offeredThere);
        const int32_t expected = choice.offeredThere ? style : Palette()->GetStyleIndexes()[0];
        const auto named = [](int32_t index) {
            return std::string(BytesOf(GetBrickStyleSheetLibrary().GetName(index)));
        };
        EXPECT_EQ(named(Palette()->GetSelectedStyleIndex()), named(expected));
        // The field clicked, which takes the keys from the background's box:
        // the palette is drawn without them, as it was when the style was
        // chosen.
        ClickAt(session, space, kLeftButton);
        RestAt(session, space);
        for (int32_t frame = 0; frame < 3; frame++)
        {
            SCOPED_TRACE(frame);
            EXPECT_EQ(DrawnPixels(session, cell) == pressed, choice.offeredThere)
                << (choice.offeredThere ? "the chosen style's button is not drawn pressed"
                                        : "the style not offered is drawn as before");
            RunPasses(session, 1);
        }

        const uint32_t bricks = round->GetBrickCount();
        ClickAt(session, space, kRightButton);
        RunPasses(session, 2);
        ASSERT_EQ(round->GetBrickCount(), bricks + 1) << "no brick placed";
        EXPECT_EQ(named(round->GetBrick(bricks)->m_StyleSheet), named(expected));
        EXPECT_EQ(GetLevelEditor()->BrickAtPoint(space), round->GetBrick(bricks));
        session.ShutDown();
        EXPECT_TRUE(boxes.Boxes().empty());
    }
}
