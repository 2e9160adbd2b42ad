#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "editor/palette/editor_tool_palette.h"
#include "editor/properties/property_window.h"
#include "editor/window/level_editor_window.h"
#include "engine/platform/input/input_injection.h"
#include "engine/ui/controls/edit_box.h"
#include "engine/ui/menus/menu_bar.h"
#include "engine/ui/screen/screen_window.h"
#include "game/bricks/base/brick_base.h"
#include "game/bricks/layout/brick_layout.h"
#include "game/bricks/round_sets/new_round_set_dialog.h"
#include "game/playfield/round/playfield.h"
#include "game/playfield/sprites/first_behaviour.h"
#include "game/playfield/sprites/game_sprite.h"
#include "game/playfield/sprites/sprite_list.h"
#include "tests/support/files/scoped_temp_folder.h"
#include "tests/support/sessions/editor_session.h"
#include "tests/support/sessions/game_session_driver.h"
#include "tests/support/sessions/input_codes.h"
#include "tests/support/ui/message_box_capture.h"
#include "tests/support/ui/holds_the_keys.h"
#include "tests/support/ui/shown_window.h"
#include "tests/support/ui/window_centre.h"
#include "tests/support/ui/wrapped_text.h"

// Where the keys go in the level editor, through the real input path with
// the editor open over round 1 of the standard set: a window a person opens
// takes them, and the menu bar hands them back once it was used.

namespace {

constexpr int32_t kEnter = 28;
constexpr int32_t kSpace = 57;
constexpr int32_t kSlash = 53;
constexpr int32_t kBackspace = 14;
constexpr int32_t kEnd = 0x14F;
constexpr int32_t kRightArrow = 0x14D;
constexpr int32_t kInsert = 0x152;

// The bricks in list order; the first two with a point over each that
// picking finds.
struct Brick
{
    CBrickBase* brick = nullptr;
    CPoint point{};
};

bool FindPointOver(Brick& brick)
{
    const CSprite* sprite = brick.brick->GetSprite();
    const CPoint at{static_cast<int32_t>(sprite->m_Position.x), static_cast<int32_t>(sprite->m_Position.y)};
    for (int32_t d = 0; d <= 20; d++)
    {
        for (const CPoint& point : {CPoint{at.x + d, at.y}, CPoint{at.x, at.y + d}, CPoint{at.x - d, at.y}})
        {
            if (GetLevelEditor()->BrickAtPoint(point) == brick.brick)
            {
                brick.point = point;
                return true;
            }
        }
    }
    return false;
}

Brick BrickAt(uint32_t index)
{
    Brick brick;
    uint32_t i = 0;
    for (CSprite* s = GetPlayfield()->m_pBricks->GetHead(); s != nullptr; s = s->GetNext())
    {
        CBrickBase* candidate = FirstBehaviourAs<CBrickBase>(s);
        if (candidate != nullptr && i++ == index)
        {
            brick.brick = candidate;
            break;
        }
    }
    if (brick.brick != nullptr && !FindPointOver(brick))
        brick.brick = nullptr;
    return brick;
}

} // namespace

