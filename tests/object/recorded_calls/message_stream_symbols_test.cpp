/*
 * Checks how list entries travel as symbols: the first use of a list sends its entry count, the
 * first use of an entry sends its index bits and name, and later uses send the index bits alone.
 * The reader looks the name up in its own list and remembers the match, so the two lists need not
 * agree in order or size. One stream plays both sides, and its maps outlive Rewind until
 * ResetSymbolMaps or the notice of an added item clears them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object/recorded_calls/message_stream.h"
#include "tests/support/files/stream_bits.h"
#include "tests/support/files/test_name_list.h"

typedef std::vector<uint8_t> Bytes;

// Builds the bytes expected for a list's first symbol: the count as four bytes, low one first,
// then the index, the name and a zero. For 12, { 0x05 } and "Item05" that is 0C 00 00 00 05, six
// characters and 00, twelve bytes in all. indexBytes is empty for a one-entry list, whose index
// takes no bits.
static Bytes CountAndName(uint32_t count, const Bytes& indexBytes, const std::string& name)
{
    // Appended byte by byte: gcc 12 misreads a vector insert after an
    // initializer list as writing out of bounds.
    Bytes bytes;
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<uint8_t>(count >> shift));
    for (uint8_t byte : indexBytes)
        bytes.push_back(byte);
    for (char character : name)
        bytes.push_back(static_cast<uint8_t>(character));
    bytes.push_back(0);
    return bytes;
}

// Twelve is no power of two, so both code lengths occur: indices 4 to 7 take three bits, the
// others four.
static std::vector<const char*> TwelveNames()
{
    return { "Item00", "Item01", "Item02", "Item03", "Item04", "Item05",
             "Item06", "Item07", "Item08", "Item09", "Item10", "Item11" };
}

TEST(MessageStreamSymbols, AOneEntryListSendsCountAndNameOnceAndThenNothing)
{
    CTestNameList list({ "Only" });
    CMessageStream stream;
    stream.WriteSymbol(0, list);
    EXPECT_EQ(StreamBytes(stream), CountAndName(1, {}, "Only"));
    stream.WriteSymbol(0, list);
    // Still the nine bytes of the first symbol: four for the count, four letters and the zero.
    EXPECT_EQ(stream.GetLength(), 9u);

    EXPECT_EQ(stream.ReadSymbol(list), 0);
    EXPECT_EQ(stream.ReadSymbol(list), 0);
    EXPECT_FALSE(stream.HasBytes(1));
}

TEST(MessageStreamSymbols, ATwelveEntryListSendsIndexBitsAndEachNameOnFirstUse)
{
    CTestNameList list(TwelveNames());
    CMessageStream stream;
    stream.WriteSymbol(5, list);
    EXPECT_EQ(StreamBytes(stream), CountAndName(12, { 0x05 }, "Item05"));

    // The maps outlive Rewind: only the index bits follow.
    stream.Rewind();
    stream.WriteSymbol(5, list);
    // The 1 marks where the code ends; zero padding in the last byte could not be told from code
    // bits.
    stream.WriteBits(1, 1);
    EXPECT_EQ(BitsBeforeEndMark(stream), "101");

    stream.Rewind();
    stream.WriteSymbol(9, list);
    EXPECT_EQ(StreamBytes(stream), (Bytes{ 0x09, 'I', 't', 'e', 'm', '0', '9', 0 }));
}

// The indices sent mean Apple, Cherry, Apple, Damson, Cherry, which the reader's list holds at 4,
// 1, 4, 0, 1. The repeats carry no name and so test the remembered matches.
TEST(MessageStreamSymbols, TheReaderMapsNamesToItsOwnIndices)
{
    CTestNameList writerList({ "Apple", "Banana", "Cherry", "Damson" });
    CTestNameList readerList({ "Damson", "Cherry", "Elder", "Banana", "Apple" });
    CMessageStream stream;
    for (int32_t index : { 0, 2, 0, 3, 2 })
        stream.WriteSymbol(index, writerList);

    std::vector<int32_t> read;
    for (int i = 0; i < 5; i++)
        read.push_back(stream.ReadSymbol(readerList));
    EXPECT_EQ(read, (std::vector<int32_t>{ 4, 1, 4, 0, 1 }));
    EXPECT_FALSE(stream.HasBytes(1));
}

TEST(MessageStreamSymbols, AnItemAddedAnywhereMakesBothSidesStartAfresh)
{
    CTestNameList list(TwelveNames());
    CTestNameList other({ "Elsewhere" });
    CMessageStream stream;
    stream.WriteSymbol(3, list);
    EXPECT_EQ(stream.ReadSymbol(list), 3);

    // The notice comes from an unrelated list, yet the maps of list are dropped too, on the
    // writing and the reading side alike; if only one side forgot, the reader would misread what
    // follows.
    EXPECT_TRUE(other.NotifyItemAdded(0));
    stream.WriteSymbol(3, list);
    const Bytes expected = CountAndName(12, { 0x03 }, "Item03");
    EXPECT_EQ(Bytes(stream.GetBuffer() + expected.size(), stream.GetBuffer() + stream.GetLength()), expected);
    EXPECT_EQ(stream.ReadSymbol(list), 3);
    EXPECT_FALSE(stream.HasBytes(1));
}

TEST(MessageStreamSymbols, ResetSymbolMapsSendsCountAndNamesAgain)
{
    CTestNameList list({ "Left", "Right" });
    CMessageStream stream;
    stream.WriteSymbol(1, list);
    const Bytes first = StreamBytes(stream);
    // Without it the second write would be one index bit instead of count, index and name.
    stream.ResetSymbolMaps();
    stream.Rewind();
    stream.WriteSymbol(1, list);
    EXPECT_EQ(StreamBytes(stream), first);
}

// A list whose items change without telling anyone, as a list can while a
// recording is made.
class CChangingList : public SearchableVirtualArray
{
public:
    explicit CChangingList(std::vector<std::string> names)
        : names(std::move(names))
    {
    }

    CFileNameView GetName(uint32_t index) override { return CFileNameView(index < names.size() ? names[index].c_str() : nullptr); }
    uint32_t GetCount() override { return static_cast<uint32_t>(names.size()); }

    std::vector<std::string> names;
};

TEST(MessageStreamSymbols, IndicesAreCodedOverTheCountFirstSentAndClampedIntoIt)
{
    CChangingList writerList({ "Red", "Green", "Blue" });
    CTestNameList readerList({ "Red", "Green", "Blue" });
    CMessageStream stream;
    stream.WriteSymbol(1, writerList);
    writerList.names.push_back("Cyan");
    writerList.names.push_back("Magenta");
    // The stream still codes over the three entries it announced: 4 becomes 2 and -7 becomes 0.
    // The name sent must follow the clamped index, since the reader has no Magenta and would end
    // the process.
    stream.WriteSymbol(4, writerList);
    stream.WriteSymbol(-7, writerList);

    EXPECT_EQ(stream.ReadSymbol(readerList), 1);
    EXPECT_EQ(stream.ReadSymbol(readerList), 2);
    EXPECT_EQ(stream.ReadSymbol(readerList), 0);
    EXPECT_FALSE(stream.HasBytes(1));
}

TEST(MessageStreamSymbols, ACountOf50000IsAccepted)
{
    CTestNameList list({ "Apple", "Banana" });
    CMessageStream stream;
    stream.WriteInt(50000);
    stream.WriteRangedValue(40000, 49999);
    stream.WriteAsciiString("Banana");
    EXPECT_EQ(stream.ReadSymbol(list), 1);
    EXPECT_FALSE(stream.HasBytes(1));
}

struct BadListCountCase
{
    const char* description;
    int32_t count;
};

class MessageStreamSymbolsDeathTest : public testing::TestWithParam<BadListCountCase>
{
};

// For a list other than the calls the list's own not-found report speaks,
// naming the call being replayed in place of a file.
TEST_P(MessageStreamSymbolsDeathTest, ACountNoWriterSendsEndsWithTheNotFoundReport)
{
    const BadListCountCase& c = GetParam();
    // ReadSymbol runs outside DispatchMessage, so no call is being replayed and the report has
    // (NULL) where the call's name would stand.
    EXPECT_EXIT(
        {
            CTestNameList list({ "Apple", "Banana" });
            CMessageStream stream;
            stream.WriteInt(c.count);
            stream.WriteBits(0, 8);
            stream.WriteAsciiString("Apple");
            stream.ReadSymbol(list);
        },
        testing::ExitedWithCode(255), "Fatal Not Found Error.*referenced by \"Networked Computer \\(NULL\\)\"");
}

INSTANTIATE_TEST_SUITE_P(Cases, MessageStreamSymbolsDeathTest,
                         testing::Values(BadListCountCase{ "Above50000", 50001 }, BadListCountCase{ "Negative", -1 },
                                         BadListCountCase{ "Empty", 0 }),
                         [](const testing::TestParamInfo<BadListCountCase>& info) { return info.param.description; });

TEST(MessageStreamSymbolsDeathTest, ANameTheReaderLacksEndsWithTheNotFoundReport)
{
    // Index 1 exists in both lists, but the reader goes by the name and finds no Quince.
    EXPECT_EXIT(
        {
            CTestNameList writerList({ "Apple", "Quince" });
            CTestNameList readerList({ "Apple", "Banana" });
            CMessageStream stream;
            stream.WriteSymbol(1, writerList);
            stream.ReadSymbol(readerList);
        },
        testing::ExitedWithCode(255), "Fatal Not Found Error.*\"Quince\"");
}
