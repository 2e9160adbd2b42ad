#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/core/messages/message_type.h"
#include "engine/object/editor_hooks.h"
#include "engine/ui/screen/screen_window.h"
#include "game/bricks/layout/brick_layout.h"
#include "game/bricks/round_sets/round_library.h"
#include "game/bricks/round_sets/round_set.h"
#include "game/bricks/round_sets/round_set_library.h"
#include "game/bricks/spawning_kinds/brick_teleporter.h"
#include "game/frontend/controller/command_keys.h"
#include "game/frontend/controller/game_controller.h"
#include "game/frontend/menus/main_menu.h"
#include "game/frontend/menus/main_menu_actions.h"
#include "game/playfield/round/playfield.h"
#include "game/playfield/sprites/first_behaviour.h"
#include "game/playfield/sprites/game_sprite.h"
#include "game/playfield/sprites/sprite_list.h"
#include "game/records/player_stats.h"
#include "game/records/stats.h"
#include "tests/support/files/registered_texts_keeper.h"
#include "tests/support/sessions/held_menu_session.h"
#include "tests/support/files/name_bytes.h"

namespace {

int32_t s_EditorOpeningsByMenu = 0;

void CountEditorOpeningByMenu()
{
    s_EditorOpeningsByMenu++;
}

class ActionSession
{
public:
    ActionSession()
        : m_Session(120)
    {
        m_SavedHooks = GetEditorHooks();
        GetEditorHooks().OpenLevelEditor = CountEditorOpeningByMenu;
        s_EditorOpeningsByMenu = 0;
    }

    ~ActionSession() { GetEditorHooks() = m_SavedHooks; }

    void Passes(int32_t count) { m_Session.Passes(count); }
    CGameController& Controller() { return m_Session.Controller(); }
    CPlayfield& Playfield() { return *Controller().GetPlayfield(); }

    std::string AttractRound()
    {
        const int32_t round = Playfield().m_StandAloneRound;
        return round >= 0 ? BytesOf(GetRoundLibrary().GetName(static_cast<uint32_t>(round))) : "";
    }

private:
    CHeldMenuSession m_Session;
    CEditorHooks m_SavedHooks;
};

// Every Exit teleporter of the attract round moved to the point, so the
// round's random pick is known: the round has few Exits, and fifty picks
// meet each of them.
void PutExitsAt(Vector2 point)
{
    for (int32_t i = 0; i < 50; i++)
    {
        CGameSprite* exit = CBrickTeleporter::PickAnyExit();
        ASSERT_NE(exit, nullptr);
        exit->SetPosition(point);
    }
}

// The texts of a window and of everything in it, joined, each with its
// hotkey when it has one ("&Edit" is "Edit" with hotkey E).
std::string TextsIn(CJWindow* window)
{
    std::string texts = window->GetText().GetText();
    if (window->GetHotkeyChar() != 0)
        texts += " [" + std::string(1, static_cast<char>(window->GetHotkeyChar())) + "]";
    texts += "\n";
    for (CJWindow* child = window->GetFrontChild(); child != nullptr; child = child->GetNextSibling())
        texts += TextsIn(child);
    return texts;
}

} // namespace

