#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/strings/utf8_text.h"
#include "engine/ui/controls/edit_box.h"
#include "engine/ui/controls/list_box.h"
#include "engine/ui/dialogs/message_box.h"
#include "engine/ui/screen/screen_window.h"
#include "game/bricks/round_sets/new_round_set_dialog.h"
#include "game/bricks/round_sets/select_round_set_screen.h"
#include "game/records/player_stats.h"
#include "game/records/round_set_record_name.h"
#include "game/records/stats.h"
#include "tests/support/sessions/editor_session.h"
#include "tests/support/sessions/game_session_driver.h"
#include "tests/support/sessions/input_codes.h"
#include "tests/support/sessions/round_set_screen_steps.h"
#include "tests/support/sessions/typed_text_steps.h"
#include "tests/support/ui/message_box_capture.h"
#include "tests/support/ui/shown_window.h"

// A round set is named in the person's own letters, whatever their script:
// typed into the New Round Set box, or a file copied into the Rounds
// folder, it is listed under that name, at once and at the next start, and
// two names of as many letters stay two sets, each with its own file and
// its own record.

// The tests and their helpers stand in a namespace of their own, apart from
// the names of the files compiled in one batch with this one.
namespace names_in_any_letters {

const char* const kKeepsRunning = "wait 100000\nquit\n";
const char* const kTooLong =
    "Can not create file.  This name can not be used.  The name is longer than a file's name may be.";

struct LetteredName
{
    const char* what;
    std::u16string typed;
    // The name the list shows; the file is this name in UTF-8.
    std::u16string listed;
};

// Names of several scripts: each fits a file's 255 bytes with the set's
// extension (".VantrellZK", 11 bytes).
const std::vector<LetteredName>& Names()
{
    static const std::vector<LetteredName> names = {
        {"Cyrillic", u"\u0423\u0440\u043E\u0432\u043D\u0438", u"\u0423\u0440\u043E\u0432\u043D\u0438"},
        {"Cyrillic of as many letters", u"\u0414\u043E\u0440\u043E\u0433\u0438",
         u"\u0414\u043E\u0440\u043E\u0433\u0438"},
        {"a Western word beyond Latin-1", u"\u0152uvre", u"\u0152uvre"},
        {"the euro sign", u"\u20ACuro", u"\u20ACuro"},
        {"Japanese", u"\u65E5\u672C", u"\u65E5\u672C"},
        {"an emoji", u"\U0001F3B2 Dice", u"\U0001F3B2 Dice"},
        {"an accent typed apart from its letter", u"Cafe\u0301", u"Caf\u00E9"},
        {"the longest in three-byte letters", std::u16string(81, u'\u65E5'), std::u16string(81, u'\u65E5')},
    };
    return names;
}

// The file's name on disk: the text in UTF-8.
std::string Utf8(const std::u16string& text)
{
    return ShownAsUtf8(CString(text.c_str()));
}

// Every name of the table typed into the New Round Set box is made, listed
// under its own name, and found again at the next start; the same names as
// files a person copied into the Rounds folder are listed each under its
// own. A name one letter longer than a file's name may be is refused with
// the reason, before anything is written.
TEST(NamesInAnyLetters, SetsNamedInAnyScriptAreMadeListedAndFoundAgainAsTypedOrCopiedIn)
{
    ScopedMessageBoxCapture boxes;
    CGameSessionDriver first;
    StartEditorAtRoundOne(first, kKeepsRunning);
    SelectRoundSetScreen* screen = OpenTheSetScreen(first);
    ASSERT_NE(screen, nullptr);
    for (const LetteredName& name : Names())
    {
        EXPECT_EQ(NewSet(first, *screen, name.typed, true), "") << name.what << " was refused";
        EXPECT_TRUE(IsListed(*screen, name.listed))
            << name.what << ": the set made as " << Shown(name.typed) << " is not listed as " << Shown(name.listed)
            << ShownSets(*screen);
    }
    const std::u16string tooLong(82, u'\u65E5');
    EXPECT_EQ(NewSet(first, *screen, tooLong, true), kTooLong)
        << "a name of 246 bytes (257 with the extension) was not refused as too long";
    Tap(first, 0, kEscapeScan);
    first.ShutDown();
    for (const LetteredName& name : Names())
    {
        EXPECT_TRUE(std::filesystem::exists(first.Folder() + "Rounds/" + Utf8(name.listed) + ".VantrellZK"))
            << name.what << ": no file \"Rounds/" << Utf8(name.listed) << ".VantrellZK\"";
    }

    CGameSessionDriver next;
    next.TakeFilesLeftBy(first);
    // The same names as files copied in from elsewhere, each with a "2".
    const std::string rounds = next.Folder() + "Rounds/";
    for (const LetteredName& name : Names())
    {
        std::filesystem::copy_file(rounds + Utf8(name.listed) + ".VantrellZK",
                                   rounds + Utf8(name.listed + u"2") + ".VantrellZK");
    }
    StartEditorAtRoundOne(next, kKeepsRunning);
    screen = OpenTheSetScreen(next);
    ASSERT_NE(screen, nullptr);
    for (const LetteredName& name : Names())
    {
        EXPECT_TRUE(IsListed(*screen, name.listed))
            << name.what << ": the set made as " << Shown(name.typed) << " is not listed after a restart"
            << ShownSets(*screen);
        EXPECT_TRUE(IsListed(*screen, name.listed + u"2"))
            << name.what << ": the set copied in as " << Shown(name.listed + u"2") << " is not listed"
            << ShownSets(*screen);
    }
    Tap(next, 0, kEscapeScan);
    next.ShutDown();
    EXPECT_TRUE(boxes.Boxes().empty());
}

// A set made under a plain name by the first session, then copied under
// each name into the Rounds folder of the next one, which is started in
// the editor; the plain set is gone, its bytes given back. The boxes
// shown meanwhile are captured from before either session starts.
struct SetsCopiedIn
{
    void Start(const std::vector<std::u16string>& names)
    {
        ASSERT_NO_FATAL_FAILURE(MakeSetAndLeave(first, kKeepsRunning, u"Given", true));
        next.TakeFilesLeftBy(first);
        const std::string rounds = next.Folder() + "Rounds/";
        given = next.ReadFile("Rounds/Given.VantrellZK");
        ASSERT_FALSE(given.empty());
        for (const std::u16string& name : names)
            std::filesystem::copy_file(rounds + "Given.VantrellZK", rounds + Utf8(name) + ".VantrellZK");
        std::filesystem::remove(rounds + "Given.VantrellZK");
        StartEditorAtRoundOne(next, kKeepsRunning);
    }

