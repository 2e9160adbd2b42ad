/*
 * Checks which record a player's round set gets after set files are renamed, moved, removed or
 * made anew, and what the person is told when a record finds no set. The tests register a "Round
 * Sets" list, make records through GetRoundSetStats or straight in the array, run the adoption
 * step under test and then look at records and notices. The highest round completed often serves
 * as a tag that tells one record from another. Several tests share the current player of GetStats,
 * so they empty its records before each case and again at the end. Tests that read notices set a
 * hook first and clear it last.
 */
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
// The index within a row is added to these, so 101 is the record of the second set listed before
// and 201 the second earlier record. The ranges stay apart while a row lists fewer than 100 of
// either.
constexpr uint32_t kOfSetBefore = 100;
constexpr uint32_t kOfEarlierRecord = 200;

// One row of the table. The loop plays it in time order: the earlier records are made first, then
// the sets of "before" are listed and tagged, then those of "after" are listed and asked.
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

// Empties the list through the class's property, found by its registered name. The cast is
// unchecked, so that name must go on belonging to an array property.
void ForgetRecords(CPlayerStats& player)
{
    static_cast<const ArrayProperty*>(CPlayerStats::SGetClassInfo()->FindProperty("Stats For Round Sets"))
        ->SetCount(&player, 0);
}

