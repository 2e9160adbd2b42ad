#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "engine/app/demo_recorder.h"
#include "engine/graphics/screen/on_screen_message.h"
#include "tests/support/sessions/game_session_driver.h"

// The shipped commercial's lines come at 0.5 s, 3.5 s and 6.5 s. Stopped a
// second in, its first line showing, it takes its lines with it: the one
// shown goes, and none comes over the main menu or the level editor after.

namespace {

struct CommercialStopCase
{
    const char* name;
    // Script lines that stop the commercial and go on from there.
    const char* stop;
};

const CommercialStopCase kStops[] = {
    {"F5BackToTheMenu", "key F5\n"},
    {"EscapeThenF7IntoTheEditor", "key Esc\nwait-until state 1 60\nwait 5\nkey F7\n"},
};

void PrintTo(const CommercialStopCase& c, std::ostream* out)
{
    *out << c.name;
}

// Past the last line's time and its length.
constexpr int32_t kWatchedPasses = 12 * 60;

class CommercialLines : public testing::TestWithParam<CommercialStopCase>
{
};

} // namespace

TEST_P(CommercialLines, EndWithTheCommercial)
{
    CGameSessionDriver session;
    session.AddFile("commercial.txt", std::string("wait-until state 1 600\nwait 30\ntype \"#\"\n"
                                                  "wait-until recorder playing 60\nwait 60\n") +
                                          GetParam().stop + "wait 100000\n");
    ASSERT_TRUE(session.Start(session.Folder() + "commercial.txt"));
    CDemoRecorder& recorder = CDemoRecorder::Get();
    COnScreenMessage& message = *GetOnScreenMessage();
    ASSERT_TRUE(session.RunUntil(600, [&] { return recorder.IsPlaying(); }));
    ASSERT_TRUE(session.RunUntil(60, [&] { return !message.GetText().IsEmpty(); })) << "no line at 0.5 s";
    ASSERT_TRUE(session.RunUntil(120, [&] { return !recorder.IsPlaying(); }));
    EXPECT_EQ(std::string(message.GetText().GetText()), "") << "the line shown at the stop stayed";
    for (int32_t pass = 0; pass < kWatchedPasses; pass++)
    {
        ASSERT_TRUE(session.Pass()) << "the program ended";
        ASSERT_EQ(std::string(message.GetText().GetText()), "") << "shown " << pass << " passes after the stop";
    }
    session.ShutDown();
}

INSTANTIATE_TEST_SUITE_P(Stops, CommercialLines, testing::ValuesIn(kStops),
                         [](const testing::TestParamInfo<CommercialStopCase>& info) { return info.param.name; });
