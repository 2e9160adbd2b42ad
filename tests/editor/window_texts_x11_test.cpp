#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <thread>

#include "editor/palette/editor_tool_palette.h"
#include "editor/properties/property_window.h"
#include "editor/window/level_editor_window.h"
#include "engine/graphics/fonts/font.h"
#include "engine/graphics/frames/dirty_rect_frame.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/drop_down.h"
#include "engine/ui/controls/list_box.h"
#include "engine/ui/controls/tab_control.h"
#include "engine/ui/dialogs/dialog.h"
#include "engine/ui/menus/menu_bar.h"
#include "engine/ui/screen/screen_window.h"
#include "engine/ui/tree/window_font.h"
#include "engine/ui/tree/window_weak_pointer.h"
#include "game/frontend/controller/game_controller.h"
#include "tests/support/files/scoped_temp_folder.h"
#include "tests/support/sessions/game_session_driver.h"
#include "tests/support/ui/aim_places.h"
#include "tests/support/ui/message_box_capture.h"
#include "tests/support/ui/shown_window.h"
#include "tests/support/ui/window_centre.h"
#include "tests/support/ui/window_text_fits.h"
#include "tests/support/x_server/x_server_fixture.h"

namespace {

// The program opens the editor over round 1 and waits there while the test
// works it from the X server.
const char* const kEditorScript = "wait-until state 1 600\nwait 30\nkey F6\nwait 30\ntutorials dismiss\n"
                                  "wait 120\nwait 100000\n";
// A brick of the round's top row.
constexpr CPoint kBrick{431, 112};
// The program's passes in three seconds: a window that is still laying
// itself out by then moves what a person aimed at.
constexpr int32_t kThreeSeconds = 180;
// How far right of a label its field is clicked.
constexpr int32_t kBesideLabel = 40;
// Keys typed in one go, fewer than the program keeps between passes.
constexpr size_t kKeysPerPass = 8;
// SDL's double-click distance, and longer than its double-click time of
// 500 ms, counted from when the program reads each press.
constexpr int32_t kDoubleClickRadius = 32;
constexpr auto kPastADoubleClick = std::chrono::milliseconds(1000);
// The most passes a step waits for the program to get where it leads.
constexpr int32_t kAwaitPasses = 1200;

// The program in this process on the test's X server, worked with the real
// pointer and keyboard: each click is pressed and let go at once, as
// "xdotool" and a touchpad's tap send it, and the program's passes read it.
class CEditorOnX
{
public:
    explicit CEditorOnX(const XServerTest& server)
        : m_Server(server)
    {
        m_Session.AddFile("editor_on_x.txt", kEditorScript);
        m_Started = m_Session.Start(m_Session.Folder() + "editor_on_x.txt") &&
                    m_Session.RunUntil(2000, [] { return IsLevelEditorOpen(); });
        Passes(200);
    }

    bool Started() const { return m_Started; }
    ShownTexts& Shown() { return m_Shown; }
    void Measure() { MeasureShownTexts(*GetScreenWindow(), Screen(), m_Shown); }

