/*
 * Drives the point and colour property editors in a real property window over a small test object,
 * with simulated clicks and keys, and checks that the boxes, the object and the painted frame
 * agree. The fixture opens the window on its object after setting the defaults and routing the
 * clipboard hooks to a string in this file. Values travel from a box's text through the box's
 * change report to the editor, which stores them in the object. The tests then read them back from
 * the members or from the property's text form. The window pointer has to be fetched again once a
 * test closes or rebuilds the window.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "editor/properties/editors/color_property_editor.h"
#include "editor/properties/editors/color_spot.h"
#include "editor/properties/editors/point_property_editor.h"
#include "engine/core/color/color.h"
#include "engine/core/geometry/point.h"
#include "engine/core/geometry/vector2d.h"
#include "engine/core/strings/decimal_number.h"
#include "engine/graphics/frames/frame.h"
#include "engine/object/class_info.h"
#include "engine/object/object.h"
#include "engine/object/properties/scalars/color_property.h"
#include "engine/object/properties/scalars/point_property.h"
#include "engine/ui/color_picker/color_picker_window.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/color_picker/hue_gradient_control.h"
#include "engine/ui/color_picker/selected_color_control.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/spin_box.h"
#include "engine/ui/controls/static_text.h"
#include "engine/ui/tree/key_codes.h"
#include "engine/ui/tree/window_weak_pointer.h"
#include "tests/editor/properties/number_box_of.h"
#include "tests/editor/properties/property_window_fixture.h"

// A point with a setter, a float point, a colour without and one with
// alpha, and a colour the window shows but does not let change.
class CEditedPointsAndColours : public CObject
{
    VP_DECLARE_CLASS(CEditedPointsAndColours)
public:
    CEditedPointsAndColours() { ConstructProperties(SGetClassInfo()); }
    ~CEditedPointsAndColours() override { DestroyProperties(SGetClassInfo()); }

    // Registered as the setter of "Origin", so a store from the editor comes through here and is
    // counted. The count lets a test tell one store of both coordinates from a store for each.
    void SetOrigin(const CPoint& point)
    {
        m_Origin = point;
        m_OriginStores++;
    }

    CPoint m_Origin;
    Vector2 m_Drift;
    CColor m_Tint;
    CColor m_Glow;
    CColor m_FixedTint;
    // Set back to zero in SetUp after the defaults are applied, so that a test counts just the
    // stores it causes.
    int32_t m_OriginStores = 0;
};

VP_IMPLEMENT_CLASS(CEditedPointsAndColours, CObject, 1.0f)

void CEditedPointsAndColours::RegisterProperties(CClassInfo* classInfo)
{
    // The defaults 3 and 4 differ, so a box showing the wrong coordinate is caught. "Drift" below
    // has no setter and is stored in its member directly.
    classInfo->AddProperty(
        new PointProperty("Origin", VP_MEMBER(m_Origin), EDITOR_EDITABLE, 3, 4, VP_SETTER(SetOrigin)));
    classInfo->AddProperty(new FloatPointProperty("Drift", VP_MEMBER(m_Drift), EDITOR_EDITABLE, 0.5f, -1.25f, nullptr));
    // No alpha is declared here, so the text form has three parts, "200,100,50", though the member
    // itself holds an alpha of 255.
    classInfo->AddProperty(new ColorProperty("Tint", VP_MEMBER(m_Tint), EDITOR_EDITABLE, 200, 100, 50, 255));
    ColorProperty* glow = new ColorProperty("Glow", VP_MEMBER(m_Glow), EDITOR_EDITABLE, 1, 2, 3, 24);
    // With alpha the property gains a fourth box and a fourth part in its text, "1,2,3,24".
    glow->SetHasAlpha(true);
    classInfo->AddProperty(glow);
    // Read-only: the editor is still built and shows the value, but its spot is disabled.
    classInfo->AddProperty(new ColorProperty("Fixed Tint", VP_MEMBER(m_FixedTint), EDITOR_READ_ONLY, 9, 8, 7, 255));
}

namespace {
// Stands in for the system's clipboard. The two hooks below are plain functions with no fixture to
// reach, so the text lives at file scope, and SetUp clears it to keep one test's text from the
// next.
std::string s_Clipboard;

void PutText(const CString& text)
{
    s_Clipboard = text.GetText();
}

// An empty clipboard still sets the text, to an empty one, but is reported as false.
bool TakeText(CString& text)
{
    text = CString(s_Clipboard.c_str());
    return !s_Clipboard.empty();
}

// Writes the four channels whether or not the property has alpha, so "Tint" reads "200,100,50,255"
// here and "200,100,50" in its property's text.
std::string Text(const CColor& colour)
{
    return std::to_string(colour.m_Red) + "," + std::to_string(colour.m_Green) + "," + std::to_string(colour.m_Blue) +
           "," + std::to_string(colour.m_Alpha);
}

// A box that does not exist reads "(none)", which lets a table of cases expect a missing alpha box
// like any other text.
std::string Shown(const CJWindow* box)
{
    return box != nullptr ? box->GetText().GetText() : "(none)";
}

// A float with the digits it needs, a whole one whole.
std::string FloatText(float value)
{
    // Nine significant digits tell any two floats apart. They also keep 1000000 as "1000000",
    // where plain "%g" stops at six digits and would give "1e+06".
    CString text;
    text.Format("%.9g", static_cast<double>(value));
    return text.GetText();
}

class PointColorEditors : public PropertyWindowFixture
{
protected:
    void SetUp() override
    {
        PropertyWindowFixture::SetUp();
        // The hooks and the defaults are in place before the window opens at the end, so the boxes
        // start out with the default values.
        GetEditorHooks().SetClipboardText = &PutText;
        GetEditorHooks().GetClipboardText = &TakeText;
        s_Clipboard.clear();
        m_Object.SetDefaults();
        m_Object.m_OriginStores = 0;
        m_pWindow = Open(&m_Object);
    }

    template <typename Editor>
    Editor* EditorOf(const char* name)
    {
        return TypedEditorNamed<Editor>(m_pWindow, name);
    }

    ColorPropertyEditor* Colour(const char* name) { return EditorOf<ColorPropertyEditor>(name); }

    // A box typed into: its text, then its change report.
    void Enter(CJSpinBox* box, const char* text)
    {
        // Setting the text alone stores nothing; the report to the parent does. Tests use this to
        // prepare one box silently and then report another. This path also skips the keys, so a
        // number that typing would refuse can reach the editor.
        box->SetText(CString(text));
        CDeferredDestroyScope scope;
        box->GetParent()->OnCommand(box, 1);
    }

    void ClickAt(CJWindow* window, int32_t x, int32_t y)
    {
        // The coordinates are relative to the window's upper-left corner. The clock moves on
        // before the press, so successive clicks do not fall at the same time.
        m_pTree->AdvanceClock(1000);
        const CRect& rect = window->GetScreenRect();
        m_pTree->Press(0, rect.left + x, rect.top + y);
        m_pTree->Release(0, rect.left + x, rect.top + y);
    }

    // Parts count from 0: x and y for a point; red, green, blue and alpha for a colour.
    CJSpinBox* BoxOf(const char* name, uint32_t part) { return NumberBoxOfEditor(EditorNamed(m_pWindow, name), part); }

    // The part of the value's text form, written as a box writes it.
    std::string StoredPart(const Property* property, uint32_t part)
    {
        CString text;
        property->ToText(&m_Object, text);
        std::string rest = text.GetText();
        // Cuts one leading part per round. For part 1 of "0.500000,-1.250000" the rest is
        // "-1.250000", which comes back as "-1.25". Once no comma is left, find gives npos, npos +
        // 1 is 0 and the text stays whole, so a part past the end yields the last one.
        for (uint32_t i = 0; i < part; i++)
            rest = rest.substr(rest.find(',') + 1);
        return FloatText(static_cast<float>(ParseDecimalFloat(rest.c_str())));
    }

    // The count runs over the whole test, so callers compare it before and after the step they
    // check.
    int64_t Refusals() const
    {
        return std::count(m_pTree->Sounds().begin(), m_pTree->Sounds().end(), "Player Error.wav");
    }

    // The short labels on the editor's row, left to right.
    std::string LabelsOn(PropertyEditor* editor)
    {
        // Children need not come in the order they stand on the page. Keyed by their left edge,
        // the map hands them back from left to right.
        std::map<int32_t, std::string> byX;
        const CRect& row = editor->GetLabelWindow()->GetRect();
        CJWindow* page = editor->GetPageClient();
        for (CJWindow* child = page->GetFrontChild(); child != nullptr; child = child->GetNextSibling())
        {
            const std::string text = child->GetText().GetText();
            const CRect& rect = child->GetRect();
            // A short label is one letter and a colon. Its top must lie within the row of the
            // editor's own label, which keeps out the labels of other editors on the same page.
            if (text.size() == 2 && text[1] == ':' && rect.top >= row.top && rect.top < row.bottom)
                byX[rect.left] = text;
        }
        std::string labels;
        for (const auto& [x, text] : byX)
            labels += text + " ";
        return labels;
    }

    CEditedPointsAndColours m_Object;
    // Neither Close nor a rebuild updates this pointer through the tests' own calls, so they
    // assign it anew before looking up another editor.
    CPropertyWindow* m_pWindow = nullptr;
};
} // namespace

TEST_F(PointColorEditors, PointsShowBothCoordinatesInBoxesSizedForFiveDigits)
{
    // A box made with a five-digit text serves as the measure: its width is what the editor's
    // boxes must have, whatever font is in use.
    CJSpinBox sample(&m_pTree->Root(), "", "10000");
    PointPropertyEditor<PointProperty>* origin = EditorOf<PointPropertyEditor<PointProperty>>("Origin");
    PointPropertyEditor<FloatPointProperty>* drift = EditorOf<PointPropertyEditor<FloatPointProperty>>("Drift");
    EXPECT_EQ(Shown(origin->GetXBox()), "3");
    EXPECT_EQ(Shown(origin->GetYBox()), "4");
    // Compared as numbers, so the test does not depend on how many decimals the box writes.
    EXPECT_FLOAT_EQ(drift->GetXBox()->GetTextAsFloat(), 0.5f);
    EXPECT_FLOAT_EQ(drift->GetYBox()->GetTextAsFloat(), -1.25f);
    for (PropertyEditor* editor : {static_cast<PropertyEditor*>(origin), static_cast<PropertyEditor*>(drift)})
        EXPECT_EQ(LabelsOn(editor), "X: Y: ");
    EXPECT_EQ(origin->GetXBox()->GetWidth(), sample.GetWidth());
    EXPECT_LT(origin->GetXBox()->GetRect().right, origin->GetYBox()->GetRect().left);
}

// A report from either box must take in the text of the other one too, even when that other box
// has not reported its own change.
TEST_F(PointColorEditors, EitherBoxStoresBothCoordinatesThroughTheSetter)
{
    PointPropertyEditor<PointProperty>* origin = EditorOf<PointPropertyEditor<PointProperty>>("Origin");
    origin->GetXBox()->SetText(CString("-70"));
    Enter(origin->GetYBox(), "12");
    EXPECT_EQ(m_Object.m_Origin.x, -70);
    EXPECT_EQ(m_Object.m_Origin.y, 12);
    // One store for two changed coordinates: the editor passes the whole point at once rather than
    // x and then y.
    EXPECT_EQ(m_Object.m_OriginStores, 1);
    origin->GetYBox()->SetText(CString("5"));
    Enter(origin->GetXBox(), "8");
    EXPECT_EQ(m_Object.m_Origin.x, 8);
    EXPECT_EQ(m_Object.m_Origin.y, 5);

    // The same rule without a setter, where the values land in the member directly.
    PointPropertyEditor<FloatPointProperty>* drift = EditorOf<PointPropertyEditor<FloatPointProperty>>("Drift");
    drift->GetYBox()->SetText(CString("2.75"));
    Enter(drift->GetXBox(), "-0.125");
    EXPECT_FLOAT_EQ(m_Object.m_Drift.x, -0.125f);
    EXPECT_FLOAT_EQ(m_Object.m_Drift.y, 2.75f);
}

TEST_F(PointColorEditors, ColoursShowTheirChannelsAndAlphaOnlyWithAlpha)
{
    const struct
    {
        const char* property;
        const char* labels;
        const char* red;
        const char* green;
        const char* blue;
        const char* alpha;
    } cases[] = {
        {"Tint", "R: G: B: ", "200", "100", "50", "(none)"},
        {"Glow", "R: G: B: A: ", "1", "2", "3", "24"},
    };
    // 255 is the measure for the width because a channel's value has at most three digits.
    CJSpinBox sample(&m_pTree->Root(), "", "255");
    for (const auto& entry : cases)
    {
        ColorPropertyEditor* editor = Colour(entry.property);
        EXPECT_EQ(LabelsOn(editor), entry.labels) << entry.property;
        EXPECT_EQ(Shown(editor->GetRedBox()), entry.red) << entry.property;
        EXPECT_EQ(Shown(editor->GetGreenBox()), entry.green) << entry.property;
        EXPECT_EQ(Shown(editor->GetBlueBox()), entry.blue) << entry.property;
        EXPECT_EQ(Shown(editor->GetAlphaBox()), entry.alpha) << entry.property;
        EXPECT_EQ(editor->GetRedBox()->GetWidth(), sample.GetWidth());
        CColorSpot* spot = editor->GetSpot();
        EXPECT_STREQ(spot->GetText().GetText(), "Color Spot");
        // The tests that click or sample the spot at 11, 11 rely on this size: that point is its
        // middle.
        EXPECT_EQ(spot->GetWidth(), 22);
        EXPECT_EQ(spot->GetHeight(), 22);
    }
}

TEST_F(PointColorEditors, TheSpotIsFilledWithTheValue)
{
    CColorSpot* spot = Colour("Tint")->GetSpot();
    m_pTree->DrawTree();
    const CRect& rect = spot->GetScreenRect();
    // The frame's pixel is compared with the colour's own 565 form, since a 24-bit value would not
    // match it.
    EXPECT_EQ(m_pTree->Frame().GetPixelValue(rect.left + 11, rect.top + 11), m_Object.m_Tint.m_Rgb565);
    Enter(Colour("Tint")->GetGreenBox(), "250");
    // The frame keeps the earlier painting until the tree is drawn again. Green alone was changed,
    // so red 200 and blue 50 must come from the other boxes.
    m_pTree->DrawTree();
    EXPECT_EQ(m_pTree->Frame().GetPixelValue(rect.left + 11, rect.top + 11), Pack565(200, 250, 50));
}

TEST_F(PointColorEditors, ABoxChangeStoresTheColourOfAllBoxes)
{
    Enter(Colour("Tint")->GetRedBox(), "300");
    // Set as text, 300 passes by the check made on typed keys and keeps its low eight bits: 300 -
    // 256 = 44. Typed as keys, the same number is refused, as TheirBoxesShowWhatTheValueHolds
    // shows.
    EXPECT_EQ(Text(m_Object.m_Tint), "44,100,50,255");
    EXPECT_EQ(m_Object.m_Tint.m_Red24, 44);
    EXPECT_NE(m_Object.m_Tint.m_Flags & COLOR_SET_FROM_RGB, 0);
    Enter(Colour("Glow")->GetAlphaBox(), "128");
    EXPECT_EQ(Text(m_Object.m_Glow), "1,2,3,128");
}

// Copy, clear and paste run in that order for each property. The check after the clear matters: if
// the value had not changed, the paste could do nothing and still pass.
TEST_F(PointColorEditors, TheClipboardCarriesTheValueText)
{
    const struct
    {
        const char* property;
        const char* text;
    } cases[] = {
        {"Origin", "3,4"},
        {"Drift", "0.500000,-1.250000"},
        {"Tint", "200,100,50"},
        {"Glow", "1,2,3,24"},
    };
    for (const auto& entry : cases)
    {
        PropertyEditor* editor = EditorNamed(m_pWindow, entry.property);
        ASSERT_NE(editor, nullptr) << entry.property;
        EXPECT_TRUE(editor->IsClipboardEnabled()) << entry.property;
        EXPECT_TRUE(editor->Copy(false)) << entry.property;
        EXPECT_EQ(s_Clipboard, entry.text) << entry.property;
        EXPECT_TRUE(editor->Clear(false)) << entry.property;
        CString cleared;
        editor->GetProperty()->ToText(&m_Object, cleared);
        EXPECT_NE(std::string(cleared.GetText()), entry.text) << entry.property;
        EXPECT_TRUE(editor->Paste(false)) << entry.property;
        CString pasted;
        editor->GetProperty()->ToText(&m_Object, pasted);
        EXPECT_STREQ(pasted.GetText(), entry.text) << entry.property;
    }
    // The boxes show what was pasted.
    EXPECT_EQ(Shown(Colour("Glow")->GetAlphaBox()), "24");
    EXPECT_EQ(Shown(EditorOf<PointPropertyEditor<PointProperty>>("Origin")->GetYBox()), "4");
}

TEST_F(PointColorEditors, TheSpotOpensThePickerCentredOnTheWindowAimedAtTheValue)
{
    ColorPropertyEditor* tint = Colour("Tint");
    ClickAt(tint->GetSpot(), 11, 11);
    ColorPickerWindow* picker = tint->GetPicker();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->GetParent(), m_pWindow);
    EXPECT_TRUE(picker->IsModal());
    // The picker is aimed at the member itself, not at a copy held by the editor.
    EXPECT_EQ(picker->GetTarget(), &m_Object.m_Tint);
    EXPECT_EQ(Text(picker->GetSwatch()->GetColor()), "200,100,50,255");
    const CRect& window = m_pWindow->GetScreenRect();
    const CRect& shown = picker->GetScreenRect();
    // The halves are whole numbers, so an odd width can put the two middles one pixel apart.
    EXPECT_NEAR((shown.left + shown.right) / 2, (window.left + window.right) / 2, 1);
}

TEST_F(PointColorEditors, OverASmallWindowAtTheScreensTopThePickerStaysWholeOnTheScreen)
{
    // A window just tall enough for the colour's row against the screen's
    // top: the picker is taller, and the window clips what it holds.
    ColorPropertyEditor* tint = Colour("Tint");
    // Copied, as the window is resized below. The spot's rectangle is only a reference, so its
    // bottom edge is worked out before the resize.
    const CRect before = m_pWindow->GetScreenRect();
    const CRect& spotBefore = tint->GetSpot()->GetScreenRect();
    const int32_t spotBottom = spotBefore.bottom - before.top;
    m_pWindow->SetRect(CRect{0, 0, before.right - before.left, spotBottom + 4});
    // A copy again: the picker makes the window grow, and the height before that is needed for the
    // comparison.
    const CRect small = m_pWindow->GetScreenRect();
    ASSERT_EQ(small.top, 0);
    ScrollIntoView(tint->GetSpot());
    ClickAt(tint->GetSpot(), 11, 11);
    ColorPickerWindow* picker = tint->GetPicker();
    ASSERT_NE(picker, nullptr);
    const CRect& shown = picker->GetScreenRect();
    const CRect& screen = m_pTree->Root().GetScreenRect();
    // Without this the picker would fit the small window anyway and the checks below would show
    // nothing.
    ASSERT_GT(shown.bottom - shown.top, small.bottom - small.top);
    // The window grew to hold it: every control of it is shown whole, on
    // the screen, so the pointer reaches each.
    const CRect& window = m_pWindow->GetScreenRect();
    EXPECT_GE(window.bottom - window.top, shown.bottom - shown.top);
    EXPECT_NEAR((shown.left + shown.right) / 2, (window.left + window.right) / 2, 1);
    const CJWindow* controls[] = {picker, picker->GetHueField(), picker->GetLightnessSlider(), picker->GetSwatch(),
                                  picker->GetCloseBox()};
    for (const CJWindow* control : controls)
    {
        SCOPED_TRACE(control->GetText().GetText());
        const CRect& rect = control->GetScreenRect();
        // The visible rectangle is what is left after clipping, so a control is whole when it
        // equals the screen rectangle on all four sides.
        const CRect& visible = control->GetVisibleRect();
        EXPECT_TRUE(visible.left == rect.left && visible.top == rect.top && visible.right == rect.right &&
                    visible.bottom == rect.bottom)
            << "clipped";
        EXPECT_TRUE(rect.left >= screen.left && rect.top >= screen.top && rect.right <= screen.right &&
                    rect.bottom <= screen.bottom)
            << "off the screen";
    }
    // The lightness slider's far end answers the pointer.
    const CRect& slider = picker->GetLightnessSlider()->GetScreenRect();
    // Two pixels inside the right edge, at half height, so the press still lands on the slider.
    ClickAt(picker->GetLightnessSlider(), slider.right - slider.left - 2, (slider.bottom - slider.top) / 2);
    EXPECT_GT(picker->GetLightnessSlider()->GetValue(), 64);
}

TEST_F(PointColorEditors, ADisabledSpotOpensNothing)
{
    ColorPropertyEditor* fixed = Colour("Fixed Tint");
    EXPECT_FALSE(fixed->GetSpot()->IsEnabled());
    // The press and release still go to the spot's place on the screen; the picker must stay away
    // because the spot is disabled.
    ClickAt(fixed->GetSpot(), 11, 11);
    EXPECT_EQ(fixed->GetPicker(), nullptr);
}

TEST_F(PointColorEditors, ThePickersColourReachesTheBoxesSoTheNextBoxChangeKeepsIt)
{
    ColorPropertyEditor* tint = Colour("Tint");
    ClickAt(tint->GetSpot(), 11, 11);
    ColorPickerWindow* picker = tint->GetPicker();
    ASSERT_NE(picker, nullptr);
    ClickAt(picker->GetHueField(), 64, 32);
    EXPECT_EQ(Text(m_Object.m_Tint), "127,159,95,255");
    EXPECT_EQ(Shown(tint->GetRedBox()), "127");
    EXPECT_EQ(Shown(tint->GetGreenBox()), "159");
    EXPECT_EQ(Shown(tint->GetBlueBox()), "95");
    // A box changed after a pick builds on the picked channels.
    Enter(tint->GetGreenBox(), "10");
    // Had the boxes kept their old texts, this change would have stored 200,10,50 and lost the
    // pick.
    EXPECT_EQ(Text(m_Object.m_Tint), "127,10,95,255");

    // Changed behind the boxes while the picker is up, shown at its close.
    m_Object.m_Tint.SetRGBA(1, 2, 3, 255);
    // The member was written directly, so no box has heard of it. Closing the picker has to make
    // the editor read the value again.
    CJButton* closeBox = picker->GetCloseBox();
    ClickAt(closeBox, 2, 2);
    EXPECT_EQ(tint->GetPicker(), nullptr);
    EXPECT_EQ(Shown(tint->GetRedBox()), "1");
    EXPECT_EQ(Shown(tint->GetBlueBox()), "3");
}

TEST_F(PointColorEditors, AnOpenPickerGoesWithItsWindowClosedOrRebuilt)
{
    ColorPropertyEditor* glow = Colour("Glow");
    ClickAt(glow->GetSpot(), 11, 11);
    // A weak pointer reads null once its window is gone, so it can be asked after the picker's
    // destruction, when a plain pointer could not.
    CWindowWeakPointer<ColorPickerWindow> picker(glow->GetPicker());
    ASSERT_NE(picker.Get(), nullptr);
    {
        // The inner block ends this scope before the picker is checked, so destruction put off
        // during the rebuild is done by then.
        CDeferredDestroyScope scope;
        glow->ReopenWindow();
    }
    EXPECT_EQ(picker.Get(), nullptr);
    // The rebuild made a new window with new editors. The old window pointer and the editor found
    // in it must not be used from here on.
    m_pWindow = GetOpenPropertyWindow();
    ASSERT_NE(m_pWindow, nullptr);
    EXPECT_EQ(Colour("Glow")->GetPicker(), nullptr);

    ClickAt(Colour("Glow")->GetSpot(), 11, 11);
    picker.Set(Colour("Glow")->GetPicker());
    ASSERT_NE(picker.Get(), nullptr);
    EXPECT_TRUE(picker->IsVisible());
    Close();
    EXPECT_EQ(picker.Get(), nullptr);
    // Opening the picker and losing it with its window leaves the value as it was.
    EXPECT_EQ(Text(m_Object.m_Glow), "1,2,3,24");
}

// The point's and the colour's number boxes, typed into and stepped as a
// person does, a number complete at Enter: each box shows what its value
// holds, and one typed past what a coordinate or a channel holds is
// refused, with the sound, rather than stored as another number.
TEST_F(PointColorEditors, TheirBoxesShowWhatTheValueHolds)
{
    const struct
    {
        const char* property;
        // The coordinate or the channel, from 0.
        uint32_t part;
        const char* from;
        // The run of nines is more than a 32-bit integer holds, and 300 more than a channel does,
        // so the old value stays. An emptied box falls back to its value without a refusal.
        // Stepping up takes 999999 to 1000000, but a channel already at 255 refuses.
        std::vector<int32_t> keys;
        const char* kept;
        int64_t refusals;
    } cases[] = {
        {"Origin", 0, "3,4", {KEY_SELECT_ALL, '9', '9', '9', '9', '9', '9', '9', '9', '9', '9', '9'}, "3", 1},
        {"Drift", 0, "0.5,-1.25", {KEY_SELECT_ALL, KEY_BACKSPACE}, "0.5", 0},
        {"Drift", 1, "0.5,999999", {KEY_UP}, "1000000", 0},
        {"Tint", 0, "200,100,50", {KEY_SELECT_ALL, '3', '0', '0'}, "200", 1},
        {"Tint", 1, "200,255,50", {KEY_UP}, "255", 1},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(std::string(test.property) + " " + std::to_string(test.part) + " from " + test.from);
        const Property* property = CEditedPointsAndColours::SGetClassInfo()->FindProperty(test.property);
        // The value is written while no window is open, so the boxes read it as they are built.
        Close();
        property->FromText(&m_Object, test.from, nullptr);
        m_pWindow = Open(&m_Object);
        CJSpinBox* box = BoxOf(test.property, test.part);
        ASSERT_NE(box, nullptr);
        // The click puts the keyboard on the edit box, which the keys below need.
        ClickAt(box->GetEditBox(), 2, 2);
        const int64_t refusals = Refusals();
        for (const int32_t key : test.keys)
            m_pTree->Type(key);
        m_pTree->Type(KEY_ENTER);
        EXPECT_EQ(Refusals() - refusals, test.refusals);
        EXPECT_EQ(Shown(box), test.kept);
        EXPECT_EQ(StoredPart(property, test.part), test.kept);
        Close();
        // A new window has no typed text left over, so its box shows what was really stored. The
        // earlier box went with its window and is looked up again.
        m_pWindow = Open(&m_Object);
        EXPECT_EQ(Shown(BoxOf(test.property, test.part)), test.kept);
    }
}
