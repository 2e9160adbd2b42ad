#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "editor/browsers/image_browser.h"
#include "editor/browsers/list_browser.h"
#include "editor/properties/editors/object_reference_editor.h"
#include "editor/properties/property_window.h"
#include "editor/window/level_editor_window.h"
#include "engine/core/lists/list_registry.h"
#include "engine/core/strings/utf8_text.h"
#include "engine/object/class_info.h"
#include "engine/platform/input/input_injection.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/drop_down.h"
#include "engine/ui/controls/list_box.h"
#include "engine/ui/controls/static_text.h"
#include "engine/ui/controls/edit_box.h"
#include "engine/ui/dialogs/file_name_dialog.h"
#include "engine/ui/dialogs/message_box.h"
#include "engine/ui/screen/screen_window.h"
#include "game/bricks/base/brick_base.h"
#include "game/bricks/round_sets/select_round_set_screen.h"
#include "tests/support/sessions/editor_session.h"
#include "tests/support/sessions/game_session_driver.h"
#include "tests/support/sessions/input_codes.h"
#include "tests/support/sessions/round_set_screen_steps.h"
#include "tests/support/sessions/typed_text_steps.h"
#include "tests/support/ui/message_box_capture.h"
#include "tests/support/ui/shown_texts.h"
#include "tests/support/ui/shown_window.h"
#include "tests/support/ui/spelt_names.h"
#include "tests/support/ui/window_centre.h"

// A file's name reaches the screen as the person spelt it, on every road a
// person takes to it: the set's name in its round's and its bricks' window
// titles, a set's path in the box that tells of a set that cannot be read,
// the sets of the person's Rounds folder in the List Browser, a style's
// name in its window, on its palette button and in the lists that offer
// it, and a tab or a line feed in a set's name, which never cuts its row.

