#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "editor/palette/editor_tool_palette.h"
#include "editor/selection/selected_bricks.h"
#include "editor/window/level_editor_window.h"
#include "game/bricks/base/brick_base.h"
#include "engine/core/strings/utf8_text.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/edit_box.h"
#include "engine/ui/controls/static_text.h"
#include "engine/ui/dialogs/dialog.h"
#include "engine/ui/menus/menu_bar.h"
#include "engine/ui/menus/menu_item.h"
#include "engine/ui/screen/screen_window.h"
#include "engine/ui/tree/window_weak_pointer.h"
#include "game/frontend/autopilot/game_state_query.h"
#include "game/frontend/controller/game_controller.h"
#include "tests/support/files/scoped_temp_folder.h"
#include "tests/support/process/child_test_run.h"
#include "tests/support/process/scoped_environment.h"
#include "tests/support/sessions/editor_session.h"
#include "tests/support/ui/holds_the_keys.h"
#include "tests/support/ui/shown_window.h"
#include "tests/support/x_server/editor_bricks_on_x.h"
#include "tests/support/x_server/program_on_x.h"
#include "tests/support/x_server/x_server_fixture.h"

// Every letter a window underlines, or the editor names in brackets, pressed
// on Russian, Greek and US keyboards acts as its button: a walk through the
// front end, a game and the level editor presses, in each window it opens,
// the key a US keyboard carries the letter on (on the Russian layout the
// key under "R" types "к", on the Greek one "ρ"), and checks that the
// button underlining it acted (a button clicked, a box ticked, a window
// opened or closed, the keys given to the control a label names); every
// letter underlined in a window the walk opens is pressed there. One X
// server and one start of the program per layout; the keys are sent by
// their X key codes, so that the layout alone decides what they type.

namespace {

// A letter, digit or sign the layout types on another key than a US
// keyboard does, or with Shift where a US one needs none: the key a person
// presses for it.
struct MovedKey
{
    char named;
    int32_t code;
    bool shifted;
};

struct KeyboardLayout
{
    const char* name;
    const char* setxkbmap;
    // What the keys under "A", "D" and "A" type into a box.
    const char* typedName;
    std::vector<MovedKey> movedKeys;
};

// German and US international keyboards carry a dead accent on the key
// left of 1, which the walk presses for the editor's "`"; a German one has
// a "+" key of its own, and a French one types its digits with Shift.
const KeyboardLayout kLayouts[] = {
    {"Russian", "-layout ru,us", "\xD1\x84\xD0\xB2\xD1\x84", {}},
    {"Greek", "-layout gr,us", "\xCE\xB1\xCE\xB4\xCE\xB1", {}},
    {"US", "-layout us", "ada", {}},
    {"German", "-layout de", "ada", {{'Y', 52, false}, {'Z', 29, false}, {'+', 35, false}}},
    {"French",
     "-layout fr",
     "qdq",
     {{'A', 24, false},
      {'Q', 38, false},
      {'Z', 25, false},
      {'W', 52, false},
      {'M', 47, false},
      {'2', 11, true},
      {'4', 13, true},
      {'5', 14, true},
      {'6', 15, true},
      {'8', 17, true}}},
    {"US_international", "-layout us -variant intl", "ada", {}},
    {"Ukrainian", "-layout ua,us", "\xD1\x84\xD0\xB2\xD1\x84", {}},
};

// A sign a US keyboard types with Shift, and the key it types it on.
constexpr const char* kShiftedSigns = "!1@2#3$4%5^6&7*8(9)0_-+={[}]|\\:;\"'~`<,>.?/";
// The X key code of the left Shift.
const std::string kLeftShift = "50";

// Where a person presses the letter, digit or sign a caption names on the
// layout: on the key that types it there, which is the key a US keyboard
// carries it on unless the layout moves it, with Shift where the layout
// needs it ("+" on a US keyboard, a digit on a French one). The key code,
// and whether Shift is held.
std::pair<int32_t, bool> KeyOnLayout(const KeyboardLayout& layout, char named)
{
    for (const MovedKey& moved : layout.movedKeys)
        if (moved.named == named)
            return {moved.code, moved.shifted};
    for (const char* pair = kShiftedSigns; *pair != 0; pair += 2)
        if (*pair == named)
            return {UsKeyCodeOf(pair[1]), true};
    return {UsKeyCodeOf(named), false};
}

void PrintTo(const KeyboardLayout& layout, std::ostream* out)
{
    *out << layout.name;
}

std::string LayoutName(const testing::TestParamInfo<KeyboardLayout>& info)
{
    return info.param.name;
}

constexpr const char* kTypedNameKeys = "key 38 key 40 key 38";
// The X key code of the left Alt.
const std::string kLeftAlt = "64";
// The first round of each of the walk's three games played until it scores,
// so that the pause menu's "Abort Game" asks before it ends the game.
constexpr const char* kPlayedUntilScored = "wait-until state 0 1000000\n"
                                           "follow-ball on\n"
                                           "wait-until score > 0 6000\n"
                                           "follow-ball off\n"
                                           "wait-until state 1 1000000\n";
// Passes the program takes at most to end, and the editor to settle once
// open (its tutorial page dismissed).
constexpr int32_t kPassesToEnd = 600;
constexpr int32_t kEditorSettles = 200;
constexpr const char* kLoseChanges = "Do you really want to lose your changes?";
constexpr const char* kBricksWindow = "Round 01 : CBrickNormal";
// A key a caption names by a letter, a digit or a sign.
bool IsNamedKey(int32_t hotkey)
{
    return hotkey > ' ' && hotkey <= '~' && !(hotkey >= 'a' && hotkey <= 'z');
}

// The walk's keys, and what it saw underlined and pressed in each window.
class CLetterWalk
{
public:
    CLetterWalk(CProgramOnX& program, const KeyboardLayout& layout)
        : m_Program(program)
        , m_Layout(layout)
    {
    }