// A click on empty space launches a ball from an Exit at (400, 300) toward
// the point at the menu's ball speed; the teleporter shows its activation.
TEST(MenuActions, ABallLeavesTheExitTowardThePoint)
{
    ActionSession session;
    CPlayfield& playfield = session.Playfield();
    PutExitsAt(Vector2{400.0f, 300.0f});
    CMainMenu* menu = GetOpenMainMenu();
    ASSERT_NE(menu, nullptr);
    const int32_t before = playfield.m_pBallsInPlay->Count();
    EXPECT_TRUE(menu->MouseDown(0, CPoint{400, 500}));
    ASSERT_EQ(playfield.m_pBallsInPlay->Count(), before + 1);
    auto* ball = static_cast<CGameSprite*>(playfield.m_pBallsInPlay->GetTail());
    EXPECT_EQ(ball->m_Position.x, 400.0f);
    EXPECT_EQ(ball->m_Position.y, 300.0f);
    EXPECT_FLOAT_EQ(ball->m_Velocity.x, 0.0f);
    EXPECT_FLOAT_EQ(ball->m_Velocity.y, 5.4166665f);
    bool activated = false;
    for (int32_t i = 0; i < 50; i++)
        activated |= FirstBehaviourAs<CBrickTeleporter>(CBrickTeleporter::PickAnyExit())->IsActivated();
    EXPECT_TRUE(activated);

    // Exactly on the teleporter: the ball stands still.
    LaunchBallAtPoint(CPoint{400, 300});
    ball = static_cast<CGameSprite*>(playfield.m_pBallsInPlay->GetTail());
    EXPECT_EQ(ball->m_Velocity.x, 0.0f);
    EXPECT_EQ(ball->m_Velocity.y, 0.0f);

    // Nine launches from none: eight balls stay.
    playfield.m_pBallsInPlay->DeleteAll();
    for (int32_t i = 0; i < 9; i++)
        LaunchBallAtPoint(CPoint{400, 500});
    int32_t alive = 0;
    for (CSprite* each = playfield.m_pBallsInPlay->GetHead(); each != nullptr; each = each->GetNext())
        alive += each->IsDead() ? 0 : 1;
    EXPECT_EQ(alive, 8);

    // A right click launches nothing; without an Exit nothing launches.
    const int32_t count = playfield.m_pBallsInPlay->Count();
    EXPECT_FALSE(menu->MouseDown(1, CPoint{400, 500}));
    EXPECT_EQ(playfield.m_pBallsInPlay->Count(), count);
    playfield.m_pBricks->DeleteAll();
    LaunchBallAtPoint(CPoint{400, 500});
    EXPECT_EQ(playfield.m_pBallsInPlay->Count(), count);
}

// From the menus the editor opens over round 0 of the current set, at the
// player's last difficulty; the answer is false.
TEST(MenuActions, EditModeFromTheMenusStartsRoundZeroAndOpensTheEditor)
{
    ActionSession session;
    CGameController& controller = session.Controller();
    ASSERT_GT(GetStats().GetPlayerCount(), 0u);
    GetStats().GetCurrentPlayer()->m_LastSelectedDifficulty = 2;
    EXPECT_FALSE(controller.ToggleEditMode());
    EXPECT_EQ(session.Playfield().GetDifficulty(), 2u);
    EXPECT_EQ(GetOpenMainMenu(), nullptr);
    EXPECT_TRUE(controller.IsPlaying());
    EXPECT_EQ(session.Playfield().m_StandAloneRound, -1);
    EXPECT_EQ(session.Playfield().m_RoundIndex, 0);
    EXPECT_EQ(s_EditorOpeningsByMenu, 1);

    // In a game with a score, the box asks first, with its two answers.
    session.Passes(2);
    session.Playfield().AddScore(1000);
    EXPECT_TRUE(controller.ToggleEditMode());
    EXPECT_EQ(s_EditorOpeningsByMenu, 1);
    CJWindow* box = controller.GetScreenWindow()->GetFrontChild();
    ASSERT_NE(box, nullptr);
    const std::string texts = TextsIn(box);
    EXPECT_NE(texts.find("End Game Confirmation"), std::string::npos) << texts;
    EXPECT_NE(texts.find("Do you really want to switch to edit mode?"), std::string::npos) << texts;
    // The box's first answer keeps Enter as its key.
    EXPECT_NE(texts.find("Continue Playing"), std::string::npos) << texts;
    EXPECT_EQ(texts.find("&"), std::string::npos) << texts;
    EXPECT_NE(texts.find("Edit [E]"), std::string::npos) << texts;
}

// When round 0 does not start, the menu comes back with the error sound
// and no editor opens.
TEST(MenuActions, EditModeFromTheMenusWithoutARoundZeroBringsTheMenuBack)
{
    ActionSession session;
    CGameController& controller = session.Controller();
    CRoundSet* set = GetCurrentRoundSet();
    ASSERT_NE(set, nullptr);
    while (set->GetRoundCount() > 0)
        set->RemoveRound(0);
    const uint32_t errors = TimesSoundPlayed("Player Error.wav");
    EXPECT_FALSE(controller.ToggleEditMode());
    session.Passes(2);
    EXPECT_TRUE(controller.IsInMainMenuState());
    EXPECT_NE(GetOpenMainMenu(), nullptr);
    EXPECT_EQ(s_EditorOpeningsByMenu, 0);
    EXPECT_EQ(TimesSoundPlayed("Player Error.wav"), errors + 1);
}

