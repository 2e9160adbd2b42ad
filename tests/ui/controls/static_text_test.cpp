#include <gtest/gtest.h>

#include <string>

#include "engine/core/color/color.h"
#include "engine/graphics/frames/frame.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/check_box.h"
#include "engine/ui/controls/drop_down.h"
#include "engine/ui/controls/edit_box.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/controls/spin_box.h"
#include "engine/ui/controls/static_text.h"
#include "engine/ui/tree/key_codes.h"
#include "tests/support/files/test_name_list.h"
#include "tests/support/pictures/frame_pixels.h"
#include "tests/support/sessions/input_codes.h"
#include "tests/support/ui/window_test_tree.h"

// Labels, separators, fades and the check box's look. The harness font is
// 15 high with every character 8 wide; the shared bevel is set to 2 units
// (6 pixels) first, as a dialog does.

namespace {
constexpr int32_t BEVEL = 6;

class Labels : public testing::Test
{
protected:
    Labels()
    {
        m_pPanel = m_Tree.AddProbe(&m_Tree.Root(), "panel", {0, 0, 400, 300});
        m_pPanel->SetBevelUnits(2);
    }

    CJStaticText* AddLabel(const char* text)
    {
        CJStaticText* label = new CJStaticText(m_pPanel, text);
        m_pPanel->AddChild(label);
        return label;
    }

    CWindowTestTree m_Tree;
    CProbeWindow* m_pPanel;
};
} // namespace

TEST_F(Labels, ASingleLineGrowsWithLongerTextsAndNeverShrinks)
{
    CJStaticText* label = AddLabel("Hi");
    EXPECT_EQ(label->GetWidth(), 16 + 2 * BEVEL);
    EXPECT_EQ(label->GetHeight(), 15 + 2 * BEVEL + 2);
    label->SetText(CString("Longer"));
    EXPECT_EQ(label->GetWidth(), 48 + 2 * BEVEL);
    label->SetText(CString("Hi"));
    EXPECT_EQ(label->GetWidth(), 48 + 2 * BEVEL);
    EXPECT_EQ(AddLabel("")->GetWidth(), 24 + 2 * BEVEL);
}

TEST_F(Labels, TwoLinesMakeAMultiLineLabelAsWideAsTheLongerSecondLine)
{
    CJStaticText* label = AddLabel("Ab\nLonger");
    EXPECT_TRUE(label->IsMultiLine());
    EXPECT_EQ(label->GetWidth(), 48 + 2 * BEVEL + 2);
    // Two lines of 15 with a gap of two units each, the bevels and 2.
    EXPECT_EQ(label->GetHeight(), 2 * (15 + 6) + 2 * BEVEL + 2);
}

TEST_F(Labels, WordWrapSizesTheLabelToTheWrappedTextAndAMaximumHeightCutsIt)
{
    CJStaticText* label = AddLabel("one two three four");
    label->SetWrap(2 * BEVEL + 2 + 80, -1);
    // "one two" and "three" and "four" fit 80 pixels of 8-pixel characters.
    EXPECT_EQ(label->GetWidth(), 56 + 2 * BEVEL + 2);
    EXPECT_GT(label->GetHeight(), 3 * 15);
    label->SetWrap(2 * BEVEL + 2 + 80, 30);
    EXPECT_EQ(label->GetHeight(), 30);
}

TEST_F(Labels, ACutOffTextShowsItselfAsATooltipOverTheText)
{
    CJStaticText* label = AddLabel("A text cut off");
    label->MoveTo(50, 40);
    label->SetSize(40, label->GetHeight());
    m_Tree.MoveMouse(60, 45);
    EXPECT_EQ(m_Tree.Root().GetTooltipText().Compare("A text cut off"), 0);
    EXPECT_EQ(m_Tree.Root().GetTooltipBox().left, 50 + BEVEL);
    EXPECT_EQ(m_Tree.Root().GetTooltipBox().top, 40 + BEVEL + 1);

    // A label that fits, with no tooltip text, asks for none.
    CJStaticText* fits = AddLabel("Fits");
    fits->MoveTo(50, 100);
    m_Tree.MoveMouse(55, 105);
    EXPECT_TRUE(m_Tree.Root().GetTooltipText().IsEmpty());
    fits->SetTooltip(CString("More"), 1, 0);
    m_Tree.MoveMouse(56, 105);
    EXPECT_EQ(m_Tree.Root().GetTooltipText().Compare("More"), 0);
}