    // The window the person works in: the one in front, or in the editor
    // the one in front of the field (its palette when the field has the
    // keys).
    static CJWindow* Front()
    {
        if (GetScreenWindow() == nullptr)
            return nullptr;
        CJWindow* front = FrontChild(GetScreenWindow());
        if (front != nullptr && IsLevelEditorOpen() && front == GetLevelEditor())
            return FrontChild(front);
        return front;
    }

    // A window's name in the messages: its title, else the captions it
    // underlines.
    static std::string NameOf(CJWindow* window)
    {
        if (window == nullptr)
            return "no window";
        if (IsLevelEditorOpen() && window == GetLevelEditor()->GetToolPalette())
            return "the editor's palette";
        const std::string title = ShownAsUtf8(window->GetText());
        if (!title.empty())
            return "\"" + title + "\"";
        std::set<std::string> sorted;
        for (CJWindow* control : Naming(window))
            sorted.insert("\"" + ShownAsUtf8(control->GetText()) + "\"");
        std::string captions;
        for (const std::string& caption : sorted)
            captions += (captions.empty() ? "" : ", ") + caption;
        return "the window of " + captions;
    }

    // The key a US keyboard carries the letter (or sign) on pressed in the
    // window in front: the control naming it acts (a button is clicked,
    // whether or not it goes with its window; a label gives the keys to
    // the control it names), and what it does holds (acted, awaited).
    void Press(char letter, const std::string& does, const std::function<bool()>& acted)
    {
        PressIn(letter, does, acted, false);
    }

    // The same with Alt held, as a person presses it where the window takes
    // or refuses typed letters (a box or a page of fields has the keys).
    void PressWithAlt(char letter, const std::string& does, const std::function<bool()>& acted)
    {
        PressIn(letter, does, acted, true);
    }

    static bool FrontUnderlines(char letter)
    {
        for (CJWindow* control : Naming(Front()))
            if (control->GetHotkeyChar() == letter)
                return true;
        return false;
    }

    // Every letter underlined in a window the walk saw was pressed there.
    void ExpectEveryLetterPressed() const
    {
        for (const auto& [window, letters] : m_Underlined)
        {
            auto pressed = m_Pressed.find(window);
            for (char letter : letters)
                EXPECT_TRUE(pressed != m_Pressed.end() && pressed->second.count(letter) != 0)
                    << "the walk pressed no key for the \"" << letter << "\" underlined in " << window;
        }
    }

