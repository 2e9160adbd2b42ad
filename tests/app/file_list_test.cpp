/*
 * Checks a file list over a temporary data folder: which names a search collects, in what order
 * they are handed out, what happens when a pass ends, and how paths are formed. The fixture writes
 * files under Data/Music, builds the list from them and then pulls names one at a time.
 * MoveArrayElement is tested on a plain array, and the last case guards the shared random
 * generators against being advanced by a shuffle.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/app/file_list.h"
#include "engine/core/files/file_search.h"
#include "engine/core/maths/random_r250.h"
#include "tests/support/files/archive_test_folder.h"
#include "tests/support/files/name_bytes.h"

namespace {

class FileListTest : public ArchiveTestFolder
{
protected:
    uint32_t Build(const std::vector<std::string>& names, int32_t mode)
    {
        for (const std::string& name : names)
            m_Folder.WriteFile("Data/Music/" + name, "x");
        CSearchSpec search;
        search.SetFolderAndExtension("Music/", "wav");
        search.AddExtension("ogg");
        return m_List.Build(search, mode, nullptr, 0);
    }

    // An empty list answers a null pointer, which must not reach the std::string constructor; it
    // becomes "(none)" so cases can compare plain text.
    std::string Next(const char* name = nullptr)
    {
        const char* next = m_List.Next(name);
        return next ? next : "(none)";
    }

    CFileList m_List;
};

TEST(MoveArrayElementTest, MovesOneElementAndShiftsTheOthers)
{
    struct Case
    {
        // The destination comes first, as in the call: with to 0 and from 3, element 3 goes to the
        // front and 0, 1 and 2 each shift one place up.
        uint32_t to, from;
        std::vector<int32_t> result;
    } cases[] = {
        {0, 3, {3, 0, 1, 2, 4}},
        {3, 0, {1, 2, 3, 0, 4}},
        {2, 2, {0, 1, 2, 3, 4}},
        {4, 1, {0, 2, 3, 4, 1}},
    };
    for (const Case& c : cases)
    {
        std::vector<int32_t> array = {0, 1, 2, 3, 4};
        MoveArrayElement(array, c.to, c.from);
        EXPECT_EQ(array, c.result) << c.to << " " << c.from;
    }
}

TEST_F(FileListTest, EmptyListAnswersNone)
{
    EXPECT_EQ(Build({}, CFileList::kShuffled), 0u);
    EXPECT_EQ(m_List.Next(nullptr), nullptr);
    EXPECT_TRUE(m_List.NextPath(nullptr).IsEmpty());
}

TEST_F(FileListTest, FolderOrderStartsAgainAfterTheLast)
{
    // The search asks only for wav and ogg, so Notes.txt is not counted.
    EXPECT_EQ(Build({"A.wav", "B.ogg", "Notes.txt"}, CFileList::kByName), 2u);
    EXPECT_EQ(Next(), "A.wav");
    EXPECT_EQ(Next(), "B.ogg");
    EXPECT_EQ(Next(), "A.wav");
    EXPECT_STREQ(m_List.GetLastName(), "A.wav");
    EXPECT_EQ(std::string(m_List.PathOf("B.ogg").GetText()), "Music/B.ogg");
    EXPECT_EQ(std::string(m_List.GetPath(1).GetText()), std::string("Music/") + BytesOf(m_List.GetName(1)));
}

TEST_F(FileListTest, ShuffledListOfOneAnswersItEveryTime)
{
    Build({"Only.ogg"}, CFileList::kShuffled);
    for (int i = 0; i < 5; i++)
        EXPECT_EQ(Next(), "Only.ogg");
}

TEST_F(FileListTest, ShuffledPassesCoverEveryItemAndNeverRepeatAcrossAReshuffle)
{
    Build({"A.wav", "B.wav", "C.wav"}, CFileList::kShuffled);
    // Kept outside the pass loop so that the first name of a pass is also compared with the last
    // name of the pass before. Independent shuffles of three would repeat there about one time in
    // three, so 1000 passes would show it.
    std::string previous;
    for (int pass = 0; pass < 1000; pass++)
    {
        std::set<std::string> seen;
        for (int i = 0; i < 3; i++)
        {
            const std::string name = Next();
            EXPECT_NE(name, previous);
            seen.insert(name);
            previous = name;
        }
        EXPECT_EQ(seen.size(), 3u);
    }
}

TEST_F(FileListTest, NamedItemAlreadyHandedOutPlaysAgainAndThePassGoesOn)
{
    Build({"A.wav", "B.wav", "C.wav", "D.wav"}, CFileList::kByName);
    EXPECT_EQ(Next(), "A.wav");
    EXPECT_EQ(Next(), "B.wav");
    // The match ignores case and answers the list's own spelling. The later answers fit the order
    // B, A, C, D: the replayed A now stands behind B, so C and D finish the pass and the next one
    // opens with B, then A.
    EXPECT_EQ(Next("a.WAV"), "A.wav");
    EXPECT_EQ(Next(), "C.wav");
    EXPECT_EQ(Next(), "D.wav");
    EXPECT_EQ(Next(), "B.wav");
    // A name not in the list changes nothing.
    EXPECT_EQ(Next("Missing.wav"), "A.wav");
}

} // namespace

namespace {

// Names and folders far beyond the old fixed 256-character buffers.
TEST_F(FileListTest, LongFolderAndNameGiveTheWholePath)
{
    // The folder takes 308 characters and the name 204, 512 together, while each single component
    // stays within the 255 bytes that common Linux file systems allow.
    const std::string folder = "Music/" + std::string(150, 'f') + "/" + std::string(150, 'g') + "/";
    const std::string name = std::string(200, 'n') + ".ogg";
    m_Folder.WriteFile("Data/" + folder + name, "x");
    CSearchSpec search;
    search.SetFolderAndExtension(folder.c_str(), "ogg");
    ASSERT_EQ(m_List.Build(search, CFileList::kFolderOrder, nullptr, 0), 1u);
    EXPECT_EQ(Next(), name);
    const CString path = m_List.GetPath(0);
    EXPECT_EQ(std::string(path.GetText()), folder.substr(0, folder.size() - 1) + "/" + name);
    EXPECT_EQ(std::string(m_List.NextPath(nullptr).GetText()), std::string(path.GetText()));
}

} // namespace

// When a song ends, and so when the music's list is shuffled again, follows
// the sound system's pace rather than the game's passes: the shuffles leave
// the generators of what is drawn and played untouched, so scripted runs on
// the fake clock draw the same pictures whatever the machine's load.
TEST_F(FileListTest, ShufflingDrawsNothingFromTheGamesGenerators)
{
    Build({"A.wav", "B.wav", "C.wav", "D.wav"}, CFileList::kShuffled);
    // Seeded after Build, so only the three shuffles below could advance these generators before
    // they are compared with fresh ones given the same seeds.
    AmbientRandom().SeedFromTick(7);
    GameRandom().SeedFromTick(8);
    for (int pass = 0; pass < 3; pass++)
        m_List.Shuffle();
    CRandom ambient;
    ambient.SeedFromTick(7);
    CRandom game;
    game.SeedFromTick(8);
    EXPECT_EQ(AmbientRandom().Below(1000000), ambient.Below(1000000));
    EXPECT_EQ(GameRandom().Below(1000000), game.Below(1000000));
}