TEST_F(Labels, ALabelsHotkeyActivatesTheTabStopBehindIt)
{
    CJStaticText* label = AddLabel("&Name");
    CJButton* button = new CJButton(m_pPanel, "Set");
    m_pPanel->AddChild(button);
    ASSERT_EQ(label->GetNextSibling(), button);
    // A button wants its own letter.
    EXPECT_FALSE(label->WantsAutoHotkey());
    m_Tree.HoldKey(kAltScan);
    m_Tree.Type('n');
    m_Tree.ReleaseKey(kAltScan);
    EXPECT_TRUE(button->TakeClicked());
}

TEST_F(Labels, ALabelWantsAnAutomaticHotkeyForATabStopThatWantsNone)
{
    CJStaticText* label = AddLabel("Field");
    CProbeWindow* field = m_Tree.AddProbe(m_pPanel, "field", {0, 50, 40, 70});
    field->SetTabStop(true);
    EXPECT_TRUE(label->WantsAutoHotkey());
    field->SetTabStop(false);
    EXPECT_FALSE(label->WantsAutoHotkey());
}

namespace {

// What may stand after a label, made in the panel; read back as the text a
// person sees in it.
CJWindow* MakeEditBox(CJWindow* panel)
{
    return new CJEditBox(panel, "");
}

CJWindow* MakeSpinBox(CJWindow* panel)
{
    CJSpinBox* spin = new CJSpinBox(panel, "Count", "19999");
    spin->SetText(CString(""));
    return spin;
}

CJWindow* MakeDropDown(CJWindow* panel)
{
    static CTestNameList s_Fruit({"Apple", "Banana", "Cherry"});
    return new CJDropDown(panel, &s_Fruit, 40, nullptr);
}

CJWindow* MakeCount(CJWindow* panel)
{
    return new CJStaticText(panel, "12");
}

CJWindow* MakeButton(CJWindow* panel)
{
    return new CJButton(panel, "Set");
}

std::string ShownText(CJWindow* box)
{
    if (CJDropDown* dropDown = dynamic_cast<CJDropDown*>(box))
    {
        CString chosen;
        dropDown->GetSelectedText(chosen);
        return chosen.GetText();
    }
    return box->GetText().GetText();
}

struct CLabelClick
{
    const char* what;
    CJWindow* (*makeBox)(CJWindow* panel);
    // A window between the label and the box; null: none.
    CJWindow* (*makeBetween)(CJWindow* panel);
    // Typed into the box after a click on it, then after a click on the
    // label.
    const char* typedInBox;
    const char* typedAfterLabel;
    const char* shown;
};

} // namespace

// A click on a label gives the keys to the box it names, the caret where
// the person left it, so that what is typed next lands in the box after
// what was typed before. A label followed by anything else (a count, a
// button) names no box: the keys stay with the label and the box keeps
// its text.
TEST_F(Labels, AClickOnALabelGivesTheKeysToTheBoxItNamesWithTheCaretWhereItWas)
{
    const CLabelClick cases[] = {
        {"an edit box", MakeEditBox, nullptr, "Mira", "x", "Mirax"},
        {"a spin box", MakeSpinBox, nullptr, "12", "3", "123"},
        {"a drop-down", MakeDropDown, nullptr, "", "c", "Cherry"},
        {"an edit box after a count", MakeEditBox, MakeCount, "Mira", "x", "Mira"},
        {"an edit box after a button", MakeEditBox, MakeButton, "Mira", "x", "Mira"},
    };
    for (const CLabelClick& c : cases)
    {
        SCOPED_TRACE(c.what);
        CJStaticText* label = AddLabel("Name:");
        label->MoveTo(10, 10);
        if (c.makeBetween != nullptr)
        {
            CJWindow* between = c.makeBetween(m_pPanel);
            m_pPanel->AddChild(between);
            between->MoveTo(10, 50);
        }
        CJWindow* box = c.makeBox(m_pPanel);
        m_pPanel->AddChild(box);
        box->MoveTo(10, 90);

        const CRect& boxRect = box->GetScreenRect();
        m_Tree.Press(0, boxRect.left + 4, boxRect.top + 4);
        m_Tree.Release(0, boxRect.left + 4, boxRect.top + 4);
        for (const char* typed = c.typedInBox; *typed != '\0'; ++typed)
            m_Tree.Type(*typed);
        const CRect& labelRect = label->GetScreenRect();
        m_Tree.Press(0, labelRect.left + 4, labelRect.top + 4);
        m_Tree.Release(0, labelRect.left + 4, labelRect.top + 4);
        for (const char* typed = c.typedAfterLabel; *typed != '\0'; ++typed)
            m_Tree.Type(*typed);
        EXPECT_EQ(ShownText(box), c.shown);

        while (m_pPanel->GetFrontChild() != nullptr)
            m_pPanel->GetFrontChild()->DeleteNow();
    }
}

