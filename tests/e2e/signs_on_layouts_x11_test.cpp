#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "editor/clipboard/object_clipboard.h"
#include "editor/window/level_editor_window.h"
#include "engine/core/strings/utf8_text.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/dialogs/dialog.h"
#include "engine/ui/menus/menu_item.h"
#include "game/bricks/base/brick_base.h"
#include "game/bricks/plug_ins/brick_plug_in_waits.h"
#include "tests/support/process/child_test_run.h"
#include "tests/support/sessions/editor_field_state.h"
#include "tests/support/sessions/editor_session.h"
#include "tests/support/ui/shown_window.h"
#include "tests/support/x_server/editor_bricks_on_x.h"
#include "tests/support/x_server/program_on_x.h"
#include "tests/support/x_server/x_server_fixture.h"

// A person works the level editor on the keyboard of their own layout. A
// key the editor's menus name in brackets by a sign, a digit or a letter
// acts where the person types that character, as they type it everywhere
// else (a Turkish "+" is Shift with the key of the US "4", a French "4"
// Shift with its key); a character no US key types acts as the key a US
// keyboard has in its place (the French "é" as "2", a Russian "ь" as "M");
// the key left of 1 opens the list of rounds whatever it types. Any other
// sign of the person's, typed on a key where a US keyboard has a named one
// (a French "-" where the US "6" is), does nothing, and the round stays as
// it was: the editor has no undo. One X server and one start of the program
// per layout, over several bricks of the first round selected and a
// plug-in copied; keys are sent by their X key codes, their places on the
// keyboard, so that the layout alone decides what they type.