// Puts a space before each quoted name, so the result can follow the word "among" in a failure
// message directly.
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
    // Letters outside ASCII are written as bytes, because a row may need the UTF-8 and the Latin-1
    // spelling of one name side by side. The rows also fix which set wins. With "./Rounds/Mine"
    // gone, "./Rounds/mine" takes its record although "MINE" in the data folder reads alike, since
    // the folder is the same. Where both candidates lie in other places, neither takes it and both
    // start at 0.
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
        {"renamed to the other accent form",
         {"./Rounds/Caf\xC3\xA9"},
         {},
         {"./Rounds/Cafe\xCC\x81"},
         -1,
         {kOfSetBefore}},
        {"renamed to Latin-1 bytes", {"./Rounds/Caf\xC3\xA9"}, {}, {"./Rounds/Caf\xE9"}, -1, {kOfSetBefore}},
        {"renamed from Latin-1 bytes",
         {"/home/ada/Rounds/No\xEBl"},
         {},
         {"/home/ada/Rounds/No\xC3\xABl"},
         -1,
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
        {"moved to the data folder, renamed in letter case", {"./Rounds/Mine"}, {}, {"mine"}, -1, {kOfSetBefore}},
        {"moved from the program's Rounds folder to the person's",
         {"./Rounds/Mine"},
         {},
         {"/home/ada/.local/share/Vantrell Pellucine/Rounds/Mine"},
         -1,
         {kOfSetBefore}},
        {"moved from the person's Rounds folder to the program's",
         {"/home/ada/.local/share/Vantrell Pellucine/Rounds/Mine"},
         {},
         {"./Rounds/Mine"},
         -1,
         {kOfSetBefore}},
        {"moved from the data folder to the person's Rounds folder",
         {"Extra/Mine"},
         {},
         {"/home/ada/.local/share/Vantrell Pellucine/Rounds/Mine"},
         -1,
         {kOfSetBefore}},
        {"moved where two sets of other places read as it",
         {"./Rounds/Mine"},
         {},
         {"/home/ada/.local/share/Vantrell Pellucine/Rounds/Mine", "mine"},
         -1,
         {kFresh, kFresh}},
        {"renamed in its place beside a set of another place reading alike",
         {"./Rounds/Mine"},
         {},
         {"./Rounds/mine", "MINE"},
         -1,
         {kOfSetBefore, kFresh}},
        {"the person's Rounds folder reached by another path",
         {"/home/ada/.local/share/Vantrell Pellucine/Rounds/Mine"},
         {},
         {"/home//ada/.local/share/Vantrell Pellucine/Rounds/Mine"},
         -1,
         {kOfSetBefore}},
        {"renamed in letter case with a backslash in its name",
         {"./Rounds/AC\\DC"},
         {},
         {"./Rounds/ac\\dc"},
         -1,
         {kOfSetBefore}},
        {"removed, then made again by New", {"./Rounds/Mine"}, {}, {"./Rounds/Mine"}, 0, {kFresh}},
        {"removed, then made again by New in another letter case",
         {"./Rounds/Mine"},
         {},
         {"./Rounds/MINE"},
         0,
         {kFresh}},
        {"removed, then copied back",
         {"./Rounds/Mine", "./Rounds/Other"},
         {},
         {"./Rounds/Other", "./Rounds/Mine"},
         -1,
         {kOfSetBefore + 1, kOfSetBefore}},
        {"a twin in Latin-1 listed in its place",
         {"./Rounds/Caf\xC3\xA9"},
         {},
         {"./Rounds/Caf\xE9"},
         -1,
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
        {"the last version's record under the person's folder's path, the home copied elsewhere",
         {},
         {u"/home/ada/.local/share/Vantrell Pellucine/Rounds/Mine"},
         {"/mnt/new/ada/.local/share/Vantrell Pellucine/Rounds/mine",
          "/mnt/new/ada/.local/share/Vantrell Pellucine/Rounds/Mine"},
         -1,
         {kFresh, kOfEarlierRecord}},
        {"the last version's records under two paths to the person's folder",
         {},
         {u"/home/ada/.local/share/Vantrell Pellucine/Rounds/Mine",
          u"/home//ada/.local/share/Vantrell Pellucine/Rounds/Mine"},
         {"/data/Vantrell Pellucine/Rounds/Mine"},
         -1,
         {kOfEarlierRecord}},
        {"an earlier version's record under a whole item name",
         {},
         {u"./Rounds/Mine"},
         {"Mine", "./Rounds/Mine"},
         -1,
         {kFresh, kOfEarlierRecord}},
    };
    // The stats shared by the whole program, not a local object: index lookups and the set-aside
    // step have no stats passed to them, and what is left here would reach later tests.
    CStats& stats = GetStats();
    CPlayerStats& player = *stats.GetCurrentPlayer();
    for (const FileEvent& event : events)
    {
        SCOPED_TRACE(event.what);
        ForgetRecords(player);
        // Asking by name makes the record, since the list was just emptied. This comes before the
        // row lists any set, so no set can claim the record yet.
        for (size_t i = 0; i < event.earlier.size(); i++)
            player.GetRoundSetStats(CString(event.earlier[i].c_str()))->m_HighestRoundCompleted =
                kOfEarlierRecord + static_cast<uint32_t>(i);
        // As the records file is read.
        NameRecordsByTheirPlaces(stats, false);
        {
            // This list lasts only to the end of the inner block, so the "after" list below
            // replaces it as a change of files between two runs would.
            const ScopedRegisteredNameList sets("Round Sets", event.before);
            // Asking by index makes each set's record under the name its place gives it, and the
            // tag marks whose it was.
            for (size_t i = 0; i < event.before.size(); i++)
                player.GetRoundSetStats(static_cast<int32_t>(i))->m_HighestRoundCompleted =
                    kOfSetBefore + static_cast<uint32_t>(i);
        }
        const ScopedRegisteredNameList sets("Round Sets", event.after);
        // Must run before any set is asked for its record. Otherwise the new file would find the
        // record of the removed one: "removed, then made again by New" would give 100 in place of
        // 0. The row "removed, then copied back" skips this step, and there the old record is
        // found again.
        if (event.madeByNew >= 0)
            SetAsideRecordsLeftFor(CFileNameView(event.after[static_cast<size_t>(event.madeByNew)]));
        // The sets are asked in list order, and an earlier one must not take what belongs to a
        // later one. With "Mine" and "./Rounds/Mine" listed after "./Rounds/Mine" alone, the first
        // asked must come back with 0 and the second still find 100.
        for (size_t i = 0; i < event.after.size(); i++)
        {
            EXPECT_EQ(player.GetRoundSetStats(static_cast<int32_t>(i))->m_HighestRoundCompleted, event.finds[i])
                << "\"" << event.after[i] << "\" finds the wrong record (" << kOfSetBefore
                << "+ is a set's listed before," << kOfEarlierRecord << "+ an earlier version's, 0 none) among"
                << Described(event.after);
        }
        // A lower bound, not an exact count: sets that find nothing add fresh records, while
        // records that no set takes stay in the list.
        const uint32_t records = static_cast<uint32_t>(event.before.size() + event.earlier.size());
        EXPECT_GE(player.m_RoundSetCount, records) << "a record was lost";
    }
    ForgetRecords(player);
}