    // The letters the window underlines, whatever opened it; a letter two
    // of its controls underline is a fault, told once.
    void Note(CJWindow* window)
    {
        if (window == nullptr)
            return;
        const std::string name = NameOf(window);
        std::map<char, std::vector<std::string>> captions;
        for (CJWindow* control : Naming(window))
            if (IsNamedKey(control->GetHotkeyChar()))
                captions[static_cast<char>(control->GetHotkeyChar())].push_back(ShownAsUtf8(control->GetText()));
        for (const auto& [letter, underlining] : captions)
        {
            m_Underlined[name].insert(letter);
            if (underlining.size() > 1 && m_ToldTwice.insert(name + letter).second)
                ADD_FAILURE() << "\"" << underlining[0] << "\" and \"" << underlining[1] << "\" both underline \""
                              << letter << "\" in " << name << ": its key presses one of them only";
        }
    }

private:
    void PressIn(char letter, const std::string& does, const std::function<bool()>& acted, bool withAlt)
    {
        CJWindow* front = Front();
        const std::string window = NameOf(front);
        Note(front);
        std::vector<CJWindow*> naming;
        for (CJWindow* control : Naming(front))
            if (control->GetHotkeyChar() == letter)
                naming.push_back(control);
        if (naming.empty())
        {
            ADD_FAILURE() << "nothing in " << window << " underlines \"" << letter << "\" (the walk went astray)";
            return;
        }
        CJWindow* control = naming.front();
        const std::string caption = ShownAsUtf8(control->GetText());
        CWindowWeakPointer<CJButton> button(dynamic_cast<CJButton*>(control));
        // A label hands its letter to the control it names.
        CWindowWeakPointer<CJWindow> named(dynamic_cast<CJStaticText*>(control) != nullptr ? control->NextTabStop()
                                                                                           : nullptr);
        if (button)
            button->TakeClicked();
        m_Pressed[window].insert(letter);

        const auto [code, shifted] = KeyOnLayout(m_Layout, letter);
        const std::string key = std::to_string(code);
        // Alt and Shift are held over the program's passes, as a hand holds
        // them.
        EXPECT_TRUE(!withAlt || m_Program.Send("keydown " + kLeftAlt));
        EXPECT_TRUE(!shifted || m_Program.Send("keydown " + kLeftShift));
        EXPECT_TRUE(m_Program.Key(key));
        EXPECT_TRUE(!shifted || m_Program.Send("keyup " + kLeftShift));
        EXPECT_TRUE(!withAlt || m_Program.Send("keyup " + kLeftAlt));
        const bool done = m_Program.Await(acted);
        const bool clicked = !button || button->IsDying() || !button->IsVisibleInTree() || button->TakeClicked();
        const bool keysGiven = !named || HoldsTheKeys(named.Get());
        EXPECT_TRUE(done && clicked && keysGiven)
            << "on the " << m_Layout.name << " layout " << (withAlt ? "Alt and " : "") << "the key under \"" << letter
            << "\" in " << window << " did not press \"" << caption << "\" to " << does;
        Note(Front());
    }

    static CJWindow* FrontChild(CJWindow* window)
    {
        for (CJWindow* child = window->GetFrontChild(); child != nullptr; child = child->GetNextSibling())
            if (child->IsVisible() && !child->IsDying())
                return child;
        return nullptr;
    }

    // The shown, enabled controls of the window that name a key by its
    // letter or sign, and the rows of its closed menus, which answer their
    // keys too (whether a row is enabled is asked as its key is pressed).
    static std::vector<CJWindow*> Naming(CJWindow* window)
    {
        std::vector<CJWindow*> found;
        if (window != nullptr)
            Collect(window, false, found);
        return found;
    }

    static void Collect(CJWindow* window, bool closedMenu, std::vector<CJWindow*>& found)
    {
        for (CJWindow* child = window->GetFrontChild(); child != nullptr; child = child->GetNextSibling())
        {
            if (!child->IsVisible() || child->IsDying())
                continue;
            if (child->GetHotkeyChar() > ' ' && child->GetHotkeyChar() <= '~' && (closedMenu || child->IsEnabled()))
                found.push_back(child);
            Collect(child, closedMenu, found);
            if (auto* item = dynamic_cast<CJMenuItem*>(child); item != nullptr && item->GetStoredSubmenu() != nullptr)
                Collect(item->GetStoredSubmenu(), true, found);
        }
    }

