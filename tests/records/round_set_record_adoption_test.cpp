#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/program/person_notices.h"
#include "engine/core/strings/utf8_text.h"
#include "engine/object/properties/compound/array_property.h"
#include "game/records/player_stats.h"
#include "game/records/round_set_record_adoption.h"
#include "game/records/round_set_record_name.h"
#include "game/records/stats.h"
#include "tests/support/files/registered_name_list.h"

// Which record each set finds once files came, went or were renamed beside
// it: a table of file events, each from the sets listed (and the records
// an earlier version left) to the sets listed afterwards.

namespace {

// A record stands for where it came from by its highest round completed.
constexpr uint32_t kFresh = 0;
constexpr uint32_t kOfSetBefore = 100;
constexpr uint32_t kOfEarlierRecord = 200;

struct FileEvent
{
    const char* what;
    // Sets listed first, each of which is asked for its record.
    std::vector<const char*> before;
    // Records an earlier version left, as it named them (its file name as
    // text: Latin-1 bytes where the letters fit).
    std::vector<std::u16string> earlier;
    // Sets listed afterwards.
    std::vector<const char*> after;
    // The set of "after" made by "New" (its index), or -1.
    int madeByNew;
    // What each set of "after" finds: the record of the set at that index
    // of "before" (kOfSetBefore + i), of "earlier" (kOfEarlierRecord + i),
    // or a fresh one.
    std::vector<uint32_t> finds;
};

void ForgetRecords(CPlayerStats& player)
{
    static_cast<const ArrayProperty*>(CPlayerStats::SGetClassInfo()->FindProperty("Stats For Round Sets"))
        ->SetCount(&player, 0);
}

std::string Described(const std::vector<const char*>& sets)
{
    std::string described;
    for (const char* set : sets)
        described += std::string(" \"") + set + "\"";
    return described;
}

} // namespace

TEST(RoundSetRecordAdoption, EachSetFindsTheRecordOfItsOwnFileWhateverComesGoesOrIsRenamedBesideIt)
{
    const FileEvent events[] = {
        {"renamed in Latin letter case", {"./Rounds/Mine"}, {}, {"./Rounds/mine"}, -1, {kOfSetBefore}},
        {"renamed in Cyrillic letter case",
         {"./Rounds/\xD0\xA3\xD1\x80\xD0\xBE\xD0\xB2\xD0\xBD\xD0\xB8"},
         {},
         {"./Rounds/\xD1\x83\xD1\x80\xD0\xBE\xD0\xB2\xD0\xBD\xD0\xB8"},
         -1,
         {kOfSetBefore}},
        {"renamed in Greek letter case",
         {"./Rounds/\xCE\xA3\xCE\x95\xCE\xA4"},
         {},
         {"./Rounds/\xCF\x83\xCE\xB5\xCF\x84"},
         -1,
         {kOfSetBefore}},
        {"renamed to the other accent form", {"./Rounds/Caf\xC3\xA9"}, {}, {"./Rounds/Cafe\xCC\x81"}, -1, {kOfSetBefore}},
        {"renamed to Latin-1 bytes", {"./Rounds/Caf\xC3\xA9"}, {}, {"./Rounds/Caf\xE9"}, -1, {kOfSetBefore}},
        {"renamed from Latin-1 bytes", {"/home/ada/Rounds/No\xEBl"}, {}, {"/home/ada/Rounds/No\xC3\xABl"}, -1,
         {kOfSetBefore}},
        {"a same-named set put in the data folder",
         {"./Rounds/Mine"},
         {},
         {"Mine", "./Rounds/Mine"},
         -1,
         {kFresh, kOfSetBefore}},
        {"a same-named set put in the person's Rounds folder",
         {"Mine"},
         {},
         {"Mine", "./Rounds/Mine"},
         -1,
         {kOfSetBefore, kFresh}},
        {"a set of the data folder reading alike after the person's went",
         {"./Rounds/Mine"},
         {},
         {"mine"},
         -1,
         {kFresh}},
        {"removed, then made again by New", {"./Rounds/Mine"}, {}, {"./Rounds/Mine"}, 0, {kFresh}},
        {"removed, then made again by New in another letter case", {"./Rounds/Mine"}, {}, {"./Rounds/MINE"}, 0,
         {kFresh}},
        {"removed, then copied back", {"./Rounds/Mine", "./Rounds/Other"}, {}, {"./Rounds/Other", "./Rounds/Mine"},
         -1, {kOfSetBefore + 1, kOfSetBefore}},
        {"a twin in Latin-1 listed in its place", {"./Rounds/Caf\xC3\xA9"}, {}, {"./Rounds/Caf\xE9"}, -1,
         {kOfSetBefore}},
        {"an earlier version's record under the file name in Latin-1",
         {},
         {u"Caf\u00E9"},
         {"./Rounds/Caf\xC3\xA9"},
         -1,
         {kOfEarlierRecord}},
        {"an earlier version's record in another letter case and accent form",
         {},
         {u"CAFE\u0301", u"\u0423\u0440\u043E\u0432\u043D\u0438"},
         {"Sets/caf\xC3\xA9", "./Rounds/\xD1\x83\xD1\x80\xD0\xBE\xD0\xB2\xD0\xBD\xD0\xB8"},
         -1,
         {kOfEarlierRecord, kOfEarlierRecord + 1}},
        {"an earlier version's record two listed sets read as",
         {},
         {u"Mine"},
         {"Mine", "./Rounds/mine"},
         -1,
         {kFresh, kFresh}},
        {"an earlier version's record beside a set reading alike that holds its own",
         {},
         {u"./Rounds/vantrell pellucine standard", u"Vantrell Pellucine Standard"},
         {"./Rounds/vantrell pellucine standard", "Vantrell Pellucine Standard"},
         -1,
         {kOfEarlierRecord, kFresh}},
        {"an earlier version's record under a whole item name",
         {},
         {u"./Rounds/Mine"},
         {"Mine", "./Rounds/Mine"},
         -1,
         {kFresh, kOfEarlierRecord}},
    };
    CStats& stats = GetStats();
    CPlayerStats& player = *stats.GetCurrentPlayer();
    for (const FileEvent& event : events)
    {
        SCOPED_TRACE(event.what);
        ForgetRecords(player);
        for (size_t i = 0; i < event.earlier.size(); i++)
            player.GetRoundSetStats(CString(event.earlier[i].c_str()))->m_HighestRoundCompleted =
                kOfEarlierRecord + static_cast<uint32_t>(i);
        {
            const ScopedRegisteredNameList sets("Round Sets", event.before);
            for (size_t i = 0; i < event.before.size(); i++)
                player.GetRoundSetStats(static_cast<int32_t>(i))->m_HighestRoundCompleted =
                    kOfSetBefore + static_cast<uint32_t>(i);
        }
        const ScopedRegisteredNameList sets("Round Sets", event.after);
        if (event.madeByNew >= 0)
            SetAsideRecordsLeftFor(CFileNameView(event.after[static_cast<size_t>(event.madeByNew)]));
        for (size_t i = 0; i < event.after.size(); i++)
        {
            EXPECT_EQ(player.GetRoundSetStats(static_cast<int32_t>(i))->m_HighestRoundCompleted, event.finds[i])
                << "\"" << event.after[i] << "\" finds the wrong record (" << kOfSetBefore
                << "+ is a set's listed before," << kOfEarlierRecord << "+ an earlier version's, 0 none) among"
                << Described(event.after);
        }
        const uint32_t records = static_cast<uint32_t>(event.before.size() + event.earlier.size());
        EXPECT_GE(player.m_RoundSetCount, records) << "a record was lost";
    }
    ForgetRecords(player);
}