    bool ClickAt(CPoint point)
    {
        AwaitPastADoubleClick(point);
        return Send("mousemove --sync " + Coordinates(point) + " click 1");
    }
    bool PointAt(const CJWindow* window)
    {
        return window != nullptr && Send("mousemove --sync " + Coordinates(CentreOf(window)));
    }
    bool DoubleClickAt(CPoint point)
    {
        AwaitPastADoubleClick(point);
        return Send("mousemove --sync " + Coordinates(point) + " click --repeat 2 --delay 80 1");
    }
    bool ClickOn(const CJWindow* window) { return window != nullptr && ClickAt(CentreOf(window)); }
    bool DoubleClickOn(const CJWindow* window) { return window != nullptr && DoubleClickAt(CentreOf(window)); }
    // A point in the field right of a shown label.
    static CPoint BesideLabel(const char* label)
    {
        const CJWindow* shown = FindShownWindow(GetScreenWindow(), label);
        if (shown == nullptr)
            return CPoint{-1, -1};
        const CRect& rect = shown->GetScreenRect();
        return CPoint{rect.right + kBesideLabel, (rect.top + rect.bottom) / 2};
    }
    bool ClickOnShown(const char* text) { return ClickOn(FindShownWindow(GetScreenWindow(), text)); }
    bool Key(const char* key) { return Send(std::string("key ") + key); }
    // The program keeps the last nine keys typed between two of its
    // passes: a longer text goes in parts, as fast fingers send it.
    bool Type(const std::string& text)
    {
        bool typed = true;
        for (size_t at = 0; at < text.size(); at += kKeysPerPass)
            typed = Send("type --delay 30 '" + text.substr(at, kKeysPerPass) + "'") && typed;
        return typed;
    }
    // Clicks the palette's menu, then its row; with Shift held, the window
    // the row opens may change what a shipped file holds.
    bool ChooseFromMenu(const char* menu, const char* row, bool shift = false)
    {
        if (!ClickOn(FindShownWindow(Palette()->GetMenuBar(), menu)))
            return false;
        if (shift && !Send("keydown shift"))
            return false;
        const bool chosen = ClickOnShown(row);
        return (!shift || Send("keyup shift")) && chosen;
    }
    // Clicks the row of a shown list that reads so (its first column).
    bool ClickListRow(const char* text)
    {
        CJListBox* list = FindListShowing(GetScreenWindow(), text);
        if (list == nullptr)
            return false;
        const int32_t unit = GetFontHeight(list->GetFont()) / 5;
        const int32_t row = RowReading(*list, text);
        const CRect& at = list->GetScreenRect();
        const int32_t y =
            at.top + unit + row * list->GetRowHeight() - list->GetScrollPosition() + list->GetRowHeight() / 2;
        return ClickAt(CPoint{at.left + unit + list->GetRowTextIndent(row) + 6, y});
    }
    // Clicks each tab of the window's tab control in turn, the window
    // measured on each page.
    bool VisitEveryPage(CPropertyWindow& window)
    {
        CJTabControl* tabs = window.GetTabControl();
        for (int32_t page = 0; tabs != nullptr && page < tabs->GetPageCount(); page++)
        {
            if (!ClickTab(*tabs, page))
                return false;
            Measure();
        }
        return true;
    }
    bool ClickTab(const CJTabControl& tabs, int32_t page)
    {
        const CRect& tab = tabs.GetTabRect(page);
        const CRect& at = tabs.GetScreenRect();
        return ClickAt(CPoint{at.left + (tab.left + tab.right) / 2, at.top + (tab.top + tab.bottom) / 2});
    }
    // Closes every dialog standing over the editor by its close box, the
    // front one first.
    void CloseEveryDialog()
    {
        for (int32_t tries = 0; tries < 10; tries++)
        {
            CJDialog* front = FrontDialog(GetLevelEditor());
            if (front == nullptr || !ClickOn(front->GetCloseBox()))
                return;
        }
    }
    // Closes the front dialog only, by its close box; an open list over it
    // takes the first press.
    void CloseFrontDialog()
    {
        CWindowWeakPointer<CJDialog> front(FrontDialog(GetLevelEditor()));
        for (int32_t tries = 0; tries < 2 && front.Get() != nullptr && !front->IsDying(); tries++)
            ClickOn(front->GetCloseBox());
    }

    // Passes until the condition holds; false when it never did.
    bool Await(const std::function<bool()>& condition) { return m_Session.RunUntil(kAwaitPasses, condition); }

    void Passes(int32_t count)
    {
        for (int32_t pass = 0; pass < count && m_Session.Pass(); pass++)
        {
        }
    }

    static CEditorToolPalette* Palette() { return GetLevelEditor()->GetToolPalette(); }

private:
    // A click near the last one, soon after it, would be the second click
    // of a double click, which a window the first click opened or closed
    // does not pass on: a person closing a stack of windows by close boxes
    // that lie on one another waits to see the next one first.
    void AwaitPastADoubleClick(CPoint point)
    {
        if (std::abs(point.x - m_LastClick.x) <= kDoubleClickRadius &&
            std::abs(point.y - m_LastClick.y) <= kDoubleClickRadius)
            std::this_thread::sleep_until(m_LastClickTime + kPastADoubleClick);
        m_LastClick = point;
        m_LastClickTime = std::chrono::steady_clock::now();
    }

    static std::string Coordinates(CPoint point) { return std::to_string(point.x) + " " + std::to_string(point.y); }
    // The screen the program last drew.
    const CFrameInterface& Screen() const { return *m_Session.GetController()->GetDirtyRectFrame(); }