    CProgramOnX& m_Program;
    const KeyboardLayout& m_Layout;
    std::map<std::string, std::set<char>> m_Underlined;
    std::map<std::string, std::set<char>> m_Pressed;
    std::set<std::string> m_ToldTwice;
};

class UnderlinedLettersOnLayouts : public XServerTest, public testing::WithParamInterface<KeyboardLayout>
{
protected:
    UnderlinedLettersOnLayouts()
        : XServerTest({"xdotool", "setxkbmap"})
    {
    }
};

std::function<bool()> InFront(const std::string& title)
{
    return [title] {
        CJWindow* front = CLetterWalk::Front();
        return front != nullptr && ShownAsUtf8(front->GetText()).rfind(title, 0) == 0;
    };
}

std::function<bool()> Gone(const std::string& title)
{
    return [title] { return !IsShownOnScreen(title); };
}

std::function<bool()> GameState(int32_t state)
{
    return [state] { return QueryGameState().state == state; };
}

// The windows a row of the palette's menu opens from the field, by its key.
struct OpenedFromTheField
{
    char key;
    const char* window;
};

const OpenedFromTheField kOpenedFromTheField[] = {
    {'M', "Round 01 : CBrickLayout"},
    {'W', "Power Up Weights"},
    {'A', "Asset Dependency Browser"},
    {'L', "List Browser"},
    {'B', "Image Browser"},
    {'`', "Rounds"},
};

// The rows of the palette's "Select" menu the field's keys choose.
struct SelectingRow
{
    char letter;
    const char* row;
};

const SelectingRow kSelectingRows[] = {
    {'N', "All With Same Name"},     {'S', "All With Same Brick Style"},   {'T', "All With Same Brick Type"},
    {'I', "All With Same Plug-Ins"}, {'R', "All With References to This"},
};

// The rows of the palette's "Align" menu its digits choose.
const SelectingRow kAligningRows[] = {
    {'4', "Align Left"}, {'6', "Align Right"}, {'8', "Align Top"}, {'2', "Align Bottom"}, {'5', "Align Center"},
};

// The game scored while the script followed its ball, and plays on with no
// window over it (its pages dismissed).
bool PlayUntilScored(CProgramOnX& program)
{
    const bool scored = program.Await([] { return QueryGameState().score > 0; }) &&
                        program.Await([] { return CLetterWalk::Front() == nullptr; });
    program.Passes(30);
    return scored;
}

// From the main menu, by its letter, the player the walk named: the
// suspended game's question.
bool ChooseThePlayer(CLetterWalk& walk, CProgramOnX& program, const KeyboardLayout& layout)
{
    walk.Press('P', "choose a player", InFront("Select Player"));
    return program.ClickOn(FindShownReading(GetScreenWindow(), layout.typedName)) &&
           program.Await(InFront("Resume Game"));
}

// Where the PATH finds the program.
std::string ToolPath(const std::string& tool)
{
    const std::string path = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
    for (size_t start = 0; start <= path.size();)
    {
        const size_t end = std::min(path.find(':', start), path.size());
        const std::string candidate = path.substr(start, end - start) + "/" + tool;
        if (access(candidate.c_str(), X_OK) == 0)
            return candidate;
        start = end + 1;
    }
    return tool;
}

// The options and the windows they open, from the main menu and back.
void WalkTheOptions(CLetterWalk& walk, CProgramOnX& program)
{
    walk.Press('O', "open the options", InFront("Options"));
    walk.Press('S', "open the sound options", InFront("Sound Options"));
    for (char letter : {'M', 'T', 'U', 'M', 'T', 'U'})
        walk.Press(letter, "switch a sound off or on", InFront("Sound Options"));
    walk.Press('D', "close the sound options", InFront("Options"));
    walk.Press('V', "open the video options", InFront("Configure Video"));
    walk.Note(CLetterWalk::Front());
    ASSERT_TRUE(program.ClickOnShown(" Done ") && program.Await(InFront("Options")));
    walk.Press('R', "roll the credits", InFront("Credits"));
    ASSERT_TRUE(program.ClickOnShown(" DONE ") && program.Await(InFront("Options")));
    {
        // No program opens web pages: the options say where the manual is.
        ScopedTempFolder noOpener;
        std::filesystem::create_symlink(ToolPath("xdotool"), noOpener.Path() + "xdotool");
        ScopedEnvironment path;
        path.Set("PATH", noOpener.Path());
        walk.Press('U', "open the user manual", [] { return IsShownOnScreen("User Manual"); });
    }
    ASSERT_TRUE(program.Key("Return") && program.Await(InFront("Options")));
    walk.Press('C', "open the controls", InFront("Controls Configuration"));
    ASSERT_TRUE(program.ClickOnShown("Timeout") && program.Key("F11") && program.ClickOnShown(" CANCEL "));
    ASSERT_TRUE(program.Await([] { return IsShownOnScreen(kLoseChanges); }));
    walk.Press('N', "keep the changes",
               [] { return !IsShownOnScreen(kLoseChanges) && IsShownOnScreen("Controls Configuration"); });
    ASSERT_TRUE(program.ClickOnShown(" CANCEL ") && program.Await([] { return IsShownOnScreen(kLoseChanges); }));
    walk.Press('Y', "lose the changes", Gone("Controls Configuration"));
    walk.Press('D', "close the options", GameState(CGameController::STATE_MAIN_MENU));
}

// The high scores, and a new player named on the layout, whose game starts.
void WalkToAGame(CLetterWalk& walk, CProgramOnX& program, const KeyboardLayout& layout)
{
    walk.Press('S', "show the high scores", InFront("Statistics"));
    walk.Note(CLetterWalk::Front());
    ASSERT_TRUE(program.ClickOnShown("Close") && program.Await(Gone("Statistics")));
    walk.Press('P', "choose a player", InFront("Select Player"));
    ASSERT_TRUE(program.ClickOnShown("New Player") && program.Await([] { return IsShownOnScreen("Name:"); }));
    walk.Note(CLetterWalk::Front());
    EXPECT_TRUE(program.Send(kTypedNameKeys));
    CJEditBox* name = FindShownOfKind<CJEditBox>(CLetterWalk::Front());
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(ShownAsUtf8(name->GetText()), layout.typedName)
        << "the name box holds other letters than the layout typed";
    ASSERT_TRUE(program.ClickOnShown("Save") && program.Await(InFront("Select Player")));
    walk.Note(CLetterWalk::Front());
    ASSERT_TRUE(program.Key("Return") && program.Await(InFront("New Game Options")));
    walk.Press('D', "give the keys to the difficulty", InFront("New Game Options"));
    // The arrows go on from the difficulty ticked to the others, and Enter
    // ticks the one they reached, which stands framed.
    for (const auto& [arrow, difficulty] : {std::pair{"Right", "Hard"}, std::pair{"Left", "Normal"}})
    {
        CJButton* button = dynamic_cast<CJButton*>(FindShownWindow(CLetterWalk::Front(), difficulty));
        ASSERT_NE(button, nullptr) << "\"New Game Options\" shows no \"" << difficulty << "\"";
        ASSERT_TRUE(program.Key(arrow) && program.Await([button] {
            return dynamic_cast<CJDialog*>(CLetterWalk::Front())->GetEnterButton() == button;
        })) << arrow
            << " did not bring Enter to \"" << difficulty << "\" in \"New Game Options\"";
        ASSERT_TRUE(program.Key("Return") && program.Await([button] { return button->GetChecked() != 0; }))
            << "Enter did not tick the \"" << difficulty << "\" the arrows reached";
    }
    ASSERT_TRUE(program.ClickOnShown("1") && program.Await(GameState(CGameController::STATE_PLAYING)));
}

// The pause menu and its questions over games that scored: the game
// suspended, taken up and put aside again, taken up and ended.
void WalkThePauseMenu(CLetterWalk& walk, CProgramOnX& program, const KeyboardLayout& layout)
{
    ASSERT_TRUE(PlayUntilScored(program));
    ASSERT_TRUE(program.Key("Escape") && program.Await(InFront("Pause")));
    walk.Press('O', "open the options", InFront("Options"));
    walk.Press('D', "close the options", InFront("Pause"));
    walk.Press('H', "show the high scores", InFront("Statistics"));
    ASSERT_TRUE(program.ClickOnShown("Close") && program.Await(InFront("Pause")));
    walk.Press('C', "go on playing", Gone("Pause"));
    ASSERT_TRUE(program.Key("Escape") && program.Await(InFront("Pause")));
    walk.Press('X', "close the menu", Gone("Pause"));
    ASSERT_TRUE(program.Key("Escape") && program.Await(InFront("Pause")));
    walk.Press('S', "ask whether to suspend the game", InFront("Suspend Game Confirmation"));
    walk.Press('P', "keep playing", InFront("Pause"));
    walk.Press('A', "ask whether to end the game", InFront("End Game Confirmation"));
    walk.Press('P', "keep playing", InFront("Pause"));
    walk.Press('A', "ask whether to end the game", InFront("End Game Confirmation"));
    walk.Press('S', "suspend the game", InFront("Game Suspended"));
    walk.Note(CLetterWalk::Front());
    ASSERT_TRUE(program.Key("Return") && program.Await(GameState(CGameController::STATE_MAIN_MENU)));

    ASSERT_TRUE(ChooseThePlayer(walk, program, layout));
    walk.Press('C', "leave the game suspended", Gone("Resume Game"));
    ASSERT_TRUE(program.ClickOn(FindShownReading(GetScreenWindow(), layout.typedName)) &&
                program.Await(InFront("Resume Game")));
    walk.Press('R', "resume the game", [] {
        return QueryGameState().state == CGameController::STATE_PLAYING && !IsShownOnScreen("Resume Game");
    });
    ASSERT_TRUE(PlayUntilScored(program));
    ASSERT_TRUE(program.Key("Escape") && program.Await(InFront("Pause")));
    walk.Press('S', "ask whether to suspend the game", InFront("Suspend Game Confirmation"));
    walk.Press('S', "suspend the game", InFront("Game Suspended"));
    ASSERT_TRUE(program.Key("Return") && program.Await(GameState(CGameController::STATE_MAIN_MENU)));

    ASSERT_TRUE(ChooseThePlayer(walk, program, layout));
    walk.Press('R', "resume the game", GameState(CGameController::STATE_PLAYING));
    ASSERT_TRUE(PlayUntilScored(program));
    ASSERT_TRUE(program.Key("Escape") && program.Await(InFront("Pause")));
    walk.Press('A', "ask whether to end the game", InFront("End Game Confirmation"));
    walk.Press('E', "end the game", InFront("Statistics"));
    ASSERT_TRUE(program.ClickOnShown("Close") && program.Await(GameState(CGameController::STATE_MAIN_MENU)));
}

// A window over the editor's field: the letters its corner buttons
// underline, pressed with Alt (its page of fields has the keys and takes
// no letter), see through it and back and close it; without them its close
// box closes it.
void WalkTheOpenedWindow(CLetterWalk& walk, CProgramOnX& program, const char* window)
{
    for (int32_t twice = 0; twice < 2 && CLetterWalk::FrontUnderlines('T'); twice++)
        walk.PressWithAlt('T', "see through the window and back", InFront(window));
    if (CLetterWalk::FrontUnderlines('X'))
        walk.PressWithAlt('X', "close the window", Gone(window));
    else
        ASSERT_TRUE(program.ClickOn(dynamic_cast<CJDialog*>(CLetterWalk::Front())->GetCloseBox()) &&
                    program.Await(Gone(window)));
}

// The level editor over the first round: its windows, and the rows of the
// palette's menus, whose letters and signs the field's keys answer.
void WalkTheEditor(CLetterWalk& walk, CProgramOnX& program, const KeyboardLayout& layout)
{
    walk.Press('E', "open the level editor", [] { return IsLevelEditorOpen() && CLetterWalk::Front() != nullptr; });
    program.Passes(kEditorSettles);
    ASSERT_TRUE(SelectTheBrick(program));
    ASSERT_TRUE(program.Key("Return") && program.Await(InFront(kBricksWindow)));
    ASSERT_NO_FATAL_FAILURE(WalkTheOpenedWindow(walk, program, kBricksWindow));
    for (const OpenedFromTheField& opened : kOpenedFromTheField)
    {
        walk.Press(opened.key, std::string("open \"") + opened.window + "\"", InFront(opened.window));
        ASSERT_NO_FATAL_FAILURE(WalkTheOpenedWindow(walk, program, opened.window));
    }

    // The "Select" menu's rows, each from a selection it changes (the
    // brick alone for the bricks of its style, those bricks for the
    // others): a row chosen by its key selects what the row selects.
    ASSERT_TRUE(SelectTheBrick(program));
    const std::vector<CBrickBase*> theBrick = SelectedBricks();
    ASSERT_TRUE(SelectTheBricksOfItsStyle(program));
    const std::vector<CBrickBase*> ofItsStyle = SelectedBricks();
    for (const SelectingRow& selecting : kSelectingRows)
    {
        const std::vector<CBrickBase*>& from = selecting.letter == 'S' ? theBrick : ofItsStyle;
        SelectBricks(from);
        walk.Press(selecting.letter, std::string("select ") + selecting.row,
                   [&from] { return SelectedBricks() != from; });
        const std::vector<CBrickBase*> byKey = SelectedBricks();
        SelectBricks(from);
        ASSERT_NO_FATAL_FAILURE(ChooseRow(selecting.row));
        EXPECT_EQ(byKey, SelectedBricks()) << "on the " << layout.name << " layout the key under \"" << selecting.letter
                                           << "\" did not select what \"" << selecting.row << "\" does";
    }

    // The outline's editing switched on and off, the brick clicked.
    ASSERT_TRUE(SelectTheBrick(program));
    auto* outline = dynamic_cast<CJButton*>(FindShownWindow(GetLevelEditor()->GetToolPalette(), "Ed.Poly"));
    ASSERT_NE(outline, nullptr);
    walk.Press('P', "edit the brick's outline", [outline] { return outline->GetChecked() != 0; });
    walk.Press('P', "stop editing the brick's outline", [outline] { return outline->GetChecked() == 0; });

    // "Space Evenly" over the bricks of the brick's style: the bricks move
    // where the row, chosen again, leaves them.
    SelectBricks(ofItsStyle);
    const std::vector<std::pair<float, float>> before = SelectedPlaces();
    walk.Press('E', "space the bricks evenly", [&before] { return SelectedPlaces() != before; });
    const std::vector<std::pair<float, float>> byKey = SelectedPlaces();
    ASSERT_NO_FATAL_FAILURE(ChooseRow("Space Evenly"));
    EXPECT_EQ(byKey, SelectedPlaces())
        << "on the " << layout.name << " layout the key under \"E\" did not space the bricks as \"Space Evenly\" does";

    // The "Align" menu's digits, each over the bricks where they stood: the
    // digit, typed as the layout types it, lays them where its row lays
    // them.
    const std::vector<std::pair<float, float>> stood = SelectedPlaces();
    for (const SelectingRow& aligning : kAligningRows)
    {
        ASSERT_NO_FATAL_FAILURE(ChooseRow(FindPaletteRowNaming(aligning.letter), aligning.row));
        const std::vector<std::pair<float, float>> byRow = SelectedPlaces();
        ASSERT_NE(byRow, stood) << "\"" << aligning.row << "\" moves none of the bricks: the walk tells nothing";
        StandWhereTheyStood(ofItsStyle, stood);
        walk.Press(aligning.letter, std::string("lay the bricks as \"") + aligning.row + "\" does",
                   [&byRow] { return SelectedPlaces() == byRow; });
        StandWhereTheyStood(ofItsStyle, stood);
    }

    // "Paste Replacement Plug-In", greyed with no plug-in copied: its "+",
    // typed as the layout types it, sounds the refusal.
    const uint32_t refusals = PlayerErrorSounds();
    walk.Press('+', "sound that pasting a plug-in is greyed", [refusals] { return PlayerErrorSounds() > refusals; });
    ASSERT_TRUE(program.Key("Escape") && program.Await(GameState(CGameController::STATE_MAIN_MENU)));
}

} // namespace