// Each way of opening a brick's window (Enter, a double click, the menu's
// "Edit Brick Properties", a new selection while one is open) puts it in
// front of the palette: opened by the person, with the keys (its page has
// them, no box chosen); following a click on another brick, without them,
// which stay with the field clicked. Escape closes it and nothing else, the
// editor staying open with its selection.
TEST(EditorFocus, ABricksWindowOpensInFrontWithTheKeysAndEscapeClosesOnlyIt)
{
    ScopedMessageBoxCapture boxes;
    CGameSessionDriver session;
    StartEditorAtRoundOne(session, ReadFixtureFile("autopilot/editor_session.txt"));
    CLevelEditorWindow* editor = GetLevelEditor();
    const Brick first = BrickAt(0);
    const Brick second = BrickAt(1);
    ASSERT_NE(first.brick, nullptr);
    ASSERT_NE(second.brick, nullptr);

    struct Opening
    {
        const char* way;
        std::function<void()> open;
        const Brick* shown;
        bool takesTheKeys;
    };
    const Opening openings[] =
        {
            {"Enter", [&] { Tap(session, 0, kEnter); }, &first, true},
            {"double click", [&] { DoubleClickAt(session, first.point, kLeftButton); }, &first, true},
            {"menu row", [&] { ASSERT_TRUE(ClickPaletteMenuRow(session, "Edit", "Edit Brick Properties")); }, &first,
             true},
            {"new selection",
             [&] {
        Tap(session, 0, kEnter);
        // Moved aside, as a person drags it, so the other brick in
        // the top rows shows: down to the screen's bottom edge.
        CPropertyWindow* open = GetOpenPropertyWindow();
        ASSERT_NE(open, nullptr);
        open->MoveTo(0, editor->GetParent()->GetHeight() - open->GetHeight());
        ASSERT_LT(second.point.y, open->GetScreenRect().top) << "the window still covers the brick";
        ClickAt(session, second.point, kLeftButton);
             },
             &second, false},
    };
    for (const Opening& opening : openings)
    {
        SCOPED_TRACE(opening.way);
        ClickAt(session, first.point, kLeftButton);
        ASSERT_EQ(editor->GetFirstSelected(), first.brick);
        ASSERT_FALSE(IsPropertyWindowOpen());
        opening.open();
        CPropertyWindow* window = GetOpenPropertyWindow();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->GetObject(), opening.shown->brick);
        EXPECT_EQ(editor->GetFrontChild(), static_cast<CJWindow*>(window)) << "in front of the palette";
        if (opening.takesTheKeys)
        {
            EXPECT_TRUE(HoldsTheKeys(window));
            EXPECT_EQ(GetScreenWindow()->FindFocusedLeaf()->GetParent(),
                      static_cast<CJWindow*>(window->GetTabControl()))
                << "the window's page has them, no box chosen";
        }
        else
        {
            EXPECT_FALSE(HoldsTheKeys(window));
            EXPECT_EQ(GetScreenWindow()->FindFocusedLeaf(), static_cast<CJWindow*>(editor)) << "the field has them";
        }

        Tap(session, 0, kEscapeScan);
        EXPECT_FALSE(IsPropertyWindowOpen());
        ASSERT_TRUE(IsLevelEditorOpen()) << "Escape left the editor";
        EXPECT_EQ(GetLevelEditor(), editor);
        EXPECT_EQ(editor->GetFirstSelected(), opening.shown->brick);
        EXPECT_EQ(editor->GetFrontChild(), static_cast<CJWindow*>(editor->GetToolPalette()));
    }
    session.ShutDown();
    EXPECT_TRUE(boxes.Boxes().empty());
}

// The menu bar used with the mouse gives the keys back to the window that
// had them, whichever way its menu closes: after a command, after Escape,
// after a press outside it (which reaches nothing behind). Right then moves
// the selected brick, and Enter opens its window.
TEST(EditorFocus, TheMenuBarGivesTheKeysBackWhenItsMenuCloses)
{
    ScopedMessageBoxCapture boxes;
    CGameSessionDriver session;
    StartEditorAtRoundOne(session, ReadFixtureFile("autopilot/editor_session.txt"));
    CLevelEditorWindow* editor = GetLevelEditor();
    const Brick first = BrickAt(0);
    const Brick second = BrickAt(1);
    ASSERT_NE(first.brick, nullptr);
    ASSERT_NE(second.brick, nullptr);

    struct Closing
    {
        const char* way;
        std::function<void()> close;
    };
    const Closing closings[] =
        {
            {"command", [&] { ASSERT_TRUE(ClickPaletteMenuRow(session, "Select", "All With Same Name")); }},
            {"Escape",
             [&] {
        ASSERT_NE(ClickPaletteMenu(session, "Edit"), nullptr);
        Tap(session, 0, kEscapeScan);
             }},
            {"press outside",
             [&] {
        ASSERT_NE(ClickPaletteMenu(session, "Align"), nullptr);
        ClickAt(session, second.point, kLeftButton);
             }},
                  };
    for (const Closing& closing : closings)
    {
        SCOPED_TRACE(closing.way);
        ClickAt(session, first.point, kLeftButton);
        ASSERT_EQ(editor->GetFirstSelected(), first.brick);
        const float x = first.brick->m_StartPosition.x;
        closing.close();
        ASSERT_TRUE(IsLevelEditorOpen());
        EXPECT_EQ(dynamic_cast<CJPopupMenu*>(GetScreenWindow()->GetFrontChild()), nullptr) << "a menu is still open";
        EXPECT_EQ(editor->GetFirstSelected(), first.brick);
        EXPECT_FALSE(HoldsTheKeys(editor->GetToolPalette()->GetMenuBar()));

        Tap(session, 0, kRightArrow);
        EXPECT_EQ(first.brick->m_StartPosition.x, x + 1.0f) << "Right did not reach the brick";
        Tap(session, 0, kEnter);
        ASSERT_TRUE(IsPropertyWindowOpen()) << "Enter did not reach the brick";
        Tap(session, 0, kEscapeScan);
        ASSERT_FALSE(IsPropertyWindowOpen());
    }
    session.ShutDown();
    EXPECT_TRUE(boxes.Boxes().empty());
}