namespace {

// A slider of 100 positions at 50, and what a row may hold before it.
CJSlider* AddSlider(CJWindow* panel, int32_t x, int32_t y)
{
    CJSlider* slider = new CJSlider(panel, 100, 0);
    slider->SetValue(50, true);
    panel->AddChild(slider);
    slider->MoveTo(x, y);
    return slider;
}

struct CSliderAfterLabel
{
    const char* what;
    // A Mute box on the label's row before the slider.
    bool muteBoxBetween;
    // The slider's top; the label's row is 10 to 39.
    int32_t sliderY;
    bool named;
};

} // namespace

// A click on a label gives the arrows to the slider it names: the window
// after it, or the first on its row that takes the keys, past a box that
// mutes what the slider sets; a slider on the next row is named by none,
// and the keys stay with the label.
TEST_F(Labels, AClickOnALabelGivesTheArrowsToTheSliderOnItsRow)
{
    const CSliderAfterLabel cases[] = {
        {"a slider after the label", false, 10, true},
        {"a slider past a Mute box", true, 10, true},
        {"a slider on the next row", true, 50, false},
    };
    for (const CSliderAfterLabel& c : cases)
    {
        SCOPED_TRACE(c.what);
        CJStaticText* label = AddLabel("Volume");
        label->MoveTo(10, 10);
        if (c.muteBoxBetween)
        {
            CJCheckBox* mute = new CJCheckBox(m_pPanel, "Mute");
            m_pPanel->AddChild(mute);
            mute->MoveTo(80, 10);
        }
        CJSlider* slider = AddSlider(m_pPanel, 160, c.sliderY);
        const CRect& labelRect = label->GetScreenRect();
        m_Tree.Press(0, labelRect.left + 4, labelRect.top + 4);
        m_Tree.Release(0, labelRect.left + 4, labelRect.top + 4);
        m_Tree.Type(KEY_RIGHT);
        EXPECT_EQ(slider->GetValue(), c.named ? 50 + slider->GetStep() : 50);

        while (m_pPanel->GetFrontChild() != nullptr)
            m_pPanel->GetFrontChild()->DeleteNow();
    }
}