// The tests and their helpers stand in a namespace of their own, apart from
// the names of the files compiled in one batch with this one.
namespace names_as_spelt {

const char* const kKeepsRunning = "wait 100000\nquit\n";

// A name of the table of names in every script, by what it is.
const SpeltName& NameOf(const char* what)
{
    for (const SpeltName& name : NamesInEveryScript())
    {
        if (std::string(name.what) == what)
            return name;
    }
    ADD_FAILURE() << "no name is " << what;
    return NamesInEveryScript().front();
}

// The sets made one after another from the editor's set screen.
void MakeSets(CGameSessionDriver& session, const std::vector<std::u16string>& names)
{
    SelectRoundSetScreen* screen = OpenTheSetScreen(session);
    ASSERT_NE(screen, nullptr);
    for (const std::u16string& name : names)
        ASSERT_EQ(NewSet(session, *screen, name, true), "") << Shown(name) << " was refused";
    Tap(session, 0, kEscapeScan);
}

std::u16string OpenWindowTitle()
{
    CPropertyWindow* window = GetOpenPropertyWindow();
    return window != nullptr ? Units(window->GetText()) : u"no window";
}

// The round's window ("M") and a brick's (a brick placed with the right
// button, then Enter) in the editor over a set named in other letters are
// titled with the set's name as spelt, then the class each shows.
TEST(NamesAsSpelt, TheRoundsAndABricksWindowsAreTitledWithTheSetsNameAsSpelt)
{
    const std::u16string names[] = {u"Caf\u00E9", u"\u0423\u0440\u043E\u0432\u043D\u0438"};
    ScopedMessageBoxCapture boxes;
    CGameSessionDriver session;
    StartEditorAtRoundOne(session, kKeepsRunning);
    MakeSets(session, {std::begin(names), std::end(names)});
    for (const std::u16string& name : names)
    {
        ChooseSet(session, name);
        InjectText("m");
        RunPasses(session, 4);
        EXPECT_EQ(OpenWindowTitle(), name + u" : CBrickLayout")
            << "the round's window of the set " << Shown(name) << " is titled " << Shown(OpenWindowTitle());
        Tap(session, 0, kEscapeScan);
        ASSERT_FALSE(IsPropertyWindowOpen());

        ClickAt(session, CPoint{100, 400}, kRightButton);
        RunPasses(session, 10);
        CBrickBase* brick = GetLevelEditor()->GetFirstSelected();
        ASSERT_NE(brick, nullptr) << "no brick was placed";
        Tap(session, 0, kEnterScan);
        const std::u16string brickWindow = name + u" : " + Units(CString(brick->GetClassInfo()->GetClassName()));
        EXPECT_EQ(OpenWindowTitle(), brickWindow)
            << "a brick's window in the set " << Shown(name) << " is titled " << Shown(OpenWindowTitle());
        Tap(session, 0, kEscapeScan);
    }
    session.ShutDown();
    EXPECT_TRUE(boxes.Boxes().empty());
}

// What the front "About Your Files" box says, its lines joined, after it
// is closed with Enter; empty when none shows within the passes.
std::u16string TakeNoticeBox(CGameSessionDriver& session, int32_t passes)
{
    CJWindow* box = nullptr;
    session.RunUntil(passes, [&] { return (box = FindShownWindow(GetScreenWindow(), "About Your Files")) != nullptr; });
    if (box == nullptr)
        return std::u16string();
    std::u16string said;
    for (CJWindow* part = box->GetFrontChild(); part != nullptr; part = part->GetNextSibling())
    {
        if (dynamic_cast<CJStaticText*>(part) != nullptr)
            said = Units(part->GetText());
    }
    for (char16_t& unit : said)
        unit = unit == u'\n' ? u' ' : unit;
    Tap(session, 0, kEnterScan);
    RunPasses(session, 5);
    return said.empty() ? u"an empty box" : said;
}

// A set the person chose, named in other letters and damaged since: the
// boxes that tell at the next start that it cannot be read, and that
// another set is played in its place, name its file as spelt.
TEST(NamesAsSpelt, TheBoxesAboutASetThatCannotBeReadNameItsFileAsSpelt)
{
    for (const char* what : {"Cyrillic", "a Latin-1 accented name", "CJK"})
    {
        const SpeltName& name = NameOf(what);
        SCOPED_TRACE(what);
        ScopedMessageBoxCapture boxes;
        CGameSessionDriver first;
        StartEditorAtRoundOne(first, kKeepsRunning);
        MakeSets(first, {name.spelt});
        ChooseSet(first, name.spelt);
        // A new set saves the records, which now name the chosen set.
        MakeSets(first, {u"Later"});
        first.ShutDown();

        CGameSessionDriver next;
        next.TakeFilesLeftBy(first);
        const std::string file = "Rounds/" + name.bytes + ".VantrellZK";
        ASSERT_TRUE(std::filesystem::exists(next.Folder() + file)) << file;
        next.AddFile(file, "not a set");
        StartAtTheMainMenu(next, kKeepsRunning);
        const std::u16string cannotBeRead = TakeNoticeBox(next, 60);
        // The set is looked for as a game is set up.
        ClickOn(next, FindShownWindow(GetScreenWindow(), "Play Game"));
        ASSERT_TRUE(next.RunUntil(60, [] { return FindShownWindow(GetScreenWindow(), "Select Player") != nullptr; }));
        RunPasses(next, 5);
        ClickOn(next, FindShownWindow(GetScreenWindow(), "Anonymous Guest"));
        const std::u16string playedInstead = TakeNoticeBox(next, 60);
        const std::u16string path = u"Rounds/" + name.spelt + u".VantrellZK";
        for (const std::u16string& said : {cannotBeRead, playedInstead})
        {
            EXPECT_TRUE(ShowsAsSpelt(said, SpeltName{name.what, name.bytes, path}))
                << "the box does not name " << Shown(path) << "; it says " << Shown(said);
            EXPECT_EQ(MisspellingIn(said, name), "") << "the box says " << Shown(said);
        }
        EXPECT_TRUE(playedInstead.find(u"is played instead") != std::u16string::npos)
            << "no box tells that another set is played; the second box says " << Shown(playedInstead);
        next.ShutDown();
    }
}

// The person's sets copied in under those names, each a copy of a set
// "Given" made through the program, which is gone then: the program's
// next start, in the editor.
void StartOverCopiesOfASet(CGameSessionDriver& first, CGameSessionDriver& next, const std::vector<std::string>& names)
{
    StartEditorAtRoundOne(first, kKeepsRunning);
    MakeSets(first, {u"Given"});
    first.ShutDown();
    next.TakeFilesLeftBy(first);
    const std::string rounds = next.Folder() + "Rounds/";
    for (const std::string& name : names)
        std::filesystem::copy_file(rounds + "Given.VantrellZK", rounds + name + ".VantrellZK");
    std::filesystem::remove(rounds + "Given.VantrellZK");
    StartEditorAtRoundOne(next, kKeepsRunning);
}

// The rows right below the folder's row and deeper than it, as the tree
// shows them; empty when no row is the folder's.
std::vector<std::u16string> RowsIn(CJListBox& list, const std::u16string& folder)
{
    std::vector<std::u16string> rows;
    int32_t depth = -1;
    for (int32_t row = 0; row < list.GetRowCount(); row++)
    {
        CString text;
        list.GetRowText(text, row);
        if (depth >= 0 && list.GetRowDepth(row) <= depth)
            break;
        if (depth >= 0)
            rows.push_back(Units(text));
        else if (Units(text) == folder)
            depth = list.GetRowDepth(row);
    }
    return rows;
}

std::string ShownRows(const std::vector<std::u16string>& rows)
{
    std::string shown;
    for (const std::u16string& row : rows)
        shown += " " + Shown(row);
    return shown.empty() ? " none" : shown;
}

bool HasRow(const std::vector<std::u16string>& rows, const std::u16string& name)
{
    return std::find(rows.begin(), rows.end(), name) != rows.end();
}

const std::u16string kLevels = u"\u0423\u0440\u043E\u0432\u043D\u0438";
const std::u16string kRoads = u"\u0414\u043E\u0440\u043E\u0433\u0438";

// The List Browser's "Round Sets", where the person's Rounds folder holds
// two sets named in Cyrillic letters of as many letters, lists each in its
// own letters in the folder's rows; a set made there with "New" in the
// location "Folder" is listed in that folder's row under its own name, at
// once and at the next start.
TEST(NamesAsSpelt, TheListBrowserListsSetsInAFolderInTheirOwnLetters)
{
    ScopedMessageBoxCapture boxes;
    CGameSessionDriver first;
    CGameSessionDriver next;
    StartOverCopiesOfASet(first, next, {ShownAsUtf8(CString(kLevels.c_str())), ShownAsUtf8(CString(kRoads.c_str()))});
    CListBrowser* browser = ListBrowserOn(next, GetListRegistry().Find("Round Sets", -1));
    ASSERT_NE(browser, nullptr);
    const std::vector<std::u16string> inRounds = RowsIn(*browser->GetItemList(), u"Rounds");
    for (const std::u16string& name : {kLevels, kRoads})
    {
        EXPECT_TRUE(HasRow(inRounds, name))
            << "the Rounds folder's rows do not show " << Shown(name) << "; they read" << ShownRows(inRounds);
    }

    ClickOn(next, browser->GetNewButton());
    auto* dialog = dynamic_cast<CFileNameDialog*>(FindShownWindow(GetScreenWindow(), "Create new"));
    ASSERT_NE(dialog, nullptr);
    TypeOrPaste(next, dialog->GetLocationBox(), u"Folder", true);
    TypeOrPaste(next, dialog->GetNameBox(), kRoads, true);
    ClickOn(next, dialog->GetSaveButton());
    ClickOn(next, FindShownWindow(GetScreenWindow(), "Create Folder"));
    const std::vector<std::u16string> made = RowsIn(*browser->GetItemList(), u"Folder");
    EXPECT_EQ(made, std::vector<std::u16string>{kRoads})
        << "the set made in \"Folder\" as " << Shown(kRoads) << " is listed there as" << ShownRows(made);
    Tap(next, 0, kEscapeScan);
    next.ShutDown();

    CGameSessionDriver after;
    after.TakeFilesLeftBy(next);
    StartEditorAtRoundOne(after, kKeepsRunning);
    browser = ListBrowserOn(after, GetListRegistry().Find("Round Sets", -1));
    ASSERT_NE(browser, nullptr);
    const std::vector<std::u16string> found = RowsIn(*browser->GetItemList(), u"Folder");
    EXPECT_EQ(found, std::vector<std::u16string>{kRoads})
        << "the set made in \"Folder\" as " << Shown(kRoads) << " is listed there at the next start as"
        << ShownRows(found);
    after.ShutDown();
    EXPECT_TRUE(boxes.Boxes().empty());
}

// The texts of the whole screen that show the name as spelt, by where
// they stand.
std::vector<std::string> PlacesShowing(const std::vector<ShownText>& texts, const SpeltName& name)
{
    std::vector<std::string> places;
    for (const ShownText& text : texts)
    {
        if (ShowsAsSpelt(text.text, name))
            places.push_back(text.where);
    }
    return places;
}

bool AnyPlaceStartsWith(const std::vector<std::string>& places, const std::string& start)
{
    return std::any_of(places.begin(), places.end(),
                       [&](const std::string& place) { return place.rfind(start, 0) == 0; });
}

// The brick's window opened as a person opens it: a click on the brick,
// then Enter.
void OpenBricksWindow(CGameSessionDriver& session, CPoint brick)
{
    ClickAt(session, brick, kLeftButton);
    Tap(session, 0, kEnterScan);
    ASSERT_TRUE(IsPropertyWindowOpen());
}

CObjectReferenceEditor* StyleSheetRow(CGameSessionDriver& session, CBrickBase* brick)
{
    auto* row = dynamic_cast<CObjectReferenceEditor*>(
        FindOpenPropertyEditor(brick, brick->GetClassInfo()->FindProperty("Style Sheet"), 0));
    if (row != nullptr)
    {
        GetOpenPropertyWindow()->ShowEditor(row);
        RunPasses(session, 1);
    }
    return row;
}

// Where the style shows as spelt over the brick's window: its "Style
// Sheet" box and that box's list, the palette's button; then in the
// "BrickStyleSheet Browser" the row's "Browse" opens. Nothing on the
// screen shows a mark of the name misread.
void ExpectTheStyleShownAsSpelt(CGameSessionDriver& session, CBrickBase* brick, const SpeltName& style,
                                const char* when)
{
    CObjectReferenceEditor* row = StyleSheetRow(session, brick);
    ASSERT_NE(row, nullptr);
    std::vector<ShownText> texts = TextsShownBy(row->GetDropDown());
    std::vector<std::string> places = PlacesShowing(texts, style);
    EXPECT_TRUE(AnyPlaceStartsWith(places, "CJListBox row"))
        << when << ": the brick's \"Style Sheet\" box does not show " << Shown(style.spelt) << ListedTexts(texts);
    EXPECT_TRUE(AnyPlaceStartsWith(places, "CJListBox tree node"))
        << when << ": the list of the brick's \"Style Sheet\" box does not offer " << Shown(style.spelt)
        << ListedTexts(texts);
    texts = TextsShownBy(GetScreenWindow());
    places = PlacesShowing(texts, style);
    EXPECT_TRUE(AnyPlaceStartsWith(places, "CJToggleButton text"))
        << when << ": no palette button bears " << Shown(style.spelt);
    EXPECT_EQ(MisspeltNames(texts, {style}), "") << when;

    ClickAt(session, CentreOf(row->GetBrowseButton()), kLeftButton);
    RunPasses(session, 5);
    CImageBrowser* browser = row->GetOpenBrowser();
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(Units(browser->GetText()), u"BrickStyleSheet Browser");
    texts = TextsShownBy(browser);
    EXPECT_TRUE(AnyPlaceStartsWith(PlacesShowing(texts, style), "CImageBrowserWindow cell"))
        << when << ": no cell of the browser is labelled " << Shown(style.spelt) << ListedTexts(texts);
    EXPECT_EQ(MisspeltNames(texts, {style}), "") << when;
    Tap(session, 0, kEscapeScan);
    ASSERT_EQ(row->GetOpenBrowser(), nullptr);
}

// A style made from a brick's window ("Style Sheet", "New") under a name
// in other letters: its own window is titled with it, a palette button
// bears it, and the brick's window, its box's list and the style browser
// show it as spelt, there and at the next start, with the brick wearing
// it.
TEST(NamesAsSpelt, AStyleMadeFromABricksWindowShowsItsNameAsSpeltEverywhereItShows)
{
    const SpeltName style = {"a style's name in Cyrillic and a symbol", "\xD0\x9B\xD1\x91\xD0\xB4 \xE2\x9D\x84",
                             u"\u041B\u0451\u0434 \u2744"};
    ScopedMessageBoxCapture boxes;
    CGameSessionDriver first;
    StartEditorAtRoundOne(first, kKeepsRunning);
    CPoint point;
    CBrickBase* brick = PickableBrick(point);
    ASSERT_NE(brick, nullptr);
    OpenBricksWindow(first, point);
    CObjectReferenceEditor* row = StyleSheetRow(first, brick);
    ASSERT_NE(row, nullptr);
    ClickAt(first, CentreOf(row->GetNewButton()), kLeftButton);
    auto* dialog = dynamic_cast<CFileNameDialog*>(FindShownWindow(GetScreenWindow(), "Create new"));
    ASSERT_NE(dialog, nullptr);
    TypeOrPaste(first, dialog->GetNameBox(), style.spelt, true);
    ClickOn(first, dialog->GetSaveButton());
    ASSERT_TRUE(IsPropertyWindowOpen());
    const std::u16string title = Units(GetOpenPropertyWindow()->GetText());
    EXPECT_TRUE(title.rfind(style.spelt + u" : ", 0) == 0) << "the new style's window is titled " << Shown(title);
    EXPECT_EQ(MisspeltNames(TextsShownBy(GetScreenWindow()), {style}), "") << "with the new style's window open";
    Tap(first, 0, kEscapeScan);
    OpenBricksWindow(first, point);
    ExpectTheStyleShownAsSpelt(first, brick, style, "once made");
    Tap(first, 0, kEscapeScan);
    first.ShutDown();

    CGameSessionDriver next;
    next.TakeFilesLeftBy(first);
    StartEditorAtRoundOne(next, kKeepsRunning);
    brick = GetLevelEditor()->BrickAtPoint(point);
    ASSERT_NE(brick, nullptr);
    OpenBricksWindow(next, point);
    ExpectTheStyleShownAsSpelt(next, brick, style, "at the next start");
    next.ShutDown();
    EXPECT_TRUE(boxes.Boxes().empty());
}

// Sets copied in as "tab<TAB>name" and "new<LF>line" are each listed as
// one row in the set screen: the name whole in the Name cell, its tab or
// line feed made visible, the rounds and the completed rounds in theirs as
// for any other copy of the set.
TEST(NamesAsSpelt, ASetNamedWithATabOrALineFeedIsListedAsOneRowWithItsNameWhole)
{
    const SpeltName& tab = NameOf("a name with a tab");
    const SpeltName& lineFeed = NameOf("a name with a line feed");
    ScopedMessageBoxCapture boxes;
    CGameSessionDriver first;
    CGameSessionDriver next;
    StartOverCopiesOfASet(first, next, {"Plain", tab.bytes, lineFeed.bytes});
    SelectRoundSetScreen* screen = OpenTheSetScreen(next);
    ASSERT_NE(screen, nullptr);
    CJListBox& list = *screen->GetList();
    std::vector<std::u16string> rows;
    for (int32_t row = 0; row < list.GetRowCount(); row++)
    {
        CString text;
        list.GetRowText(text, row);
        rows.push_back(Units(text));
    }
    const auto plain = std::find_if(rows.begin(), rows.end(), [](const std::u16string& row) {
        return row.rfind(u"Plain\t", 0) == 0;
    });
    ASSERT_NE(plain, rows.end()) << "the copy \"Plain\" is not listed";
    const std::u16string otherCells = plain->substr(plain->find(u'\t'));
    for (const SpeltName* name : {&tab, &lineFeed})
    {
        const auto listed = std::find_if(rows.begin(), rows.end(), [&](const std::u16string& row) {
            return row.size() > otherCells.size() && row.compare(row.size() - otherCells.size(), std::u16string::npos,
                                                                 otherCells) == 0 &&
                   ShowsAsSpelt(row.substr(0, row.size() - otherCells.size()), *name);
        });
        std::string shown;
        for (const std::u16string& row : rows)
            shown += " " + Shown(row);
        EXPECT_TRUE(listed != rows.end()) << name->what << ": no row holds " << Shown(name->spelt)
                                      << " whole in its Name cell and the other cells " << Shown(otherCells)
                                      << "; the rows read" << shown;
        EXPECT_EQ(listed != rows.end() ? std::count(listed->begin(), listed->end(), u'\n') : 0, 0) << name->what;
    }
    Tap(next, 0, kEscapeScan);
    next.ShutDown();
    EXPECT_TRUE(boxes.Boxes().empty());
}

} // namespace names_as_spelt