// A window over the editor (a round-set screen, a window of the Edit menu):
// Escape closes the one in front, as its close box does, and leaves the
// editor open; a key a modal one does not use (Insert) is no command of the
// editor behind it either.
TEST(EditorFocus, EscapeClosesAWindowOverTheEditorAndOnlyIt)
{
    ScopedMessageBoxCapture boxes;
    CGameSessionDriver session;
    StartEditorAtRoundOne(session, ReadFixtureFile("autopilot/editor_session.txt"));
    CLevelEditorWindow* editor = GetLevelEditor();
    const uint32_t bricks = editor->GetRound()->GetBrickCount();

    // The round-set screens are modal, and keep the editor's keys from it;
    // the Edit menu's other windows (modal null) are not.
    struct Opening
    {
        const char* menu;
        const char* row;
        const char* modal;
    };
    const Opening openings[] = {
        {"File", "Select/Create Round Set", "Select Round Set"},
        {"Edit", "Edit Round Set", "Rounds"},
        {"Edit", "Edit Level Properties", nullptr},
        {"Edit", "Display Power-Up Weight", nullptr},
        {"Edit", "Asset Dependency Browser", nullptr},
        {"Edit", "List Browser", nullptr},
        {"Edit", "Image Browser", nullptr},
    };
    for (const Opening& opening : openings)
    {
        SCOPED_TRACE(opening.row);
        ASSERT_TRUE(ClickPaletteMenuRow(session, opening.menu, opening.row));
        CJWindow* window = editor->GetFrontChild();
        ASSERT_NE(window, nullptr);
        ASSERT_NE(window, static_cast<CJWindow*>(editor->GetToolPalette())) << "no window opened";
        if (opening.modal != nullptr)
        {
            ASSERT_TRUE(window->IsModal());
            ASSERT_EQ(std::string(window->GetText().GetText()).rfind(opening.modal, 0), 0u)
                << window->GetText().GetText();
            Tap(session, 0, kInsert);
            EXPECT_EQ(editor->GetRound()->GetBrickCount(), bricks) << "Insert placed a brick behind the window";
        }
        Tap(session, 0, kEscapeScan);
        ASSERT_TRUE(IsLevelEditorOpen()) << "Escape left the editor";
        EXPECT_EQ(GetLevelEditor(), editor);
        EXPECT_EQ(editor->GetFrontChild(), static_cast<CJWindow*>(editor->GetToolPalette())) << "the window stayed";
    }
    session.ShutDown();
    EXPECT_TRUE(boxes.Boxes().empty());
}

// Over the editor a demo, a commercial or a test play lays copies of a
// round, which their sprites own and free with them. A click on one
// selects nothing: the selection holds only the edited round's own bricks,
// so laying the round out again (as a wheel over the selection does) frees
// nothing the editor still holds.
TEST(EditorFocus, AClickTakesOnlyTheRoundsOwnBricksNotTheCopiesAPlayLaysOverTheEditor)
{
    CGameSessionDriver session;
    StartEditorAtRoundOne(session, ReadFixtureFile("autopilot/editor_session.txt"));
    CLevelEditorWindow* editor = GetLevelEditor();
    ASSERT_NE(editor->GetRound(), nullptr);
    editor->GetRound()->InstantiateForPlay(false);
    RunPasses(session, 2);
    CSprite* copy = GetPlayfield()->m_pBricks->GetHead();
    ASSERT_NE(copy, nullptr);
    CPoint at{static_cast<int32_t>(copy->m_Position.x), static_cast<int32_t>(copy->m_Position.y)};
    for (int32_t d = 0; d <= 20 && !copy->HitTestPoint(at.x, at.y); d++)
        at = {static_cast<int32_t>(copy->m_Position.x) + d, static_cast<int32_t>(copy->m_Position.y) + d};
    ASSERT_TRUE(copy->HitTestPoint(at.x, at.y));

    ClickAt(session, at, kLeftButton);
    EXPECT_EQ(editor->GetFirstSelected(), nullptr) << "a copy the play laid was selected";
    editor->RelayRound(true);
    RunPasses(session, 2);
    EXPECT_EQ(editor->GetSingleSelected(), nullptr);
    session.ShutDown();
}

