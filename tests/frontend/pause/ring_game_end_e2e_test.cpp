#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/app/input/mouse_state.h"
#include "engine/core/localization/version_text.h"
#include "engine/core/settings/settings.h"
#include "engine/graphics/frames/dirty_rect_frame.h"
#include "engine/graphics/frames/stand_alone_frame_list.h"
#include "engine/graphics/screen/screen_frame.h"
#include "engine/graphics/screen/on_screen_message.h"
#include "engine/graphics/slides/slide_show_input.h"
#include "engine/platform/display/display_device.h"
#include "engine/platform/input/input_injection.h"
#include "engine/ui/controls/button.h"
#include "game/bricks/goals/brick_coin.h"
#include "game/bricks/round_sets/round_set_library.h"
#include "game/frontend/controller/game_controller.h"
#include "game/frontend/menus/main_menu.h"
#include "game/frontend/menus/pause_menu.h"
#include "game/frontend/tutorial/show_tutorial.h"
#include "game/playfield/round/playfield.h"
#include "game/playfield/sprites/first_behaviour.h"
#include "game/playfield/sprites/sprite_list.h"
#include "game/records/stats.h"
#include "tests/support/pictures/frame_pixels.h"
#include "tests/support/sessions/held_menu_session.h"
#include "tests/support/sessions/input_codes.h"

namespace {

// The picture's top band: sky, with none of the figures written under it
// nor any window over it.
constexpr int32_t kBandBottom = 70;
// The standard set's second round, with a row of five coins.
constexpr uint32_t kRoundWithTheLastRing = 1;
// The ball reaches coins put in its way in half as many.
constexpr int32_t kPassesToReachTheCoins = 10;
// Two turns of the longest flip chain and more.
constexpr int32_t kFramesLookedAt = 8;
// The pause menu's title plate stands on its top edge, reaching a few
// pixels above the window.
constexpr int32_t kMenuTitleReach = 10;

// The picture the last present showed.
DisplayPicture Shown()
{
    DisplayPicture picture = {};
    EXPECT_TRUE(GetDisplayDevice().GetLastPresented(picture));
    return picture;
}

uint32_t ShownPixel(const DisplayPicture& picture, int32_t x, int32_t y)
{
    return reinterpret_cast<const uint16_t*>(picture.pixels + static_cast<size_t>(y) * picture.pitch)[x];
}

// The shown picture is the whole picture the game drew for it, pixel for
// pixel (the present's marker at (0, 0) left out).
testing::AssertionResult ShownIsWhatTheGameDrew(const DisplayPicture& shown, const CFrame& drawn)
{
    if (shown.width != drawn.GetWidth() || shown.height != drawn.GetHeight() || shown.bitsPerPixel != 16)
        return testing::AssertionFailure() << "a shown picture of " << shown.width << " x " << shown.height;
    for (int32_t y = 0; y < shown.height; y++)
        for (int32_t x = (y == 0 ? 1 : 0); x < shown.width; x++)
            if (ShownPixel(shown, x, y) != ReadPixel(drawn, x, y))
                return testing::AssertionFailure()
                       << (testing::Message() << "pixel (" << x << ", " << y << ") shows 0x" << std::hex
                                              << ShownPixel(shown, x, y) << ", drawn 0x" << ReadPixel(drawn, x, y));
    return testing::AssertionSuccess();
}

// A shown picture's pixel words, kept after the display has gone on.
struct KeptShownPicture
{
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint16_t> pixels;

