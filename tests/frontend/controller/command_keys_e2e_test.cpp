#include <gtest/gtest.h>

#include "engine/ui/dialogs/message_box.h"
#include "engine/ui/screen/screen_window.h"
#include "tests/support/ui/toolkit_message_boxes.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/app/demo_recorder.h"
#include "engine/core/messages/engine_messages.h"
#include "engine/core/settings/settings.h"
#include "engine/object/editor_hooks.h"
#include "engine/ui/screen/screen_window.h"
#include "game/bricks/spawning_kinds/brick_teleporter.h"
#include "game/frontend/controller/command_keys.h"
#include "game/frontend/controller/game_controller.h"
#include "game/frontend/menus/main_menu.h"
#include "game/frontend/menus/main_menu_actions.h"
#include "game/playfield/ball/ball_ai.h"
#include "game/playfield/effects/tessivue_display.h"
#include "game/playfield/round/playfield.h"
#include "game/playfield/sprites/first_behaviour.h"
#include "game/playfield/sprites/game_sprite.h"
#include "game/playfield/sprites/sprite_list.h"
#include "tests/support/sessions/game_session_driver.h"

namespace {

// The script only brings the program to its main menu and keeps it running
// while the test works the controller between passes.
const char* const kHoldScript = "wait-until state 1\nwait 100000\n";

int32_t s_EditorOpenings = 0;

void CountEditorOpening()
{
    s_EditorOpenings++;
}

class ControllerSession
{
public:
    ControllerSession()
    {
        m_Session.AddFile("hold.txt", kHoldScript);
        for (int32_t i = 0; i < 3; i++)
            m_Session.AddFile("Vantrell Screen Shot 0" + std::to_string(i) + ".TGA", "taken");
        for (int32_t i = 0; i < 100; i++)
        {
            char name[32];
            std::snprintf(name, sizeof name, "Many %02d.TGA", i);
            m_Session.AddFile(name, "taken");
        }
        EXPECT_TRUE(m_Session.Start(m_Session.Folder() + "hold.txt"));
        Passes(120);
    }

    void Passes(int32_t count)
    {
        for (int32_t i = 0; i < count; i++)
            m_Session.Pass();
    }

    CGameController& Controller() { return *m_Session.GetController(); }
    bool Exists(const std::string& name) const { return std::filesystem::exists(m_Session.Folder() + name); }
    void MakeFolder(const std::string& name) const { std::filesystem::create_directory(m_Session.Folder() + name); }
    std::string Read(const std::string& name) const { return m_Session.ReadFile(name); }
    bool Remove(const std::string& name) const { return std::filesystem::remove(m_Session.Folder() + name); }

    // The box's lines, wrapped to its width, joined again.
    std::string TessivueText()
    {
        CTessivueDisplay* display = Controller().GetTessivueDisplay();
        std::string text;
        for (uint32_t i = 0; i < display->GetLineCount(); i++)
            text += (i == 0 ? "" : " ") + std::string(display->GetLine(i).GetText());
        return text;
    }

private:
    CGameSessionDriver m_Session;
};

bool IsWholeScreen(const CRect& rect)
{
    return rect.left == 0 && rect.top == 0 && rect.right == 800 && rect.bottom == 600;
}

} // namespace

