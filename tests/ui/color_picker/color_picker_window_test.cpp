/*
 * Drives the colour picker in a window tree of its own, mostly by presses and releases at points
 * of the hue field, and compares what comes out in the swatch, the labels, the target colour and
 * the gradient's pixels. A pick runs from the field through the picker to the swatch and, where
 * one is set, to the target, and the parent hears of it as a command. The expected colours are
 * worked out from hue, saturation and lightness with fractions cut off, so a change of rounding
 * shows up here.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/color/color.h"
#include "engine/graphics/frames/frame.h"
#include "engine/graphics/sequences/sequence.h"
#include "engine/ui/color_picker/color_picker_window.h"
#include "engine/ui/color_picker/hue_gradient_control.h"
#include "engine/ui/color_picker/selected_color_control.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/controls/static_text.h"
#include "engine/ui/screen/cursor_table.h"
#include "engine/ui/tree/deferred_destroy.h"
#include "engine/ui/tree/toolkit_state.h"
#include "tests/support/window_test_tree.h"

namespace {
// The expected colour, turned into the same text as a CColor, so that one comparison covers all
// four channels and a failure prints them readably.
struct Rgba
{
    int32_t red;
    int32_t green;
    int32_t blue;
    int32_t alpha;
};

std::string Text(const CColor& colour)
{
    return std::to_string(colour.m_Red) + "," + std::to_string(colour.m_Green) + "," + std::to_string(colour.m_Blue) +
           "," + std::to_string(colour.m_Alpha);
}

std::string Text(const Rgba& colour)
{
    return std::to_string(colour.red) + "," + std::to_string(colour.green) + "," + std::to_string(colour.blue) + "," +
           std::to_string(colour.alpha);
}

// Each test gets a fresh tree and target. The pickers are handed to their parent window and no
// test deletes one.
class ColorPickerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_pTree = std::make_unique<CWindowTestTree>();
        // None of the picks in these tests yields this colour, and they all set alpha to 255, so a
        // target that still reads 10,20,30,40 was not written.
        m_Target.SetRGBA(10, 20, 30, 40);
    }

    // The target is set only after the picker is in the tree. Null is allowed and leaves the
    // picker without one.
    ColorPickerWindow* Open(CColor* target)
    {
        ColorPickerWindow* picker = new ColorPickerWindow(&m_pTree->Root());
        m_pTree->Root().AddChildFront(picker, 6);
        picker->SetTarget(target);
        return picker;
    }

    // A press and release at a point of the hue field, long enough after
    // the last one not to make a double click.
    void DragAt(ColorPickerWindow* picker, int32_t x, int32_t y)
    {
        m_pTree->AdvanceClock(1000);
        // The callers count x and y from the field's corner, while the tree takes points of the
        // screen, hence the offset.
        const CRect& field = picker->GetHueField()->GetScreenRect();
        m_pTree->Press(0, field.left + x, field.top + y);
        m_pTree->Release(0, field.left + x, field.top + y);
    }

    // The gradient holds 16-bit pixels, so the value is narrowed to compare with what Pack565
    // returns.
    static uint16_t GradientPixel(ColorPickerWindow* picker, int32_t x, int32_t y)
    {
        return static_cast<uint16_t>(picker->GetHueField()->GetGradient()->GetPixelValue(x, y));
    }

    std::unique_ptr<CWindowTestTree> m_pTree;
    CColor m_Target;
};
} // namespace

TEST_F(ColorPickerTest, OpensAsColorWithZeroLabelsTheMiddleLightnessAndAGreySwatch)
{
    // Built by hand and not through Open, because the first checks need the placement it has
    // before it joins the tree, and no target may touch the swatch.
    ColorPickerWindow* picker = new ColorPickerWindow(&m_pTree->Root());
    // Before the opener places it: the right edge at 640, the top at 0.
    EXPECT_EQ(picker->GetRect().right, 640);
    EXPECT_EQ(picker->GetRect().top, 0);
    EXPECT_STREQ(picker->GetPlacementName().GetText(), "ColorPickerWindow");
    m_pTree->Root().AddChildFront(picker, 6);

    EXPECT_STREQ(picker->GetText().GetText(), "Color");
    EXPECT_NE(picker->GetCloseBox(), nullptr);
    EXPECT_EQ(picker->GetResizeGrip(), nullptr);
    // The labels start at "0" even though the lightness starts in the middle: they show nothing of
    // the state until a pick or a slider move writes them.
    for (CJStaticText* label : {picker->GetHueLabel(), picker->GetSaturationLabel(), picker->GetLightnessLabel()})
        EXPECT_STREQ(label->GetText().GetText(), "0");
    // The slider's values run from 0 to 127 and the lightness is the value divided by 128, so 64
    // gives the 0.5 checked below.
    EXPECT_EQ(picker->GetLightnessSlider()->GetCount(), 128u);
    EXPECT_EQ(picker->GetLightnessSlider()->GetValue(), 64);
    EXPECT_NE(picker->FindChildByText(CString("Drag ")), nullptr);

    CHueGradientControl* field = picker->GetHueField();
    EXPECT_STREQ(field->GetText().GetText(), "~CHueGradientControl");
    EXPECT_EQ(field->GetWidth(), 256);
    EXPECT_EQ(field->GetHeight(), 128);
    EXPECT_FLOAT_EQ(field->GetLightness(), 0.5f);
    CSelectedColorControl* swatch = picker->GetSwatch();
    EXPECT_STREQ(swatch->GetText().GetText(), "~CSelectedColorControl");
    EXPECT_EQ(swatch->GetWidth(), 20);
    EXPECT_EQ(swatch->GetHeight(), 20);
    EXPECT_EQ(swatch->GetRect().top, field->GetRect().top);
    EXPECT_GT(swatch->GetRect().left, field->GetRect().right);
    // No saturation at lightness 0.5 is grey: 0.5 * 255 = 127.5, cut to 127.
    EXPECT_EQ(Text(swatch->GetColor()), "127,127,127,255");
    EXPECT_GT(picker->GetLightnessSlider()->GetRect().top, field->GetRect().bottom);
}

TEST_F(ColorPickerTest, SettingATargetShowsItsColourInTheSwatch)
{
    ColorPickerWindow* picker = Open(&m_Target);
    EXPECT_EQ(picker->GetTarget(), &m_Target);
    EXPECT_EQ(Text(picker->GetSwatch()->GetColor()), "10,20,30,40");
}

// One picker goes through all the cases, so each pick must fully replace what the one before it
// left in the swatch, the target and the labels.
TEST_F(ColorPickerTest, ADragPicksHueAndSaturationIntoSwatchTargetAndLabels)
{
    // The first case traced: x 64 of 256 is a quarter of 360 degrees, hue 90, and y 32 of 128 is
    // saturation 0.25, shown as 63 (63.75 cut). At lightness 0.5 the channels spread from 0.375 to
    // 0.625, with red halfway at 0.5, which gives 127, 159, 95.
    const struct
    {
        int32_t x;
        int32_t y;
        float hue;
        Rgba colour;
        const char* hueLabel;
        const char* saturationLabel;
    } cases[] = {
        {64, 32, 90.0f, {127, 159, 95, 255}, "90", "63"},
        // The left edge is hue 0; the bottom row falls one step short of
        // full saturation, since the drag divides by the height.
        {0, 64, 0.0f, {191, 63, 63, 255}, "0", "127"},
        {0, 127, 0.0f, {254, 0, 0, 255}, "0", "253"},
    };
    ColorPickerWindow* picker = Open(&m_Target);
    for (const auto& entry : cases)
    {
        DragAt(picker, entry.x, entry.y);
        EXPECT_FLOAT_EQ(picker->GetHueField()->GetHue(), entry.hue) << entry.x << "," << entry.y;
        EXPECT_FLOAT_EQ(picker->GetHueField()->GetSaturation(), static_cast<float>(entry.y) / 128.0f);
        EXPECT_EQ(Text(picker->GetSwatch()->GetColor()), Text(entry.colour)) << entry.x << "," << entry.y;
        EXPECT_EQ(Text(m_Target), Text(entry.colour)) << entry.x << "," << entry.y;
        // A pick must also leave the red in the colour's m_Red24 and mark the colour as set from
        // RGB, not only fill the four channels.
        EXPECT_EQ(m_Target.m_Red24, entry.colour.red);
        EXPECT_NE(m_Target.m_Flags & COLOR_SET_FROM_RGB, 0);
        EXPECT_STREQ(picker->GetHueLabel()->GetText().GetText(), entry.hueLabel);
        EXPECT_STREQ(picker->GetSaturationLabel()->GetText().GetText(), entry.saturationLabel);
        // A drag does not write the lightness label; only a move of the slider does, as the test
        // of the last lightness step shows.
        EXPECT_STREQ(picker->GetLightnessLabel()->GetText().GetText(), "0");
    }
}

TEST_F(ColorPickerTest, TheMiddleLightnessGradientRunsGreyToFullHues)
{
    ColorPickerWindow* picker = Open(nullptr);
    // Row 0 has no saturation and is grey. Along the bottom row the hue goes once round over 255
    // pixels: 85 is a third of the way (green), 170 two thirds (blue), and 255 is red again.
    const struct
    {
        int32_t x;
        int32_t y;
        Rgba colour;
    } cases[] = {
        {0, 0, {127, 127, 127, 255}},
        {255, 127, {255, 0, 0, 255}},
        {85, 127, {0, 255, 0, 255}},
        {170, 127, {0, 0, 255, 255}},
    };
    for (const auto& entry : cases)
        EXPECT_EQ(GradientPixel(picker, entry.x, entry.y),
                  Pack565(static_cast<uint8_t>(entry.colour.red), static_cast<uint8_t>(entry.colour.green),
                          static_cast<uint8_t>(entry.colour.blue)))
            << entry.x << "," << entry.y;
}

TEST_F(ColorPickerTest, TheLastLightnessStepRepaintsNearWhiteAndKeepsThePickedColour)
{
    ColorPickerWindow* picker = Open(&m_Target);
    DragAt(picker, 64, 32);
    CJSlider* slider = picker->GetLightnessSlider();
    // The last value is 127, and 127 / 128 = 0.9921875. The label shows that times 255, 253.007,
    // cut to 253.
    slider->SetValue(static_cast<int32_t>(slider->GetCount()) - 1, false);
    EXPECT_FLOAT_EQ(picker->GetHueField()->GetLightness(), 0.9921875f);
    EXPECT_STREQ(picker->GetLightnessLabel()->GetText().GetText(), "253");
    // At this lightness full saturation leaves little colour: the channels run from 0.984375 (251)
    // to 1.0 (255).
    EXPECT_EQ(GradientPixel(picker, 0, 127), Pack565(255, 251, 251));
    // Moving the slider repaints the field but does not pick again, so the swatch and the target
    // keep the colour of the drag.
    EXPECT_EQ(Text(picker->GetSwatch()->GetColor()), "127,159,95,255");
    EXPECT_EQ(Text(m_Target), "127,159,95,255");
    // The next drag picks at the new lightness.
    DragAt(picker, 0, 127);
    // Red is 254 here and 255 in the gradient's pixel above, because the drag's saturation in the
    // bottom row is 127 / 128 and not 1.
    EXPECT_EQ(Text(m_Target), "254,251,251,255");
}

TEST_F(ColorPickerTest, WithoutATargetOnlyTheSwatchShowsThePick)
{
    // The parent is a probe, whose calls go to the tree's log; without one the check for commands
    // would have nothing to look at.
    CProbeWindow* parent = m_pTree->AddProbe(&m_pTree->Root(), "parent", CRect{0, 0, 800, 600});
    ColorPickerWindow* picker = new ColorPickerWindow(parent);
    parent->AddChildFront(picker, 6);
    // Drops what was logged while the windows were set up, so that the loop below sees the calls
    // of the drag alone.
    m_pTree->ClearLog();
    DragAt(picker, 64, 32);
    EXPECT_EQ(Text(picker->GetSwatch()->GetColor()), "127,159,95,255");
    EXPECT_EQ(Text(m_Target), "10,20,30,40");
    for (const std::string& call : m_pTree->Log())
        EXPECT_EQ(call.find("OnCommand"), std::string::npos) << call;
}

TEST_F(ColorPickerTest, TheParentHearsEachPickAndTheClose)
{
    CProbeWindow* parent = m_pTree->AddProbe(&m_pTree->Root(), "parent", CRect{0, 0, 800, 600});
    ColorPickerWindow* picker = new ColorPickerWindow(parent);
    parent->AddChildFront(picker, 6);
    picker->SetTarget(&m_Target);
    m_pTree->ClearLog();
    DragAt(picker, 64, 32);
    const CRect& closeBox = picker->GetCloseBox()->GetScreenRect();
    m_pTree->Press(0, closeBox.left + 2, closeBox.top + 2);
    m_pTree->Release(0, closeBox.left + 2, closeBox.top + 2);
    int32_t heard = 0;
    // An entry counts when it starts with the parent's name and its last argument is 1. The drag
    // gives one and the close box the other, hence 2.
    for (const std::string& call : m_pTree->Log())
        if (call.find("parent.OnCommand") == 0 && call.find(",1)") != std::string::npos)
            heard++;
    EXPECT_EQ(heard, 2);
    // The close has taken the picker out of its parent by the time the release returns.
    EXPECT_EQ(parent->GetFrontChild(), nullptr);
}

TEST_F(ColorPickerTest, APickerOpenedAfterOneWasClosedIsShownAndPicks)
{
    ColorPickerWindow* first = Open(&m_Target);
    const CRect& closeBox = first->GetCloseBox()->GetScreenRect();
    m_pTree->Press(0, closeBox.left + 2, closeBox.top + 2);
    m_pTree->Release(0, closeBox.left + 2, closeBox.top + 2);
    // Ends the test if the first picker is still there, since the second would then not be opened
    // after a close.
    ASSERT_EQ(m_pTree->Root().GetFrontChild(), nullptr);

    ColorPickerWindow* second = Open(&m_Target);
    EXPECT_TRUE(second->IsVisible());
    DragAt(second, 0, 64);
    EXPECT_EQ(Text(m_Target), "191,63,63,255");
}

TEST_F(ColorPickerTest, TheFieldShowsTheAimingPointerAndTheMovingOneWhileDragged)
{
    // Only the addresses matter: each place in the table gets a sequence of its own, so comparing
    // pointers tells which cursor was chosen.
    std::array<CSequence, CURSOR_TABLE_SIZE> cursors;
    for (size_t i = 0; i < cursors.size(); ++i)
        GetToolkitState().m_CursorTable[i] = &cursors[i];
    ColorPickerWindow* picker = Open(&m_Target);
    CHueGradientControl* field = picker->GetHueField();
    const CRect& rect = field->GetScreenRect();
    const CPoint inside{rect.left + 64, rect.top + 32};
    EXPECT_EQ(field->GetCursor(CPoint{64, 32}), &cursors[CURSOR_SET_XY]);

    // The left button held inside: a pick, and the moving pointer.
    const CSequence* cursor = nullptr;
    EXPECT_TRUE(field->TrackMouse(inside, CPoint{0, 0}, 1, cursor));
    EXPECT_EQ(cursor, &cursors[CURSOR_MOVING]);
    EXPECT_EQ(Text(m_Target), "127,159,95,255");
    // No button, or a point outside the field: nothing is picked.
    m_Target.SetRGBA(10, 20, 30, 40);
    cursor = nullptr;
    EXPECT_FALSE(field->TrackMouse(inside, CPoint{0, 0}, 0, cursor));
    EXPECT_FALSE(field->TrackMouse(CPoint{rect.right + 5, rect.top}, CPoint{0, 0}, 1, cursor));
    EXPECT_EQ(cursor, nullptr);
    EXPECT_EQ(Text(m_Target), "10,20,30,40");
    // The table belongs to the shared toolkit state and outlives this test, while the sequences
    // are locals. Left filled, it would point at destroyed ones. The checks above are all EXPECTs,
    // which go on after a failure, so this line is still reached.
    GetToolkitState().m_CursorTable.fill(nullptr);
}
