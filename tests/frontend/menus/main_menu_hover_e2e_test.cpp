#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/app/input/mouse_state.h"
#include "game/bricks/round_sets/round_library.h"
#include "game/frontend/controller/game_controller.h"
#include "game/frontend/menus/main_menu.h"
#include "game/playfield/round/playfield.h"
#include "game/playfield/round/playfield_hooks.h"
#include "tests/support/sessions/held_menu_session.h"
#include "tests/support/ui/window_centre.h"
#include "tests/support/files/name_bytes.h"

namespace {

const char* const kPatternFolder = "Rounds/Main Menu Brick Patterns/";
// Empty space of the menu: no button, no area.
constexpr CPoint kBackground{100, 450};
// A main-loop pass is a sixtieth of a second: six passes make the hover
// delay; a fifth of a second is plenty.
constexpr int32_t kHoverPasses = 12;

class MenuSession
{
public:
    explicit MenuSession(bool withPatterns = true)
        : m_Session(0,
                    [withPatterns](const std::string& folder) {
                        if (!withPatterns)
                            std::filesystem::remove_all(folder + "Data/Resources/Rounds/Main Menu Brick Patterns");
                    })
    {
        PointAt(kBackground);
        Passes(120);
    }

    void Passes(int32_t count) { m_Session.Passes(count); }

    static void PointAt(CPoint point) { GetMouseState().SetPositionFromSystem(point.x, point.y); }

    // Leaves whatever it was on for empty space, then rests on the point.
    void HoverAt(CPoint point)
    {
        PointAt(kBackground);
        Passes(3);
        PointAt(point);
        Passes(kHoverPasses);
    }

    CGameController& Controller() { return m_Session.Controller(); }

    std::string AttractRound()
    {
        const int32_t round = Controller().GetPlayfield()->m_StandAloneRound;
        return round >= 0 ? BytesOf(GetRoundLibrary().GetName(static_cast<uint32_t>(round))) : "";
    }

private:
    CHeldMenuSession m_Session;
};

} // namespace

// Resting on each button, and on the channel logo, plays the pattern round
// named after it; the power-up areas have no pattern.
TEST(MainMenuHover, EachButtonPlaysThePatternNamedAfterIt)
{
    MenuSession session;
    CMainMenu* menu = GetOpenMainMenu();
    ASSERT_NE(menu, nullptr);
    const struct
    {
        CJWindow* child;
        const char* keyword;
    } rows[] = {
        {menu->GetOptionsButton(), "Options"},      {menu->GetPlayGameButton(), "Start"},
        {menu->GetHighScoresButton(), "Score"},     {menu->GetLevelEditorButton(), "Other Games"},
        {menu->GetExitButton(), "Exit"},            {menu->GetChannelLogoArea(), "Molvarant"},
    };
    for (const auto& row : rows)
    {
        session.HoverAt(CentreOf(row.child));
        EXPECT_EQ(session.AttractRound(), std::string(kPatternFolder) + row.keyword) << row.keyword;
    }
    ASSERT_FALSE(menu->GetPowerupAreas().empty());
    const std::string before = session.AttractRound();
    session.HoverAt(CentreOf(menu->GetPowerupAreas()[0]));
    EXPECT_EQ(session.AttractRound(), before);
}

// The pattern starts once the pointer has rested a tenth of a second, and
// only once however long it stays.
TEST(MainMenuHover, APatternStartsAfterATenthOfASecondAndOnlyOnce)
{
    MenuSession session;
    CMainMenu* menu = GetOpenMainMenu();
    ASSERT_NE(menu, nullptr);
    const std::string before = session.AttractRound();
    ASSERT_EQ(before.find(kPatternFolder), std::string::npos) << "the menu opens over the start round";
    MenuSession::PointAt(CentreOf(menu->GetOptionsButton()));
    session.Passes(4);
    EXPECT_EQ(session.AttractRound(), before) << "four sixtieths are not yet a tenth";
    session.Passes(4);
    const std::string options = std::string(kPatternFolder) + "Options";
    EXPECT_EQ(session.AttractRound(), options);
    const CPlayfield& playfield = *session.Controller().GetPlayfield();
    const int32_t bricks = playfield.m_pBricks->Count();
    // A second start would find the only Options round playing and fall
    // back to the start round.
    session.Passes(60);
    EXPECT_EQ(session.AttractRound(), options);
    EXPECT_LE(playfield.m_pBricks->Count(), bricks);
}