// One program, worked key by key between passes: the keys' effects on the
// controller, the files they write and the states they leave.
TEST(CommandKeysSession, TheCommandKeysAndMessagesActOnTheRunningProgram)
{
    ControllerSession session;
    CGameController& controller = session.Controller();
    ASSERT_TRUE(controller.IsInMainMenuState());
    ASSERT_NE(GetOpenMainMenu(), nullptr);

    // F5 from 2: 1, 0, 2, each stored.
    controller.SetBackgroundDetailLevel(2);
    for (int32_t expected : {1, 0, 2})
    {
        EXPECT_FALSE(controller.OnCharacterTyped(kKeyF5));
        EXPECT_EQ(controller.GetBackgroundDetailLevel(), expected);
        EXPECT_EQ(ReadSettingInt(GetGeneralSettings().GetFileName(), "Options", "Background Detail Level", -1),
                  expected);
    }

    // F10 with 00 to 02 present writes 03, a 32-bit TGA, and says so after.
    EXPECT_FALSE(controller.OnCharacterTyped(kKeyF10));
    const std::string shot = session.Read("Vantrell Screen Shot 03.TGA");
    ASSERT_GT(shot.size(), 18u);
    EXPECT_EQ(static_cast<uint8_t>(shot[16]), 32u);
    EXPECT_EQ(session.TessivueText(), "Screenshot saved Vantrell Screen Shot 03.TGA");
    // JPEG names are numbered on their own.
    EXPECT_FALSE(controller.OnCharacterTyped(kKeyF11));
    EXPECT_TRUE(session.Exists("Vantrell Screen Shot 00.jpg"));
    // From 100 on, three digits.
    controller.TakeScreenshot("Many %02d.TGA", nullptr);
    EXPECT_TRUE(session.Exists("Many 100.TGA"));
    // Where the player's pictures go is the README's and "--help"'s to
    // tell: the box, whose letters are all capitals, names the file alone.
    session.MakeFolder("Shots");
    controller.TakeScreenshot("Shots/Shot %02d.TGA", nullptr);
    EXPECT_TRUE(session.Exists("Shots/Shot 00.TGA"));
    EXPECT_EQ(session.TessivueText(), "Screenshot saved Shot 00.TGA");
    // A shot that cannot be written says so and why; the menu shows no
    // score board, so a message box tells.
    controller.TakeScreenshot("No Such Folder/Shot %02d.TGA", nullptr);
    EXPECT_FALSE(session.Exists("No Such Folder/Shot 00.TGA"));
    CJMessageBox* shotBox = FrontMessageBox(GetScreenWindow());
    ASSERT_NE(shotBox, nullptr);
    EXPECT_STREQ(shotBox->GetText().GetText(), "Screenshot failed");
    EXPECT_NE(MessageBoxText(shotBox).find("No Such Folder/Shot 00.TGA\": No such file or directory."),
              std::string::npos)
        << MessageBoxText(shotBox);
    shotBox->Close();

    // The demo key without a demo changes nothing.
    session.Passes(2);
    const int32_t attractRound = controller.GetPlayfield()->m_StandAloneRound;
    const int32_t bricks = controller.GetPlayfield()->m_pBricks->Count();
    EXPECT_FALSE(controller.OnCharacterTyped(kKeyAtSign));
    EXPECT_TRUE(controller.IsInMainMenuState());
    EXPECT_NE(GetOpenMainMenu(), nullptr);
    EXPECT_EQ(controller.GetPlayfield()->m_StandAloneRound, attractRound);
    EXPECT_EQ(controller.GetPlayfield()->m_pBricks->Count(), bricks);
    // The shipped commercial plays in the menu's place; any key ends it
    // and the menu comes back over the attract round.
    EXPECT_FALSE(controller.OnCharacterTyped(kKeyNumberSign));
    EXPECT_TRUE(CDemoRecorder::Get().IsPlaying());
    EXPECT_EQ(GetOpenMainMenu(), nullptr);
    EXPECT_TRUE(controller.OnCharacterTyped(' '));
    EXPECT_FALSE(CDemoRecorder::Get().IsPlaying());
    session.Passes(2);
    EXPECT_TRUE(controller.IsInMainMenuState());
    EXPECT_NE(GetOpenMainMenu(), nullptr);
    // A commercial whose first clip no longer opens plays nothing: the menu
    // stays where it was, over the same attract round.
    ASSERT_TRUE(session.Remove("Data/Resources/Standard Round 01.Demo"));
    const int32_t roundBeforeCommercial = controller.GetPlayfield()->m_StandAloneRound;
    const int32_t bricksBeforeCommercial = controller.GetPlayfield()->m_pBricks->Count();
    EXPECT_FALSE(controller.OnCharacterTyped(kKeyNumberSign));
    EXPECT_EQ(CDemoRecorder::Get().GetState(), CDemoRecorder::STATE_IDLE);
    session.Passes(2);
    EXPECT_TRUE(controller.IsInMainMenuState());
    EXPECT_NE(GetOpenMainMenu(), nullptr);
    EXPECT_EQ(controller.GetPlayfield()->m_StandAloneRound, roundBeforeCommercial);
    EXPECT_EQ(controller.GetPlayfield()->m_pBricks->Count(), bricksBeforeCommercial);

    // Messages.
    session.Passes(2);
    CChangedGammaMessage gamma(0);
    EXPECT_TRUE(controller.ReceiveMessage(gamma));
    EXPECT_TRUE(IsWholeScreen(controller.GetPendingRedrawRect()));
    for (const char* name : {"Full Screen Window Open", "Full Screen Window Not Open"})
    {
        session.Passes(2);
        CMessage message(name);
        EXPECT_TRUE(controller.ReceiveMessage(message)) << name;
        EXPECT_TRUE(IsWholeScreen(controller.GetPendingRedrawRect())) << name;
    }
    CMessage closing("Stats Window Closing");
    EXPECT_TRUE(controller.ReceiveMessage(closing));
    EXPECT_TRUE(controller.IsInMainMenuState());
    CloseMainMenu();
    session.Passes(2);
    controller.SetStateOther();
    EXPECT_TRUE(controller.ReceiveMessage(closing));
    EXPECT_TRUE(controller.IsInMainMenuState());
    EXPECT_NE(GetOpenMainMenu(), nullptr);
    CMessage other("Something Else");
    EXPECT_FALSE(controller.ReceiveMessage(other));
    session.Passes(2);

    // Launches from an Exit of the attract round toward the point, at the
    // menu's ball speed. The round has two Exits: which one launches is
    // the round's random choice.
    CPlayfield& playfield = *controller.GetPlayfield();
    ASSERT_NE(CBrickTeleporter::PickAnyExit(), nullptr);
    const CPoint target{320, 560};
    const int32_t before = playfield.m_pBallsInPlay->Count();
    LaunchBallAtPoint(target);
    ASSERT_EQ(playfield.m_pBallsInPlay->Count(), before + 1);
    auto* launched = static_cast<CGameSprite*>(playfield.m_pBallsInPlay->GetTail());
    const Vector2 from = launched->m_Position;
    const float dx = static_cast<float>(target.x) - from.x;
    const float dy = static_cast<float>(target.y) - from.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    EXPECT_FLOAT_EQ(launched->m_Velocity.x, dx / length * kMainMenuBallSpeed);
    EXPECT_FLOAT_EQ(launched->m_Velocity.y, dy / length * kMainMenuBallSpeed);
    bool fromAnExit = false;
    for (CSprite* brick = playfield.m_pBricks->GetHead(); brick != nullptr; brick = brick->GetNext())
    {
        const auto* sprite = static_cast<CGameSprite*>(brick);
        fromAnExit |= FirstBehaviourAs<CBrickTeleporter>(brick) != nullptr && sprite->m_Position.x == from.x &&
                      sprite->m_Position.y == from.y;
    }
    EXPECT_TRUE(fromAnExit);
    // Nine launches in all: the ninth retires the oldest ball.
    for (int32_t i = 0; i < 8; i++)
        LaunchBallAtPoint(target);
    int32_t alive = 0;
    for (CSprite* ball = playfield.m_pBallsInPlay->GetHead(); ball != nullptr; ball = ball->GetNext())
        alive += ball->IsDead() ? 0 : 1;
    EXPECT_LE(alive, kMainMenuMostBalls);
    // A right click on empty space is not the menu's.
    CMainMenu* menu = GetOpenMainMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->MouseDown(1, CPoint{20, 20}));

    // The edit-mode switch, with a level editor that counts its openings.
    CEditorHooks savedHooks = GetEditorHooks();
    GetEditorHooks().OpenLevelEditor = CountEditorOpening;
    session.Passes(2);
    EXPECT_FALSE(controller.OnCharacterTyped(kKeyF6)) << "from the menus it answers false";
    EXPECT_TRUE(controller.IsPlaying());
    EXPECT_EQ(GetOpenMainMenu(), nullptr);
    EXPECT_EQ(s_EditorOpenings, 1);
    session.Passes(2);
    EXPECT_TRUE(controller.ToggleEditMode()) << "score 0: the editor at once";
    EXPECT_EQ(s_EditorOpenings, 2);
    controller.GetPlayfield()->AddScore(1000);
    EXPECT_TRUE(controller.ToggleEditMode()) << "a score asks first";
    EXPECT_EQ(s_EditorOpenings, 2);
    CJWindow* box = controller.GetScreenWindow()->GetFrontChild();
    ASSERT_NE(box, nullptr);
    EXPECT_STREQ(box->GetText().GetText(), "End Game Confirmation");
    EXPECT_TRUE(box->IsModal());
    EXPECT_FALSE(controller.ToggleEditMode()) << "a modal box refuses";
    box->Close();
    session.Passes(2);
    controller.GetPlayfield()->m_EditorTestPlay = true;
    EXPECT_TRUE(controller.ToggleEditMode()) << "test play goes back to the editor";
    EXPECT_EQ(s_EditorOpenings, 3);
    controller.GetPlayfield()->m_EditorTestPlay = false;
    GetEditorHooks() = savedHooks;

    // Out of the main menu state the patterns stay as they are.
    const int32_t round = playfield.m_StandAloneRound;
    controller.ShowBrickPatternFor("Options");
    EXPECT_EQ(playfield.m_StandAloneRound, round);
}