    static std::string FirstColumn(CJListBox& list, int32_t row)
    {
        CString text;
        list.GetRowText(text, row);
        const std::string whole = text.GetText();
        return whole.substr(0, whole.find('\t'));
    }
    static int32_t RowReading(CJListBox& list, const char* text)
    {
        for (int32_t row = 0; row < list.GetRowCount(); row++)
            if (FirstColumn(list, row) == text)
                return row;
        return -1;
    }
    static CJListBox* FindListShowing(CJWindow* window, const char* text)
    {
        for (CJWindow* child = window->GetFrontChild(); child != nullptr; child = child->GetNextSibling())
        {
            if (!child->IsVisible())
                continue;
            if (auto* list = dynamic_cast<CJListBox*>(child); list != nullptr && RowReading(*list, text) >= 0)
                return list;
            if (CJListBox* found = FindListShowing(child, text))
                return found;
        }
        return nullptr;
    }
    // The front dialog with a close box below the window, its own front
    // dialogs (a modal one) before it.
    static CJDialog* FrontDialog(CJWindow* window)
    {
        for (CJWindow* child = window->GetFrontChild(); child != nullptr; child = child->GetNextSibling())
        {
            auto* dialog = dynamic_cast<CJDialog*>(child);
            if (!child->IsVisible() || dialog == nullptr || child == Palette())
                continue;
            if (CJDialog* inner = FrontDialog(child))
                return inner;
            if (dialog->GetCloseBox() != nullptr)
                return dialog;
        }
        return nullptr;
    }

    // The screen is measured after the passes that read the input.
    bool Send(const std::string& input)
    {
        const bool sent = m_Server.SendInputToThisProcess(input);
        Passes(20);
        return sent;
    }