    ScopedMessageBoxCapture boxes;
    CGameSessionDriver first;
    CGameSessionDriver next;
    std::string given;
};

// Two sets copied into the Rounds folder under Cyrillic names of as many
// letters: each is listed, chosen and edited, its round saved into its own
// file, and each keeps a record of its own, keyed by its name.
TEST(NamesInAnyLetters, TwoSetsCopiedInUnderCyrillicNamesAreEachChosenEditedAndSavedIntoTheirOwnFile)
{
    const std::vector<std::u16string> names = {u"\u0423\u0440\u043E\u0432\u043D\u0438", u"\u0414\u043E\u0440\u043E\u0433\u0438"};
    SetsCopiedIn copied;
    ASSERT_NO_FATAL_FAILURE(copied.Start(names));
    CGameSessionDriver& next = copied.next;
    for (const std::u16string& name : names)
    {
        ChooseSetAndPlaceABrick(next, name);
        EXPECT_EQ(Units(RoundSetRecordName(GetStats().GetRoundSetName())), u"./Rounds/" + name)
            << "the set chosen as " << Shown(name) << " keeps the record of "
            << Shown(RoundSetRecordName(GetStats().GetRoundSetName()));
    }
    // A new set saves the records, as it does at every start.
    SelectRoundSetScreen* screen = OpenTheSetScreen(next);
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(NewSet(next, *screen, u"Later", true), "");
    Tap(next, 0, kEscapeScan);
    next.ShutDown();
    for (const std::u16string& name : names)
    {
        EXPECT_NE(next.ReadFile("Rounds/" + Utf8(name) + ".VantrellZK"), copied.given)
            << "the round edited in " << Shown(name) << " was not saved into its file";
    }

    // The records file keeps each set's record under its file's name, read
    // back as it was written.
    CGameSessionDriver after;
    after.TakeFilesLeftBy(next);
    StartAtTheMainMenu(after, kKeepsRunning);
    const CPlayerStats* player = GetStats().GetCurrentPlayer();
    ASSERT_NE(player, nullptr);
    for (const std::u16string& name : names)
    {
        std::string kept;
        uint32_t found = 0;
        for (uint32_t i = 0; i < player->m_RoundSetCount; i++)
        {
            if (player->m_RoundSets[i] == nullptr)
                continue;
            const std::u16string key = Units(player->m_RoundSets[i]->m_RoundSetName);
            found += key == u"./Rounds/" + name ? 1 : 0;
            kept += " " + Shown(key);
        }
        EXPECT_EQ(found, 1u) << "the records file read back no single record of " << Shown(name) << "; it holds"
                             << kept;
    }
    after.ShutDown();
    EXPECT_TRUE(copied.boxes.Boxes().empty());
}

// On this system a backslash is a letter of a file's name: sets copied in
// as "AC\DC" and "a\b" are listed under their whole names, chosen, edited
// and saved into their own files, with nothing said against them.
TEST(NamesInAnyLetters, SetsCopiedInUnderNamesHoldingABackslashAreListedChosenAndSavedAsSpelt)
{
    const std::vector<std::u16string> names = {u"AC\\DC", u"a\\b"};
    SetsCopiedIn copied;
    ASSERT_NO_FATAL_FAILURE(copied.Start(names));
    CGameSessionDriver& next = copied.next;
    const std::string rounds = next.Folder() + "Rounds/";
    for (const std::u16string& name : names)
        ASSERT_NO_FATAL_FAILURE(ChooseSetAndPlaceABrick(next, name)) << "a backslash read as a folder's end";
    Tap(next, 0, kEscapeScan);
    next.ShutDown();
    for (const std::u16string& name : names)
    {
        const std::string file = "Rounds/" + Utf8(name) + ".VantrellZK";
        EXPECT_NE(next.ReadFile(file), copied.given)
            << "the round edited in " << Shown(name) << " was not saved into " << file;
    }
    EXPECT_FALSE(std::filesystem::exists(rounds + "AC")) << "a folder was made of the name's first part";
    EXPECT_TRUE(copied.boxes.Boxes().empty());
}

} // namespace names_in_any_letters