namespace {

struct Press
{
    // What the key types on the layout, for the messages.
    const char* typed;
    // The X key code, after "S" where Shift is held.
    const char* key;
    // The key the menu row it chooses names, or 0 where it chooses none.
    char acts;
};

// The editor's named keys where a US keyboard types them: the digits of
// the "Align" menu, "E" and "M".
const std::vector<Press> kNamedAtUsPlaces = {{"2", "11", '2'}, {"4", "13", '4'}, {"5", "14", '5'}, {"6", "15", '6'},
                                             {"8", "17", '8'}, {"e", "26", 'E'}, {"m", "58", 'M'}};

// The layout's own presses: its "+" and the key left of 1, the named keys
// it types elsewhere, its own signs on the keys a US keyboard carries named
// ones on, and characters no US key types. Each stands in place of the
// press of the same key among the named keys at their US places.
struct LayoutPresses
{
    const char* name;
    const char* setxkbmap;
    std::vector<Press> own;
};

void PrintTo(const LayoutPresses& layout, std::ostream* out)
{
    *out << layout.name;
}

std::string LayoutPressesName(const testing::TestParamInfo<LayoutPresses>& info)
{
    return info.param.name;
}

const std::vector<Press> kUs = {{"+", "S21", '+'}, {"`", "49", '`'}, {"(", "S18", 0}, {"=", "21", 0}, {",", "59", 0}};
// The dead accent Shift makes of the key left of Backspace types, where no
// box takes text, what a US keyboard prints there.
const std::vector<Press> kGerman = {{"+", "35", '+'}, {"dead `", "S21", '+'}, {"dead ^", "49", '`'},
                                    {"(", "S17", 0},  {"\xC2\xA7", "S12", 0}, {"*", "S35", 0}};
const std::vector<Press> kFrench = {
    {"+", "S21", '+'}, {"\xC2\xB2", "49", '`'}, {"2", "S11", '2'}, {"4", "S13", '4'},       {"5", "S14", '5'},
    {"6", "S15", '6'}, {"8", "S17", '8'},       {"m", "47", 'M'},  {"\xC3\xA9", "11", '2'}, {"'", "13", 0},
    {"(", "14", 0},    {"-", "15", 0},          {"_", "17", 0},    {",", "58", 0}};
const std::vector<Press> kSpanish = {
    {"+", "35", '+'}, {"\xC2\xBA", "49", '`'}, {"\xC2\xBF", "S21", 0}, {"(", "S17", 0}};
const std::vector<Press> kItalian = {{"+", "35", '+'}, {"\\", "49", '`'}, {"^", "S21", 0}, {"(", "S17", 0}};
const std::vector<Press> kPortuguese = {{"+", "34", '+'}, {"\\", "49", '`'}, {"\xC2\xBB", "S21", 0}, {"(", "S17", 0}};
const std::vector<Press> kSwedish = {
    {"+", "20", '+'}, {"dead `", "S21", '+'}, {"\xC2\xA7", "49", '`'}, {"\xC2\xA4", "S13", '4'}, {"(", "S17", 0}};
const std::vector<Press> kTurkish = {{"+", "S13", '+'}, {"\"", "49", '`'}, {"_", "S21", 0},
                                     {"-", "21", 0},    {"^", "S12", 0},   {"(", "S17", 0}};
const std::vector<Press> kSwissGerman = {{"+", "S10", '+'},        {"dead `", "S21", '+'}, {"\xC2\xA7", "49", '`'},
                                         {"\xC3\xA7", "S13", '4'}, {"(", "S17", 0},        {"'", "20", 0}};
const std::vector<Press> kUsDvorak = {{"+", "S35", '+'}, {"`", "49", '`'}, {"e", "40", 'E'}, {".", "26", 0},
                                      {",", "25", 0},    {"'", "24", 0},   {"}", "S21", 0}};
const std::vector<Press> kUsInternational = {
    {"+", "S21", '+'}, {"dead `", "49", '`'}, {"dead ^", "S15", 0}, {"dead '", "48", 0}};
const std::vector<Press> kRussian = {{"+", "S21", '+'},       {"\xD1\x83", "26", 'E'}, {"\xD1\x8C", "58", 'M'},
                                     {"\xD1\x91", "49", '`'}, {";", "S13", 0},         {":", "S15", 0},
                                     {".", "61", 0}};
const std::vector<Press> kUkrainian = {{"+", "S21", '+'}, {"\xD1\x83", "26", 'E'}, {"\xD1\x8C", "58", 'M'},
                                       {"'", "49", '`'},  {";", "S13", 0},         {":", "S15", 0}};
const std::vector<Press> kGreek = {{"+", "S21", '+'}, {"\xCE\xB5", "26", 'E'}, {"\xCE\xBC", "58", 'M'},
                                   {"`", "49", '`'},  {";", "24", 0},          {"\xC2\xAB", "94", 0}};

// Layouts of other scripts are set beside a US one, the first in use.
const LayoutPresses kLayoutPresses[] = {
    {"US", "-layout us", kUs},
    {"German", "-layout de", kGerman},
    {"French", "-layout fr", kFrench},
    {"Spanish", "-layout es", kSpanish},
    {"Italian", "-layout it", kItalian},
    {"Portuguese", "-layout pt", kPortuguese},
    {"Swedish", "-layout se", kSwedish},
    {"Turkish", "-layout tr", kTurkish},
    {"Swiss_German", "-layout ch", kSwissGerman},
    {"US_Dvorak", "-layout us -variant dvorak", kUsDvorak},
    {"US_international", "-layout us -variant intl", kUsInternational},
    {"Russian", "-layout ru,us", kRussian},
    {"Ukrainian", "-layout ua,us", kUkrainian},
    {"Greek", "-layout gr,us", kGreek},
};

// The layout's presses: the named keys at their US places where the layout
// has no press of its own on those keys, then its own.
std::vector<Press> PressesOn(const LayoutPresses& layout)
{
    std::vector<Press> presses;
    for (const Press& named : kNamedAtUsPlaces)
    {
        bool replaced = false;
        for (const Press& own : layout.own)
            replaced = replaced || std::string(own.key) == named.key;
        if (!replaced)
            presses.push_back(named);
    }
    presses.insert(presses.end(), layout.own.begin(), layout.own.end());
    return presses;
}

// The X key code of the left Shift.
const std::string kShiftKey = "50";
// The windows the rows named "`" and "M" open over the field.
constexpr const char* kRoundsWindow = "Rounds";
constexpr const char* kRoundWindow = "Round 01 : CBrickLayout";
// Passes a press that does nothing is given to show it does.
constexpr int32_t kPassesToDoNothing = 10;
// The rows that move the bricks, by the keys they name.
constexpr const char* kMovingRows = "46825E";

// What the editor's keys do to the bricks the test selected: each row that
// moves them leaves them where it does from where they stood; pasting
// gives them plug-ins, which they hold none of.
class CEditorKeys
{
public:
    // The bricks of the top row brick's style selected, the field holding
    // the keys, and a plug-in copied.
    bool Prepare(CProgramOnX& program)
    {
        if (!SelectTheBrick(program) || !SelectTheBricksOfItsStyle(program))
            return false;
        m_Bricks = SelectedBricks();
        for (CBrickBase* brick : m_Bricks)
            brick->ReplacePlugIns(nullptr);
        CBrickPlugInWaitXSeconds copied;
        copied.m_TimeToWait = 2.0f;
        CObjectClipboard::Get().Copy(&copied);
        m_Stood = SelectedPlaces();
        for (const char* key = kMovingRows; *key != 0; key++)
        {
            CJMenuItem* row = FindPaletteRowNaming(*key);
            ChooseRow(row, std::string("the row named ") + *key);
            if (row == nullptr)
                return false;
            m_RowPlaces[*key] = SelectedPlaces();
            StandWhereTheyStood(m_Bricks, m_Stood);
        }
        return true;
    }

    // The keys of the moving rows that leave the bricks where they stand,
    // or where another row leaves them: the table would tell nothing of
    // those.
    std::string RowsAlike() const
    {
        std::string alike;
        for (const auto& [key, places] : m_RowPlaces)
        {
            if (places == m_Stood)
                alike += std::string(" ") + key;
            for (const auto& [other, otherPlaces] : m_RowPlaces)
                if (other < key && otherPlaces == places)
                    alike += std::string(" ") + other + "=" + key;
        }
        return alike;
    }