// Where two sets could take a record, the person is told which sets, and
// by what name the record was kept.
TEST(RoundSetRecordAdoption, ARecordTwoSetsReadAsIsToldOf)
{
    struct PersonNoticeKept
    {
        static void Hook() {}
    };
    SetPersonNoticeHook(&PersonNoticeKept::Hook);
    CPlayerStats& player = *GetStats().GetCurrentPlayer();
    ForgetRecords(player);
    player.GetRoundSetStats(CString(u"Ma\u00EEtre"));
    const ScopedRegisteredNameList sets("Round Sets", {"Ma\xC3\xAEtre", "./Rounds/MA\xC3\x8ETRE"});
    player.GetRoundSetStats(0);
    std::string told;
    for (const CString& notice : TakePersonNotices())
        told += ShownAsUtf8(notice);
    SetPersonNoticeHook(nullptr);
    EXPECT_NE(told.find("for the round set once named \"Ma\xC3\xAEtre\" are kept apart: the sets \"Ma\xC3\xAEtre\" and "
                        "\"./Rounds/MA\xC3\x8ETRE\" both read as that name, and neither takes them"),
              std::string::npos)
        << "the person is not told of the record left apart: " << told;
    EXPECT_STREQ(ShownAsUtf8(player.m_RoundSets[0]->m_RoundSetName).c_str(), "Ma\xC3\xAEtre")
        << "a set took the record two read as";
    ForgetRecords(player);
}

// A record name holds the file's bytes: a name in Latin-1 and its UTF-8
// spelling are two records, which read alike; the data folder's sets are
// named apart from any Rounds folder's.
TEST(RoundSetRecordAdoption, ARecordNameKeepsTheFilesBytesAndItsFolder)
{
    const CString latin1 = RoundSetRecordName(CString("./Rounds/Caf\xE9"));
    const CString utf8 = RoundSetRecordName(CString("./Rounds/Caf\xC3\xA9"));
    EXPECT_NE(latin1.Compare(utf8), 0) << "two files share a record name";
    EXPECT_STREQ(ShownAsUtf8(RecordNameAsRead(latin1)).c_str(), "Caf\xC3\xA9");
    EXPECT_STREQ(RoundSetRecordName(CString("Extra/Holiday Pack")).GetText(), "Data/Extra/Holiday Pack");
}