    uint32_t At(int32_t x, int32_t y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

KeptShownPicture KeepShown(const DisplayPicture& shown)
{
    KeptShownPicture kept{shown.width, shown.height,
                          std::vector<uint16_t>(static_cast<size_t>(shown.width) * shown.height)};
    for (int32_t y = 0; y < shown.height; y++)
        std::memcpy(&kept.pixels[static_cast<size_t>(y) * shown.width],
                    shown.pixels + static_cast<size_t>(y) * shown.pitch,
                    static_cast<size_t>(shown.width) * sizeof(uint16_t));
    return kept;
}

// Every shown pixel outside the rectangles left out (the present's marker
// at (0, 0) among them) is the kept picture's.
testing::AssertionResult ShownOutsideIsKept(const DisplayPicture& shown, const KeptShownPicture& kept,
                                            std::initializer_list<CRect> leftOut)
{
    if (shown.width != kept.width || shown.height != kept.height)
        return testing::AssertionFailure() << "a shown picture of " << shown.width << " x " << shown.height;
    int32_t differing = 0;
    testing::Message first;
    for (int32_t y = 0; y < shown.height; y++)
        for (int32_t x = (y == 0 ? 1 : 0); x < shown.width; x++)
        {
            bool inside = false;
            for (const CRect& rect : leftOut)
                inside = inside || (x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom);
            if (inside || ShownPixel(shown, x, y) == kept.At(x, y))
                continue;
            if (differing++ == 0)
                first << "pixel (" << x << ", " << y << ") shows 0x" << std::hex << ShownPixel(shown, x, y)
                      << ", the slide show 0x" << kept.At(x, y);
        }
    if (differing == 0)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << differing << " pixels differ; the first: " << first;
}

// How many pixels of the top band show the kept picture's own.
int32_t BandPixelsOfPicture(const DisplayPicture& shown, const KeptShownPicture& picture)
{
    int32_t same = 0;
    for (int32_t y = 0; y < kBandBottom; y++)
        for (int32_t x = (y == 0 ? 1 : 0); x < shown.width; x++)
            same += ShownPixel(shown, x, y) == picture.At(x, y);
    return same;
}

// How many pixels of the top band are the completion picture's own.
int32_t BandPixelsOfFrame(const KeptShownPicture& shown, const CFrame& picture)
{
    int32_t same = 0;
    for (int32_t y = 0; y < kBandBottom; y++)
        for (int32_t x = (y == 0 ? 1 : 0); x < shown.width; x++)
            same += shown.At(x, y) == ReadPixel(picture, x, y);
    return same;
}

// While it lives, what the screen shows at each pump of a slide show's
// wait, one pump a frame: the picture at the first, which the frames after
// it show still.
class CSlideShowWaitWatch
{
public:
    CSlideShowWaitWatch()
    {
        CSlideShowInput& input = GetSlideShowInput();
        m_ProgramPump = input.PumpEvents;
        s_pWatching = this;
        input.PumpEvents = &Pump;
    }
    ~CSlideShowWaitWatch()
    {
        GetSlideShowInput().PumpEvents = m_ProgramPump;
        s_pWatching = nullptr;
    }

    int32_t Frames() const { return m_Frames; }
    const KeptShownPicture& Picture() const { return m_Picture; }

    CSlideShowWaitWatch(const CSlideShowWaitWatch&) = delete;
    CSlideShowWaitWatch& operator=(const CSlideShowWaitWatch&) = delete;

private:
    static void Pump()
    {
        CSlideShowWaitWatch& watch = *s_pWatching;
        const DisplayPicture shown = Shown();
        const int32_t frame = watch.m_Frames++;
        if (frame == 0)
        {
            watch.m_Picture = KeepShown(shown);
        }
        else if (frame <= kFramesLookedAt)
        {
            EXPECT_TRUE(ShownOutsideIsKept(shown, watch.m_Picture, {})) << "in the slide show, frame " << frame;
        }
        watch.m_ProgramPump();
    }

    static CSlideShowWaitWatch* s_pWatching;
    void (*m_ProgramPump)() = nullptr;
    int32_t m_Frames = 0;
    KeptShownPicture m_Picture;
};

CSlideShowWaitWatch* CSlideShowWaitWatch::s_pWatching = nullptr;

// "Screen Brightness" as Options > Configure Video stores it.
void WriteScreenBrightness(const std::string& folder, float brightness)
{
    CString product;
    GetProductName(product);
    WriteSettingFloat((folder + product.GetText() + ".CFG").c_str(), "Options", "Screen Brightness", brightness);
}

// Every coin of the round still to find, put in the ball's way a few steps
// ahead of it.
void PutCoinsInTheBallsWay(CPlayfield& playfield)
{
    const CSprite* ball = playfield.m_pBallsInPlay->GetHead();
    if (ball == nullptr)
        return;
    const float steps = kPassesToReachTheCoins / 2;
    const Vector2 ahead{ball->m_Position.x + ball->m_Velocity.x * steps,
                        ball->m_Position.y + ball->m_Velocity.y * steps};
    for (CSprite* brick = playfield.m_pBricks->GetHead(); brick != nullptr; brick = brick->GetNext())
    {
        const CBrickCoin* coin = FirstBehaviourAs<CBrickCoin>(brick);
        if (coin != nullptr && !coin->IsCollected() && !brick->IsDead())
        {
            // Standing there: not moved in the ball's step.
            brick->SetPreviousPosition(ahead);
            brick->SetPosition(ahead);
        }
    }
}

// The screen's brightness the game runs at. Every present brightens the
// game's frame on its way to the screen; at the plain brightness the
// screen shows the frame's own words (shownAsDrawn).
struct RingGameEndBrightness
{
    const char* name;
    float brightness;
    bool shownAsDrawn;
};

const RingGameEndBrightness kRingGameEndBrightnesses[] = {
    {"Plain", 1.0f, true},
    {"Raised", 1.3f, false},
};

class RingGameEnd : public testing::TestWithParam<RingGameEndBrightness>
{
};

} // namespace

// The last ring of the standard set is found in a guest's game whose
// records lack it alone: the pause menu opens over the ring game's picture,
// which stands still behind it in every frame, everything outside the menu
// and the pointer as the slide show showed it (brightened once, as the
// show brightened it), without the round or its board drawn over it; after
// "Continue" every frame shows the round the game draws, whole, with
// nothing of the picture left.
TEST_P(RingGameEnd, ThePictureStandsBehindThePauseMenuAndTheRoundComesBackWhole)
{
    const RingGameEndBrightness& c = GetParam();
    CHeldMenuSession held(120, [&](const std::string& folder) { WriteScreenBrightness(folder, c.brightness); });
    ASSERT_FLOAT_EQ(GetScreenFrame()->GetBrightness(), c.brightness);
    CGameController& controller = held.Controller();
    CPlayfield& playfield = *controller.GetPlayfield();
    GetStats().ApplyPlayerRules();
    CloseMainMenu();
    ASSERT_TRUE(controller.StartNewGame(1, kRoundWithTheLastRing));
    ASSERT_TRUE(held.Driver().RunUntil(
        1200, [&] { return !playfield.IsLayingBricks() && playfield.m_pBallsInPlay->Count() > 0; }));
    // The round's name, shown over the round at its start, has gone: the
    // game's end is read without it.
    ASSERT_TRUE(held.Driver().RunUntil(600, [] { return GetOnScreenMessage()->GetText().IsEmpty(); }));
    held.Passes(10);
    DismissTutorialPages();
    held.Passes(2);
    InjectKey(kSpaceScan, true);
    held.Passes(2);
    InjectKey(kSpaceScan, false);
    // Every ring of the set found before, but for this round's last.
    CPlayerStatsForRoundSet& record = *GetStats().GetCurrentRoundSetStats();
    for (uint32_t round = 0; round < GetCurrentRoundSet()->GetRoundCount(); round++)
        record.RecordRingsFound(round, round == kRoundWithTheLastRing ? 4 : 5);

    int32_t passes = 0;
    CSlideShowWaitWatch slideShow;
    ASSERT_TRUE(held.Driver().RunUntil(600, [&] {
        if (passes++ % kPassesToReachTheCoins == 0)
            PutCoinsInTheBallsWay(playfield);
        return CPauseMenu::GetOpenMenu() != nullptr;
    })) << "the ring game did not end";
    ASSERT_TRUE(record.AllRingsFound(kRoundWithTheLastRing));
    CPauseMenu* menu = CPauseMenu::GetOpenMenu();
    CFrame* picture = FindNamedFrame("Completed Ring Game");
    ASSERT_NE(picture, nullptr);
    ASSERT_EQ(GetScreenFrame()->GetFadeFactor(), 1.0f);
    const CDirtyRectFrame& drawn = *controller.GetDirtyRectFrame();
    const int32_t bandPixels = kBandBottom * picture->GetWidth() - 1;

    // The slide show's picture, the same in every frame of its wait.
    ASSERT_GT(slideShow.Frames(), kFramesLookedAt) << "the picture's wait was not seen";
    const KeptShownPicture& shownBySlideShow = slideShow.Picture();
    if (c.shownAsDrawn)
    {
        EXPECT_EQ(BandPixelsOfFrame(shownBySlideShow, *picture), bandPixels);
    }

    // The ring's tutorial page closed, the menu has faded in; the pointer
    // rests on the picture's foot.
    DismissTutorialPages();
    InjectPointerMove(700, 560);
    held.Passes(20);
    for (int32_t frame = 0; frame < kFramesLookedAt; frame++)
    {
        SCOPED_TRACE(testing::Message() << "behind the menu, frame " << frame);
        ASSERT_TRUE(held.Driver().Pass());
        ASSERT_EQ(CPauseMenu::GetOpenMenu(), menu);
        const DisplayPicture shown = Shown();
        CRect pointer;
        ASSERT_TRUE(GetMouseState().GetCursorRect(pointer));
        CRect menuDrawn = menu->GetVisibleRect();
        menuDrawn.top -= kMenuTitleReach;
        EXPECT_TRUE(ShownOutsideIsKept(shown, shownBySlideShow, {menuDrawn, pointer}));
        if (c.shownAsDrawn)
        {
            EXPECT_TRUE(ShownIsWhatTheGameDrew(shown, drawn));
        }
    }

    // "Continue", clicked.
    const CRect& button = menu->GetContinueButton()->GetScreenRect();
    InjectPointerMove((button.left + button.right) / 2, (button.top + button.bottom) / 2);
    InjectButton(CMouseState::LEFT_BUTTON, true, 1);
    InjectButton(CMouseState::LEFT_BUTTON, false, 1);
    ASSERT_TRUE(held.Driver().RunUntil(60, [] { return CPauseMenu::GetOpenMenu() == nullptr; }));
    // From the frame the menu went in.
    for (int32_t frame = 0; frame < kFramesLookedAt; frame++)
    {
        SCOPED_TRACE(testing::Message() << "after Continue, frame " << frame);
        ASSERT_TRUE(frame == 0 || held.Driver().Pass());
        const DisplayPicture shown = Shown();
        if (c.shownAsDrawn)
        {
            EXPECT_TRUE(ShownIsWhatTheGameDrew(shown, drawn));
        }
        EXPECT_LT(BandPixelsOfPicture(shown, shownBySlideShow), bandPixels / 2);
    }
}

INSTANTIATE_TEST_SUITE_P(ScreenBrightness, RingGameEnd, testing::ValuesIn(kRingGameEndBrightnesses),
                         [](const testing::TestParamInfo<RingGameEndBrightness>& info) { return info.param.name; });
