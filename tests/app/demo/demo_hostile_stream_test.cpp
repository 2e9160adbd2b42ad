#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/object/recorded_calls/message_stream.h"
#include "tests/support/files/demo_stream_bytes.h"
#include "tests/support/playfield/stand_in_calls.h"

// Damaged demo streams, each replayed in a child of its own: the stream is
// used up, or the program ends through the stream's fatal report with exit
// code -1. The wide search over random damage is the demo stream fuzz
// target's; these are the shapes of damage worth keeping by name.

namespace {

const Bytes kOpening = OpeningRecord();
const Bytes kPlaySound = PlaySoundRecord();
const Bytes kEndOfFrame = EndOfFrameRecord();
const Bytes kOneFrame = kOpening + kPlaySound + kEndOfFrame;

const char* const kUsedUp = nullptr;

struct HostileStreamCase
{
    const char* name;
    Bytes input;
    // The fatal report's title, or kUsedUp.
    const char* title;
};

CStandInCalls& StandIns()
{
    static CStandInCalls standIns;
    return standIns;
}

void ReplayUntilExhausted(const Bytes& input)
{
    StandIns();
    CMessageStream stream;
    stream.SelectCalls(0);
    stream.AppendBytes(input.data(), static_cast<uint32_t>(input.size()));
    while (stream.HasBytes(1))
        stream.DispatchMessage();
}

} // namespace

TEST(DemoHostileStreamDeathTest, DamagedStreamsAreUsedUpOrEndThroughTheFatalReport)
{
    const HostileStreamCase cases[] = {
        {"nothing at all", {}, kUsedUp},
        {"a whole frame", kOneFrame, kUsedUp},
        {"cut inside the call count", Cut(kOpening, 2), "Damaged recording"},
        {"cut inside a call's name", Cut(kOpening, 12), "Damaged recording"},
        {"cut inside the arguments", Cut(kOpening + kPlaySound, kOpening.size() + kPlaySound.size() - 1),
         kUsedUp},
        {"a negative call count", Count(0xFFFFFFFF) + Bytes{0x00}, "Damaged recording"},
        {"a call count beyond any list", Count(MAXIMUM_STREAM_COUNT + 1) + Bytes{0x00},
         "Damaged recording"},
        {"an empty call list", Count(0) + Bytes{0x00}, "Damaged recording"},
        {"a call nobody registered", Count(7) + Bytes{0x02} + Name("!StandIn::NoSuchCall"),
         "Unknown step in a recording"},
        {"an unreadable call name", Count(7) + Bytes{0x02} + Bytes{0x01, 0x02, 0x00},
         "Damaged recording"},
        {"a sound the list lacks",
         kOpening + Count(7) + Bytes{0x04} + Name("!StandIn::PlaySoundFromStream") + Count(7) + Bytes{0x01} +
             Name("Missing.wav") + Bytes{0xCE, 0x01},
         "Fatal Not Found Error"},
        // The second message's index takes no bits and the call no arguments.
        {"a call that reads nothing from a one-call list",
         Count(1) + Name("!StandIn::DrawMidLayerFromStream") + Bytes{0x00}, "Damaged recording"},
    };
    for (const HostileStreamCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        if (c.title == kUsedUp)
        {
            EXPECT_EXIT(
                {
                    ReplayUntilExhausted(c.input);
                    std::exit(0);
                },
                testing::ExitedWithCode(0), "^$");
        }
        else
        {
            EXPECT_EXIT(ReplayUntilExhausted(c.input), testing::ExitedWithCode(255), c.title);
        }
    }
}