// A button under the pointer when the menu opens starts nothing until the
// pointer leaves it and comes back.
TEST(MainMenuHover, AButtonUnderThePointerAtOpeningWaitsForTheNextVisit)
{
    MenuSession session;
    CGameController& controller = session.Controller();
    const CPoint options = CentreOf(GetOpenMainMenu()->GetOptionsButton());
    CloseMainMenu();
    controller.SetStateOther();
    session.Passes(2);
    MenuSession::PointAt(options);
    controller.GoToMainMenu();
    ASSERT_NE(GetOpenMainMenu(), nullptr);
    const std::string atOpening = session.AttractRound();
    session.Passes(60);
    EXPECT_EQ(session.AttractRound(), atOpening);
    session.HoverAt(options);
    EXPECT_EQ(session.AttractRound(), std::string(kPatternFolder) + "Options");
}

// When the only round for the keyword is the one playing, or there is no
// pattern round at all, the start round plays instead.
TEST(MainMenuHover, WithoutAnotherMatchTheStartRoundPlays)
{
    MenuSession session;
    CGameController& controller = session.Controller();
    controller.ShowBrickPatternFor("Options");
    ASSERT_EQ(session.AttractRound(), std::string(kPatternFolder) + "Options");
    controller.ShowBrickPatternFor("Options");
    EXPECT_EQ(session.AttractRound(), "Main Menu Start");
    // With no keyword any other pattern will do: the playfield asks for
    // one when an attract round is over.
    GetPlayfieldHooks().ShowNextMenuPattern();
    EXPECT_EQ(session.AttractRound().find(kPatternFolder), 0u);
}

TEST(MainMenuHover, WithoutPatternRoundsTheStartRoundPlays)
{
    MenuSession session(false);
    CGameController& controller = session.Controller();
    controller.ShowBrickPatternFor("Options");
    ASSERT_EQ(session.AttractRound(), "Main Menu Start");
    // A round of its own replaced by the start round again.
    controller.GetPlayfield()->m_StandAloneRound = -1;
    controller.ShowBrickPatternFor(nullptr);
    EXPECT_EQ(session.AttractRound(), "Main Menu Start");
}

// A change of screen set-up lays the menu out afresh on the next update:
// a new menu in the old one's rectangle, holding its return window, and
// that update does nothing else (the new menu's hover grace runs anew).
TEST(MainMenuRebuild, ExtendingTheRedrawAreaReplacesTheMenuOnTheNextUpdate)
{
    MenuSession session;
    CGameController& controller = session.Controller();
    CMainMenu* old = GetOpenMainMenu();
    ASSERT_NE(old, nullptr);
    const CRect rect = old->GetScreenRect();
    CJWindow* returnWindow = old->GetReturnWindow();
    const CPoint options = CentreOf(old->GetOptionsButton());
    const std::string before = session.AttractRound();

    MenuSession::PointAt(options);
    controller.ExtendRedrawArea();
    EXPECT_EQ(GetOpenMainMenu(), old) << "nothing happens before the update";
    const CRect& pending = controller.GetPendingRedrawRect();
    EXPECT_TRUE(pending.left == 0 && pending.top == 0 && pending.right == 800 && pending.bottom == 600);
    session.Passes(1);
    CMainMenu* rebuilt = GetOpenMainMenu();
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_NE(rebuilt, old);
    const CRect now = rebuilt->GetScreenRect();
    EXPECT_TRUE(now.left == rect.left && now.top == rect.top && now.right == rect.right && now.bottom == rect.bottom);
    EXPECT_EQ(rebuilt->GetReturnWindow(), returnWindow);
    EXPECT_EQ(CentreOf(rebuilt->GetOptionsButton()).y, options.y);
    // The pointer came onto Options as the menu was replaced: the new menu
    // counts it as there at opening.
    session.Passes(60);
    EXPECT_EQ(session.AttractRound(), before);
    EXPECT_EQ(GetOpenMainMenu(), rebuilt);
}