    const XServerTest& m_Server;
    CGameSessionDriver m_Session;
    ShownTexts m_Shown;
    bool m_Started = false;
    CPoint m_LastClick{-1000, -1000};
    std::chrono::steady_clock::time_point m_LastClickTime;
};

// The first shown drop-down below the window that shows the choice ("" any).
CJDropDown* FindDropDownShowing(CJWindow* window, const std::string& choice)
{
    for (CJWindow* child = window != nullptr ? window->GetFrontChild() : nullptr; child != nullptr;
         child = child->GetNextSibling())
    {
        if (!child->IsVisible())
            continue;
        if (auto* dropDown = dynamic_cast<CJDropDown*>(child))
        {
            CString shown;
            dropDown->GetSelectedText(shown);
            if (choice.empty() || choice == shown.GetText())
                return dropDown;
        }
        if (CJDropDown* found = FindDropDownShowing(child, choice))
            return found;
    }
    return nullptr;
}

bool OpenDropDown(CEditorOnX& editor, CJDropDown* dropDown)
{
    return dropDown != nullptr && editor.ClickOn(dropDown->GetArrowButton());
}

bool OpenBrickWindow(CEditorOnX& editor)
{
    return editor.ClickAt(kBrick) && editor.ChooseFromMenu("Edit", "Edit Brick Properties");
}

// The brick's window opened to change it, a plug-in slot given an orbit: the
// slot shows the plug-in's description.
bool GiveTheBrickAnOrbit(CEditorOnX& editor)
{
    return editor.ClickAt(kBrick) && editor.ChooseFromMenu("Edit", "Edit Brick Properties", true) &&
           editor.ClickOnShown("<new simultaneous plugin slot>") &&
           OpenDropDown(editor, FindDropDownShowing(GetScreenWindow(), "(none)")) && editor.ClickListRow("Move") &&
           editor.ClickListRow("Brick Plug In Orbit");
}

// The brick's window opened to change it, a plug-in slot given a movement
// between two points: the slot shows the plug-in's description.
bool GiveTheBrickAMoveBetweenPoints(CEditorOnX& editor)
{
    return editor.ClickAt(kBrick) && editor.ChooseFromMenu("Edit", "Edit Brick Properties", true) &&
           editor.ClickOnShown("<new simultaneous plugin slot>") &&
           OpenDropDown(editor, FindDropDownShowing(GetScreenWindow(), "(none)")) && editor.ClickListRow("Move") &&
           editor.ClickListRow("Brick Plug In Move Between Points");
}

// The brick's plug-in opened from its slot, in a window of its own with
// "Back".
bool OpenTheOrbit(CEditorOnX& editor)
{
    return editor.ClickAt(kBrick) && editor.ChooseFromMenu("Edit", "Edit Brick Properties", true) &&
           editor.ClickOnShown("Orbit  Relative Point");
}

// The orbit's centre opened from the orbit's window.
bool OpenTheOrbitsCentre(CEditorOnX& editor)
{
    return OpenTheOrbit(editor) && editor.ClickOnShown("Relative Point");
}

bool OpenStyleSheetWindow(CEditorOnX& editor)
{
    return editor.DoubleClickOn(CEditorOnX::Palette()->GetStyleButtons()[0]);
}

// From the style sheet's own window, what refers to it and what it refers
// to.
bool OpenStyleSheetDependencies(CEditorOnX& editor)
{
    if (!OpenStyleSheetWindow(editor))
        return false;
    CPropertyWindow* window = GetOpenPropertyWindow();
    return window != nullptr && editor.ClickOn(FindShownWindow(window->GetMenuBar(), "Edit")) &&
           editor.ClickOnShown("Brows Asset Dependencies");
}

// The list browser on the style sheets of the round's background, asked
// for a new one.
bool AskForANewStyleSheet(CEditorOnX& editor)
{
    if (FindShownWindow(GetScreenWindow(), "List Browser") == nullptr && !editor.ChooseFromMenu("Edit", "List Browser"))
        return false;
    return OpenDropDown(editor, FindDropDownShowing(FindShownWindow(GetScreenWindow(), "List Browser"), "")) &&
           editor.ClickListRow("BrickStyleSheet") && editor.ClickListRow("Arena") && editor.ClickOnShown("New");
}

// The class list of the new style sheet opened.
bool ChooseTheNewStylesClass(CEditorOnX& editor)
{
    return OpenDropDown(editor, FindDropDownShowing(FindShownWindow(GetScreenWindow(), "Create new"), ""));
}

// A new style sheet of the round's background saved, and the editor left
// and opened again: its palette offers the new style.
bool MakeANewStyleSheet(CEditorOnX& editor)
{
    return AskForANewStyleSheet(editor) && editor.Type("NewOneStyle") && editor.ClickOnShown("Save") &&
           editor.ChooseFromMenu("File", "Exit") && editor.Await([] { return !IsLevelEditorOpen(); }) &&
           editor.Key("F6") && editor.Await([] { return IsLevelEditorOpen(); });
}

// Commits a long text into the round's author: the field keeps its width
// and the window its place and size.
bool CommitALongAuthor(CEditorOnX& editor)
{
    CPropertyWindow* window = GetOpenPropertyWindow();
    return window != nullptr && editor.ClickTab(*window->GetTabControl(), 0) &&
           editor.ClickAt(editor.BesideLabel("Author")) &&
           editor.Type("Somebody who signs every round with a name far longer than its field") && editor.Key("Return");
}

// A window of the editor, opened by a person's clicks and keys, and what the
// person does in it then (none: nothing); the rows run in order, each from
// where the one before left the editor once its dialogs closed.
struct OpenedWindow
{
    const char* title;
    bool (*open)(CEditorOnX& editor);
    bool (*work)(CEditorOnX& editor) = nullptr;
    // The window closes alone, the ones it was opened from staying for the
    // next row.
    bool keepWindowsBehind = false;
};

const OpenedWindow kWindows[] =
    {
        {"Round 01 : CBrickNormal", OpenBrickWindow},
        {"Power Up Weights", [](CEditorOnX& e) { return e.ChooseFromMenu("Edit", "Display Power-Up Weight"); }},
        {"Round 01 : CBrickLayout", [](CEditorOnX& e) { return e.ChooseFromMenu("Edit", "Edit Level Properties"); }},
        {"Round 01 : CBrickLayout",
         [](CEditorOnX& e) { return e.ChooseFromMenu("Edit", "Edit Level Properties", true); }, CommitALongAuthor},
        {"Rounds", [](CEditorOnX& e) { return e.ChooseFromMenu("Edit", "Edit Round Set"); }},
        {"Image Browser", [](CEditorOnX& e) { return e.ChooseFromMenu("Edit", "Image Browser"); }},
        {"Ball Deflector : CBrickStyleSheetBallDeflector", OpenStyleSheetWindow},
        {"Asset Dependency Browser", OpenStyleSheetDependencies},
        {"Round 01 : CBrickNormal", GiveTheBrickAnOrbit},
        {"Round 01 : CBrickPlugInOrbit", OpenTheOrbit},
        {"Round 01 : CBrickNormal", GiveTheBrickAMoveBetweenPoints},
        {"Round 01 : CBrickPlugInMoveBetweenPoints",
         [](CEditorOnX& e) {
             return e.ClickAt(kBrick) && e.ChooseFromMenu("Edit", "Edit Brick Properties", true) &&
                    e.ClickOnShown("Move Between Points  Relative Point");
         }},
        {"Round 01 : CScriptPositionPointRelativeToBrickStartingPosition", OpenTheOrbitsCentre},
        {"Create new BrickStyleSheet", AskForANewStyleSheet, nullptr, true},
        {"Create new BrickStyleSheet",
         [](CEditorOnX& e) { return AskForANewStyleSheet(e) && ChooseTheNewStylesClass(e); }, nullptr, true},
        {"NewOneStyle : CBrickStyleSheetBallDeflector",
         [](CEditorOnX& e) {
    return MakeANewStyleSheet(e) && e.DoubleClickOn(FindShownWindow(CEditorOnX::Palette(), "NewOneStyle"));
         }},
};

// The editor opens on the server of 800 x 600 as the program's full screen.
class WindowTextsOnX : public XServerTest
{
protected:
    WindowTextsOnX()
        : XServerTest({"xdotool"})
    {
    }
};

} // namespace