// A click on the label of a choice gives the keys to its checked button,
// where a click on that button leaves them, and checks nothing else. A
// checked button hidden or greyed cannot take them: the label keeps them,
// and an arrow typed then checks nothing either.
TEST_F(Labels, AClickOnAChoicesLabelGivesTheKeysToItsCheckedButton)
{
    const struct
    {
        const char* what;
        bool shown;
        bool enabled;
    } cases[] = {{"the checked button shown", true, true},
                 {"the checked button hidden", false, true},
                 {"the checked button greyed", true, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        CJStaticText* label = AddLabel("Difficulty:");
        label->MoveTo(10, 10);
        CJButton* ring[3] = {};
        for (int32_t i = 0; i < 3; i++)
        {
            ring[i] = new CJCheckBox(m_pPanel, "Level", i == 0 ? nullptr : ring[0]);
            m_pPanel->AddChild(ring[i]);
            ring[i]->MoveTo(110 + 60 * i, 10);
        }
        ring[1]->SetChecked(1);
        ring[1]->Show(c.shown, false);
        ring[1]->SetEnabled(c.enabled);
        const CRect& labelRect = label->GetScreenRect();
        m_Tree.Press(0, labelRect.left + 4, labelRect.top + 4);
        m_Tree.Release(0, labelRect.left + 4, labelRect.top + 4);
        if (c.shown && c.enabled)
            EXPECT_EQ(m_Tree.Root().FindFocusedLeaf(), ring[1]) << "the checked button lacks the keys";
        else
        {
            EXPECT_EQ(m_Tree.Root().FindFocusedLeaf(), label)
                << "the keys went to a checked button that cannot take them";
            m_Tree.Type(KEY_RIGHT);
        }
        EXPECT_EQ(ring[0]->GetChecked(), 0);
        EXPECT_EQ(ring[1]->GetChecked(), 1);
        EXPECT_EQ(ring[2]->GetChecked(), 0);

        while (m_pPanel->GetFrontChild() != nullptr)
            m_pPanel->GetFrontChild()->DeleteNow();
    }
}

TEST(Separator, AOnePixelLineSpansItsParentInTheFocusOutlineColour)
{
    CWindowTestTree tree(64, 16);
    CProbeWindow* panel = tree.AddProbe(&tree.Root(), "panel", {0, 0, 40, 10});
    // No margin: the panel does not grow around the line it holds.
    panel->SetMargin(0);
    CJSeparator* line = new CJSeparator(panel, 0, 1);
    panel->AddChild(line, 0);
    line->SetY(4);
    EXPECT_EQ(line->GetRect().left, 1);
    EXPECT_EQ(line->GetWidth(), 38);
    tree.DrawTree();
    uint32_t outline = Pack565(96, 86, 79);
    EXPECT_EQ(ReadPixel(tree.Frame(), 0, 4), 0u);
    for (int32_t x = 1; x <= 38; ++x)
        EXPECT_EQ(ReadPixel(tree.Frame(), x, 4), outline) << x;
    EXPECT_EQ(ReadPixel(tree.Frame(), 39, 4), 0u);
}

TEST(CheckBox, SizeFollowsTheCaptionAndTheCrossIsInTheBackgroundColour)
{
    CWindowTestTree tree(64, 32);
    CProbeWindow* panel = tree.AddProbe(&tree.Root(), "panel", {0, 0, 64, 32});
    CJCheckBox* box = new CJCheckBox(panel, "Go");
    panel->AddChild(box);
    const int32_t boxSize = 15 + 2;
    EXPECT_EQ(box->GetWidth(), boxSize + 16 + 1);
    EXPECT_EQ(box->GetHeight(), boxSize);
    box->SetText(CString(""));
    EXPECT_EQ(box->GetWidth(), boxSize + 24 + 1);

    box->SetChecked(1);
    tree.DrawTree();
    uint32_t background = Pack565(186, 186, 186);
    for (int32_t i = 1; i <= boxSize - 2; ++i)
    {
        EXPECT_EQ(ReadPixel(tree.Frame(), i, i), background) << i;
        EXPECT_EQ(ReadPixel(tree.Frame(), boxSize - 1 - i, i), background) << i;
    }
    EXPECT_NE(ReadPixel(tree.Frame(), 8, 4), background);
}

TEST(Fades, AFadeOutOfATenthClosesItsWindowAfterSixSixtiethSteps)
{
    CWindowTestTree tree;
    CProbeWindow* window = tree.AddProbe(&tree.Root(), "w", {0, 0, 50, 50});
    window->AddChild(new CJFadeOut(0.1f));
    for (int32_t step = 1; step <= 5; ++step)
        tree.UpdateTree();
    EXPECT_EQ(std::count(tree.Log().begin(), tree.Log().end(), "w.~"), 0);
    EXPECT_GT(window->GetOpacity(), 0.0f);
    tree.UpdateTree();
    EXPECT_EQ(std::count(tree.Log().begin(), tree.Log().end(), "w.~"), 1);
}

TEST(Fades, AFadeInReachesExactlyOneAndClosesItself)
{
    CWindowTestTree tree;
    CProbeWindow* window = tree.AddProbe(&tree.Root(), "w", {0, 0, 50, 50});
    window->SetOpacity(0.0f);
    window->AddChild(new CJFadeIn(0.1f));
    for (int32_t step = 0; step < 8; ++step)
        tree.UpdateTree();
    EXPECT_EQ(window->GetOpacity(), 1.0f);
    EXPECT_FALSE(window->HasChildren());
}

TEST(Fades, AFadeWithoutDurationTakesItsFinalOpacityAtOnce)
{
    CWindowTestTree tree;
    CProbeWindow* in = tree.AddProbe(&tree.Root(), "in", {0, 0, 50, 50});
    in->SetOpacity(0.25f);
    in->AddChild(new CJFadeIn(0.0f));
    CProbeWindow* out = tree.AddProbe(&tree.Root(), "out", {0, 0, 50, 50});
    out->AddChild(new CJFadeOut(-1.0f));
    tree.UpdateTree();
    EXPECT_EQ(in->GetOpacity(), 1.0f);
    EXPECT_FALSE(in->HasChildren());
    EXPECT_EQ(std::count(tree.Log().begin(), tree.Log().end(), "out.~"), 1);
}
