/*
 * Runs the level editor's menu rows in a real game session and checks what each one changes:
 * bricks, selection, clipboard, saved files or open windows. A test starts the session with the
 * editor open, picks bricks with SelectBricks and calls RunRow, which finds the row by menu title
 * and exact label, refreshes it and activates it. The test then reads the result from the
 * playfield, the editor or the disk. Editor, playfield, clipboard, settings and hooks are shared
 * by the whole process, so tests set what they depend on and put injected functions back. Window
 * changes may need RunPasses before they show, and ShutDown comes last.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <utility>
#include <string>
#include <vector>

#include "editor/browsers/asset_dependency_browser.h"
#include "editor/browsers/image_browser.h"
#include "editor/browsers/list_browser.h"
#include "editor/clipboard/object_clipboard.h"
#include "editor/clipboard/string_wrapped_in_an_object.h"
#include "editor/commands/document_opener.h"
#include "editor/commands/editor_commands.h"
#include "editor/palette/editor_tool_palette.h"
#include "editor/properties/property_history.h"
#include "editor/properties/property_window.h"
#include "editor/window/level_editor_window.h"
#include "engine/app/clipboard.h"
#include "engine/core/files/data_files.h"
#include "engine/core/settings/settings.h"
#include "engine/object/class_info.h"
#include "engine/object/object_files.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/dialogs/message_box.h"
#include "engine/ui/menus/menu_bar.h"
#include "engine/ui/menus/menu_item.h"
#include "engine/ui/screen/screen_window.h"
#include "game/bricks/base/brick_base.h"
#include "game/bricks/kinds/brick_path_polygon.h"
#include "game/bricks/layout/brick_layout.h"
#include "game/bricks/plug_ins/brick_plug_in_simultaneous.h"
#include "game/bricks/plug_ins/brick_plug_in_waits.h"
#include "game/bricks/round_sets/round_set_editor_window.h"
#include "game/bricks/round_sets/select_round_set_screen.h"
#include "game/bricks/styles/brick_style_sheet.h"
#include "game/frontend/controller/game_controller.h"
#include "game/playfield/power_ups/power_up_weights_dialog.h"
#include "game/playfield/round/playfield.h"
#include "game/playfield/round/playfield_hooks.h"
#include "game/playfield/round/tutorial.h"
#include "game/records/game_stats.h"
#include "game/records/player_stats.h"
#include "game/records/stats.h"
#include "tests/support/files/name_bytes.h"
#include "tests/support/files/file_save_counter.h"
#include "tests/support/files/scoped_temp_folder.h"
#include "tests/support/sessions/editor_session.h"
#include "tests/support/sessions/game_session_driver.h"
#include "tests/support/ui/message_box_capture.h"
#include "tests/support/ui/toolkit_message_boxes.h"
#include "tests/support/ui/wrapped_text.h"

// The editor's menu bar and the commands behind its rows, in the real
// program with the editor open over round 1 of the standard set.

namespace {

// What must hold for a row to be enabled. The EDITABLE_ values and PLUG_IN_SOURCE also need a
// round that can be edited, while SELECTED needs only a brick. SEPARATOR marks a line between rows
// and is dealt with before any enabled state is worked out.
enum EQuery
{
    ALWAYS,
    SELECTED,
    EDITABLE_SELECTED,
    EDITABLE_SEVERAL,
    PLUG_IN_SOURCE,
    SEPARATOR
};

// One row of the expected menus. Rows of a menu must stand together and in screen order, because
// the check walks this table and the real menu in step and loads a new menu whenever the name
// changes.
struct CExpectedRow
{
    const char* menu;
    // Null for a separator, which has no label to compare; for other rows the exact label,
    // trailing spaces included.
    const char* text;
    // The character code the row itself answers to, such as 52 for '4' or 77 for 'M', or 0 for
    // none. It is independent of the label: the F6 and F7 rows name a key and still carry 0, while
    // "List Browser" names none and carries 76.
    int32_t hotkey;
    EQuery query;
};

// The menus as they must be: labels as shown (hotkey names appended),
// hotkeys, separators and what each row needs. The Edit menu's browser rows
// come with the browsers.
const CExpectedRow kRows[] = {
    {"File", "Select/Create Round Set", 0, ALWAYS},
    {"File", nullptr, 0, SEPARATOR},
    {"File", "Test Play Round (F6)", 0, ALWAYS},
    {"File", "Test Play Round with markers (F7)", 0, ALWAYS},
    {"File", nullptr, 0, SEPARATOR},
    {"File", "Exit", 0, ALWAYS},
    {"Edit", "Edit Brick Properties (Enter)", 13, SELECTED},
    {"Edit", nullptr, 0, SEPARATOR},
    {"Edit", "Cut Ctrl+X", 0, ALWAYS},
    {"Edit", "Copy Ctrl+C", 0, ALWAYS},
    {"Edit", "Paste Ctrl+V", 0, ALWAYS},
    {"Edit", "Delete Del", 0, ALWAYS},
    {"Edit", nullptr, 0, SEPARATOR},
    {"Edit", "Paste Replacement Plug-In  (+)", 43, PLUG_IN_SOURCE},
    {"Edit", "Remove All Plug-Ins ", 0, EDITABLE_SELECTED},
    {"Edit", "Disable Spawning by Brick Layer", 0, EDITABLE_SELECTED},
    {"Edit", "Enable Spawning by Brick Layer", 0, EDITABLE_SELECTED},
    {"Edit", nullptr, 0, SEPARATOR},
    {"Edit", "Edit Round Set (`)", 96, ALWAYS},
    {"Edit", nullptr, 0, SEPARATOR},
    {"Edit", "Edit Level Properties (M)", 77, ALWAYS},
    {"Edit", "Display Power-Up Weight", 87, ALWAYS},
    {"Edit", nullptr, 0, SEPARATOR},
    {"Edit", "Asset Dependency Browser", 65, ALWAYS},
    {"Edit", "List Browser", 76, ALWAYS},
    {"Edit", "Image Browser", 66, ALWAYS},
    {"Select", "All With Same Name", 78, SELECTED},
    {"Select", "All With Same Brick Style", 83, SELECTED},
    {"Select", "All With Same Brick Type", 84, SELECTED},
    {"Select", "All With Same Plug-Ins", 73, SELECTED},
    {"Select", nullptr, 0, SEPARATOR},
    {"Select", "All With References to This", 82, SELECTED},
    {"Align", "Align Left (4)", 52, EDITABLE_SEVERAL},
    {"Align", "Align Right (6)", 54, EDITABLE_SEVERAL},
    {"Align", "Align Center", 0, EDITABLE_SEVERAL},
    {"Align", nullptr, 0, SEPARATOR},
    {"Align", "Align Top (8)", 56, EDITABLE_SEVERAL},
    {"Align", "Align Bottom (2)", 50, EDITABLE_SEVERAL},
    {"Align", "Align Center (5)", 53, EDITABLE_SEVERAL},
    {"Align", nullptr, 0, SEPARATOR},
    {"Align", "Space Evenly", 69, EDITABLE_SEVERAL},
    {"Align", nullptr, 0, SEPARATOR},
    {"Align", "Bring Forward (Page Up)", 7, EDITABLE_SELECTED},
    {"Align", "Bring To Front (Home)", 5, EDITABLE_SELECTED},
    {"Align", "Send To Back (End)", 14, EDITABLE_SELECTED},
    {"Align", "Send Backward (Page Down)", 15, EDITABLE_SELECTED},
    {"Help", "Quick Start - Editor Basics", 0, ALWAYS},
    {"Help", "Game Documentation", 0, ALWAYS},
};

// Looked up afresh on each call, since the tests close and reopen the editor and a kept pointer
// would belong to the old one. An editor must be open: its pointer is used unchecked.
CJMenuBar* Bar()
{
    return GetLevelEditor()->GetToolPalette()->GetMenuBar();
}

// The windows of a menu, top to bottom (left to right on the bar).
std::vector<CJMenuItem*> ItemsOf(CJMenuBar* menu)
{
    std::vector<CJMenuItem*> items;
    // The cast holds because the children of the bar and of its popup menus are taken to be menu
    // items. Siblings come in window order, which need not be their order on the screen, hence the
    // sort below.
    for (CJWindow* child = menu->GetFrontChild(); child != nullptr; child = child->GetNextSibling())
        items.push_back(static_cast<CJMenuItem*>(child));
    // Compares the top edge first and the left edge on a tie. In a popup the tops differ and
    // decide; on the bar the titles share one top, so the left edge puts them in reading order.
    std::sort(items.begin(), items.end(), [](const CJMenuItem* a, const CJMenuItem* b) {
        return a->GetRect().top != b->GetRect().top ? a->GetRect().top < b->GetRect().top
                                                    : a->GetRect().left < b->GetRect().left;
    });
    return items;
}

// The popup under a bar title, matched on the whole text, or null when no title matches. Callers
// test for null before they list its rows.
CJPopupMenu* MenuNamed(const std::string& title)
{
    for (CJMenuItem* item : ItemsOf(Bar()))
    {
        if (item->GetText().GetText() == title)
            return item->GetStoredSubmenu();
    }
    return nullptr;
}

// The nth row (0-based) of the menu with that text.
CJMenuItem* Row(const std::string& menu, const std::string& text, int32_t occurrence = 0)
{
    CJPopupMenu* popup = MenuNamed(menu);
    if (popup == nullptr)
        return nullptr;
    for (CJMenuItem* item : ItemsOf(popup))
    {
        // The order of the tests matters: a separator is skipped before its text is read, and the
        // counter drops only when the text matches. With occurrence 1 the first match sees 1 and
        // lowers it to 0, and the second match is returned.
        if (!item->IsSeparator() && item->GetText().GetText() == text && occurrence-- == 0)
            return item;
    }
    return nullptr;
}

// Chooses a row as a click on it would. A row that is missing records a failure and leaves this
// helper only, so the calling test goes on.
void RunRow(const std::string& menu, const std::string& text, int32_t occurrence = 0)
{
    CJMenuItem* item = Row(menu, text, occurrence);
    ASSERT_NE(item, nullptr) << text;
    // Works out the enabled state for the present selection and clipboard before the row is
    // activated. Without it the row could act on a state from before the last SelectBricks; a row
    // that is greyed now does nothing when activated.
    item->RefreshState();
    item->Activate();
}

// The round's first bricks in list order, fewer than asked for when the round is short, so tests
// that index the result check its size first. The pointers are to the round's own bricks, not
// copies: writing through them changes the round.
std::vector<CBrickBase*> FirstBricks(uint32_t count)
{
    std::vector<CBrickBase*> bricks;
    CBrickLayout* round = GetPlayfield()->GetCurrentRound();
    for (uint32_t i = 0; i < count && i < round->GetBrickCount(); i++)
        bricks.push_back(round->GetBrick(i));
    return bricks;
}

// Replaces the whole selection rather than adding to it, in the order given. An empty list leaves
// nothing selected, which is how the state with no bricks is made.
void SelectBricks(const std::vector<CBrickBase*>& bricks)
{
    CDynamicArray<CObject*> objects;
    for (CBrickBase* brick : bricks)
        objects.Add(brick);
    GetLevelEditor()->SetSelection(objects);
}

// A snapshot of the round's list. Index 0 is the back and the last index the front, as the order
// rows show: "Send To Back" moves bricks to the start of this list.
std::vector<CBrickBase*> RoundOrder()
{
    CBrickLayout* round = GetPlayfield()->GetCurrentRound();
    std::vector<CBrickBase*> order;
    for (uint32_t i = 0; i < round->GetBrickCount(); i++)
        order.push_back(round->GetBrick(i));
    return order;
}

// A script that only keeps the program running while the test works.
std::vector<std::string> s_OpenedDocuments;

// Takes the place of the desktop's opener: notes the path and reports success, so nothing is
// launched and no error is shown. The list is not emptied between calls.
bool RecordDocument(CSystemBytes path)
{
    s_OpenedDocuments.push_back(BytesOf(path));
    return true;
}

// An opener that reports failure for every path, to bring up the message saying that a document
// could not be opened.
bool FailToOpen(CSystemBytes)
{
    return false;
}

// The text of the toolkit message box in front of the screen (empty
// without one), which it then closes.
std::string TakeMessageBoxText()
{
    CJMessageBox* box = FrontMessageBox(GetScreenWindow());
    if (box == nullptr)
        return std::string();
    // The text is copied out before the box is destroyed. Closing the box here also means that the
    // next call can only find a box raised later.
    const std::string text = MessageBoxText(box);
    box->Destroy();
    return text;
}

} // namespace

// Every menu's rows, hotkeys and separators as listed, each row enabled
// exactly when its need holds: nothing selected, one brick, two bricks, and
// plug-ins on the clipboard.
TEST(EditorMenu, RowsHotkeysSeparatorsAndEnableQueries)
{
    // Declared before the session and so destroyed after it, which keeps the capture in place
    // while the session is taken down. The other tests follow the same order.
    ScopedMessageBoxCapture boxes;
    CGameSessionDriver session;
    StartEditorAtRoundOne(session, ReadFixtureFile("autopilot/editor_session.txt"));
    CLevelEditorWindow* editor = GetLevelEditor();
    // The first round of checks expects the editing rows to be enabled, which holds only for a
    // round that can be edited.
    ASSERT_TRUE(editor->IsRoundEditable());

    std::vector<std::string> titles;
    for (CJMenuItem* item : ItemsOf(Bar()))
        titles.push_back(item->GetText().GetText());
    EXPECT_EQ(titles, (std::vector<std::string>{"File", "Edit", "Select", "Align", "Help"}));

    struct CState
    {
        uint32_t selected;
        bool plugInsOnClipboard;
    };
    // Sets up one state, then compares the whole table with the real menus row by row. The
    // editable flag says what to expect; it does not change the round, so the caller must have
    // brought the round into that condition. An ASSERT in here ends this one check, not the test.
    auto check = [&](const CState& state, bool editable) {
        SelectBricks(FirstBricks(state.selected));
        // An object that is no source of plug-ins. It is copied whenever the state asks for none,
        // so that what an earlier state left on the clipboard cannot enable the paste row.
        CStringWrappedInAnObject text(CString("no plug-ins"));
        if (state.plugInsOnClipboard)
            CObjectClipboard::Get().Copy(&FirstBricks(1)[0]->GetPlugIns());
        else
            CObjectClipboard::Get().Copy(&text);
        std::string menu;
        std::vector<CJMenuItem*> items;
        size_t position = 0;
        for (const CExpectedRow& row : kRows)
        {
            if (menu != row.menu)
            {
                // When the name changes, the menu just finished must have no rows left over. The
                // name starts empty, so this is skipped for the very first row, which has no menu
                // before it.
                if (!menu.empty())
                {
                    EXPECT_EQ(position, items.size()) << menu << " has rows beyond those listed";
                }
                menu = row.menu;
                CJPopupMenu* popup = MenuNamed(menu);
                ASSERT_NE(popup, nullptr) << menu;
                items = ItemsOf(popup);
                position = 0;
            }
            // Stops before reading past the end when the real menu has fewer rows than the table
            // lists.
            ASSERT_LT(position, items.size()) << menu;
            CJMenuItem* item = items[position++];
            if (row.query == SEPARATOR)
            {
                // The position has already moved on by one here, so the message numbers rows from
                // 1.
                EXPECT_TRUE(item->IsSeparator()) << menu << " row " << position;
                // Leaves before the label comparison, which would otherwise build its expected
                // text from a null pointer.
                continue;
            }
            EXPECT_EQ(std::string(item->GetText().GetText()), row.text);
            EXPECT_EQ(item->GetHotkeyChar(), row.hotkey) << row.text;
            item->RefreshState();
            bool expected = true;
            switch (row.query)
            {
            case SELECTED:
                expected = state.selected >= 1;
                break;
            case EDITABLE_SELECTED:
                expected = editable && state.selected >= 1;
                break;
            case EDITABLE_SEVERAL:
                expected = editable && state.selected >= 2;
                break;
            case PLUG_IN_SOURCE:
                expected = editable && state.selected >= 1 && state.plugInsOnClipboard;
                break;
            // ALWAYS lands here and keeps the expected value true, whatever is selected and
            // whether or not the round can be edited.
            default:
                break;
            }
            EXPECT_EQ(item->IsEnabled(), expected) << row.text << " with " << state.selected << " selected, plug-ins "
                                                   << state.plugInsOnClipboard << ", editable " << editable;
        }
        // The last menu has no following menu whose first row would trigger the leftover check, so
        // it is made once more after the loop.
        EXPECT_EQ(position, items.size()) << menu << " has rows beyond those listed";
    };
    // Each state switches on one more need. No brick leaves only the ALWAYS rows enabled; one
    // brick adds SELECTED and EDITABLE_SELECTED; two add EDITABLE_SEVERAL; one brick with plug-ins
    // copied enables the paste row, which the earlier states must show greyed.
    const CState states[] = {{0, false}, {1, false}, {2, false}, {1, true}};
    for (const CState& state : states)
        check(state, true);

    // A greyed row's hotkey changes nothing: '4' with one brick selected.
    std::vector<CBrickBase*> two = FirstBricks(2);
    // Known and different places: aligning both bricks left must bring the second from 300 to 100,
    // so its x tells whether the command ran on the pair.
    two[0]->m_StartPosition.x = 100.0f;
    two[1]->m_StartPosition.x = 300.0f;
    SelectBricks({two[1]});
    const uint32_t refusals = PlayerErrorSounds();
    // Hotkey returns true for a refused key as well as for one that is carried out, so the result
    // does not tell them apart. The brick's place and the count of error sounds do.
    EXPECT_TRUE(GetScreenWindow()->Hotkey('4'));
    EXPECT_EQ(two[1]->m_StartPosition.x, 300.0f);
    EXPECT_EQ(PlayerErrorSounds(), refusals + 1) << "a greyed row's hotkey is refused aloud";
    // The greyed row itself, chosen, does nothing either.
    RunRow("Align", "Align Left (4)");
    EXPECT_EQ(two[1]->m_StartPosition.x, 300.0f);
    SelectBricks(two);
    EXPECT_TRUE(GetScreenWindow()->Hotkey('4'));
    EXPECT_EQ(two[1]->m_StartPosition.x, 100.0f) << "the hotkey works as a plain key";
    // Still one sound: neither choosing the greyed row directly nor the key that worked added
    // another.
    EXPECT_EQ(PlayerErrorSounds(), refusals + 1);

    // A round whose file cannot be written greys every row that edits.
    CloseLevelEditorTools();
    RunPasses(session, 2);
    CFileName path;
    ASSERT_TRUE(GetObjectFileName(GetEditedRoundSaveObject(), path));
    // Takes away only the write permissions and leaves reading, so the round can still be loaded
    // when the editor is opened again. It is done while the editor's tools are closed, and the new
    // editor then finds the round not editable.
    std::filesystem::permissions(GetDataPath(path.SystemBytes(), 0).GetText(),
                                 std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                                     std::filesystem::perms::others_write,
                                 std::filesystem::perm_options::remove);
    OpenEditorOnCurrentSet(session);
    ASSERT_FALSE(GetLevelEditor()->IsRoundEditable());
    // Two bricks and copied plug-ins meet every other need, so a row that is greyed here is greyed
    // for the round alone. The SELECTED rows must stay enabled, as they only change the selection.
    check({2, true}, false);
    session.ShutDown();
}

// Align and Space Evenly, through their rows, on "Debug/Brick Position".
TEST(EditorMenu, AlignAndSpaceEvenly)
{
    ScopedMessageBoxCapture boxes;
    CGameSessionDriver session;
    StartEditorAtRoundOne(session, ReadFixtureFile("autopilot/editor_session.txt"));
    std::vector<CBrickBase*> bricks = FirstBricks(4);
    ASSERT_EQ(bricks.size(), 4u);

    // Moves the first bricks to the given points, one brick per point, and selects just those.
    // Bricks after them keep the places of earlier cases but are not selected, so they have no
    // part in the next command.
    auto place = [&](const std::vector<Vector2>& points) {
        std::vector<CBrickBase*> chosen(bricks.begin(), bricks.begin() + static_cast<long>(points.size()));
        for (size_t i = 0; i < points.size(); i++)
            chosen[i]->m_StartPosition = points[i];
        SelectBricks(chosen);
    };
    // Values are read in the order of the bricks, not by position, so an expected list also says
    // which brick went where. Exact comparison of floats is sound here because the results are
    // whole pixels.
    auto xs = [&](size_t count) {
        std::vector<float> values;
        for (size_t i = 0; i < count; i++)
            values.push_back(bricks[i]->m_StartPosition.x);
        return values;
    };
    auto ys = [&](size_t count) {
        std::vector<float> values;
        for (size_t i = 0; i < count; i++)
            values.push_back(bricks[i]->m_StartPosition.y);
        return values;
    };

    // Centres round to the nearest whole pixel, halves to even.
    place({{10, 50}, {21, 60}});
    // The middle of 10 and 21 is 15.5, which becomes 16.
    RunRow("Align", "Align Center");
    EXPECT_EQ(xs(2), (std::vector<float>{16, 16}));
    EXPECT_EQ(ys(2), (std::vector<float>{50, 60})) << "the horizontal centre leaves y";
    place({{12, 50}, {21, 60}});
    // The middle of 12 and 21 is 16.5, which also becomes 16. This pair is the telling one, since
    // rounding halves up would give 17.
    RunRow("Align", "Align Center");
    EXPECT_EQ(xs(2), (std::vector<float>{16, 16}));
    place({{12, 10}, {21, 21}});
    // The label with "(5)" is the vertical centre, a different row from plain "Align Center"; only
    // the exact text keeps them apart. Here the middle of 10 and 21 is again 15.5 and becomes 16,
    // while x stays as it was.
    RunRow("Align", "Align Center (5)");
    EXPECT_EQ(ys(2), (std::vector<float>{16, 16}));
    EXPECT_EQ(xs(2), (std::vector<float>{12, 21}));

    // The edges, from positions near the searches' start values.
    struct CEdgeCase
    {
        const char* row;
        bool vertical;
        float expected;
    };
    const CEdgeCase edges[] = {
        {"Align Left (4)", false, -999999.0f},
        {"Align Right (6)", false, 999999.0f},
        {"Align Top (8)", true, -999999.0f},
        {"Align Bottom (2)", true, 999999.0f},
    };
    for (const CEdgeCase& edge : edges)
    {
        // One brick at each extreme and one between, so every edge has a single right answer. Top
        // expects the smallest y and Bottom the largest, because y grows downwards. A search that
        // started closer in than these values would return its own start value instead of a
        // brick's place.
        place({{-999999, 999999}, {999999, -999999}, {5, 5}});
        RunRow("Align", edge.row);
        for (size_t i = 0; i < 3; i++)
            EXPECT_EQ(edge.vertical ? bricks[i]->m_StartPosition.y : bricks[i]->m_StartPosition.x, edge.expected)
                << edge.row;
    }

    // Two bricks keep the two places (they may trade them).
    place({{40, 100}, {200, 30}});
    RunRow("Align", "Space Evenly");
    std::vector<std::pair<float, float>> two{{bricks[0]->m_StartPosition.x, bricks[0]->m_StartPosition.y},
                                             {bricks[1]->m_StartPosition.x, bricks[1]->m_StartPosition.y}};
    // Sorted by x, so the comparison accepts either brick in either place.
    std::sort(two.begin(), two.end());
    EXPECT_EQ(two, (std::vector<std::pair<float, float>>{{40, 100}, {200, 30}}));
    // Three in a row: the middle one centred.
    place({{0, 50}, {90, 50}, {20, 50}});
    RunRow("Align", "Space Evenly");
    // The bricks are taken by place, not by index: the third one, at 20, lies between 0 and 90 and
    // moves to their middle, 45. The outer two stay where they are.
    EXPECT_EQ(xs(3), (std::vector<float>{0, 90, 45}));
    // Four: steps of a third, rounded.
    place({{0, 70}, {10, 70}, {20, 70}, {100, 70}});
    RunRow("Align", "Space Evenly");
    // A step is 100 / 3, about 33.33, so the inner places are 33.33 and 66.67, rounded to 33 and
    // 67. Each is rounded from its exact value; adding up rounded steps would put the third brick
    // at 66.
    EXPECT_EQ(xs(4), (std::vector<float>{0, 33, 67, 100}));
    // Falling from left to right, the line starts at the bottom.
    place({{0, 90}, {50, 10}, {100, 0}});
    RunRow("Align", "Space Evenly");
    // The line runs from (0, 90) to (100, 0), so the brick in the middle goes from y 10 to 45.
    // Starting from the smaller y instead would swap the outer bricks' heights.
    EXPECT_EQ(ys(3), (std::vector<float>{90, 45, 0}));
    session.ShutDown();
}

// The order moves on the round's "Bricks", as a table: the edges, two
// adjacent bricks moved together keep their order whichever way they were
// selected.
TEST(EditorMenu, OrderMovesKeepMovedBricksInOrder)
{
    ScopedMessageBoxCapture boxes;
    CGameSessionDriver session;
    StartEditorAtRoundOne(session, ReadFixtureFile("autopilot/editor_session.txt"));
    CBrickLayout* round = GetPlayfield()->GetCurrentRound();
    ASSERT_GE(round->GetBrickCount(), 4u);
    // Only the first four bricks stay; the rest would only lengthen the
    // expected orders.
    std::vector<CBrickBase*> rest = RoundOrder();
    // The rest are the bricks to delete, so the first four are taken off this list. The count
    // checked above must be at least four, or the erase would run past the end.
    rest.erase(rest.begin(), rest.begin() + 4);
    SelectBricks(rest);
    GetLevelEditor()->DeleteSelectedBricks();
    GetLevelEditor()->RelayRound(false);
    // Taken after the deletion, so the list holds exactly the four bricks that are left, and their
    // indices 0 to 3 serve as the letters a to d below.
    const std::vector<CBrickBase*> start = RoundOrder();
    CBrickBase* const a = start[0];
    CBrickBase* const b = start[1];
    CBrickBase* const c = start[2];
    CBrickBase* const d = start[3];

    struct CCase
    {
        const char* row;
        std::vector<CBrickBase*> selected;
        std::vector<CBrickBase*> expected;
    };
    // Each case starts from a, b, c, d, with the back on the left. Bringing b and c forward takes
    // the pair past d as a block, giving a, d, b, c. With a and c, each passes its own neighbour,
    // giving b, a, d, c. A brick already at the end it is sent towards stays put.
    const CCase cases[] = {
        {"Bring Forward (Page Up)", {b, c}, {a, d, b, c}},
        {"Bring Forward (Page Up)", {c, b}, {a, d, b, c}},
        {"Bring Forward (Page Up)", {d}, {a, b, c, d}},
        {"Bring Forward (Page Up)", {a, c}, {b, a, d, c}},
        {"Bring To Front (Home)", {b, c}, {a, d, b, c}},
        {"Bring To Front (Home)", {c, b}, {a, d, b, c}},
        {"Bring To Front (Home)", {d}, {a, b, c, d}},
        {"Send To Back (End)", {b, c}, {b, c, a, d}},
        {"Send To Back (End)", {c, b}, {b, c, a, d}},
        {"Send To Back (End)", {a}, {a, b, c, d}},
        {"Send Backward (Page Down)", {b, c}, {b, c, a, d}},
        {"Send Backward (Page Down)", {c, b}, {b, c, a, d}},
        {"Send Backward (Page Down)", {a}, {a, b, c, d}},
        {"Send Backward (Page Down)", {b, d}, {b, a, d, c}},
    };
    for (const CCase& test : cases)
    {
        // Back to a, b, c, d.
        for (uint32_t i = 0; i < 4; i++)
        {
            // Settles the places from the back on: the brick that belongs at i is looked for and
            // moved there. Places below i are already right, so it is found at i or later and the
            // move leaves them alone. From a, d, b, c, moving b to 1 gives a, b, d, c, and moving
            // c to 2 gives a, b, c, d.
            for (uint32_t j = 0; j < 4; j++)
            {
                if (round->GetBrick(j) == start[i])
                    round->MoveBrick(j, i);
            }
        }
        ASSERT_EQ(RoundOrder(), start);
        SelectBricks(test.selected);
        RunRow("Align", test.row);
        // Turns an order into text such as "adbc", so a failure shows letters instead of
        // addresses. A brick that is not among the four would show as "e", one past the last
        // letter.
        auto letters = [&](const std::vector<CBrickBase*>& order) {
            std::string text;
            for (CBrickBase* brick : order)
                text += static_cast<char>('a' + (std::find(start.begin(), start.end(), brick) - start.begin()));
            return text;
        };
        EXPECT_EQ(letters(RoundOrder()), letters(test.expected)) << test.row << " of " << letters(test.selected);
    }
    session.ShutDown();
}

// Selection by likeness and by references, paste replacement plug-ins and
// the spawning flags.
TEST(EditorMenu, LikenessPlugInsAndSpawning)
{
    ScopedMessageBoxCapture boxes;
    CGameSessionDriver session;
    StartEditorAtRoundOne(session, ReadFixtureFile("autopilot/editor_session.txt"));
    CLevelEditorWindow* editor = GetLevelEditor();
    CBrickLayout* round = GetPlayfield()->GetCurrentRound();
    std::vector<CBrickBase*> bricks = FirstBricks(3);
    ASSERT_EQ(bricks.size(), 3u);

    // Names compare case and all.
    bricks[0]->m_Name = "Gate";
    bricks[1]->m_Name = "gate";
    bricks[2]->m_Name = "Gate";
    SelectBricks({bricks[2]});
    RunRow("Select", "All With Same Name");
    ASSERT_EQ(editor->GetSelection().GetCount(), 2u);
    EXPECT_TRUE(editor->GetSelection().Contains(bricks[0]));
    EXPECT_TRUE(editor->GetSelection().Contains(bricks[2]));
    // The current object has to follow a selection made by a menu row, not stay on the brick that
    // was selected before it.
    EXPECT_EQ(editor->GetCurrentObject(), editor->GetFirstSelected());

    // Same style: every brick of the first's style sheet.
    SelectBricks({bricks[0]});
    RunRow("Select", "All With Same Brick Style");
    // Counted from the round instead of written as a number, so the test does not depend on how
    // many bricks of that style the round file has.
    uint32_t sameStyle = 0;
    for (uint32_t i = 0; i < round->GetBrickCount(); i++)
        sameStyle += round->GetBrick(i)->m_StyleSheet == bricks[0]->m_StyleSheet ? 1 : 0;
    EXPECT_EQ(editor->GetSelection().GetCount(), sameStyle);

    // Type is the class whatever the style: a Normal brick of another style
    // is of the same type, a path is not; the path alone is of its type.
    const int32_t red = GetBrickStyleSheetLibrary().Find("Arena/Red", 0);
    ASSERT_GT(red, 0);
    ASSERT_TRUE(bricks[0]->SetStyleSheetIfCompatible(red));
    // Created here but not deleted here: once appended, the brick belongs to the round. It gets
    // its defaults first, then a style sheet that a path accepts, and the round is laid out again
    // only after it has been added.
    auto* path = new CBrickPathPolygon();
    path->SetDefaults();
    ASSERT_TRUE(path->SetStyleSheetIfCompatible(GetBrickStyleSheetLibrary().Find("Common/Path Polygon", 0)));
    path->m_StartPosition = Vector2{200.0f, 200.0f};
    round->AppendBrick(path);
    editor->RelayRound(true);
    // Counted anew, since the first brick has just changed its style and the earlier count no
    // longer fits.
    uint32_t reds = 0;
    for (uint32_t i = 0; i < round->GetBrickCount(); i++)
        reds += round->GetBrick(i)->m_StyleSheet == red ? 1 : 0;
    SelectBricks({bricks[0]});
    RunRow("Select", "All With Same Brick Style");
    EXPECT_EQ(editor->GetSelection().GetCount(), reds) << "the red bricks alone";
    EXPECT_FALSE(editor->GetSelection().Contains(bricks[1])) << "a blue brick of the same type";
    SelectBricks({bricks[0]});
    RunRow("Select", "All With Same Brick Type");
    // Holds because the round's own bricks are all of one class, which leaves the appended path as
    // the only exception.
    EXPECT_EQ(editor->GetSelection().GetCount(), round->GetBrickCount() - 1) << "every brick but the path";
    EXPECT_TRUE(editor->GetSelection().Contains(bricks[1]));
    EXPECT_FALSE(editor->GetSelection().Contains(path));
    SelectBricks({path});
    RunRow("Select", "All With Same Brick Type");
    ASSERT_EQ(editor->GetSelection().GetCount(), 1u);
    EXPECT_EQ(editor->GetFirstSelected(), path);

    // Plug-ins alike in every property: the same wait of 2 seconds; 3
    // seconds is another, and so is none.
    auto wait = [](float seconds) {
        // A new plug-in on every call, handed over to the brick that receives it. Two waits of 2
        // seconds are thus separate objects, and a match between them can only come from their
        // properties.
        auto* plugIn = new CBrickPlugInWaitXSeconds();
        plugIn->m_TimeToWait = seconds;
        return plugIn;
    };
    bricks[0]->ReplacePlugIns(wait(2.0f));
    bricks[1]->ReplacePlugIns(wait(3.0f));
    bricks[2]->ReplacePlugIns(wait(2.0f));
    SelectBricks({bricks[2]});
    RunRow("Select", "All With Same Plug-Ins");
    ASSERT_EQ(editor->GetSelection().GetCount(), 2u);
    EXPECT_EQ(editor->GetFirstSelected(), bricks[0]) << "in the order of the playfield's list";
    EXPECT_TRUE(editor->GetSelection().Contains(bricks[2]));
    // Null leaves a brick without plug-ins. The paste checks below count on this, as they expect
    // none on the third brick.
    for (CBrickBase* brick : bricks)
        brick->ReplacePlugIns(nullptr);

    // No script names the brick: the selection ends empty.
    SelectBricks({bricks[1]});
    RunRow("Select", "All With References to This");
    // The brick asked about is not counted as a reference to itself, so even it drops out of the
    // selection.
    EXPECT_EQ(editor->GetSelection().GetCount(), 0u);
    EXPECT_EQ(editor->GetCurrentObject(), nullptr);

    // Plug-ins: a selection with no bricks on the clipboard is no source,
    // and nothing changes.
    CSelectedBricks empty;
    CObjectClipboard::Get().Copy(&empty);
    SelectBricks({bricks[1], bricks[2]});
    // The wait of 4 seconds is a marker: a paste that emptied or replaced the plug-ins would
    // change the count or the value. The third brick, which has none, shows in the same way that
    // nothing was added.
    bricks[1]->ReplacePlugIns(wait(4.0f));
    const uint32_t refusals = PlayerErrorSounds();
    RunRow("Edit", "Paste Replacement Plug-In  (+)");
    ASSERT_EQ(bricks[1]->GetPlugIns().GetChildCount(), 1u);
    EXPECT_EQ(static_cast<CBrickPlugInWaitXSeconds*>(bricks[1]->GetPlugIns().GetChild(0))->m_TimeToWait, 4.0f);
    EXPECT_EQ(bricks[2]->GetPlugIns().GetChildCount(), 0u);
    EXPECT_EQ(PlayerErrorSounds(), refusals + 1);
    // Nor is a selection whose first entry is null, as a block may say.
    const std::string nullFirst = "CSelectedBricks\n{\n\tBricks=Array\n\t{\n\t\tItem Count=1\n\t\tBrick=\n\t}\n}\n";
    // Written to the clipboard as text, not copied from an object. The block declares one item but
    // names no brick for it, so looking at the count alone would take it for a usable source.
    SetClipboardData("CObject", nullFirst.data(), static_cast<uint32_t>(nullFirst.size()));
    SelectBricks({bricks[1], bricks[2]});
    RunRow("Edit", "Paste Replacement Plug-In  (+)");
    ASSERT_EQ(bricks[1]->GetPlugIns().GetChildCount(), 1u);
    EXPECT_EQ(static_cast<CBrickPlugInWaitXSeconds*>(bricks[1]->GetPlugIns().GetChild(0))->m_TimeToWait, 4.0f);
    EXPECT_EQ(PlayerErrorSounds(), refusals + 2);

    // Spawning off and on.
    RunRow("Edit", "Disable Spawning by Brick Layer");
    // The two bricks are still selected from before the refused paste, so both spawning rows act
    // on the same pair.
    EXPECT_FALSE(bricks[1]->m_SpawnedByBrickLayer);
    EXPECT_FALSE(bricks[2]->m_SpawnedByBrickLayer);
    RunRow("Edit", "Enable Spawning by Brick Layer");
    EXPECT_TRUE(bricks[1]->m_SpawnedByBrickLayer);
    EXPECT_TRUE(bricks[2]->m_SpawnedByBrickLayer);
    session.ShutDown();
}

// Help opens the manual through the injected opener; "Editor
// Documentation" comes only with an address; Exit leaves for the main menu
// with no editor left.
TEST(EditorMenu, HelpRowsAndExit)
{
    ScopedMessageBoxCapture boxes;
    CGameSessionDriver session;
    StartEditorAtRoundOne(session, ReadFixtureFile("autopilot/editor_session.txt"));
    // The opener is shared by the whole process and stays in force until it is replaced, so it is
    // set back to null at the end of the test.
    SetEditorDocumentOpener(&RecordDocument);
    RunRow("Help", "Game Documentation");
    // Compares the whole list, so it also shows that choosing the row once opened one document and
    // no other.
    EXPECT_EQ(s_OpenedDocuments, (std::vector<std::string>{"readme.htm"}));
    // The manual in the program folder tells of the editor: its palette,
    // mouse, keys, every menu with its keys, and the point editor.
    const std::string manual = session.ReadFile("readme.htm");
    const size_t editorPart = manual.find("<h2 id=\"editor\">");
    ASSERT_NE(editorPart, std::string::npos);
    // Searching only from the editor's heading on keeps short words such as "End" or "Home" from
    // being found in an earlier part of the manual.
    const std::string editorText = manual.substr(editorPart);
    const char* const told[] = {
        "<h3>The palette</h3>", "<h3>The mouse</h3>", "<h3>Keys</h3>", "<h3>The menus</h3>", "<b>File</b>",
        "<b>Edit</b>", "<b>Select</b>", "<b>Align</b>", "<b>Help</b>", "\"Ed.Poly\"", "\"Snap Tool\"",
        "Middle click", "F6", "F7", "(+)", "(M)", "(W)", "(N)", "(S)", "(T)", "(I)", "(R)", "(4)", "(6)", "(8)",
        "(2)", "(E)", "Page Up", "Home", "End", "Page Down", "<h3>The point editor</h3>",
        "Cut, copy, paste and delete are never greyed",
    };
    for (const char* text : told)
        EXPECT_NE(editorText.find(text), std::string::npos) << text;
    EXPECT_EQ(Row("Help", "Editor Documentation"), nullptr);

    GetChannelSettings().WriteString("Channel", "Level Editor Documentation URL", CString("http://editor.example/"));
    // Opens the editor anew on the round, because the row is added only when a menu is built with
    // an address set. The address itself is read when the row is chosen: the later change of the
    // setting takes effect without reopening.
    EditRoundIndex(0);
    RunPasses(session, 2);
    ASSERT_TRUE(IsLevelEditorOpen());
    ASSERT_NE(Row("Help", "Editor Documentation"), nullptr);
    RunRow("Help", "Editor Documentation");
    EXPECT_EQ(s_OpenedDocuments.back(), "http://editor.example/");
    // Anything but a web address stays away from the desktop, said so;
    // an opener that fails is said so too.
    GetChannelSettings().WriteString("Channel", "Level Editor Documentation URL", CString("file:///etc/passwd"));
    RunRow("Help", "Editor Documentation");
    // The last recorded document is still the earlier address, so the opener was not called for
    // this one.
    EXPECT_EQ(s_OpenedDocuments.back(), "http://editor.example/");
    EXPECT_TRUE(ReadsAsWrapped(TakeMessageBoxText(), "The setting \"Level Editor Documentation URL\" holds "
                                                     "\"file:///etc/passwd\", which is not a web address (http or "
                                                     "https), so it is not opened."));
    SetEditorDocumentOpener(&FailToOpen);
    RunRow("Help", "Game Documentation");
    EXPECT_TRUE(ReadsAsWrapped(TakeMessageBoxText(), "The document \"readme.htm\" could not be opened: no program "
                                                     "to open it is installed, or it failed."));
    RunPasses(session, 2);
    GetChannelSettings().WriteString("Channel", "Level Editor Documentation URL", CString());

    RunRow("File", "Exit");
    EXPECT_FALSE(IsLevelEditorOpen());
    // The editor is gone as soon as the row has run, but the change to the main menu needs passes
    // of the program before the controller shows it.
    RunPasses(session, 2);
    EXPECT_EQ(session.GetController()->GetState(), CGameController::STATE_MAIN_MENU);
    SetEditorDocumentOpener(nullptr);
    session.ShutDown();
}

// Paste replacement plug-ins from a plug-in, a brick and a brick selection
// into three bricks: each brick gets its own copy (the sanitizer build
// shows any sharing as a double free when the round goes).
TEST(EditorMenu, PasteReplacementGivesEachBrickItsOwnCopy)
{
    ScopedMessageBoxCapture boxes;
    CGameSessionDriver session;
    StartEditorAtRoundOne(session, ReadFixtureFile("autopilot/editor_session.txt"));
    std::vector<CBrickBase*> bricks = FirstBricks(4);
    ASSERT_EQ(bricks.size(), 4u);
    CBrickBase* source = bricks[3];
    // The source is the fourth brick, outside the three that are pasted into, and it gets its
    // plug-in before anything is copied from it.
    source->ReplacePlugIns(new CBrickPlugInWaitForBrickToBeDestroyed());
    CBrickPlugInWaitXSeconds single;
    CSelectedBricks selectionOfSource;
    selectionOfSource.Append(source);

    struct CCase
    {
        const char* name;
        CObject* copied;
        const CClassInfo* plugInClass;
    };
    // The first case pastes a different class from the second, and every brick must end with one
    // plug-in each time. That shows the paste replacing what an earlier case left instead of
    // adding to it.
    const CCase cases[] = {
        {"a plug-in", &single, CBrickPlugInWaitXSeconds::SGetClassInfo()},
        {"a brick", source, CBrickPlugInWaitForBrickToBeDestroyed::SGetClassInfo()},
        {"a selection", &selectionOfSource, CBrickPlugInWaitForBrickToBeDestroyed::SGetClassInfo()},
    };
    for (const CCase& test : cases)
    {
        CObjectClipboard::Get().Copy(test.copied);
        SelectBricks({bricks[0], bricks[1], bricks[2]});
        RunRow("Edit", "Paste Replacement Plug-In  (+)");
        // Gathers the plug-ins of all three bricks within a case, so the same object found under
        // two bricks fails. It starts empty for each case, because the next paste discards these
        // plug-ins and their addresses may be used again.
        std::vector<CBrickPlugIn*> seen;
        for (size_t i = 0; i < 3; i++)
        {
            CBrickPlugInSimultaneous& plugIns = bricks[i]->GetPlugIns();
            ASSERT_EQ(plugIns.GetChildCount(), 1u) << test.name;
            for (uint32_t k = 0; k < plugIns.GetChildCount(); k++)
            {
                EXPECT_EQ(plugIns.GetChild(k)->GetClassInfo(), test.plugInClass) << test.name;
                EXPECT_EQ(std::find(seen.begin(), seen.end(), plugIns.GetChild(k)), seen.end()) << test.name;
                seen.push_back(plugIns.GetChild(k));
            }
        }
    }
    // Acts on the three bricks still selected from the last case. The space at the end of the
    // label is part of it, and without it the row would not be found.
    RunRow("Edit", "Remove All Plug-Ins ");
    for (size_t i = 0; i < 3; i++)
        EXPECT_EQ(bricks[i]->GetPlugIns().GetChildCount(), 0u);
    // The list holds the source brick, which belongs to the round. It is emptied before the
    // session ends, so it keeps no pointer to a brick that has gone.
    selectionOfSource.Empty();
    session.ShutDown();
}

std::vector<std::pair<int32_t, bool>> s_Tutorials;

// Stands in for the tutorial hook: keeps the page index and the forced flag and shows no page.
void RecordTutorial(int32_t page, bool forced)
{
    s_Tutorials.emplace_back(page, forced);
}

// The rows that open windows: properties on the brick (no history) and on
// the round (history), the round-set windows after a save, modal and
// centred, the power-up weights, and the forced quick start page.
TEST(EditorMenu, RowsThatOpenWindows)
{
    ScopedMessageBoxCapture boxes;
    CGameSessionDriver session;
    StartEditorAtRoundOne(session, ReadFixtureFile("autopilot/editor_session.txt"));
    CLevelEditorWindow* editor = GetLevelEditor();
    CBrickBase* brick = FirstBricks(1)[0];
    SelectBricks({brick});

    RunRow("Edit", "Edit Brick Properties (Enter)");
    ASSERT_TRUE(IsPropertyWindowOpen());
    EXPECT_EQ(GetOpenPropertyWindow()->GetObject(), brick);
    // The brick's window starts a new history; the level's goes on from it.
    EXPECT_EQ(CPropertyHistory::Get().GetCount(), 1);
    EXPECT_EQ(GetOpenPropertyWindow()->GetFileContext(), GetEditedRoundSaveObject());

    RunRow("Edit", "Edit Level Properties (M)");
    ASSERT_TRUE(IsPropertyWindowOpen());
    EXPECT_EQ(GetOpenPropertyWindow()->GetObject(), GetPlayfield()->GetCurrentRound());
    // One entry more than after the brick's window: opening the level's properties added to the
    // history and did not start it over.
    EXPECT_EQ(CPropertyHistory::Get().GetCount(), 2);
    EXPECT_EQ(GetOpenPropertyWindow()->GetFileContext(), GetEditedRoundSaveObject());
    // The property window must be the editor's front child. The cast brings both pointers to the
    // common window type for the comparison.
    EXPECT_EQ(editor->GetFrontChild(), static_cast<CJWindow*>(GetOpenPropertyWindow()));
    CloseOpenPropertyWindow();
    RunPasses(session, 2);

    // Both round-set rows save the round first.
    CFileName path;
    ASSERT_TRUE(GetObjectFileName(GetEditedRoundSaveObject(), path));
    struct CCase
    {
        const char* menu;
        const char* row;
    };
    const CCase cases[] = {{"Edit", "Edit Round Set (`)"}, {"File", "Select/Create Round Set"}};
    // A different value for each case, 123 and then 133, so the second row cannot pass on what the
    // first one saved.
    float x = 123.0f;
    for (const CCase& test : cases)
    {
        brick->m_StartPosition.x = x;
        // Makes sure that the file does not hold the new value yet; otherwise the check after the
        // row would pass without any save.
        EXPECT_NE(SavedFirstBrickX(path), x);
        RunRow(test.menu, test.row);
        EXPECT_EQ(SavedFirstBrickX(path), x) << test.row << " saves the round first";
        CJWindow* front = editor->GetFrontChild();
        ASSERT_NE(front, nullptr);
        EXPECT_TRUE(front->IsModal()) << test.row;
        const bool roundSets = dynamic_cast<RoundSetEditorWindow*>(front) != nullptr ||
                               dynamic_cast<SelectRoundSetScreen*>(front) != nullptr;
        EXPECT_TRUE(roundSets) << test.row;
        const CRect& screen = GetScreenWindow()->GetRect();
        const CRect& rect = front->GetScreenRect();
        // Left plus right is twice the centre, so comparing the sums avoids halving odd numbers. A
        // window from 349 to 450 on a screen from 0 to 800 gives 799 against 800, a difference of
        // 1, which is half a pixel and allowed.
        EXPECT_LE(std::abs((rect.left + rect.right) - (screen.left + screen.right)), 1) << test.row;
        front->Close();
        // Lets the closing finish, so that the front child looked at next is the window the next
        // row opens.
        RunPasses(session, 2);
        x += 10.0f;
    }

    RunRow("Edit", "Display Power-Up Weight");
    EXPECT_NE(dynamic_cast<PowerUpWeightsDialog*>(editor->GetFrontChild()), nullptr);
    editor->GetFrontChild()->Close();
    RunPasses(session, 2);

    // The browsers open in front of the editor, where they take the keys.
    RunRow("Edit", "Asset Dependency Browser");
    EXPECT_NE(dynamic_cast<CAssetDependencyBrowser*>(editor->GetFrontChild()), nullptr);
    editor->GetFrontChild()->Close();
    RunPasses(session, 2);
    RunRow("Edit", "List Browser");
    EXPECT_NE(dynamic_cast<CListBrowser*>(editor->GetFrontChild()), nullptr);
    editor->GetFrontChild()->Close();
    RunPasses(session, 2);
    RunRow("Edit", "Image Browser");
    EXPECT_NE(dynamic_cast<CImageBrowser*>(editor->GetFrontChild()), nullptr);
    editor->GetFrontChild()->Close();
    RunPasses(session, 2);

    void (*previous)(int32_t, bool) = GetPlayfieldHooks().ShowTutorial;
    GetPlayfieldHooks().ShowTutorial = &RecordTutorial;
    RunRow("Help", "Quick Start - Editor Basics");
    // Restored straight after the row has run, before anything is checked, so a failing check
    // cannot leave the recording function in the shared hooks.
    GetPlayfieldHooks().ShowTutorial = previous;
    CResourceLibrary<CTutorial>& pages = GetTutorialLibrary();
    EXPECT_EQ(s_Tutorials, (std::vector<std::pair<int32_t, bool>>{
                               {pages.IndexOfObject(pages.GetByName("Editor")), true}}));
    session.ShutDown();
}

// Closing rows clicked in a running editor: test play saves the round and
// starts a cheated game scored 0 on it; each round button leaves exactly
// one editor, on the round it names, the left round saved once; Exit leaves
// none.
TEST(EditorMenu, TestPlayRoundButtonsAndExitInARunningEditor)
{
    ScopedMessageBoxCapture boxes;
    CGameSessionDriver session;
    StartEditorAtRoundOne(session, ReadFixtureFile("autopilot/editor_session.txt"));
    CFileName path;
    ASSERT_TRUE(GetObjectFileName(GetEditedRoundSaveObject(), path));
    CBrickBase* brick = FirstBricks(1)[0];
    // A change that exists only in memory. Finding 77 in the file afterwards shows that starting
    // the test play saved the round.
    brick->m_StartPosition.x = 77.0f;

    RunRow("File", "Test Play Round (F6)");
    EXPECT_FALSE(IsLevelEditorOpen());
    EXPECT_TRUE(GetPlayfield()->m_EditorTestPlay);
    EXPECT_FALSE(GetPlayfield()->m_ShowMarkers);
    EXPECT_EQ(GetPlayfield()->m_RoundIndex, 0);
    EXPECT_TRUE(GetStats().GetCurrentGame().m_UsedCheat);
    EXPECT_EQ(GetStats().GetCurrentGame().m_PointsScored, 0u);
    // Fetched from the round again instead of through the earlier pointer, since this is the round
    // now being played.
    EXPECT_EQ(GetPlayfield()->GetCurrentRound()->GetBrick(0)->m_StartPosition.x, 77.0f);
    EXPECT_EQ(SavedFirstBrickX(path), 77.0f) << "the round is saved before the game starts";
    RunPasses(session, 2);

    OpenLevelEditor();
    RunPasses(session, 2);
    GetStats().GetCurrentRoundSetStats()->m_HighestRoundCompleted = 5;
    RunPasses(session, 1);
    // Counts the editors among the screen's own children. IsLevelEditorOpen only tells whether
    // there is one, so it would not notice a second editor left behind by a round change.
    auto editorCount = [] {
        int32_t editors = 0;
        for (CJWindow* child = GetScreenWindow()->GetFrontChild(); child != nullptr; child = child->GetNextSibling())
            editors += dynamic_cast<CLevelEditorWindow*>(child) != nullptr ? 1 : 0;
        return editors;
    };
    // Each round button: one editor afterwards, on the round it names, and
    // the round it left saved exactly once.
    struct CRoundStep
    {
        bool next;
        int32_t from;
        int32_t to;
    };
    // The steps depend on each other: the first goes from round 0 to 1, and the second starts
    // there and goes back.
    for (const CRoundStep& step : {CRoundStep{true, 0, 1}, CRoundStep{false, 1, 0}})
    {
        ASSERT_EQ(GetPlayfield()->m_RoundIndex, step.from);
        CFileName left;
        // Asked for before the click, because afterwards the edited round is the new one and its
        // file would be named instead.
        ASSERT_TRUE(GetObjectFileName(GetEditedRoundSaveObject(), left));
        // One counter for each step, watching only the file of the round being left. It is set up
        // before the click, so the save made on leaving is counted.
        CFileSaveCounter saves(GetDataPath(left.SystemBytes(), 0).GetText());
        // An unchanged round costs a read, not a write: a brick moved.
        FirstBricks(1)[0]->m_StartPosition.x = 60.0f + static_cast<float>(step.from);
        CEditorToolPalette* palette = GetLevelEditor()->GetToolPalette();
        (step.next ? palette->GetNextRoundButton() : palette->GetPreviousRoundButton())->Click();
        RunPasses(session, 2);
        EXPECT_EQ(GetPlayfield()->m_RoundIndex, step.to);
        EXPECT_EQ(editorCount(), 1) << (step.next ? "next" : "previous");
        EXPECT_EQ(saves.Saves(), 1) << (step.next ? "next" : "previous");
        ASSERT_TRUE(IsLevelEditorOpen());
        // The saved place is 60 when leaving round 0 and 61 when leaving round 1, so each file is
        // shown to hold its own round's change.
        EXPECT_EQ(SavedFirstBrickX(left), 60.0f + static_cast<float>(step.from));
    }

    RunRow("File", "Exit");
    RunPasses(session, 2);
    EXPECT_FALSE(IsLevelEditorOpen());
    EXPECT_EQ(editorCount(), 0);
    EXPECT_EQ(session.GetController()->GetState(), CGameController::STATE_MAIN_MENU);
    session.ShutDown();
}

// The Edit menu's clipboard rows go through the screen to the editor: copy
// and paste add a brick, delete and cut take the selection away (cut
// copying it first), and with nothing selected they change nothing; the
// markers' test play keeps the markers shown.
TEST(EditorMenu, ClipboardRowsAndTestPlayWithMarkers)
{
    ScopedMessageBoxCapture boxes;
    CGameSessionDriver session;
    StartEditorAtRoundOne(session, ReadFixtureFile("autopilot/editor_session.txt"));
    CLevelEditorWindow* editor = GetLevelEditor();
    CBrickLayout* round = GetPlayfield()->GetCurrentRound();
    const uint32_t bricks = round->GetBrickCount();
    CStringWrappedInAnObject text(CString("not bricks"));
    // Puts something other than bricks on the clipboard first, so finding a brick selection there
    // later proves that the copy row put it there. The same is done again before the cut.
    CObjectClipboard::Get().Copy(&text);

    SelectBricks(FirstBricks(1));
    RunRow("Edit", "Copy Ctrl+C");
    EXPECT_TRUE(CObjectClipboard::Get().HoldsClass(CSelectedBricks::SGetClassInfo()));
    EXPECT_EQ(round->GetBrickCount(), bricks);
    RunRow("Edit", "Paste Ctrl+V");
    ASSERT_EQ(round->GetBrickCount(), bricks + 1);
    ASSERT_EQ(editor->GetSelection().GetCount(), 1u);
    // A paste leaves the new brick as the only one selected, so the delete row that follows
    // removes exactly that brick and the original stays.
    CBrickBase* pasted = editor->GetFirstSelected();
    EXPECT_NE(pasted, FirstBricks(1)[0]);
    RunRow("Edit", "Delete Del");
    EXPECT_EQ(round->GetBrickCount(), bricks);
    // The brick has been deleted, so its old address is only compared and not read through.
    for (uint32_t i = 0; i < round->GetBrickCount(); i++)
        EXPECT_NE(round->GetBrick(i), pasted);

    CObjectClipboard::Get().Copy(&text);
    SelectBricks({FirstBricks(2)[1]});
    RunRow("Edit", "Cut Ctrl+X");
    EXPECT_EQ(round->GetBrickCount(), bricks - 1);
    EXPECT_TRUE(CObjectClipboard::Get().HoldsClass(CSelectedBricks::SGetClassInfo()));
    // With nothing selected the rows stand as ever, as the manual says, and
    // change nothing: the round keeps its bricks, the clipboard the one cut.
    ASSERT_EQ(editor->GetSelection().GetCount(), 0u);
    // Paste is not in this list: the cut brick is still on the clipboard, so pasting would rightly
    // add one.
    for (const char* row : {"Cut Ctrl+X", "Copy Ctrl+C", "Delete Del"})
    {
        // Adds the label to any failure inside the loop, including one reported from within
        // RunRow.
        SCOPED_TRACE(row);
        CJMenuItem* item = Row("Edit", row);
        ASSERT_NE(item, nullptr);
        item->RefreshState();
        EXPECT_TRUE(item->IsEnabled());
        RunRow("Edit", row);
        EXPECT_EQ(round->GetBrickCount(), bricks - 1);
        EXPECT_TRUE(CObjectClipboard::Get().HoldsClass(CSelectedBricks::SGetClassInfo()));
    }

    RunRow("File", "Test Play Round with markers (F7)");
    EXPECT_FALSE(IsLevelEditorOpen());
    EXPECT_TRUE(GetPlayfield()->m_EditorTestPlay);
    // The only difference from the plain test play, which leaves this flag false; both mark the
    // game as cheated.
    EXPECT_TRUE(GetPlayfield()->m_ShowMarkers);
    EXPECT_TRUE(GetStats().GetCurrentGame().m_UsedCheat);
    RunPasses(session, 2);
    session.ShutDown();
}
