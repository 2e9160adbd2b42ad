#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "editor/palette/editor_tool_palette.h"
#include "editor/properties/editors/string_property_editor.h"
#include "editor/properties/property_window.h"
#include "editor/window/level_editor_window.h"
#include "engine/core/files/file_name_text.h"
#include "engine/core/settings/paths.h"
#include "engine/object/class_info.h"
#include "engine/object/properties/property.h"
#include "engine/platform/input/input_injection.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/edit_box.h"
#include "engine/ui/controls/list_box.h"
#include "engine/ui/dialogs/message_box.h"
#include "engine/ui/menus/menu_bar.h"
#include "engine/ui/screen/screen_window.h"
#include "game/bricks/base/brick_base.h"
#include "game/bricks/layout/brick_layout.h"
#include "game/bricks/round_sets/new_round_set_dialog.h"
#include "game/bricks/round_sets/round_set_editor_window.h"
#include "game/bricks/round_sets/round_set_library.h"
#include "game/bricks/round_sets/select_round_set_screen.h"
#include "game/bricks/styles/brick_style_sheet.h"
#include "game/frontend/controller/game_controller.h"
#include "game/frontend/menus/main_menu.h"
#include "game/frontend/player_flow/player_details_dialog.h"
#include "game/frontend/player_flow/select_player_dialog.h"
#include "game/frontend/statistics/statistics_page.h"
#include "game/frontend/statistics/statistics_window.h"
#include "game/playfield/round/playfield.h"
#include "game/playfield/sprites/game_sprite.h"
#include "game/records/player_stats.h"
#include "game/records/stats.h"
#include "tests/support/sessions/editor_session.h"
#include "tests/support/sessions/game_session_driver.h"
#include "tests/support/sessions/input_codes.h"
#include "tests/support/sessions/player_details_steps.h"
#include "tests/support/sessions/round_set_screen_steps.h"
#include "tests/support/sessions/typed_text_steps.h"
#include "tests/support/ui/message_box_capture.h"
#include "tests/support/ui/shown_window.h"
#include "tests/support/ui/toolkit_message_boxes.h"
#include "tests/support/files/name_bytes.h"

// What a person types or pastes into a box is what the program keeps: a
// table of texts (wide characters, an emoji, the text files' own escape
// typed as a name, braces and "=", three hundred characters) goes into
// every text row of a brick's, a round's and a style's window and into new
// players' names, by the keys and by the clipboard; new sets are named in
// the editor's New Round Set box, typed and pasted. The program is left and
// started again, and each text reads back whole in its box and in every
// list that shows it.