// Where no set takes a record left behind, though some read as it (several
// could, or the one that could holds a record of its own), the person is
// told every one of them, why none takes it, and by what name the record
// was kept.
TEST(RoundSetRecordAdoption, ARecordKeptApartIsToldOfNamingEachSetReadingAsIt)
{
    // One left record, named by "left" below, against the sets listed beside it. "told" is a part
    // of the notice, searched for within the whole text.
    struct Case
    {
        std::vector<const char*> sets;
        // Each set holds a record of its own.
        bool holdTheirOwn;
        const char* told;
    };
    // The wording follows the number of sets reading as the name: one "reads", two "both" and
    // "neither", three "all" and "none". In the last row both sets hold records of their own, yet
    // the notice still uses the wording for two sets.
    const Case cases[] = {
        {{"Ma\xC3\xAEtre", "./Rounds/MA\xC3\x8ETRE"},
         false,
         "for the round set once named \"Ma\xC3\xAEtre\" are kept apart: the sets \"Ma\xC3\xAEtre\" and "
         "\"./Rounds/MA\xC3\x8ETRE\" both read as that name, and neither takes them"},
        {{"./Rounds/ma\xC3\xAEtre", "./Rounds/MA\xC3\x8ETRE", "./Rounds/mA\xC3\xAEtre"},
         false,
         "for the round set once named \"Ma\xC3\xAEtre\" are kept apart: the sets \"./Rounds/ma\xC3\xAEtre\", "
         "\"./Rounds/MA\xC3\x8ETRE\" and \"./Rounds/mA\xC3\xAEtre\" all read as that name, and none takes them"},
        {{"./Rounds/ma\xC3\xAEtre"},
         true,
         "for the round set once named \"Ma\xC3\xAEtre\" are kept apart: the set \"./Rounds/ma\xC3\xAEtre\" reads as "
         "that name but holds records of its own: they stay in the records file."},
        {{"Ma\xC3\x8ETRE", "./Rounds/MA\xC3\x8ETRE"},
         true,
         "for the round set once named \"Ma\xC3\xAEtre\" are kept apart: the sets \"Ma\xC3\x8ETRE\" and "
         "\"./Rounds/MA\xC3\x8ETRE\" both read as that name, and neither takes them"},
    };
    // The hook does nothing when called; the test reads the notices itself through
    // TakePersonNotices.
    struct PersonNoticeKept
    {
        static void Hook() {}
    };
    SetPersonNoticeHook(&PersonNoticeKept::Hook);
    CPlayerStats& player = *GetStats().GetCurrentPlayer();
    // A bare file name with no folder, the form in which an earlier version named its records.
    const CString left(u"Ma\u00EEtre");
    for (const Case& each : cases)
    {
        SCOPED_TRACE(each.told);
        ForgetRecords(player);
        const ScopedRegisteredNameList sets("Round Sets", each.sets);
        // The sets' own records are made before the left one exists. In the row with a single set,
        // asking afterwards would let that set take the left record, and there would be nothing to
        // keep apart. Where the flag is false the loop does not run at all.
        for (size_t i = 0; each.holdTheirOwn && i < each.sets.size(); i++)
            player.GetRoundSetStats(static_cast<int32_t>(i));
        // Called only to make a record under the old name; the result is not needed.
        player.GetRoundSetStats(left);
        AdoptLeftRecords(player);
        // The notices are joined into one text, so the search does not depend on how many there
        // are or which of them holds the words.
        std::string told;
        for (const CString& notice : TakePersonNotices())
            told += ShownAsUtf8(notice);
        EXPECT_NE(told.find(each.told), std::string::npos)
            << "the person is not told of every set and why none takes the record: "
            << (told.empty() ? "no notice" : told);
        // The record must still be found under its old name, which shows that the adoption step
        // left it where it was.
        EXPECT_NE(player.FindRoundSetRecord(left), nullptr) << "a set took the record no set may take";
    }
    // The hook and the shared player outlive this test, so both are put back to an empty state.
    SetPersonNoticeHook(nullptr);
    ForgetRecords(player);
}