// The statistics window closing brings the menu back over the start round
// from the other state; while playing it changes nothing.
TEST(MenuActions, TheStatisticsWindowClosingReturnsToTheMenuOnlyFromTheOtherState)
{
    ActionSession session;
    CGameController& controller = session.Controller();
    CMessage closing("Stats Window Closing");
    controller.ShowBrickPatternFor("Options");
    ASSERT_NE(session.AttractRound(), "Main Menu Start");
    CloseMainMenu();
    controller.SetStateOther();
    EXPECT_TRUE(controller.ReceiveMessage(closing));
    EXPECT_TRUE(controller.IsInMainMenuState());
    EXPECT_NE(GetOpenMainMenu(), nullptr);
    EXPECT_EQ(session.AttractRound(), "Main Menu Start");

    session.Passes(2);
    CloseMainMenu();
    ASSERT_TRUE(controller.StartNewGame(1, 0));
    session.Passes(2);
    const int32_t round = session.Playfield().m_RoundIndex;
    EXPECT_TRUE(controller.ReceiveMessage(closing));
    EXPECT_TRUE(controller.IsPlaying());
    EXPECT_EQ(GetOpenMainMenu(), nullptr);
    EXPECT_EQ(session.Playfield().m_RoundIndex, round);
}

// The detail key plays its switch sound each time; a refused demo key and
// the thumbnail key play theirs, and the thumbnail key captures the round.
TEST(MenuActions, TheCommandKeysPlayTheirSounds)
{
    ActionSession session;
    CGameController& controller = session.Controller();
    const uint32_t switches = TimesSoundPlayed("Button Switch.wav");
    for (int32_t i = 0; i < 3; i++)
        controller.OnCharacterTyped(kKeyF5);
    EXPECT_EQ(TimesSoundPlayed("Button Switch.wav"), switches + 3);
    const uint32_t errors = TimesSoundPlayed("Player Error.wav");
    controller.OnCharacterTyped(kKeyAtSign);
    EXPECT_EQ(TimesSoundPlayed("Player Error.wav"), errors + 1) << "no demo to play";
    const uint32_t scores = TimesSoundPlayed("Score.wav");
    controller.OnCharacterTyped(kKeyF9);
    EXPECT_EQ(TimesSoundPlayed("Score.wav"), scores + 1);

    // In a game the thumbnail key captures the round whatever it held, in
    // the frame drawn next: its automatic capture ends.
    CloseMainMenu();
    ASSERT_TRUE(controller.StartNewGame(1, 0));
    session.Passes(2);
    CBrickLayout* round = session.Playfield().GetCurrentRound();
    ASSERT_NE(round, nullptr);
    ASSERT_TRUE(round->IsCurrentRoundSavable());
    round->m_AutomaticThumbnail = true;
    controller.OnCharacterTyped(kKeyF9);
    session.Passes(1);
    EXPECT_FALSE(round->m_AutomaticThumbnail);
    EXPECT_NE(round->GetThumbnail(), nullptr);
}

// The texts the menu and the command keys show are registered for
// translation.
TEST(MenuActions, TheirTextsAreRegisteredForTranslation)
{
    RegisteredTextsKeeper keeper;
    const char* const texts[] = {
        "Level Editor",
        "Recording Demo",
        "Demo Mode",
        "Press any key to exit",
        "Screenshot saved",
        "Screenshot failed",
        "End Game Confirmation",
        "Do you really want to switch to edit mode? This will end the game in progress.",
        "&Continue Playing",
        "&Edit",
    };
    for (const char* text : texts)
    {
        bool registered = false;
        for (const CString& original : keeper.Originals())
            registered |= std::string(original.GetText()) == text;
        EXPECT_TRUE(registered) << text;
    }
}