// "New Round Set" reached from the editor's menu: the blank of a name is
// typed into the name box (no button takes it), and Save makes the set of
// that name.
TEST(EditorFocus, SpaceTypesABlankIntoTheNewRoundSetName)
{
    ScopedMessageBoxCapture boxes;
    CGameSessionDriver session;
    StartEditorAtRoundOne(session, ReadFixtureFile("autopilot/editor_session.txt"));
    ASSERT_TRUE(ClickPaletteMenuRow(session, "File", "Select/Create Round Set"));
    CJWindow* newButton = FindShownWindow(GetScreenWindow(), "New");
    ASSERT_NE(newButton, nullptr);
    ClickAt(session, CentreOf(newButton), kLeftButton);
    NewRoundSetDialog* dialog = dynamic_cast<NewRoundSetDialog*>(FindShownWindow(GetScreenWindow(), "New Round Set"));
    ASSERT_NE(dialog, nullptr);

    // m y Space s e t
    for (int32_t key : {50, 21, kSpace, 31, 18, 20})
        Tap(session, 0, key);
    ASSERT_EQ(FindShownWindow(GetScreenWindow(), "New Round Set"), dialog) << "a key closed the dialog";
    CJWindow* nameBox = FindShownWindow(dialog, "my");
    ASSERT_NE(nameBox, nullptr);
    EXPECT_STREQ(nameBox->GetText().GetText(), "my set");

    ClickAt(session, CentreOf(FindShownWindow(dialog, "Save")), kLeftButton);
    EXPECT_EQ(FindShownWindow(GetScreenWindow(), "New Round Set"), nullptr);
    EXPECT_TRUE(std::filesystem::is_regular_file(session.Folder() + "Rounds/my set.VantrellZK"));
    session.ShutDown();
    EXPECT_TRUE(boxes.Boxes().empty());
}

// The name of a new round set is what every list of sets will show: a name
// a row already shows is refused as a file's name is, and a character no
// file name holds is refused where it is typed with the reason shown below
// the box, not dropped without a word ("night/day" kept as "nightday").
TEST(EditorFocus, ANewRoundSetNameTellsTheListedNameAndTheRefusedSlash)
{
    CGameSessionDriver session;
    StartEditorAtRoundOne(session, ReadFixtureFile("autopilot/editor_session.txt"));
    ASSERT_TRUE(ClickPaletteMenuRow(session, "File", "Select/Create Round Set"));
    ClickAt(session, CentreOf(FindShownWindow(GetScreenWindow(), "New")), kLeftButton);
    auto* dialog = dynamic_cast<NewRoundSetDialog*>(FindShownWindow(GetScreenWindow(), "New Round Set"));
    ASSERT_NE(dialog, nullptr);

    // s t a n d a r d: the game's own set is listed as "Standard", its file
    // standing elsewhere under another name.
    for (int32_t key : {31, 20, 30, 49, 32, 30, 19, 32})
        Tap(session, 0, key);
    Tap(session, 0, kEnter);
    EXPECT_FALSE(std::filesystem::exists(session.Folder() + "Rounds/standard.VantrellZK"));
    CJWindow* told = FindShownWindow(GetScreenWindow(), "Can not create file.");
    ASSERT_NE(told, nullptr) << "a second \"Standard\" was made without a word";
    EXPECT_TRUE(ReadsAsWrapped(told->GetText().GetText(),
                               "Can not create file.  One with the same name is already listed in \"Round Sets\"."))
        << told->GetText().GetText();
    ClickAt(session, CentreOf(FindShownWindow(GetScreenWindow(), "OK")), kLeftButton);
    ASSERT_EQ(FindShownWindow(GetScreenWindow(), "Can not create file."), nullptr);

    // The name cleared with End and Backspace, then n i g h t / d a y.
    ClickAt(session, CentreOf(dialog->GetNameBox()), kLeftButton);
    Tap(session, 0, kEnd);
    for (int32_t i = 0; i < 8; i++)
        Tap(session, 0, kBackspace);
    ASSERT_STREQ(dialog->GetNameBox()->GetText().GetText(), "");
    ASSERT_EQ(FindShownWindow(dialog, "A name can not hold"), nullptr) << "told before any was typed";
    for (int32_t key : {49, 23, 34, 35, 20, kSlash, 32, 30, 21})
        Tap(session, 0, key);
    EXPECT_STREQ(dialog->GetNameBox()->GetText().GetText(), "nightday");
    EXPECT_NE(FindShownWindow(dialog, "A name can not hold any of these characters:  / : ; * ? \" < > |"), nullptr)
        << "the slash was dropped without a word";
    session.ShutDown();
}