TEST_P(UnderlinedLettersOnLayouts, EveryWindowsUnderlinedLettersActAsTheirButtons)
{
    // A second program on a second X server in one process gets none of its
    // input (tests/each_test_alone_main.cpp says why).
    if (RanAloneInAChildProcess())
        return;
    const KeyboardLayout& layout = GetParam();
    ShowThisProcessOnTheServer();
    CProgramOnX program(*this, std::string("tutorials dismiss\n") + kPlayedUntilScored + kPlayedUntilScored +
                                   kPlayedUntilScored);
    ASSERT_TRUE(program.Started()) << "the main menu did not come up";
    ASSERT_TRUE(program.SetLayout(layout.setxkbmap)) << "setxkbmap refused " << layout.setxkbmap;
    CLetterWalk walk(program, layout);

    ASSERT_NO_FATAL_FAILURE(WalkTheOptions(walk, program));
    ASSERT_NO_FATAL_FAILURE(WalkToAGame(walk, program, layout));
    ASSERT_NO_FATAL_FAILURE(WalkThePauseMenu(walk, program, layout));
    ASSERT_NO_FATAL_FAILURE(WalkTheEditor(walk, program, layout));
    walk.Press('X', "end the program", [&program] {
        program.Passes(kPassesToEnd);
        return program.Ended();
    });
    EXPECT_TRUE(program.Ended());
    walk.ExpectEveryLetterPressed();
}

INSTANTIATE_TEST_SUITE_P(Keyboards, UnderlinedLettersOnLayouts, testing::ValuesIn(kLayouts), LayoutName);