// The chosen set, once its name no listed set spells, is the file its
// record went to, or the one set that reads as it; where several do, or its
// record is kept apart, the standard set stands in, the file keeps naming
// the chosen one and the person is told so.
TEST(RoundSetRecordAdoption, TheChosenSetFollowsItsRecordAndTakesNoOtherSetsFile)
{
    // One start of the game with a chosen set that is no longer listed by its name. "told" is null
    // in the rows where a set is found, and it is read only in the others.
    struct Case
    {
        const char* what;
        const char* chosen;
        bool hasRecord;
        std::vector<const char*> sets;
        // Each set holds a record of its own.
        bool setsHoldTheirOwn;
        // The set chosen now, or -1 for the standard one, which the list
        // holds last.
        int32_t found;
        // Where the standard one stands in: what the person is told of the
        // sets reading as the chosen one.
        const char* told;
    };
    // The literals with "\x9F" are split before the "e" because a hex escape takes every hex digit
    // that follows it, and "e" is one. The two rows with three sets differ only in whether the
    // chosen set has a record, which changes the end of the notice from "none takes them" to "none
    // is taken for it".
    const Case cases[] = {
        {"renamed in Cyrillic letter case",
         "./Rounds/\xD0\xA3\xD1\x80\xD0\xBE\xD0\xB2\xD0\xBD\xD0\xB8",
         true,
         {"./Rounds/\xD1\x83\xD1\x80\xD0\xBE\xD0\xB2\xD0\xBD\xD0\xB8"},
         false,
         0,
         nullptr},
        {"renamed from \"Stra\xC3\x9F"
         "e\" to \"STRASSE\"",
         "./Rounds/Stra\xC3\x9F"
         "e",
         true,
         {"./Rounds/STRASSE"},
         false,
         0,
         nullptr},
        {"the person's folder reached by another path",
         "/home/ada/.local/share/Vantrell Pellucine/Rounds/Mine",
         false,
         {"./Rounds/Mine", "/home//ada/.local/share/Vantrell Pellucine/Rounds/Mine"},
         false,
         1,
         nullptr},
        {"moved to another place, no record of it kept", "./Rounds/Mine", false, {"Extra/Mine"}, false, 0, nullptr},
        {"renamed where a set in another letter case was listed before it",
         "./Rounds/Mine",
         true,
         {"./Rounds/MINE", "./Rounds/mine"},
         false,
         -1,
         "the sets \"./Rounds/MINE\" and \"./Rounds/mine\" both read as that name, and neither takes them"},
        {"three sets read as it",
         "./Rounds/Mine",
         true,
         {"./Rounds/mine", "./Rounds/MINE", "./Rounds/mIne"},
         false,
         -1,
         "the sets \"./Rounds/mine\", \"./Rounds/MINE\" and \"./Rounds/mIne\" all read as that name, and none takes "
         "them"},
        {"three sets read as it, no record of it kept",
         "./Rounds/Mine",
         false,
         {"./Rounds/mine", "./Rounds/MINE", "./Rounds/mIne"},
         false,
         -1,
         "the sets \"./Rounds/mine\", \"./Rounds/MINE\" and \"./Rounds/mIne\" all read as that name, and none is "
         "taken for it"},
        {"removed where the one set reading as it holds a record of its own",
         "./Rounds/Mine",
         true,
         {"./Rounds/mine"},
         true,
         -1,
         "the set \"./Rounds/mine\" reads as that name but holds records of its own"},
    };
    struct PersonNoticeKept
    {
        static void Hook() {}
    };
    SetPersonNoticeHook(&PersonNoticeKept::Hook);
    for (const Case& each : cases)
    {
        SCOPED_TRACE(each.what);
        // The standard set goes in last, so the indexes in "found" still fit the row's own sets.
        // With three sets in the row the standard one is at 3, and a "found" of -1 is turned into
        // 3 below.
        std::vector<const char*> listed = each.sets;
        listed.push_back(kStandardRoundSet);
        const ScopedRegisteredNameList sets("Round Sets", listed);
        const int32_t standard = static_cast<int32_t>(listed.size() - 1);
        // A local object, made after the list is registered because its default round set is
        // looked up there. It starts with no profile, and ApplyPlayerRules adds the one that the
        // next line dereferences.
        CStats stats;
        stats.ApplyPlayerRules();
        CPlayerStats& player = *stats.GetCurrentPlayer();
        // Made by record name and not by index, so each record stands under exactly the name its
        // set has now. The chosen set's record is added after them, as one left behind.
        for (size_t i = 0; each.setsHoldTheirOwn && i < each.sets.size(); i++)
            player.GetRoundSetStats(RoundSetRecordName(CString(each.sets[i])));
        if (each.hasRecord)
            player.GetRoundSetStats(RoundSetRecordName(CString(each.chosen)));
        // This line and the next build the state that FindTheChosenSet starts from: the standard
        // set is in play, and the name of the chosen one is kept as missing.
        stats.StandInRoundSet(standard);
        stats.m_MissingRoundSetName = each.chosen;
        FindTheChosenSet(stats);
        const int32_t found = each.found < 0 ? standard : each.found;
        EXPECT_EQ(stats.GetRoundSet(), found) << "the chosen set is another file";
        std::string told;
        for (const CString& notice : TakePersonNotices())
            told += ShownAsUtf8(notice);
        // A found set ends the search, so the missing name must be empty and no notice is looked
        // for. The checks below are for the rows where the standard set stands in.
        if (each.found >= 0)
        {
            EXPECT_TRUE(stats.m_MissingRoundSetName.IsEmpty()) << "the records file goes on naming the old name";
            continue;
        }
        // The name must stay exactly as it was chosen, not in the form of a record name or in the
        // spelling of a set that reads alike.
        EXPECT_STREQ(stats.m_MissingRoundSetName.GetText(), each.chosen) << "the chosen set's name was not kept";
        EXPECT_NE(told.find(each.told), std::string::npos)
            << "the notice does not name every set reading as the chosen one: " << (told.empty() ? "none" : told);
        // The same sentence is expected in each row that falls back, whatever the reason given
        // before it.
        EXPECT_NE(told.find("It was the round set chosen last: the game starts on the standard set, \"Vantrell "
                            "Pellucine Standard\""),
                  std::string::npos)
            << "the notice does not say the standard set is played: " << (told.empty() ? "none" : told);
    }
    SetPersonNoticeHook(nullptr);
}

