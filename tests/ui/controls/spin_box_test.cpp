/*
 * Exercises a spin box, an edit box with two arrow buttons that holds a number as text. The
 * fixture observes it in three ways: a change command that bumps a counter, code 1 arriving in the
 * panel's log, and the error sound. The tests step the number with arrows, wheel, keys and drag,
 * type into it, and check how the result is written and when it is reported. Two tests destroy the
 * panel while input is unfinished, to check that nothing is reported or run afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "engine/ui/controls/button.h"
#include "engine/ui/controls/edit_box.h"
#include "engine/ui/controls/spin_box.h"
#include "engine/ui/tree/command_callback.h"
#include "engine/ui/tree/deferred_destroy.h"
#include "engine/ui/tree/key_codes.h"
#include "tests/support/ui/window_test_tree.h"

// Spin boxes through the harness: the arrows pressed with the pointer, the
// wheel, the keys and a right-button drag. The harness font is 15 high with
// every character 8 wide.

namespace {
const char* const SPIN_ERROR_SOUND = "Player Error.wav";

// Lets a test supply a lambda where the spin box expects a command object; Execute runs it at
// once, inside the control's own handling.
class CallbackCommand : public CCommandCallback
{
public:
    explicit CallbackCommand(std::function<void()> action)
        : m_Action(std::move(action))
    {
    }
    void Execute() override { m_Action(); }

private:
    std::function<void()> m_Action;
};

class SpinBoxes : public testing::Test
{
protected:
    SpinBoxes()
    {
        m_pPanel = m_Tree.AddProbe(&m_Tree.Root(), "panel", {0, 0, 400, 100});
        // The last text sets the width of the edit box and is not the starting value: the first
        // click on the up arrow gives 1.
        m_pSpin = new CJSpinBox(m_pPanel, "Count", "19999");
        m_pPanel->AddChild(m_pSpin);
        m_pSpin->MoveTo(10, 10);
        m_pSpin->SetChangeCommand(new CallbackCommand([this] { ++m_ChangeCommands; }));
        m_pPanel->BringToFront(m_pSpin);
        // Adding and focusing the box may log messages, so the log starts empty only after that.
        m_Tree.ClearLog();
    }

    std::string Text() const { return m_pSpin->GetText().GetText(); }
    int64_t ErrorSounds() const { return std::count(m_Tree.Sounds().begin(), m_Tree.Sounds().end(), SPIN_ERROR_SOUND); }
    int64_t ChangeCodes() { return std::count(m_Tree.Log().begin(), m_Tree.Log().end(), "panel.OnCommand(?,1)"); }
    // Uses the screen rectangle because the harness takes pointer positions in screen coordinates,
    // while GetRect is relative to the parent.
    CPoint CentreOf(const CJWindow& window) const
    {
        const CRect& rect = window.GetScreenRect();
        return CPoint{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    }
    void ClickOn(const CJWindow& window)
    {
        CPoint centre = CentreOf(window);
        m_Tree.Press(0, centre.x, centre.y);
        m_Tree.Release(0, centre.x, centre.y);
    }

    CWindowTestTree m_Tree;
    CProbeWindow* m_pPanel;
    CJSpinBox* m_pSpin;
    int32_t m_ChangeCommands = 0;
};
} // namespace

TEST_F(SpinBoxes, TheArrowsSitRightOfTheEditBoxWhichKeepsTheFocus)
{
    CJEditBox* edit = m_pSpin->GetEditBox();
    int32_t height = edit->GetHeight();
    // Five characters of 8 pixels plus 4 make 44, and the arrows start at that x.
    EXPECT_EQ(edit->GetWidth(), 5 * 8 + 4);
    EXPECT_EQ(m_pSpin->GetUpButton()->GetRect().left, edit->GetWidth());
    EXPECT_EQ(m_pSpin->GetUpButton()->GetRect().top, 0);
    EXPECT_EQ(m_pSpin->GetUpButton()->GetWidth(), 3 * height / 4);
    EXPECT_EQ(m_pSpin->GetUpButton()->GetHeight(), (height + 2) / 2);
    // The down arrow begins exactly where the up arrow ends, so there is no gap between them to
    // click through.
    EXPECT_EQ(m_pSpin->GetDownButton()->GetRect().top, (height + 2) / 2);
    EXPECT_EQ(m_pSpin->GetDownButton()->GetRect().left, edit->GetWidth());
    // The spin box is the tab stop in place of its edit box, so tabbing stops at the control once.
    EXPECT_FALSE(edit->IsTabStop());
    EXPECT_TRUE(m_pSpin->IsTabStop());
    // The qualified call reads the window's own text, which is the name; the spin box's GetText
    // gives the number instead.
    EXPECT_EQ(m_pSpin->CJWindow::GetText().Compare("Count"), 0);

    ASSERT_TRUE(edit->IsFocused());
    ClickOn(*m_pSpin->GetUpButton());
    // Pressing a button must not take the focus away, or typing after a click would no longer
    // reach the number.
    EXPECT_TRUE(edit->IsFocused());
    EXPECT_EQ(m_pSpin->GetFrontChild(), edit);
    EXPECT_EQ(Text(), "1");
}

TEST_F(SpinBoxes, AnArrowAtTheLimitSoundsTheErrorAndStillReportsTheChange)
{
    m_pSpin->SetRange(0.0f, 10.0f);
    m_pSpin->SetText(CString("10"));
    ClickOn(*m_pSpin->GetUpButton());
    EXPECT_EQ(Text(), "10");
    EXPECT_EQ(ErrorSounds(), 1);
    // The refused step is still reported, by command and by code, although the text did not
    // change.
    EXPECT_EQ(m_ChangeCommands, 1);
    EXPECT_EQ(ChangeCodes(), 1);

    m_pSpin->SetText(CString("0"));
    ClickOn(*m_pSpin->GetDownButton());
    EXPECT_EQ(Text(), "0");
    EXPECT_EQ(ErrorSounds(), 2);
}

TEST_F(SpinBoxes, AStepKeepsEveryDigitOfTheValue)
{
    m_pSpin->SetText(CString("1234567"));
    ClickOn(*m_pSpin->GetUpButton());
    // Six significant digits, the default of printf and streams, would turn this into 1.23457e+06.
    EXPECT_EQ(Text(), "1234568");
    m_pSpin->SetTextFloat(0.1f);
    // The float nearest 0.1 is 0.100000001 and a bit when widened to double; it has to be written
    // as the short form that names the same float.
    EXPECT_EQ(Text(), "0.1");
}

// The owners read a whole number digit by digit: "1e+06" would read as 1.
// A whole number is written whole, every 32-bit count exactly, and a
// fraction as the float it is.
TEST_F(SpinBoxes, AWholeNumberIsWrittenWithEveryDigit)
{
    const struct
    {
        const char* from;
        double step;
        // The rows near 4294967295 need double arithmetic, as a float holds 24 bits. In double 0.2
        // + 0.1 comes out slightly above 0.3 yet shows as 0.3, and zero is shown without a sign.
        const char* shown;
    } cases[] = {
        {"999999", 1.0, "1000000"},
        {"999999999", 1.0, "1000000000"},
        {"-1000001", 1.0, "-1000000"},
        {"4294967294", 1.0, "4294967295"},
        {"4294967295", 1.0, "4294967295"},
        {"0.2", 0.1, "0.3"},
        {"-0.5", 0.5, "0"},
        {"999999.9", 0.1, "1000000"},
    };
    // Wide enough for each row's start; the row that begins at the upper limit is the one refused.
    m_pSpin->SetRange(-4294967295.0, 4294967295.0);
    for (const auto& test : cases)
    {
        m_pSpin->SetStep(test.step);
        m_pSpin->SetText(CString(test.from));
        ClickOn(*m_pSpin->GetUpButton());
        EXPECT_EQ(Text(), test.shown) << test.from;
    }
    // Only the step past the largest count was refused.
    EXPECT_EQ(ErrorSounds(), 1);
    m_pSpin->SetTextFloat(2000000.0f);
    EXPECT_EQ(Text(), "2000000");
}

// A number typed is checked when complete: the box left, Enter or Escape.
// Meanwhile only a number within the range is reported; once complete it is
// reported again, so that the owner shows what it kept, and any other text
// gives way to the number from before the typing, reported in its place
// (with the error sound when it was a number). Nothing typed since, or a
// box whose window is closing, reports nothing more.
TEST_F(SpinBoxes, ATypedNumberIsCheckedOnceComplete)
{
    CProbeWindow* other = m_Tree.AddProbe(m_pPanel, "other", {0, 50, 40, 70});
    m_pSpin->SetRange(100.0, 999.0);
    m_pSpin->SetText(CString("615"));
    const struct
    {
        const char* what;
        const char* typed;
        int32_t completion;
        const char* shown;
        int64_t reports;
        // Rows follow on from each other, so 300 from the first is what later ones fall back to.
        // For 300 the prefixes 3 and 30 are out of range: one report at the last digit and one at
        // Enter. For 1000 the prefix 100 is reported, then Escape brings back 300, not 100.
        int64_t errorSounds;
    } cases[] = {
        {"in range", "300", KEY_ENTER, "300", 2, 0},   {"below it", "3", KEY_ENTER, "300", 1, 1},
        {"above it", "1000", KEY_ESCAPE, "300", 2, 1}, {"emptied", "", KEY_ENTER, "300", 1, 0},
        {"a sign alone", "-", KEY_TAB, "300", 1, 0},   {"left for another window", "250", KEY_TAB, "250", 2, 0},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.what);
        // The row before may have left the box for the other window, so the focus is brought back
        // before the counts are noted.
        m_pPanel->BringToFront(m_pSpin);
        const int64_t reports = ChangeCodes();
        const int64_t errorSounds = ErrorSounds();
        m_Tree.Type(KEY_SELECT_ALL);
        m_Tree.Type(KEY_BACKSPACE);
        for (const char* c = test.typed; *c != '\0'; c++)
            m_Tree.Type(*c);
        // Tab is not typed here; it marks the rows where the box is left by bringing another
        // window to the front.
        if (test.completion == KEY_TAB)
            m_pPanel->BringToFront(other);
        else
            m_Tree.Type(test.completion);
        EXPECT_EQ(Text(), test.shown);
        EXPECT_EQ(ChangeCodes() - reports, test.reports);
        EXPECT_EQ(ErrorSounds() - errorSounds, test.errorSounds);
    }

    // An arrow writes the number whole: leaving the box reports nothing.
    m_pPanel->BringToFront(m_pSpin);
    ClickOn(*m_pSpin->GetUpButton());
    m_Tree.Type(KEY_ENTER);
    m_pPanel->BringToFront(other);
    EXPECT_EQ(Text(), "251");

    m_pPanel->BringToFront(m_pSpin);
    m_Tree.Type(KEY_SELECT_ALL);
    // A 7 is below the minimum of 100, so it stands as unfinished text that leaving the box would
    // normally replace and report.
    m_Tree.Type('7');
    const int32_t commands = m_ChangeCommands;
    {
        CDeferredDestroyScope scope;
        m_pPanel->Destroy();
    }
    // Compared after the scope has ended, so that a report made during delayed destruction would
    // be caught as well.
    EXPECT_EQ(m_ChangeCommands, commands);
}

TEST_F(SpinBoxes, WheelKeysAndARightDragStepTheValue)
{
    m_pSpin->SetText(CString("5"));
    CPoint centre = CentreOf(*m_pSpin->GetEditBox());
    m_Tree.MoveMouse(centre.x, centre.y);
    m_Tree.Wheel(1);
    EXPECT_EQ(Text(), "6");
    m_Tree.Wheel(-1);
    m_Tree.Wheel(-1);
    EXPECT_EQ(Text(), "4");
    m_Tree.Type(KEY_UP);
    m_Tree.Type(KEY_UP);
    EXPECT_EQ(Text(), "6");
    m_Tree.Type(KEY_DOWN);
    EXPECT_EQ(Text(), "5");

    m_pSpin->SetStep(2.0f);
    m_Tree.Press(1, centre.x, centre.y);
    m_Tree.MoveMouse(centre.x, centre.y - 3);
    // Each pixel upwards is one step: 3 pixels at a step of 2 add 6 to 5.
    EXPECT_EQ(Text(), "11");
    m_Tree.MoveMouse(centre.x + 4, centre.y - 3);
    // Sideways movement counts for nothing.
    EXPECT_EQ(Text(), "11");
    m_Tree.MoveMouse(centre.x, centre.y + 1);
    // From 3 above the start to 1 below it is 4 pixels down, which takes 8 from 11.
    EXPECT_EQ(Text(), "3");
    m_Tree.Release(1, centre.x, centre.y + 1);
    // Three wheel turns, three keys and two vertical moves: a move is reported once, however many
    // steps it covers.
    EXPECT_EQ(m_ChangeCommands, 8);
}

TEST_F(SpinBoxes, TypingIntoTheEditBoxRunsTheChangeCommandAndPassesOtherCodesUp)
{
    m_pSpin->SetText(CString("1"));
    m_Tree.Type('7');
    // The typed digit replaces the 1 set before it instead of following it, and setting that text
    // reported nothing.
    EXPECT_EQ(Text(), "7");
    EXPECT_EQ(m_ChangeCommands, 1);
    EXPECT_EQ(ChangeCodes(), 1);
    // Code 0 from the edit box is not a change, so the spin box must hand it on to its parent
    // unaltered.
    m_pSpin->OnCommand(m_pSpin->GetEditBox(), 0);
    EXPECT_EQ(std::count(m_Tree.Log().begin(), m_Tree.Log().end(), "panel.OnCommand(?,0)"), 1);
}

TEST_F(SpinBoxes, ARepeatingArrowWhoseCommandClosesTheDialogEndsCleanly)
{
    // The command destroys the panel, and with it the spin box and the pressed button, while that
    // button's press is still being handled.
    m_pSpin->SetChangeCommand(new CallbackCommand([this] { m_pPanel->Destroy(); }));
    CPoint up = CentreOf(*m_pSpin->GetUpButton());
    m_Tree.FeedMove(up.x, up.y);
    m_Tree.FeedButton(0, true);
    m_Tree.RunRootUpdate();
    // Long enough for a held arrow to be due to repeat; the updates that follow must not reach a
    // button that is gone.
    m_Tree.AdvanceClock(2000);
    m_Tree.RunRootUpdate();
    m_Tree.RunRootUpdate();
    // The log has the panel's destructor once, so repeated updates neither destroyed it again nor
    // left it alive.
    EXPECT_EQ(std::count(m_Tree.Log().begin(), m_Tree.Log().end(), "panel.~"), 1);
    // The release arrives after the pressed button has been destroyed and must find nothing to act
    // on.
    m_Tree.FeedButton(0, false);
    m_Tree.RunRootUpdate();
}
