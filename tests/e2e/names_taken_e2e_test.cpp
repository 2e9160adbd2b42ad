#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "editor/browsers/image_browser.h"
#include "editor/browsers/image_browser_window.h"
#include "editor/properties/editors/object_reference_editor.h"
#include "editor/properties/property_window.h"
#include "editor/window/level_editor_window.h"
#include "engine/core/lists/list_registry.h"
#include "engine/core/settings/paths.h"
#include "engine/platform/input/input_injection.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/drop_down.h"
#include "engine/ui/controls/edit_box.h"
#include "engine/ui/controls/list_box.h"
#include "engine/ui/dialogs/file_name_dialog.h"
#include "engine/ui/dialogs/message_box.h"
#include "engine/ui/screen/screen_window.h"
#include "game/bricks/backgrounds/background_library.h"
#include "game/bricks/base/brick_base.h"
#include "game/bricks/layout/brick_layout.h"
#include "game/bricks/round_sets/new_round_set_dialog.h"
#include "game/bricks/round_sets/round_set_library.h"
#include "game/bricks/round_sets/select_round_set_screen.h"
#include "game/bricks/styles/brick_style_sheet.h"
#include "game/playfield/round/playfield.h"
#include "game/playfield/round/tutorial.h"
#include "game/records/player_stats.h"
#include "game/records/stats.h"
#include "tests/support/files/name_bytes.h"
#include "tests/support/sessions/editor_session.h"
#include "tests/support/sessions/game_session_driver.h"
#include "tests/support/sessions/generated_content.h"
#include "tests/support/sessions/input_codes.h"
#include "tests/support/sessions/records_in_folder.h"
#include "tests/support/sessions/round_set_screen_steps.h"
#include "tests/support/sessions/typed_text_steps.h"
#include "tests/support/ui/list_row_point.h"
#include "tests/support/ui/image_browser_cell_point.h"
#include "tests/support/ui/message_box_capture.h"
#include "tests/support/ui/shown_window.h"
#include "tests/support/ui/toolkit_message_boxes.h"
#include "tests/support/ui/window_centre.h"

// A name is taken once a list shows it: a new file under a name that
// matches a listed one, in any letter case or with its accents typed
// apart, is refused by every box that makes one, and two sets whose file
// names differ only in letter case are both reached, each with a record
// of its own.