    // The menu row a press chose, by what it did ("Align Left (4)"), else
    // what else it did, else "nothing".
    std::string WhatActed(const FieldState& before, uint32_t refusals) const
    {
        if (IsShownOnScreen(kRoundsWindow))
            return RowNaming('`');
        if (IsShownOnScreen(kRoundWindow))
            return RowNaming('M');
        for (CBrickBase* brick : m_Bricks)
            if (brick->GetPlugIns().GetChildCount() != 0)
                return RowNaming('+');
        const std::vector<std::pair<float, float>> places = SelectedPlaces();
        for (const auto& [key, rowPlaces] : m_RowPlaces)
            if (places == rowPlaces)
                return RowNaming(key);
        const std::string change = ChangeOnTheField(before, ReadField(nullptr), {});
        if (!change.empty())
            return "something else: " + change;
        if (PlayerErrorSounds() != refusals)
            return "the refusal sound";
        return "nothing";
    }

    static std::string RowNaming(char key)
    {
        if (key == 0)
            return "nothing";
        CJMenuItem* row = FindPaletteRowNaming(key);
        return row != nullptr ? "\"" + ShownAsUtf8(row->GetText()) + "\"" : std::string("no row names ") + key;
    }

    // The field as the test prepared it: the windows a row opened closed by
    // their close boxes, the bricks back where they stood, selected, with
    // no plug-ins.
    bool Restore(CProgramOnX& program) const
    {
        for (const char* title : {kRoundsWindow, kRoundWindow})
        {
            auto* window = dynamic_cast<CJDialog*>(FindShownWindow(GetScreenWindow(), title));
            if (window != nullptr &&
                !(program.ClickOn(window->GetCloseBox()) && program.Await([title] { return !IsShownOnScreen(title); })))
                return false;
        }
        for (CBrickBase* brick : m_Bricks)
            brick->ReplacePlugIns(nullptr);
        StandWhereTheyStood(m_Bricks, m_Stood);
        program.Passes(kPassesToDoNothing);
        return true;
    }

private:
    std::vector<CBrickBase*> m_Bricks;
    std::vector<std::pair<float, float>> m_Stood;
    std::map<char, std::vector<std::pair<float, float>>> m_RowPlaces;
};

class SignsOnLayouts : public XServerTest, public testing::WithParamInterface<LayoutPresses>
{
protected:
    SignsOnLayouts()
        : XServerTest({"xdotool", "setxkbmap"})
    {
    }
};

// The key pressed as a hand presses it, Shift held over the program's
// passes where the layout needs it.
bool PressKey(CProgramOnX& program, const std::string& key)
{
    if (key[0] != 'S')
        return program.Key(key);
    return program.Send("keydown " + kShiftKey) && program.Key(key.substr(1)) && program.Send("keyup " + kShiftKey);
}

std::string HowPressed(const std::string& key)
{
    return key[0] == 'S' ? "Shift and X key " + key.substr(1) : "X key " + key;
}

} // namespace

TEST_P(SignsOnLayouts, EachKeyActsAsWhatItTypes)
{
    // A second program on a second X server in one process gets none of its
    // input (tests/each_test_alone_main.cpp says why).
    if (RanAloneInAChildProcess())
        return;
    const LayoutPresses& layout = GetParam();
    ShowThisProcessOnTheServer();
    CProgramOnX program(*this, kOpenTheEditorScript);
    ASSERT_TRUE(program.Started()) << "the main menu did not come up";
    ASSERT_TRUE(AwaitTheEditorSettled(program)) << "the editor did not open";
    CEditorKeys keys;
    ASSERT_TRUE(keys.Prepare(program)) << "the bricks of the top row brick's style were not selected";
    ASSERT_EQ(keys.RowsAlike(), "") << "rows that move none of the bricks, or move them alike";
    ASSERT_TRUE(program.SetLayout(layout.setxkbmap)) << "setxkbmap refused " << layout.setxkbmap;

    std::string wrong;
    for (const Press& press : PressesOn(layout))
    {
        const FieldState before = ReadField(nullptr);
        const uint32_t refusals = PlayerErrorSounds();
        ASSERT_TRUE(PressKey(program, press.key)) << "xdotool failed";
        if (press.acts != 0)
            program.Await([&] { return keys.WhatActed(before, refusals) != "nothing"; });
        else
            program.Passes(kPassesToDoNothing);
        const std::string acted = keys.WhatActed(before, refusals);
        const std::string expected = CEditorKeys::RowNaming(press.acts);
        if (acted != expected)
            wrong += std::string("\n  \"") + press.typed + "\" (" + HowPressed(press.key) + "): " + acted + ", not " +
                     expected;
        ASSERT_TRUE(keys.Restore(program)) << "the window the key opened did not close";
    }
    EXPECT_TRUE(wrong.empty()) << "on the " << layout.name << " layout, keys acted otherwise than they type:" << wrong;
}

INSTANTIATE_TEST_SUITE_P(Keyboards, SignsOnLayouts, testing::ValuesIn(kLayoutPresses), LayoutPressesName);