// A listed name asked for by Enter or by a click on "Save", and the box that
// refuses it closed by a click on its OK or by Enter: each way the name
// box has the keys again, what is typed next edits the name, and Enter
// saves the set under the new one.
TEST(EditorFocus, TheNewRoundSetNameHasTheKeysAgainOnceItsRefusalCloses)
{
    ScopedMessageBoxCapture boxes;
    CGameSessionDriver session;
    StartEditorAtRoundOne(session, ReadFixtureFile("autopilot/editor_session.txt"));
    ASSERT_TRUE(ClickPaletteMenuRow(session, "File", "Select/Create Round Set"));

    NewRoundSetDialog* dialog = nullptr;
    const auto pressEnter = [&] { Tap(session, 0, kEnter); };
    const auto clickSave = [&] { ClickAt(session, CentreOf(FindShownWindow(dialog, "Save")), kLeftButton); };
    const auto clickOk = [&] { ClickAt(session, CentreOf(FindShownWindow(GetScreenWindow(), "OK")), kLeftButton); };
    struct Way
    {
        const char* asked;
        std::function<void()> ask;
        const char* closed;
        std::function<void()> close;
        // The new name's letters, and the file they make.
        std::vector<int32_t> letters;
        const char* file;
    };
    const Way ways[] = {
        {"Enter", pressEnter, "a click on OK", clickOk, {50, 23, 49, 18}, "Rounds/mine.VantrellZK"},
        {"Enter", pressEnter, "Enter", pressEnter, {24, 22, 19, 31}, "Rounds/ours.VantrellZK"},
        {"a click on Save", clickSave, "a click on OK", clickOk, {49, 18, 31, 20}, "Rounds/nest.VantrellZK"},
        {"a click on Save", clickSave, "Enter", pressEnter, {20, 23, 32, 18}, "Rounds/tide.VantrellZK"},
    };
    for (const Way& way : ways)
    {
        SCOPED_TRACE(std::string("asked by ") + way.asked + ", closed by " + way.closed);
        CJWindow* newButton = FindShownWindow(GetScreenWindow(), "New");
        ASSERT_NE(newButton, nullptr);
        ClickAt(session, CentreOf(newButton), kLeftButton);
        dialog = dynamic_cast<NewRoundSetDialog*>(FindShownWindow(GetScreenWindow(), "New Round Set"));
        ASSERT_NE(dialog, nullptr);
        // s t a n d a r d, the name the game's own set is listed by.
        for (int32_t key : {31, 20, 30, 49, 32, 30, 19, 32})
            Tap(session, 0, key);
        way.ask();
        ASSERT_NE(FindShownWindow(GetScreenWindow(), "Can not create file."), nullptr);

        way.close();
        ASSERT_EQ(FindShownWindow(GetScreenWindow(), "Can not create file."), nullptr);
        EXPECT_EQ(GetScreenWindow()->FindFocusedLeaf(), static_cast<CJWindow*>(dialog->GetNameBox()));
        Tap(session, 0, kEnd);
        for (int32_t i = 0; i < 8; i++)
            Tap(session, 0, kBackspace);
        for (int32_t key : way.letters)
            Tap(session, 0, key);
        Tap(session, 0, kEnter);
        EXPECT_EQ(FindShownWindow(GetScreenWindow(), "Can not create file."), nullptr) << "the old name again";
        EXPECT_TRUE(std::filesystem::is_regular_file(session.Folder() + way.file));
        ASSERT_EQ(FindShownWindow(GetScreenWindow(), "New Round Set"), nullptr) << "the dialog stayed";
    }
    session.ShutDown();
    EXPECT_TRUE(boxes.Boxes().empty());
}