namespace {

// The set-1 scan code of "m", which opens the round's window from the
// field.
constexpr int32_t kLetterMScan = 50;
// The program's script only keeps it running while the test drives it.
const char* const kKeepsRunning = "wait 100000\nquit\n";

struct KeptText
{
    const char* what;
    std::u16string text;
    // Typed character by character, as the keys and input methods send
    // them, else pasted.
    bool typed;
};

std::u16string ThreeHundredCharacters()
{
    std::u16string text;
    for (int32_t i = 0; text.size() < 300; i++)
        text += u"Z\u00F6\u00EB " + std::u16string(1, static_cast<char16_t>(u'0' + i % 10)) + u" {=} ";
    text.resize(300);
    return text;
}

const std::vector<KeptText>& Texts()
{
    static const std::vector<KeptText> texts = {
        {"wide characters", u"Zo\u00EB \u00C6r\u00F8 \u65E5\u672C", false},
        {"an emoji", u"ab\U0001F600cd", false},
        {"letters past Latin-1 and an emoji typed", u"\u00DAltimo \u00FA \u65E5\u672C \U0001F600", true},
        {"the escape's prefix", u"UNICODE-HEX<41004200>", true},
        {"braces and \"=\" around wide characters", u"  \u65E5\u672C }{ Name=Z  ", false},
        {"braces and \"=\" typed", u"{ Zo\u00EB }= }", true},
        {"300 characters", ThreeHundredCharacters(), true},
    };
    return texts;
}

void EnterText(CGameSessionDriver& session, CJEditBox* box, const KeptText& text)
{
    TypeOrPaste(session, box, text.text, text.typed);
}

// A text row of a window and what went into it.
struct RowEntry
{
    std::string window;
    const Property* property;
    size_t text;
};

// Every text row of the open window, each given the next text of the table
// in turn (counting on from the count given); answers the rows.
std::vector<RowEntry> FillEveryTextRow(CGameSessionDriver& session, const std::string& name, size_t& count)
{
    std::vector<RowEntry> rows;
    CPropertyWindow* window = GetOpenPropertyWindow();
    EXPECT_NE(window, nullptr) << name;
    for (uint32_t i = 0; window != nullptr && i < window->GetEditorCount(); i++)
    {
        auto* row = dynamic_cast<StringPropertyEditor*>(window->GetEditor(i));
        if (row == nullptr || row->GetEditBox() == nullptr)
            continue;
        window->ShowEditor(row);
        RunPasses(session, 2);
        const size_t text = count++ % Texts().size();
        EnterText(session, row->GetEditBox(), Texts()[text]);
        rows.push_back({name, row->GetProperty(), text});
    }
    return rows;
}

// Each row's box in the open window shows its text whole.
void ExpectEveryRowShows(const std::vector<RowEntry>& rows)
{
    CPropertyWindow* window = GetOpenPropertyWindow();
    ASSERT_NE(window, nullptr);
    for (const RowEntry& entry : rows)
    {
        // By its property alone: a dynamic one ("Comment") edits the value
        // the object holds for it, not the object.
        StringPropertyEditor* row = nullptr;
        for (uint32_t i = 0; i < window->GetEditorCount() && row == nullptr; i++)
            if (window->GetEditor(i)->GetProperty() == entry.property)
                row = dynamic_cast<StringPropertyEditor*>(window->GetEditor(i));
        ASSERT_NE(row, nullptr) << entry.window << " / " << entry.property->GetName();
        EXPECT_EQ(Units(row->GetEditBox()->GetText()), Texts()[entry.text].text)
            << entry.window << " / " << entry.property->GetName() << " (" << Texts()[entry.text].what << ")";
    }
}

// Where the brick the windows edit is placed: below the editor's palette,
// right of where its windows open.
constexpr CPoint kNewBrickPlace{560, 450};
// A place of the field that holds no brick.
constexpr CPoint kEmptyFieldPlace{300, 520};

// The round's brick, and the middle of its sprite.
CBrickBase* BrickAt(uint32_t index, CPoint& point)
{
    CBrickBase* brick = GetLevelEditor()->GetRound()->GetBrick(index);
    const CSprite* sprite = brick->GetSprite();
    point = CPoint{static_cast<int32_t>(sprite->m_Position.x), static_cast<int32_t>(sprite->m_Position.y)};
    return brick;
}

// The round's window: a brick clicked, which gives the field the keys, then
// the editor's "m".
void OpenTheRoundsWindow(CGameSessionDriver& session, CPoint overBrick)
{
    ClickAt(session, overBrick, kLeftButton);
    Tap(session, 0, kLetterMScan);
    ASSERT_NE(GetOpenPropertyWindow(), nullptr);
    ASSERT_EQ(GetOpenPropertyWindow()->GetObject(), GetLevelEditor()->GetRound());
}

void OpenTheBricksWindow(CGameSessionDriver& session, CPoint overBrick, const CBrickBase* brick)
{
    ClickAt(session, overBrick, kLeftButton);
    Tap(session, 0, kEnterScan);
    ASSERT_NE(GetOpenPropertyWindow(), nullptr);
    ASSERT_EQ(GetOpenPropertyWindow()->GetObject(), brick);
}

void OpenTheStylesWindow(CGameSessionDriver& session, const CBrickBase* brick)
{
    const CString style = BytesOf(GetBrickStyleSheetLibrary().GetName(static_cast<uint32_t>(brick->m_StyleSheet)));
    ASSERT_NE(OpenFromListBrowser(session, &GetBrickStyleSheetLibrary(), style.GetText()), nullptr);
}

void InsertAComment(CGameSessionDriver& session)
{
    CJWindow* edit = FindShownWindow(GetOpenPropertyWindow()->GetMenuBar(), "Edit");
    ClickOn(session, edit);
    CJWindow* insert = FindShownWindow(GetScreenWindow()->GetFrontChild(), "Insert Property");
    ClickOn(session, insert);
    CJWindow* comment = FindShownWindow(GetScreenWindow()->GetFrontChild(), "Comment");
    ClickOn(session, comment);
}

void CloseTheWindow(CGameSessionDriver& session)
{
    Tap(session, 0, kEscapeScan);
    ASSERT_FALSE(IsPropertyWindowOpen());
}

// The style's window closed, then the List Browser it was opened from.
void CloseTheStylesWindow(CGameSessionDriver& session)
{
    CloseTheWindow(session);
    Tap(session, 0, kEscapeScan);
    ASSERT_EQ(FindShownWindow(GetLevelEditor(), "List Browser"), nullptr);
}

bool Holds(const std::vector<std::u16string>& names, const std::u16string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

std::vector<RowEntry> RowsOf(const std::vector<RowEntry>& rows, const std::string& window)
{
    std::vector<RowEntry> of;
    for (const RowEntry& row : rows)
        if (row.window == window)
            of.push_back(row);
    return of;
}

// The players' names of the records, of the Select Player buttons and of
// the statistics' "Players" list; each player's Edit Player box.
void ExpectEveryPlayerNameWhole(CGameSessionDriver& session, size_t players)
{
    CStats& stats = GetStats();
    ASSERT_EQ(stats.GetPlayerCount(), players + 1) << "the new players and the guest";
    for (size_t i = 0; i < players; i++)
        EXPECT_EQ(Units(stats.GetPlayer(static_cast<uint32_t>(i))->m_Name), Texts()[i].text) << Texts()[i].what;

    ClickOn(session, GetOpenMainMenu()->GetPlayGameButton());
    auto* select = dynamic_cast<CSelectPlayerDialog*>(FindShownWindow(GetScreenWindow(), "Select Player"));
    ASSERT_NE(select, nullptr);
    ASSERT_EQ(select->GetPlayerButtons().size(), players + 1);
    for (size_t i = 0; i < players; i++)
        EXPECT_EQ(Units(select->GetPlayerButtons()[i]->GetText()), Texts()[i].text) << Texts()[i].what;
    Tap(session, 0, kEscapeScan);

    ClickOn(session, GetOpenMainMenu()->GetHighScoresButton());
    auto* statistics = dynamic_cast<CStatisticsWindow*>(FindShownWindow(GetScreenWindow(), "Statistics"));
    ASSERT_NE(statistics, nullptr);
    CPlayersPage* page = statistics->GetPlayersPage();
    const std::vector<std::u16string> listed = FirstColumns(*page->GetListBox());
    for (size_t i = 0; i < players; i++)
    {
        EXPECT_TRUE(Holds(listed, Texts()[i].text)) << "\"Players\" lacks " << Texts()[i].what;
        ClickRowNamed(session, *page->GetListBox(), Texts()[i].text);
        ClickOn(session, page->GetEditButton());
        CPlayerDetailsDialog* details = ShownDetailsDialog(GetScreenWindow());
        ASSERT_NE(details, nullptr) << Texts()[i].what;
        EXPECT_EQ(Units(details->GetNameBox()->GetText()), Texts()[i].text) << Texts()[i].what;
        ClickOn(session, details->GetCancelButton());
    }
    ClickOn(session, statistics->GetCloseButton());
}

// The sets' names, and what their New Round Set box answers.
struct SetName
{
    std::u16string name;
    bool typed;
    // How the box's refusal begins; empty when the set is made.
    const char* refusal;
};

const std::vector<SetName>& SetNames()
{
    static const std::vector<SetName> names = {
        {u"Zo\u00EB \u00C6r\u00F8", true, ""},
        {u"{ Set }= 1", false, ""},
        // A set's name is its file's, in any letters, and no longer than
        // the file system takes.
        {u"Zo\u00EB \u65E5\u672C", false, ""},
        {std::u16string(300, u'x'), true, "Can not create file.  This name can not be used."},
    };
    return names;
}

// "New", the name, "Save"; a refusal read and closed, and the box
// cancelled.
void MakeASet(CGameSessionDriver& session, SelectRoundSetScreen& screen, const SetName& set)
{
    ClickOn(session, FindShownWindow(&screen, "New"));
    auto* box = dynamic_cast<NewRoundSetDialog*>(FindShownWindow(GetScreenWindow(), "New Round Set"));
    ASSERT_NE(box, nullptr);
    EnterText(session, box->GetNameBox(), {"set", set.name, set.typed});
    EXPECT_EQ(Units(box->GetNameBox()->GetText()), set.name) << "the box took " << Shown(box->GetNameBox()->GetText());
    ClickOn(session, FindShownWindow(box, "Save"));
    auto* refusal = dynamic_cast<CJMessageBox*>(FindShownWindow(GetScreenWindow(), "Error"));
    const std::string said = refusal != nullptr ? MessageBoxText(refusal) : std::string();
    EXPECT_EQ(said.substr(0, std::strlen(set.refusal)), set.refusal) << Shown(set.name);
    EXPECT_EQ(said.empty(), *set.refusal == '\0') << said;
    if (refusal == nullptr)
        return;
    Tap(session, 0, kEnterScan);
    ClickOn(session, FindShownWindow(box, "Cancel"));
}

// File > Select/Create Round Set: the first set made and chosen, so that
// the editor goes on over its first round; then the others made, each
// listed by its name or refused (a set made saves the records, with the
// set chosen).
void MakeSetsInTheEditor(CGameSessionDriver& session)
{
    SelectRoundSetScreen* screen = OpenTheSetScreen(session);
    ASSERT_NE(screen, nullptr);
    MakeASet(session, *screen, SetNames()[0]);
    ClickRowNamed(session, *screen->GetList(), SetNames()[0].name);
    ClickOn(session, FindShownWindow(screen, "Select"));
    RunPasses(session, 10);
    ASSERT_EQ(ShownSetScreen(), nullptr);
    screen = OpenTheSetScreen(session);
    ASSERT_NE(screen, nullptr);
    for (size_t i = 1; i < SetNames().size(); i++)
        MakeASet(session, *screen, SetNames()[i]);
    const std::vector<std::u16string> listed = FirstColumns(*screen->GetList());
    for (const SetName& set : SetNames())
        EXPECT_EQ(Holds(listed, set.name), *set.refusal == '\0') << Shown(set.name);
    Tap(session, 0, kEscapeScan);
    ASSERT_EQ(ShownSetScreen(), nullptr);
}

// The chosen set is the first one made, listed by its name, and the
// round's name shows whole in the "Rounds" window and the score board's
// banner.
void ExpectTheSetAndTheRoundNamed(CGameSessionDriver& session, const std::u16string& roundName)
{
    const CString chosen = TextOfFileName(CFileNameView(GetStats().GetRoundSetName().GetText()).FilePart());
    EXPECT_EQ(Units(chosen), SetNames()[0].name);
    ClickOn(session, GetLevelEditor()->GetToolPalette()->GetRoundNumberButton());
    auto* rounds = dynamic_cast<RoundSetEditorWindow*>(GetLevelEditor()->GetFrontChild());
    ASSERT_NE(rounds, nullptr);
    CString first;
    rounds->GetList()->GetRowText(first, 0);
    EXPECT_EQ(Units(first).rfind(u"1\t*\t" + roundName + u"\t", 0), 0u) << Shown(first);
    Tap(session, 0, kEscapeScan);
    EXPECT_NE(Units(session.GetController()->GetRoundBanner()).find(roundName), std::u16string::npos)
        << Shown(session.GetController()->GetRoundBanner());
}

const std::u16string& TextOfRow(const std::vector<RowEntry>& rows, const char* property)
{
    for (const RowEntry& entry : rows)
        if (std::string(entry.property->GetName()) == property)
            return Texts()[entry.text].text;
    static const std::u16string none;
    ADD_FAILURE() << "no row " << property;
    return none;
}

// One new player a text, each made by "New Player", the name entered and
// "Save"; the Select Player box left.
template <typename EnterName>
void MakePlayers(CGameSessionDriver& session, size_t count, EnterName enterName)
{
    CPlayerDetailsDialog* details = NewPlayerFromTheMenu(session);
    for (size_t i = 0; i < count; i++)
    {
        ASSERT_NE(details, nullptr) << "player " << i;
        enterName(details->GetNameBox(), i);
        ClickOn(session, details->GetSaveButton());
        auto* select = dynamic_cast<CSelectPlayerDialog*>(FindShownWindow(GetScreenWindow(), "Select Player"));
        ASSERT_NE(select, nullptr);
        if (i + 1 == count)
            break;
        ClickOn(session, select->GetNewPlayerButton());
        details = ShownDetailsDialog(GetScreenWindow());
    }
    Tap(session, 0, kEscapeScan);
}

// Leaving the editor saves the round: the field clicked where it holds no
// brick, which gives it the keys and selects nothing, then Escape; then the
// program is left.
void SaveAndLeave(CGameSessionDriver& session)
{
    ASSERT_EQ(GetLevelEditor()->BrickAtPoint(kEmptyFieldPlace), nullptr);
    ClickAt(session, kEmptyFieldPlace, kLeftButton);
    Tap(session, 0, kEscapeScan);
    ASSERT_TRUE(session.RunUntil(300, [] { return !IsLevelEditorOpen(); }));
    session.ShutDown();
}

// A brick placed with the right button, away from where the windows open:
// the last of the round, in the file as on the field; its index, where it
// stands and the brick.
void PlaceABrick(CGameSessionDriver& session, uint32_t& index, CPoint& over, CBrickBase*& brick)
{
    index = GetLevelEditor()->GetRound()->GetBrickCount();
    ClickAt(session, kNewBrickPlace, kRightButton);
    ASSERT_EQ(GetLevelEditor()->GetRound()->GetBrickCount(), index + 1);
    brick = BrickAt(index, over);
}

// A text pasted, then edited with keys: what the box keeps is whole
// characters.
struct EditedText
{
    const char* what;
    std::u16string pasted;
    std::vector<int32_t> scans;
    // Typed after the keys.
    const char* typed;
    std::u16string kept;
};

const std::vector<EditedText>& EditedTexts()
{
    static const std::vector<EditedText> texts = {
        {"Backspace after a pasted emoji", u"ab\U0001F600", {kBackspaceScan}, "", u"ab"},
        {"a letter typed past a pasted emoji", u"x\U0001F600y", {kHomeScan, kRightScan, kRightScan}, "Q",
         u"x\U0001F600Qy"},
        {"a pasted line break", u"line one\nline two", {}, "", u"line one line two"},
        {"Backspace after a pasted flag", u"Z\U0001F1EB\U0001F1F7", {kBackspaceScan}, "", u"Z"},
        {"a letter typed past a pasted emoji with its skin tone", u"x\U0001F44D\U0001F3FDy",
         {kHomeScan, kRightScan, kRightScan}, "Q", u"x\U0001F44D\U0001F3FDQy"},
        {"Backspace after a pasted family of joined emoji", u"a\U0001F468\u200D\U0001F469\u200D\U0001F467",
         {kBackspaceScan}, "", u"a"},
        {"Backspace after a letter with its spacing vowel sign", u"x\u0915\u093F", {kBackspaceScan}, "", u"x"},
        // Last: it goes into a round's note too.
        {"pasted separators, NEXT LINE, DEL and other controls",
         u"a\u2028b\u2029c\u0085d\u007Fe\u0080f\u000Bg\u009F", {}, "", u"a b c def g"},
    };
    return texts;
}

void EditText(CGameSessionDriver& session, CJEditBox* box, const EditedText& text)
{
    EnterText(session, box, {text.what, text.pasted, false});
    for (int32_t scan : text.scans)
        Tap(session, 0, scan);
    if (*text.typed != '\0')
    {
        InjectText(text.typed);
        RunPasses(session, 2);
    }
}

// The open window's text row of the property of that name.
StringPropertyEditor* TextRowNamed(const char* property)
{
    CPropertyWindow* window = GetOpenPropertyWindow();
    for (uint32_t i = 0; window != nullptr && i < window->GetEditorCount(); i++)
    {
        auto* row = dynamic_cast<StringPropertyEditor*>(window->GetEditor(i));
        if (row != nullptr && std::string(row->GetProperty()->GetName()) == property)
            return row;
    }
    ADD_FAILURE() << "no row " << property;
    return nullptr;
}

void EditTheRow(CGameSessionDriver& session, const char* property, const EditedText& text)
{
    StringPropertyEditor* row = TextRowNamed(property);
    ASSERT_NE(row, nullptr);
    GetOpenPropertyWindow()->ShowEditor(row);
    RunPasses(session, 2);
    EditText(session, row->GetEditBox(), text);
}

void ExpectTheRowKeeps(const char* property, const EditedText& text)
{
    StringPropertyEditor* row = TextRowNamed(property);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(Units(row->GetEditBox()->GetText()), text.kept)
        << property << " (" << text.what << ") reads " << Shown(row->GetEditBox()->GetText());
}

} // namespace

// Pasted into a new player's name, a brick's name and a comment row, a
// round's note, and edited there by keys, a text is saved as whole
// characters: no half of an emoji, flag or joined family, no letter without
// its vowel sign, no words run together where a line broke, no control code
// kept.
TEST(TextsKeptAsTyped, KeysEditWholeCharactersAndALineBreakPastedIsASpaceThroughASaveAndARestart)
{
    ScopedMessageBoxCapture boxes;
    const std::vector<EditedText>& texts = EditedTexts();
    CGameSessionDriver first;
    StartAtTheMainMenu(first, kKeepsRunning);
    RunPasses(first, 20);
    MakePlayers(first, texts.size(), [&](CJEditBox* box, size_t i) { EditText(first, box, texts[i]); });
    ASSERT_FALSE(testing::Test::HasFatalFailure());

    OpenEditorOnCurrentSet(first);
    uint32_t bricks = 0;
    CPoint over{};
    CBrickBase* brick = nullptr;
    PlaceABrick(first, bricks, over, brick);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    OpenTheBricksWindow(first, over, brick);
    InsertAComment(first);
    EditTheRow(first, "Name", texts[0]);
    EditTheRow(first, "Comment", texts[1]);
    CloseTheWindow(first);
    OpenTheRoundsWindow(first, over);
    EditTheRow(first, "Note 1", texts.back());
    CloseTheWindow(first);
    SaveAndLeave(first);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    CGameSessionDriver next;
    next.TakeFilesLeftBy(first);
    StartAtTheMainMenu(next, kKeepsRunning);
    RunPasses(next, 20);
    CStats& stats = GetStats();
    ASSERT_EQ(stats.GetPlayerCount(), texts.size() + 1) << "the new players and the guest";
    for (size_t i = 0; i < texts.size(); i++)
    {
        const CString& name = stats.GetPlayer(static_cast<uint32_t>(i))->m_Name;
        EXPECT_EQ(Units(name), texts[i].kept) << texts[i].what << ": the records hold " << Shown(name);
    }
    OpenEditorOnCurrentSet(next);
    CPoint at{};
    CBrickBase* again = BrickAt(bricks, at);
    OpenTheBricksWindow(next, at, again);
    ExpectTheRowKeeps("Name", texts[0]);
    ExpectTheRowKeeps("Comment", texts[1]);
    CloseTheWindow(next);
    OpenTheRoundsWindow(next, at);
    ExpectTheRowKeeps("Note 1", texts.back());
    CloseTheWindow(next);
    next.ShutDown();
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST(TextsKeptAsTyped, EveryBoxKeepsTheTextTypedOrPastedThroughASaveAndARestart)
{
    ScopedMessageBoxCapture boxes;
    std::vector<RowEntry> rows;
    {
        CGameSessionDriver first;
        StartAtTheMainMenu(first, kKeepsRunning);
        RunPasses(first, 20);
        // One player a text, each made by "New Player" and "Save".
        MakePlayers(first, Texts().size(), [&](CJEditBox* box, size_t i) { EnterText(first, box, Texts()[i]); });
        ASSERT_FALSE(testing::Test::HasFatalFailure());
        ExpectEveryPlayerNameWhole(first, Texts().size());

        OpenEditorOnCurrentSet(first);
        MakeSetsInTheEditor(first);
        uint32_t bricks = 0;
        CPoint over{};
        CBrickBase* brick = nullptr;
        PlaceABrick(first, bricks, over, brick);
        ASSERT_FALSE(testing::Test::HasFatalFailure());
        size_t count = 0;
        OpenTheRoundsWindow(first, over);
        for (const RowEntry& row : FillEveryTextRow(first, "round", count))
            rows.push_back(row);
        CloseTheWindow(first);
        OpenTheBricksWindow(first, over, brick);
        InsertAComment(first);
        for (const RowEntry& row : FillEveryTextRow(first, "brick", count))
            rows.push_back(row);
        CloseTheWindow(first);
        OpenTheStylesWindow(first, brick);
        for (const RowEntry& row : FillEveryTextRow(first, "style", count))
            rows.push_back(row);
        CloseTheStylesWindow(first);
        EXPECT_EQ(RowsOf(rows, "round").size(), 7u) << "the round's name, author and five notes";
        EXPECT_GE(RowsOf(rows, "brick").size(), 2u) << "the brick's name and comment";
        EXPECT_EQ(RowsOf(rows, "style").size(), 2u) << "the style's name and description";
        // A name of a hundred characters or fewer shows whole in a list.
        ASSERT_LE(TextOfRow(rows, "Display Name").size(), 100u);
        ExpectTheSetAndTheRoundNamed(first, TextOfRow(rows, "Display Name"));
        SaveAndLeave(first);
        ASSERT_FALSE(testing::Test::HasFatalFailure());
        CGameSessionDriver next;
        next.TakeFilesLeftBy(first);
        StartAtTheMainMenu(next, kKeepsRunning);
        RunPasses(next, 20);
        ExpectEveryPlayerNameWhole(next, Texts().size());
        OpenEditorOnCurrentSet(next);
        ExpectTheSetAndTheRoundNamed(next, TextOfRow(rows, "Display Name"));
        CPoint at{};
        CBrickBase* again = BrickAt(bricks, at);
        OpenTheRoundsWindow(next, at);
        ExpectEveryRowShows(RowsOf(rows, "round"));
        CloseTheWindow(next);
        OpenTheBricksWindow(next, at, again);
        ExpectEveryRowShows(RowsOf(rows, "brick"));
        CloseTheWindow(next);
        OpenTheStylesWindow(next, again);
        ExpectEveryRowShows(RowsOf(rows, "style"));
        CloseTheStylesWindow(next);
        next.ShutDown();
    }
    EXPECT_TRUE(boxes.Boxes().empty());
}