// The level editor in the shipped program on a real X server of its own,
// worked with quick clicks of the real pointer and keys of the real
// keyboard only: the palette (with a style of its own), a brick's window
// with a plug-in and the windows of its plug-in, the round's and the round
// set's windows, the power-up weights, each browser and a style sheet's
// window and its dialogs each stand whole on the screen and show every text
// whole inside its control, on every page, and every tooltip and value
// reads against its box; three seconds after each opened, the pointer
// resting on it, or after a long text was committed in it, nothing in it
// has moved.
TEST_F(WindowTextsOnX, TheEditorsWindowsOpenedByQuickClicksShowEveryTextWhole)
{
    ScopedMessageBoxCapture boxes;
    ShowThisProcessOnTheServer();
    CEditorOnX editor(*this);
    ASSERT_TRUE(editor.Started()) << "the editor did not open";

    editor.Measure();
    std::set<std::string> expected = {"Editor"};
    for (const OpenedWindow& window : kWindows)
    {
        SCOPED_TRACE(window.title);
        EXPECT_TRUE(window.open(editor)) << "a step found nothing to click";
        ASSERT_TRUE(IsLevelEditorOpen()) << "the clicks left the editor";
        EXPECT_NE(FindShownWindow(GetScreenWindow(), window.title), nullptr) << "the clicks opened no window";
        expected.insert(window.title);
        editor.Measure();
        if (CPropertyWindow* properties = GetOpenPropertyWindow())
        {
            EXPECT_TRUE(editor.VisitEveryPage(*properties));
        }
        // The person reaches for the window, and aims.
        EXPECT_TRUE(editor.PointAt(FindShownWindow(GetScreenWindow(), window.title)));
        const AimPlaces opened = CollectAimPlaces(*GetScreenWindow());
        if (window.work != nullptr)
        {
            EXPECT_TRUE(window.work(editor)) << "a step of the work found nothing to click";
        }
        editor.Passes(kThreeSeconds);
        editor.Measure();
        ExpectNothingMoved(opened, CollectAimPlaces(*GetScreenWindow()));
        if (window.keepWindowsBehind)
            editor.CloseFrontDialog();
        else
            editor.CloseEveryDialog();
        EXPECT_EQ(FindShownWindow(GetScreenWindow(), window.title), nullptr) << "the close box left the window open";
        ASSERT_TRUE(IsLevelEditorOpen()) << "the close box closed the editor too";
    }
    std::set<std::string> measured = ExpectEveryTextFitsAndReads(editor.Shown());
    for (const std::string& title : expected)
        EXPECT_EQ(measured.count(title), 1u) << "\"" << title << "\" was not measured";
    EXPECT_FALSE(editor.Shown().tooltips.empty());
    EXPECT_FALSE(editor.Shown().values.empty());
    EXPECT_TRUE(boxes.Boxes().empty());
}