// The tests and their helpers stand in a namespace of their own, apart from
// the names of the files compiled in one batch with this one.
namespace names_taken {

const char* const kKeepsRunning = "wait 100000\nquit\n";
const char* const kRoundSetsListed =
    "Can not create file.  One with the same name is already listed in \"Round Sets\".";
const char* const kTutorialListed = "Can not create file.  One with the same name is already listed in \"Tutorial\".";
const std::u16string kCafeDecomposed = u"Cafe\u0301";
const std::u16string kCafeComposed = u"Caf\u00E9";

// The name pasted into the new-file dialog shown, "Save": what the refusal
// said, empty when the item was made; a refused dialog is cancelled.
std::string SaveUnderTheName(CGameSessionDriver& session, const std::u16string& name)
{
    CFileNameDialog* dialog = FindShownOfKind<CFileNameDialog>(GetScreenWindow());
    if (dialog == nullptr)
        return "no box";
    TypeOrPaste(session, dialog->GetNameBox(), name, false);
    ClickOn(session, dialog->GetSaveButton());
    const std::string said = TakeRefusal(session);
    if (!said.empty())
        ClickOn(session, dialog->GetCancelButton());
    return said;
}

// The List Browser's "New" on the list, the name given: what the refusal
// said, empty when the item was made; the browser is left.
std::string NewFromTheBrowser(CGameSessionDriver& session, VirtualArray* list, const std::u16string& name)
{
    if (NewFromListBrowser(session, list) == nullptr)
        return "no box";
    const std::string said = SaveUnderTheName(session, name);
    Tap(session, 0, kEscapeScan);
    return said;
}

// The set screen's "New", the name given: what the refusal said; the
// screen is left.
std::string NewFromTheSetScreen(CGameSessionDriver& session, const std::u16string& name)
{
    SelectRoundSetScreen* screen = OpenTheSetScreen(session);
    if (screen == nullptr)
        return "no set screen";
    const std::string said = NewSet(session, *screen, name);
    Tap(session, 0, kEscapeScan);
    return said;
}

// The window of the round's first brick, its "Style Sheet" row's "New",
// the name given: what the refusal said; the window is closed.
std::string NewStyleFromABricksWindow(CGameSessionDriver& session, const std::u16string& name)
{
    CBrickBase* brick = GetPlayfield()->GetCurrentRound()->GetBrick(0);
    OpenObjectProperties(brick, GetEditedRoundSaveObject());
    RunPasses(session, 2);
    auto* style = dynamic_cast<CObjectReferenceEditor*>(
        FindOpenPropertyEditor(brick, brick->GetClassInfo()->FindProperty("Style Sheet"), 0));
    if (style == nullptr)
        return "no style row";
    GetOpenPropertyWindow()->ShowEditor(style);
    RunPasses(session, 1);
    ClickAt(session, CentreOf(style->GetNewButton()), kLeftButton);
    const std::string said = SaveUnderTheName(session, name);
    CloseOpenPropertyWindow();
    RunPasses(session, 2);
    return said;
}

// The image browser ("b") on the list, its first cell's menu (the right
// button), "Create new ...", the name given: what the refusal said; the
// browser is left.
std::string NewFromTheImageBrowser(CGameSessionDriver& session, VirtualArray* list, const std::u16string& name)
{
    InjectText("b");
    RunPasses(session, 4);
    auto* browser = dynamic_cast<CImageBrowser*>(GetLevelEditor()->GetFrontChild());
    if (browser == nullptr)
        return "no image browser";
    browser->GetListSelector()->SelectItem(GetListRegistry().IndexOf(list), false);
    RunPasses(session, 4);
    CImageBrowserWindow* grid = browser->GetGrid();
    if (grid->GetCellCount() == 0)
        return "no cell";
    ClickAt(session, CellCentreOnScreen(*grid, 0), kRightButton);
    CJWindow* create = FindShownWindow(GetScreenWindow(), "Create new ");
    if (create == nullptr)
        return "no \"Create new\" in the menu";
    ClickOn(session, create);
    const std::string said = SaveUnderTheName(session, name);
    Tap(session, 0, kEscapeScan);
    return said;
}

std::string Bytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// The names of the set files in the folder, sorted.
std::vector<std::string> SetFiles(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".VantrellZK")
            names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The set's row clicked on the screen and "Select": the editor goes on
// over its first round.
void ChooseSet(CGameSessionDriver& session, SelectRoundSetScreen& screen, const std::string& name)
{
    const CPoint row = RowReadingPoint(*screen.GetList(), name);
    ASSERT_NE(row.x, -1) << "no row reads \"" << name << "\"" << ShownSets(screen);
    ClickAt(session, row, kLeftButton);
    RunPasses(session, 2);
    ClickOn(session, FindShownWindow(&screen, "Select"));
    RunPasses(session, 10);
    ASSERT_EQ(ShownSetScreen(), nullptr);
}

// The record the player keeps under exactly that name; null when none.
const CPlayerStatsForRoundSet* RecordNamed(const CPlayerStats& player, const char* name)
{
    for (uint32_t i = 0; i < player.m_RoundSetCount; i++)
    {
        if (player.m_RoundSets[i] != nullptr && player.m_RoundSets[i]->m_RoundSetName.Compare(name) == 0)
            return player.m_RoundSets[i];
    }
    return nullptr;
}

// "mine.VantrellZK", a copy no one here has played, beside the person's own
// "Mine.VantrellZK", all of whose rounds are open to its maker: both are
// listed, each with its own record; each is chosen from the list, a brick
// of its first round moved, and the change lands in its own file only; the
// records file then holds both records, apart.
TEST(NamesTaken, TwoSetsWhoseNamesDifferOnlyInLetterCaseAreEachListedEditedAndKeepARecordOfTheirOwn)
{
    ScopedMessageBoxCapture boxes;
    CGameSessionDriver first;
    ASSERT_NO_FATAL_FAILURE(MakeSetAndLeave(first, kKeepsRunning, u"Mine"));

    CGameSessionDriver next;
    next.TakeFilesLeftBy(first);
    const std::string rounds = next.Folder() + "Rounds/";
    std::filesystem::copy_file(rounds + "Mine.VantrellZK", rounds + "mine.VantrellZK");
    StartEditorAtRoundOne(next, kKeepsRunning);
    SelectRoundSetScreen* screen = OpenTheSetScreen(next);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(SetRow(*screen, u"Mine"), "Mine\t10\t10") << "the maker's record of \"Mine\" is not its own";
    ASSERT_EQ(SetRow(*screen, u"mine"), "mine\t10\t1")
        << "\"mine\" beside \"Mine\" is not listed with a record of its own" << ShownSets(*screen);
    const struct
    {
        const char* chosen;
        const char* other;
    } edits[] = {{"mine", "Mine"}, {"Mine", "mine"}};
    for (const auto& edit : edits)
    {
        SCOPED_TRACE(edit.chosen);
        ChooseSet(next, *screen, edit.chosen);
        EXPECT_STREQ(GetFileNamePart(GetStats().GetRoundSetName().GetText()), edit.chosen)
            << "choosing \"" << edit.chosen << "\" chose another set";
        const std::string own = Bytes(rounds + edit.chosen + ".VantrellZK");
        const std::string other = Bytes(rounds + edit.other + ".VantrellZK");
        CBrickBase* brick = GetPlayfield()->GetCurrentRound()->GetBrick(0);
        ASSERT_NE(brick, nullptr);
        brick->m_StartPosition.x += 8.0f;
        Tap(next, 0, kEscapeScan);
        ASSERT_FALSE(IsLevelEditorOpen());
        EXPECT_NE(Bytes(rounds + edit.chosen + ".VantrellZK"), own) << "the edit was not saved into its set's file";
        EXPECT_EQ(Bytes(rounds + edit.other + ".VantrellZK"), other) << "the edit reached the other set's file";
        OpenEditorOnCurrentSet(next);
        screen = OpenTheSetScreen(next);
        ASSERT_NE(screen, nullptr);
    }
    EXPECT_EQ(SetRow(*screen, u"Mine"), "Mine\t10\t10");
    EXPECT_EQ(SetRow(*screen, u"mine"), "mine\t10\t1") << "\"mine\" took the record of \"Mine\"";
    Tap(next, 0, kEscapeScan);
    next.ShutDown();
    EXPECT_TRUE(boxes.Boxes().empty());

    CStats records;
    ReadRecordsInFolder(next.Folder(), records);
    ASSERT_GT(records.GetPlayerCount(), 0u);
    const CPlayerStats& player = *records.GetCurrentPlayer();
    const CPlayerStatsForRoundSet* mine = RecordNamed(player, "./Rounds/mine");
    const CPlayerStatsForRoundSet* maker = RecordNamed(player, "./Rounds/Mine");
    ASSERT_NE(maker, nullptr) << "the records keep no record named \"Mine\"";
    EXPECT_GE(maker->m_HighestRoundCompleted, 10u) << "the rounds of \"Mine\" are no longer all open to its maker";
    // A record with nothing in it yet may be left out of the file.
    if (mine != nullptr)
    {
        EXPECT_EQ(mine->m_HighestRoundCompleted, 0u) << "\"mine\" is given the rounds opened in \"Mine\"";
    }
}

// The player's record of "Mine", whose file is now "mine.VantrellZK" (an
// earlier version kept records in another letter case than the file, or
// the file was renamed): "mine" is listed with that record, which is its
// own from then on. A "Mine.VantrellZK" copied in at a later start gets a
// record of its own, and mine's stays mine's, in the records file too.
TEST(NamesTaken, ARecordFoundUnderAnotherLetterCaseStaysWithItsSetWhenASetOfThatSpellingComesLater)
{
    ScopedMessageBoxCapture boxes;
    CGameSessionDriver first;
    ASSERT_NO_FATAL_FAILURE(MakeSetAndLeave(first, kKeepsRunning, u"Mine"));

    CGameSessionDriver renamed;
    renamed.TakeFilesLeftBy(first);
    const std::string rounds = renamed.Folder() + "Rounds/";
    std::filesystem::rename(rounds + "Mine.VantrellZK", rounds + "mine.VantrellZK");
    StartEditorAtRoundOne(renamed, kKeepsRunning);
    SelectRoundSetScreen* screen = OpenTheSetScreen(renamed);
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(SetRow(*screen, u"mine"), "mine\t10\t10") << "\"mine\" is not shown with the record of \"Mine\"";
    // A new set saves the records.
    ASSERT_EQ(NewSet(renamed, *screen, u"Later"), "");
    Tap(renamed, 0, kEscapeScan);
    renamed.ShutDown();

    CGameSessionDriver next;
    next.TakeFilesLeftBy(renamed);
    std::filesystem::copy_file(next.Folder() + "Rounds/mine.VantrellZK", next.Folder() + "Rounds/Mine.VantrellZK");
    StartEditorAtRoundOne(next, kKeepsRunning);
    screen = OpenTheSetScreen(next);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(SetRow(*screen, u"mine"), "mine\t10\t10") << "\"mine\" lost its record to \"Mine\", copied in later";
    EXPECT_EQ(SetRow(*screen, u"Mine"), "Mine\t10\t1") << "\"Mine\", copied in later, took the record of \"mine\"";
    ASSERT_EQ(NewSet(next, *screen, u"Later2"), "");
    Tap(next, 0, kEscapeScan);
    next.ShutDown();
    EXPECT_TRUE(boxes.Boxes().empty());

    CStats records;
    ReadRecordsInFolder(next.Folder(), records);
    ASSERT_GT(records.GetPlayerCount(), 0u);
    const CPlayerStats& player = *records.GetCurrentPlayer();
    const CPlayerStatsForRoundSet* mine = RecordNamed(player, "./Rounds/mine");
    ASSERT_NE(mine, nullptr) << "the records file keeps no record named \"mine\"";
    EXPECT_GE(mine->m_HighestRoundCompleted, 10u) << "the records file gives the rounds of \"mine\" to another set";
    if (const CPlayerStatsForRoundSet* later = RecordNamed(player, "./Rounds/Mine"))
    {
        EXPECT_EQ(later->m_HighestRoundCompleted, 0u) << "\"Mine\", copied in later, is given the rounds of \"mine\"";
    }
}

// Sets made with the set screen's "New" as "Mine" and as "Café" typed with
// its accent apart: then every box that makes a file, under a name that
// matches one listed (in letter case, in the accent's form, or the name
// the game's own set shows), refuses it with a word and makes nothing; at
// the next start the person's "Mine" keeps its record.
TEST(NamesTaken, EveryNewRefusesANameAlreadyListedInAnyLetterCaseOrAccentForm)
{
    ScopedMessageBoxCapture boxes;
    CGameSessionDriver first;
    StartEditorAtRoundOne(first, kKeepsRunning);
    SelectRoundSetScreen* screen = OpenTheSetScreen(first);
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(NewSet(first, *screen, u"Mine"), "");
    EXPECT_EQ(NewSet(first, *screen, kCafeDecomposed), "") << "\"Café\" typed with its accent apart was refused";
    EXPECT_EQ(SetRow(*screen, u"Caf\xE9").rfind("Caf\xE9\t10\t10", 0), 0u)
        << "\"Café\" typed with its accent apart is not listed as \"Café\"" << ShownSets(*screen);
    const struct
    {
        const char* what;
        std::u16string typed;
        const char* refusal;
    } sets[] = {
        {"the set's name in capitals", u"MINE", kRoundSetsListed},
        {"\"Café\" composed", kCafeComposed, kRoundSetsListed},
        {"\"café\" with its accent apart", u"cafe\u0301", kRoundSetsListed},
        {"the name the game's own set shows", u"Standard", kRoundSetsListed},
    };
    for (const auto& set : sets)
        EXPECT_EQ(NewSet(first, *screen, set.typed), set.refusal) << set.what << " in the set screen's New";
    Tap(first, 0, kEscapeScan);
    const struct
    {
        const char* what;
        VirtualArray* list;
        std::u16string typed;
        const char* refusal;
    } items[] = {
        {"the person's set", &GetRoundSetLibrary(), u"Mine", kRoundSetsListed},
        {"the person's set in other letter case", &GetRoundSetLibrary(), u"mINE", kRoundSetsListed},
        {"the person's \"Café\" composed", &GetRoundSetLibrary(), kCafeComposed, kRoundSetsListed},
        {"the person's \"Café\" with its accent apart", &GetRoundSetLibrary(), kCafeDecomposed, kRoundSetsListed},
        {"the name the game's own set shows", &GetRoundSetLibrary(), u"standard", kRoundSetsListed},
    };
    for (const auto& item : items)
        EXPECT_EQ(NewFromTheBrowser(first, item.list, item.typed), item.refusal) << item.what << " in the List Browser";
    // A tutorial page made as "Café" typed composed, then typed with its
    // accent apart: the same page.
    EXPECT_EQ(NewFromTheBrowser(first, &GetTutorialLibrary(), kCafeComposed), "");
    EXPECT_EQ(NewFromTheBrowser(first, &GetTutorialLibrary(), kCafeDecomposed), kTutorialListed)
        << "a page \"Café\" with its accent apart beside the composed one";
    first.ShutDown();
    EXPECT_EQ(SetFiles(first.Folder() + "Data/Resources"), SetFiles(GeneratedContentFolder() + "Data/Resources"))
        << "a set was made for a name already listed";

    CGameSessionDriver next;
    next.TakeFilesLeftBy(first);
    StartEditorAtRoundOne(next, kKeepsRunning);
    screen = OpenTheSetScreen(next);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(SetRow(*screen, u"Mine"), "Mine\t10\t10") << "the person's \"Mine\" lost its record";
    Tap(next, 0, kEscapeScan);
    next.ShutDown();
    EXPECT_TRUE(boxes.Boxes().empty());
}

// What a New box is told, and what it answers: the refusal, empty when
// it made the item.
using NewBox = std::function<std::string(CGameSessionDriver&, const std::u16string&)>;

// "One with the same name is already listed" in the list.
std::string Taken(VirtualArray& list)
{
    return std::string("Can not create file.  One with the same name is already listed in \"") +
           list.GetListName().GetText() + "\".";
}

// Every box that makes a file of a list, given a name in one letter case
// ("ǆemal", "ωx"), makes it, and refuses it in every other letter case by
// Unicode's rules (the digraph "ǅ" and "Ǆ", the capital "Ω"), naming the
// list; a name on disk with its accent apart ("Cafe\u0301") refuses it
// typed composed ("Café").
TEST(NamesTaken, EveryNewBoxRefusesANameListedInAnotherLetterCaseOfAnyScriptOrWithItsAccentApart)
{
    ScopedMessageBoxCapture boxes;
    CGameSessionDriver session;
    const std::string cafe = "Cafe\xCC\x81";
    const struct
    {
        const char* copied;
        std::string as;
    } apart[] = {
        {"Data/Resources/Vantrell Pellucine Standard.VantrellZK", "Rounds/" + cafe + ".VantrellZK"},
        {"Data/Resources/Steel Hit.Tutorial.txt", "Data/Resources/" + cafe + ".Tutorial.txt"},
        {"Data/Resources/Brick Style Sheets/Common/Blue.BrickStyleSheet",
         "Data/Resources/Brick Style Sheets/Common/" + cafe + ".BrickStyleSheet"},
        {"Data/Resources/Backgrounds/Arena.Background", "Data/Resources/" + cafe + ".Background"},
    };
    for (const auto& file : apart)
    {
        const std::string bytes = session.ReadFile(file.copied);
        ASSERT_FALSE(bytes.empty()) << "no " << file.copied << " to copy";
        session.AddFile(file.as, bytes);
    }
    StartEditorAtRoundOne(session, kKeepsRunning);
    const struct
    {
        const char* what;
        VirtualArray* list;
        NewBox make;
    } newBoxes[] = {
        {"the set screen's New Round Set", &GetRoundSetLibrary(), NewFromTheSetScreen},
        {"the List Browser's New", &GetTutorialLibrary(),
         [](CGameSessionDriver& on,
            const std::u16string& name) { return NewFromTheBrowser(on, &GetTutorialLibrary(), name); }},
        {"a brick window's New style", &GetBrickStyleSheetLibrary(), NewStyleFromABricksWindow},
        {"the image browser's Create new", &GetBackgroundLibrary(),
         [](CGameSessionDriver& on,
            const std::u16string& name) { return NewFromTheImageBrowser(on, &GetBackgroundLibrary(), name); }},
    };
    const struct
    {
        std::u16string made;
        std::vector<std::u16string> refused;
    } names[] = {
        {u"\u01C6emal", {u"\u01C5emal", u"\u01C4emal", u"\u01C4EMAL"}},
        {u"\u03C9x", {u"\u03A9x"}},
        {u"", {kCafeComposed}},
    };
    for (const auto& box : newBoxes)
    {
        for (const auto& name : names)
        {
            if (!name.made.empty())
            {
                EXPECT_EQ(box.make(session, name.made), "") << box.what << " refused " << Shown(name.made);
            }
            for (const std::u16string& refused : name.refused)
            {
                EXPECT_EQ(box.make(session, refused), Taken(*box.list))
                    << box.what << " took " << Shown(refused)
                    << (name.made.empty() ? " where " + Shown(Units(CString(u"Cafe\u0301"))) + " is on disk"
                                          : " after " + Shown(name.made));
            }
        }
    }
    Tap(session, 0, kEscapeScan);
    session.ShutDown();
    EXPECT_TRUE(boxes.Boxes().empty());
}

// Styles an earlier version saved under a name beginning with a dot or a
// dash ("Common/.Sty", "Common/-Dash"), worn by the bricks of a round: the
// round's bricks wear them again, no stand-in.
TEST(NamesTaken, StylesSavedUnderANameBeginningWithADotOrADashAreWornByTheirRoundAgain)
{
    ScopedMessageBoxCapture boxes;
    CGameSessionDriver session;
    const std::string styles = session.Folder() + "Data/Resources/Brick Style Sheets/Common/";
    const std::string blue = Bytes(styles + "Blue.BrickStyleSheet");
    ASSERT_FALSE(blue.empty());
    session.AddFile("Data/Resources/Brick Style Sheets/Common/.Sty.BrickStyleSheet", blue);
    session.AddFile("Data/Resources/Brick Style Sheets/Common/-Dash.BrickStyleSheet", blue);
    const std::string roundPath = session.Folder() + "Data/Resources/Rounds/Standard/Round 01.Vantrell";
    std::string round = Bytes(roundPath);
    const std::string worn = "Common/Blue";
    std::vector<std::string> wearing;
    for (size_t at = round.find(worn), i = 0; at != std::string::npos; at = round.find(worn, at + 1), i++)
    {
        const std::string style = i % 2 == 0 ? "Common/.Sty" : "Common/-Dash";
        round.replace(at, worn.size(), style);
        wearing.push_back(style);
    }
    ASSERT_GE(wearing.size(), 2u) << "the round wears \"Common/Blue\" on fewer than two bricks";
    session.AddFile("Data/Resources/Rounds/Standard/Round 01.Vantrell", round);
    StartEditorAtRoundOne(session, kKeepsRunning);
    CBrickLayout* shown = GetPlayfield()->GetCurrentRound();
    ASSERT_NE(shown, nullptr);
    std::vector<std::string> found;
    for (uint32_t i = 0; i < shown->GetBrickCount(); i++)
    {
        const CBrickBase* brick = shown->GetBrick(i);
        if (brick->m_MissingStyleSheet.HasText())
            found.push_back(std::string("a stand-in for ") + brick->m_MissingStyleSheet.GetText());
        else if (CBrickStyleSheet* style = brick->GetStyleSheet())
            found.push_back(BytesOf(GetBrickStyleSheetLibrary().GetName(
                static_cast<uint32_t>(GetBrickStyleSheetLibrary().IndexOfObject(style)))));
    }
    for (const std::string& style : {std::string("Common/.Sty"), std::string("Common/Dash")})
        EXPECT_TRUE(std::find(found.begin(), found.end(), style) != found.end())
            << "no brick wears \"" << style << "\"; the bricks wear " << ::testing::PrintToString(found);
    for (const std::string& style : found)
        EXPECT_EQ(style.rfind("a stand-in", 0), std::string::npos) << "a brick wears " << style;
    session.ShutDown();
}

} // namespace names_taken
