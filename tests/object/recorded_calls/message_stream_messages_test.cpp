/*
 * Drives whole messages through a CMessageStream: select the calls, begin a message for one, write
 * its arguments, then dispatch what was written. The stream writes and reads one buffer, so a
 * single object is both sender and receiver. Replayed handlers leave their mark in s_Replayed,
 * which the fixture empties before a test body runs. Bad input is written field by field inside
 * death tests, because the stream answers it by ending the process with code 255.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/object/recorded_calls/message_stream.h"
#include "engine/object/recorded_calls/stream_call.h"
#include "engine/platform/display/message_box.h"
#include "tests/support/files/stream_bits.h"
#include "tests/support/files/name_bytes.h"

typedef std::vector<uint8_t> Bytes;

static std::vector<std::string> s_Replayed;
static int s_SelectedCount = 0;

static void TakeABit(CMessageStream& stream)
{
    s_Replayed.push_back("bit " + std::to_string(stream.ReadBits(1)));
}

static void TakeNothing(CMessageStream&)
{
    s_Replayed.push_back("nothing");
}

static void CountSelection()
{
    s_SelectedCount++;
}

// Test calls exist only while a test runs; the stream is made after them.
class MessageStreamMessages : public testing::Test
{
protected:
    // The third argument is matched against SelectCalls: 3 and 2 share a bit, so the first two
    // calls are taken, while 1 and 2 share none and oddCall is left out. Only bitCall carries the
    // selection callback.
    MessageStreamMessages()
        : bitCall(TakeABit, "!Test::TakeABitFromStream", 3, CountSelection)
        , nothingCall(TakeNothing, "!Test::TakeNothingFromStream", 3)
        , oddCall(TakeNothing, "!Test::OddFlagsFromStream", 1)
    {
        s_Replayed.clear();
        s_SelectedCount = 0;
    }

    int32_t IndexOf(const char* name) { return stream.GetCallTable().Find(name, -1); }
    uint32_t CallCount() { return stream.GetCallTable().GetCount(); }

    CCallbackStreamCall bitCall;
    CCallbackStreamCall nothingCall;
    CCallbackStreamCall oddCall;
    CMessageStream stream;
};

TEST_F(MessageStreamMessages, SelectionTakesMatchingCallsInByteWiseNameOrder)
{
    stream.SelectCalls(2);
    VirtualArray& table = stream.GetCallTable();
    ASSERT_GE(table.GetCount(), 2u);
    // Strictly below zero also rules out the same name twice.
    for (uint32_t i = 1; i < table.GetCount(); i++)
        EXPECT_LT(std::strcmp(BytesOf(table.GetName(i - 1)), BytesOf(table.GetName(i))), 0);
    EXPECT_NE(IndexOf("!Test::TakeABitFromStream"), -1);
    EXPECT_EQ(IndexOf("!Test::OddFlagsFromStream"), -1);
    EXPECT_EQ(s_SelectedCount, 1);
}

TEST_F(MessageStreamMessages, ACallNotSelectedStartsNoMessage)
{
    stream.SelectCalls(2);
    EXPECT_FALSE(stream.BeginMessage(oddCall, MESSAGE_KIND_GAME_CALL));
    EXPECT_EQ(stream.GetLength(), 0u);
}

TEST_F(MessageStreamMessages, KindsZeroOneAndFourMarkTheStreamChanged)
{
    stream.SelectCalls(0);
    const bool expected[] = { true, true, false, false, true };
    for (int32_t kind = 0; kind < 5; kind++)
    {
        // Rewind also clears the changed mark, so each kind is judged by its own message alone.
        stream.Rewind();
        EXPECT_FALSE(stream.HasChanged());
        stream.BeginMessage(nothingCall, kind);
        EXPECT_EQ(stream.HasChanged(), expected[kind]) << kind;
    }
}

TEST_F(MessageStreamMessages, TheKindDoesNotChangeTheBytes)
{
    stream.SelectCalls(0);
    stream.BeginMessage(nothingCall, MESSAGE_KIND_GAME_CALL);
    const Bytes asGameCall = StreamBytes(stream);
    // Rewind alone keeps the symbol maps, and the second message would then lack the count and the
    // name that the first one carried.
    stream.ResetSymbolMaps();
    stream.Rewind();
    stream.BeginMessage(nothingCall, MESSAGE_KIND_RECORDER);
    EXPECT_EQ(StreamBytes(stream), asGameCall);
}

TEST_F(MessageStreamMessages, EveryMessageStartsOnANewByte)
{
    stream.SelectCalls(0);
    // First uses carry the count and names; once the maps know both calls
    // only index bits remain.
    stream.BeginMessage(bitCall, MESSAGE_KIND_GAME_CALL);
    stream.WriteBits(1, 1);
    stream.BeginMessage(nothingCall, MESSAGE_KIND_GAME_CALL);
    stream.BeginMessage(bitCall, MESSAGE_KIND_GAME_CALL);
    stream.WriteBits(0, 1);
    stream.BeginMessage(nothingCall, MESSAGE_KIND_GAME_CALL);
    // From here each message is one byte: the first holds the index of bitCall plus its argument
    // bit, and the next may not use what is left of that byte. The index is coded as its own low
    // bits, so the zero-padded second byte equals the index itself.
    const uint32_t knownStart = stream.GetLength();
    stream.BeginMessage(bitCall, MESSAGE_KIND_GAME_CALL);
    stream.WriteBits(1, 1);
    stream.BeginMessage(nothingCall, MESSAGE_KIND_GAME_CALL);
    ASSERT_EQ(stream.GetLength(), knownStart + 2);
    EXPECT_EQ(stream.GetBuffer()[knownStart + 1], IndexOf("!Test::TakeNothingFromStream"));

    while (stream.HasBytes(1))
        stream.DispatchMessage();
    EXPECT_EQ(s_Replayed, (std::vector<std::string>{ "bit 1", "nothing", "bit 0", "nothing", "bit 1", "nothing" }));
}

TEST_F(MessageStreamMessages, ACallCountOf50000IsAccepted)
{
    stream.SelectCalls(0);
    // Written by hand in the layout of a first use: count, index, name. The index 31000 lies far
    // outside the reader's own table, so the handler can only be found by its name.
    stream.WriteInt(50000);
    stream.WriteRangedValue(31000, 49999);
    stream.WriteAsciiString("!Test::TakeNothingFromStream");
    stream.DispatchMessage();
    EXPECT_EQ(s_Replayed, (std::vector<std::string>{ "nothing" }));
}

// The child says on stderr whether the report matched, for the parent to see.
static std::string s_ExpectedCaption;
static std::string s_ExpectedText;

// Receives the report in the child process. The death test sees only the exit code and stderr, so
// the comparison has to become printed text.
static void CompareReport(const char* caption, const char* text)
{
    std::fputs(s_ExpectedCaption == caption && s_ExpectedText == text ? "<report as expected>\n" : "<report differs>\n",
               stderr);
}

static const char MISSING_HANDLER_TEXT[] =
    "A recording of the game could not be played on.  "
    "It holds a step named \"!Test::NotHereFromStream\", which this version of the game does not know (the step "
    "before it was \"!Test::TakeNothingFromStream\")."
    "\r\n\r\nThe recording is damaged or was made by another version of the game.";

static const char MALFORMED_TEXT[] =
    "A recording of the game could not be played on.  "
    "Its step named \"!Test::TakeNothingFromStream\" does not read."
    "\r\n\r\nThe recording is damaged or was made by another version of the game.";

struct CallNameCase
{
    const char* description;
    const char* name;
    const char* caption;
    const char* text;
};

class MessageStreamMessagesDeathTest : public MessageStreamMessages, public testing::WithParamInterface<CallNameCase>
{
};

// The call replayed before the bad message is named as the possible culprit.
TEST_P(MessageStreamMessagesDeathTest, ACallTheReaderLacksEndsWithItsReport)
{
    const CallNameCase& c = GetParam();
    // The second message is written by hand with an index other than that of nothingCall. An index
    // already met would carry no name, so 0 is used, or 1 when nothingCall itself sits at 0. The
    // call count is not repeated because the first message sent it. The first dispatch replays
    // normally; the second must not return.
    EXPECT_EXIT(
        {
            stream.SelectCalls(0);
            // Its name ends on a byte boundary, as the next message must start.
            stream.BeginMessage(nothingCall, MESSAGE_KIND_GAME_CALL);
            stream.WriteRangedValue(IndexOf("!Test::TakeNothingFromStream") == 0 ? 1 : 0, CallCount() - 1);
            stream.WriteAsciiString(c.name);
            s_ExpectedCaption = std::string("\"VivuVarur Explanation\" - ") + c.caption;
            s_ExpectedText = c.text;
            SetMessageBoxSink(CompareReport);
            stream.DispatchMessage();
            stream.DispatchMessage();
            std::fputs("returned\n", stderr);
        },
        testing::ExitedWithCode(255), "<report as expected>");
}

// A well-formed name that nobody registered is reported as an unknown step; a single character, no
// characters or a control character such as 0x7F counts as damage.
INSTANTIATE_TEST_SUITE_P(
    Cases, MessageStreamMessagesDeathTest,
    testing::Values(
        CallNameCase{ "PrintableName", "!Test::NotHereFromStream", "Unknown step in a recording", MISSING_HANDLER_TEXT },
        CallNameCase{ "OneCharacter", "A", "Damaged recording", MALFORMED_TEXT },
        CallNameCase{ "Empty", "", "Damaged recording", MALFORMED_TEXT },
        CallNameCase{ "Unprintable", "!Test::\x7F", "Damaged recording", MALFORMED_TEXT }),
    [](const testing::TestParamInfo<CallNameCase>& info) { return info.param.description; });

struct CallCountCase
{
    const char* description;
    int32_t count;
};

class MessageStreamCallCountDeathTest : public MessageStreamMessages, public testing::WithParamInterface<CallCountCase>
{
};

TEST_P(MessageStreamCallCountDeathTest, ACallCountNoWriterSendsIsImproperlyFormatted)
{
    // No call has been replayed yet, so the report speaks of the first step instead of naming one.
    EXPECT_EXIT(
        {
            stream.SelectCalls(0);
            stream.WriteInt(GetParam().count);
            stream.WriteBits(0, 8);
            stream.WriteAsciiString("!Test::TakeNothingFromStream");
            stream.DispatchMessage();
        },
        testing::ExitedWithCode(255), "Damaged recording.*Its first step does not read\\.");
}

// 50001 is the first count above the accepted 50000, and 0 leaves no index that could be valid.
INSTANTIATE_TEST_SUITE_P(Cases, MessageStreamCallCountDeathTest,
                         testing::Values(CallCountCase{ "Above50000", 50001 }, CallCountCase{ "Negative", -1 },
                                         CallCountCase{ "Empty", 0 }),
                         [](const testing::TestParamInfo<CallCountCase>& info) { return info.param.description; });

// With a one-entry call list a message without arguments is no bytes at all;
// dispatching it would never get past it.
using MessageStreamStallDeathTest = MessageStreamMessages;

TEST_F(MessageStreamStallDeathTest, AMessageThatReadsNothingIsImproperlyFormatted)
{
    // The first dispatch reads the count and the name. The second needs zero index bits and the
    // handler reads nothing, so the position stays put although one byte is still waiting; the
    // stream must end the replay there.
    EXPECT_EXIT(
        {
            stream.SelectCalls(0);
            stream.WriteInt(1);
            stream.WriteAsciiString("!Test::TakeNothingFromStream");
            stream.WriteByte(0);
            stream.DispatchMessage();
            stream.DispatchMessage();
        },
        testing::ExitedWithCode(255), "Damaged recording.*step named \"!Test::TakeNothingFromStream\"");
}
