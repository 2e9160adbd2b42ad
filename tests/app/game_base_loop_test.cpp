/*
 * Drives the game loop on a clock that stands still until a test moves it, and checks how elapsed
 * time becomes fixed update steps, draws and carried time. A counting game logs each step and
 * draw, then passes the call on to the base class, so the real behaviour still runs. Further cases
 * use the same clock fixture for the frame-rate meter, deferred deletions, activation and the rate
 * line on the screen. The clock and the profiling switch are global, so the fixture resets them
 * after each case.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <string>
#include <vector>

#include "engine/app/frame_time_average.h"
#include "engine/app/game_base.h"
#include "engine/app/input/keyboard_state.h"
#include "engine/core/program/profiler.h"
#include "engine/core/settings/settings.h"
#include "engine/graphics/screen/screen_frame.h"
#include "engine/platform/system/tick_counter.h"
#include "tests/support/files/scoped_temp_folder.h"
#include "tests/support/pictures/block_glyphs.h"
#include "tests/support/pictures/fake_display_device.h"
#include "tests/support/pictures/frame_pixels.h"

namespace {

// Nanoseconds. It moves only when a test adds to it, so the time between two passes is exact
// whatever the machine's load.
int64_t s_Now = 0;

int64_t ManualClock()
{
    return s_Now;
}

int64_t Milliseconds(double ms)
{
    return static_cast<int64_t>(ms * 1000000.0);
}

// The loop's engine part without the engine's start-up: it counts what
// the loop asks of it.
class CCountingGame : public CGameBase
{
public:
    void Update(float step) override
    {
        steps.push_back(step);
        CGameBase::Update(step);
    }

    bool Draw() override
    {
        draws++;
        return CGameBase::Draw();
    }

    std::vector<float> steps;
    int draws = 0;
};

class GameLoopTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // 1000 seconds, far from the 0 a new game holds as its last reading, so the first pass of
        // a game sees a long stall.
        s_Now = 1000000000000;
        m_Previous = SetNanosecondClock(ManualClock);
    }

    void TearDown() override
    {
        SetNanosecondClock(m_Previous);
        g_ProfilingEnabled = false;
    }

    NanosecondClock m_Previous = nullptr;
};

TEST_F(GameLoopTest, PassesTurnPendingTimeIntoFixedStepsAndOneDraw)
{
    const float step = 1.0f / 60.0f;
    struct Case
    {
        const char* what;
        int64_t elapsed;
        bool profiling;
        size_t updates;
        int draws;
        float carry;
    };
    // A step is about 16.67 ms. 10 ms is too short for one and is carried whole; 40 ms gives two
    // steps and leaves about 6.67 ms. One second would be 60 steps, but a pass stops at five and
    // carries nothing on, so a stall is not caught up later.
    const Case cases[] = {
        {"10 ms: nothing, all carried", Milliseconds(10), false, 0, 0, 0.010f},
        {"40 ms: two steps, one draw", Milliseconds(40), false, 2, 1, 0.040f - 2 * step},
        {"a 1 s stall: five steps, the rest dropped", Milliseconds(1000), false, 5, 1, 0.0f},
        {"exactly one step", FAKE_CLOCK_STEP_NANOSECONDS, false, 1, 1, 0.0f},
        {"profiling: one step whatever the clock", Milliseconds(1000), true, 1, 1, 0.0f},
        {"profiling: one step even with no time", 0, true, 1, 1, 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CCountingGame game;
        game.RunFrame(); // the first pass only takes the counter reading
        // The pass above logs steps and a draw of its own, because the clock starts far from 0;
        // they are cleared so that only the measured pass counts.
        game.steps.clear();
        game.draws = 0;
        g_ProfilingEnabled = c.profiling;
        s_Now += c.elapsed;
        game.RunFrame();
        g_ProfilingEnabled = false;
        EXPECT_EQ(game.steps.size(), c.updates);
        EXPECT_EQ(game.draws, c.draws);
        EXPECT_NEAR(game.GetCarry(), c.carry, 1e-6);
        // Compares the bits of 1/60 as a float: each step must be exactly the same value, not
        // merely close to it.
        for (float taken : game.steps)
            EXPECT_EQ(std::bit_cast<uint32_t>(taken), 0x3C888889u);
    }
}

TEST_F(GameLoopTest, CarriedTimeCompletesAStepInTheNextPass)
{
    CCountingGame game;
    game.RunFrame(); // from a last reading of 0: a stall of five steps
    EXPECT_EQ(game.steps.size(), 5u);
    game.steps.clear();
    game.draws = 0;
    // Neither 10 ms alone fills a step. The first pass carries its time and draws nothing; the
    // second reaches 20 ms, takes one step and keeps about 3.33 ms.
    s_Now += Milliseconds(10);
    game.RunFrame();
    s_Now += Milliseconds(10);
    game.RunFrame();
    ASSERT_EQ(game.steps.size(), 1u);
    EXPECT_EQ(game.draws, 1);
    EXPECT_NEAR(game.GetCarry(), 0.020f - 1.0f / 60.0f, 1e-6);
    // Five steps from the opening stall and one from the carried time; the dropped part of the
    // stall does not count as simulated time.
    EXPECT_NEAR(game.GetSimulatedTime(), 6.0 / 60.0, 1e-6);
}

TEST_F(GameLoopTest, MeterGivesTheRateOnTheThirtiethSampleAndZeroForAStoppedClock)
{
    CFrameTimeAverage meter;
    meter.Start();
    for (int i = 0; i < 29; i++)
    {
        s_Now += Milliseconds(20);
        EXPECT_EQ(meter.Sample(), 0.0f) << i;
    }
    s_Now += Milliseconds(20);
    // Thirty samples of 20 ms span 600 ms, and 30 / 0.6 s is 50 a second.
    EXPECT_NEAR(meter.Sample(), 50.0f, 1e-3);

    // No time passes here, so even the thirtieth sample must answer 0 and not the result of a
    // division by zero.
    CFrameTimeAverage stopped;
    stopped.Start();
    for (int i = 0; i < 30; i++)
        EXPECT_EQ(stopped.Sample(), 0.0f) << i;
}

// Records its own end in a shared log; its last call may queue another.
class CLoggedDeletion : public CDeferredDeletion
{
public:
    // The log is held by reference and written to by the destructor, so it must outlive the game
    // that deletes this object; the cases declare it before the game.
    CLoggedDeletion(std::string name, std::vector<std::string>& log, CGameBase* queueAnother = nullptr)
        : m_Name(std::move(name))
        , m_Log(log)
        , m_pQueueAnother(queueAnother)
    {
    }

    ~CLoggedDeletion() override { m_Log.push_back("delete " + m_Name); }

    void PrepareForDeletion() override
    {
        m_Log.push_back("prepare " + m_Name);
        // The child is given no game to queue on, so the chain ends after one generation.
        if (m_pQueueAnother)
            m_pQueueAnother->DeferDelete(new CLoggedDeletion(m_Name + "'s child", m_Log));
    }

private:
    std::string m_Name;
    std::vector<std::string>& m_Log;
    CGameBase* m_pQueueAnother;
};

TEST_F(GameLoopTest, DeferredDeletionsRunInTheNextUpdateWithObjectsQueuedMeanwhile)
{
    std::vector<std::string> log;
    CCountingGame game;
    // The game takes over the object and deletes it. Preparing "a" adds its child behind "b" while
    // the queue is being worked through, and the same update still reaches it, so the loop must
    // allow for the queue growing under it.
    game.DeferDelete(new CLoggedDeletion("a", log, &game));
    game.DeferDelete(new CLoggedDeletion("b", log));
    EXPECT_TRUE(log.empty());
    game.Update(1.0f / 60.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"prepare a", "delete a", "prepare b", "delete b", "prepare a's child",
                                             "delete a's child"}));
}

TEST_F(GameLoopTest, TheDestructorDeletesQueuedObjectsLastToFirstWithoutTheirLastCall)
{
    std::vector<std::string> log;
    {
        CCountingGame game;
        // "a" could queue a child here too, but the destructor skips the last call, so nothing is
        // added to a queue that is being torn down.
        game.DeferDelete(new CLoggedDeletion("a", log, &game));
        game.DeferDelete(new CLoggedDeletion("b", log));
    }
    EXPECT_EQ(log, (std::vector<std::string>{"delete b", "delete a"}));
    EXPECT_TRUE(IsShuttingDown());
}

TEST_F(GameLoopTest, ActivationClearsTheKeyboardOnlyWhenTheStateChanges)
{
    CCountingGame game;
    CKeyboardState& keyboard = GetKeyboardState();
    // Held down first so that a clearing can be seen: the repeated activation must leave the key
    // alone, the real change must release it. The return value tells whether the state changed.
    keyboard.SetKeyDown(30);
    EXPECT_FALSE(game.SetAppActive(true)); // active since construction
    EXPECT_TRUE(keyboard.IsKeyDown(30));
    EXPECT_TRUE(game.SetAppActive(false));
    EXPECT_FALSE(keyboard.IsKeyDown(30));
    EXPECT_FALSE(game.IsAppActive());
    EXPECT_TRUE(game.SetAppActive(true));
}

// A game whose text font is the test's.
class CGameWithTextFont : public CGameBase
{
public:
    // Only the pointer is kept; the font stays the caller's and must outlive the game.
    explicit CGameWithTextFont(CFont* font) { m_pTextFont = font; }
};

// At 10 draws a second (below the poor rate) on an 800 x 600 screen, with a
// font whose "X" is 8 wide and every other character 4: the box is twice
// as wide as the text, both centred at the top.
TEST_F(GameLoopTest, FpsLineShowsItsTextOnItsBoxOnceThirtyDrawsAreMeasured)
{
    ScopedTempFolder temp;
    // The general settings belong to the whole process, so their file name is kept here and put
    // back at the end of the test.
    const std::string previousSettings = GetGeneralSettings().GetFileName();
    GetGeneralSettings().SetFileName((temp.Path() + "Game.CFG").c_str());
    FakeDisplayDevice display;
    uint32_t width = 800;
    uint32_t height = 600;
    CScreenFrame& screen = *GetScreenFrame();
    ASSERT_TRUE(screen.SetScreenMode(width, height, 16, 16));
    CBlockFont font(10);
    StoreBlockGlyphs(font, ' ', '~', 4, 10);
    // Stored after the range, which also covers "X", so that the wide glyph is the one that
    // stands.
    StoreBlockGlyph(font, 'X', 8, 10);
    const int32_t lineHeight = font.GetPointSize();

    // Every pixel of the line's rows, counted by colour.
    const auto countTopRows = [&](uint32_t& box, uint32_t& ink, uint32_t& other, int32_t& left, int32_t& right) {
        box = ink = other = 0;
        // Start values beyond both edges, so the first coloured pixel replaces them.
        left = 800;
        right = -1;
        screen.LockBackBuffer();
        // Two rows more than the line is high, so a box that reaches too far down is counted and
        // spoils the totals.
        for (int32_t y = 0; y < lineHeight + 2; y++)
        {
            for (int32_t x = 0; x < 800; x++)
            {
                const uint32_t pixel = ReadPixel(screen, x, y);
                if (pixel == 0)
                    continue;
                left = std::min(left, x);
                right = std::max(right, x);
                // 16-bit colours with 5, 6 and 5 bits: white is the text, red or yellow the box.
                // Both box colours count because the box blinks between them below the poor rate.
                if (pixel == 0xFFFF)
                    ink++;
                else if (pixel == 0xF800 || pixel == 0xFFE0)
                    box++;
                else
                    other++;
            }
        }
        screen.UnlockBackBuffer();
    };

    {
        CGameWithTextFont game(&font);
        game.SetDisplayFps(true);
        game.ResetFrameTimers();
        uint32_t box = 0, ink = 0, other = 0;
        int32_t left = 0, right = 0;
        // Thirty draws at 100 ms each must still leave the rows blank; the line is expected on the
        // draw after them.
        for (int draw = 0; draw < 30; draw++)
        {
            s_Now += Milliseconds(100);
            game.Draw();
        }
        countTopRows(box, ink, other, left, right);
        EXPECT_EQ(box + ink + other, 0u) << "a line before the meters have read 30 draws";

        s_Now += Milliseconds(100);
        game.Draw();
        countTopRows(box, ink, other, left, right);
        // The box is 8 pixels a character, the text 4, ten rows high.
        const int32_t characters = (right - left + 1) / 8;
        EXPECT_GE(characters, 25);
        // Columns run from 0 to 799, so a centred box has edges that add up to 799: 25 characters
        // take 200 pixels, columns 300 to 499.
        EXPECT_EQ(left + right, 799) << "not centred";
        // Text covers box pixels, so the two counts together fill the whole rectangle. With 25
        // characters that is 200 pixels a row, of which the text takes 100 in each of its ten
        // rows.
        EXPECT_EQ(box + ink, static_cast<uint32_t>(8 * characters * lineHeight));
        EXPECT_EQ(ink, static_cast<uint32_t>(4 * characters * 10));
        EXPECT_EQ(other, 0u);
    }
    screen.ReleaseDirectDraw();
    GetGeneralSettings().SetFileName(previousSettings.c_str());
}

TEST(FpsLine, BoxColourFollowsThePassRate)
{
    struct Case
    {
        float rate;
        uint32_t blink;
        FpsBoxColour colour;
    };
    // The limits passed below are 30 for good and 20 for poor. From 30 up the box is almost black;
    // between them red grows as the rate falls, 25 being halfway, with 127.5 cut to 127. Below 20
    // the blink value picks red for 0 and yellow for 1.
    const Case cases[] = {
        {45.0f, 0, {0, 0, 1}},  {30.0f, 0, {0, 0, 1}},  {25.0f, 0, {127, 0, 0}},
        {20.0f, 0, {255, 0, 0}}, {19.0f, 0, {255, 0, 0}}, {19.0f, 1, {255, 255, 0}},
    };
    for (const Case& c : cases)
    {
        const FpsBoxColour colour = GetFpsBoxColour(c.rate, 30.0f, 20.0f, c.blink);
        EXPECT_EQ(colour.red, c.colour.red) << c.rate;
        EXPECT_EQ(colour.green, c.colour.green) << c.rate;
        EXPECT_EQ(colour.blue, c.colour.blue) << c.rate;
    }
    EXPECT_FLOAT_EQ(GetProcessorSpeedFactor(6, 8, 3), 2.8195488f);
    EXPECT_FLOAT_EQ(GetProcessorSpeedFactor(15, 2, 9), 11.552631f);
    // Differs from the first call only in its last argument, which alone brings the factor down to
    // 1.
    EXPECT_FLOAT_EQ(GetProcessorSpeedFactor(6, 8, 2), 1.0f);
}

} // namespace