// A player holding two records of one set, as a file edited by hand (one
// record written twice) or the last version (under two paths to the
// person's folder) leaves them: the first is the set's, the other is set
// aside, and the person is told in words true of either.
TEST(RoundSetRecordAdoption, TwoRecordsOfOneSetKeepTheFirstAndTellTheOtherSetAside)
{
    // The names of two records in the order they stand in the player's list; the first is the one
    // expected to stay the set's.
    struct Case
    {
        const char* what;
        std::u16string first;
        std::u16string second;
        const char* told;
    };
    // The notice shows only the file name, "Mine" or "Yours", although the records are named by
    // whole paths. As the two rows use different names, a notice from the first cannot satisfy the
    // second.
    const Case cases[] = {
        {"one record written twice", u"./Rounds/Mine", u"./Rounds/Mine",
         "hold more than one record of the round set \"Mine\", under one name or under several paths to its folder: "
         "the first is the set's, and the others are set aside: they stay in the records file."},
        {"the last version's records under two paths", u"/home/ada/.local/share/Vantrell Pellucine/Rounds/Yours",
         u"/home//ada/.local/share/Vantrell Pellucine/Rounds/Yours",
         "hold more than one record of the round set \"Yours\", under one name or under several paths to its folder: "
         "the first is the set's, and the others are set aside: they stay in the records file."},
    };
    struct PersonNoticeKept
    {
        static void Hook() {}
    };
    SetPersonNoticeHook(&PersonNoticeKept::Hook);
    CStats& stats = GetStats();
    CPlayerStats& player = *stats.GetCurrentPlayer();
    // The array property is used here to append elements directly.
    const ArrayProperty& records =
        *static_cast<const ArrayProperty*>(CPlayerStats::SGetClassInfo()->FindProperty("Stats For Round Sets"));
    for (const Case& each : cases)
    {
        SCOPED_TRACE(each.what);
        ForgetRecords(player);
        // The records are appended past GetRoundSetStats, which returns a record it finds under
        // the name and so could not make the same one twice.
        for (const std::u16string& name : {each.first, each.second})
        {
            // AppendElement gives the address of the new slot, and the pointer is stored there, so
            // the player's list holds the record from then on.
            auto* record = new CPlayerStatsForRoundSet;
            record->m_RoundSetName = CString(name.c_str());
            // The count is read before the append, so the first record gets 1 and the second 2.
            // The tag later shows which of them stands first.
            record->m_HighestRoundCompleted = player.m_RoundSetCount + 1;
            *static_cast<CObject**>(records.AppendElement(&player)) = record;
        }
        // Called with true, and a notice is expected afterwards; the table of file events passes
        // false and looks at no notices.
        NameRecordsByTheirPlaces(stats, true);
        std::string told;
        for (const CString& notice : TakePersonNotices())
            told += ShownAsUtf8(notice);
        EXPECT_NE(told.find(each.told), std::string::npos)
            << "the notice does not say what holds: " << (told.empty() ? "none" : told);
        // Stops the test here if the count is wrong, because the lines below index both records.
        ASSERT_EQ(player.m_RoundSetCount, 2u) << "a record was lost";
        // The tag 1 shows that the order was kept, so the checks of the names below speak of the
        // right records.
        EXPECT_EQ(player.m_RoundSets[0]->m_HighestRoundCompleted, 1u);
        EXPECT_FALSE(IsSetAsideRecordName(player.m_RoundSets[0]->m_RoundSetName)) << "the first is not the set's";
        EXPECT_TRUE(IsSetAsideRecordName(player.m_RoundSets[1]->m_RoundSetName)) << "the other is not set aside";
    }
    SetPersonNoticeHook(nullptr);
    ForgetRecords(player);
}

// A record name holds the file's bytes: a name in Latin-1 and its UTF-8
// spelling are two records, which read alike; the data folder's sets are
// named apart from any Rounds folder's.
TEST(RoundSetRecordAdoption, ARecordNameKeepsTheFilesBytesAndItsFolder)
{
    // The two names differ only in how the last letter is stored, as one byte or as two. Compared
    // as names they must differ, but once read as text the Latin-1 one comes out as the same word
    // as the UTF-8 one, without its folder.
    const CString latin1 = RoundSetRecordName(CString("./Rounds/Caf\xE9"));
    const CString utf8 = RoundSetRecordName(CString("./Rounds/Caf\xC3\xA9"));
    EXPECT_NE(latin1.Compare(utf8), 0) << "two files share a record name";
    EXPECT_STREQ(ShownAsUtf8(RecordNameAsRead(latin1)).c_str(), "Caf\xC3\xA9");
    // A set outside any Rounds folder gets "Data/" before its whole path, subfolder included, so
    // it cannot share a name with a record that begins with "./Rounds/".
    EXPECT_STREQ(RoundSetRecordName(CString("Extra/Holiday Pack")).GetText(), "Data/Extra/Holiday Pack");
}
