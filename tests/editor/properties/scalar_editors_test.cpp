/*
 * Checks the property window's rows for text, numbers, named numbers, ticks and bit flags against
 * one object that has a property of each kind. The fixture sets the object's values first and
 * opens the window on it afterwards, so the boxes start from known contents. The tests then change
 * a row by a direct command, a button's click, or keys and presses sent through the window tree,
 * and compare the object's field with what the control shows. A window closed or rebuilt takes its
 * editors with it, so controls are looked up again through the fixture's current window pointer.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "editor/properties/editors/check_box_property_editor.h"
#include "editor/properties/editors/named_number_editor.h"
#include "editor/properties/editors/string_property_editor.h"
#include "engine/app/clipboard.h"
#include "engine/core/localization/localization_table.h"
#include "engine/object/class_info.h"
#include "engine/object/object.h"
#include "engine/object/properties/scalars/bool_property.h"
#include "engine/object/properties/scalars/float_property.h"
#include "engine/object/properties/scalars/int64_property.h"
#include "engine/object/properties/scalars/int_property.h"
#include "engine/object/properties/scalars/string_property.h"
#include "engine/object/properties/scalars/text_property.h"
#include "engine/object/properties/scalars/unit_converter.h"
#include "engine/object/properties/scalars/unsigned_int_property.h"
#include "engine/ui/controls/check_box.h"
#include "engine/ui/controls/edit_box.h"
#include "engine/ui/controls/spin_box.h"
#include "engine/ui/controls/static_text.h"
#include "engine/ui/tree/key_codes.h"
#include "tests/editor/properties/number_box_of.h"
#include "tests/editor/properties/property_window_fixture.h"
#include "tests/support/sessions/sdl_input_events.h"

// One property of every scalar kind the editors serve.
class CEditedScalars : public CObject
{
    // RegisterProperties, defined below the class, has its declaration from this macro.
    VP_DECLARE_CLASS(CEditedScalars)
public:
    // The fields but the last have no initial value written here; the fixture calls SetDefaults
    // before it changes or shows them.
    CEditedScalars() { ConstructProperties(SGetClassInfo()); }
    ~CEditedScalars() override { DestroyProperties(SGetClassInfo()); }

    // Records whether the localization's token check was on while storing.
    void SetTitle(const char* text)
    {
        // The state can be read only by switching it: the call hands back the former state, and
        // the next one restores it.
        const bool checking = CLocalizationTable::SetTokenCheckEnabled(false);
        CLocalizationTable::SetTokenCheckEnabled(checking);
        m_TokenCheckWhileStoring = checking;
        std::free(m_pTitle);
        // The object owns its copy of the text. A null text is kept as null, and freeing a null
        // title does nothing, so the setter can be called from either state.
        m_pTitle = text != nullptr ? strdup(text) : nullptr;
    }

    // Stays off whatever is asked.
    void SetRefused(bool) { m_Refused = false; }

    char* m_pTitle;
    char* m_pEmpty;
    CString m_Text;
    int32_t m_Count;
    int32_t m_Score;
    float m_Half;
    // Holds either a number from 1 up or 0, which the property names "Unlimited".
    uint32_t m_RepeatLimit;
    uint32_t m_Balls;
    uint32_t m_BricksToMake;
    uint32_t m_Width;
    // Zero or more is a number; -1 and -2 are the two named values, outside the range so that no
    // number in it can be mistaken for a name.
    float m_Stop;
    float m_Angle;
    int64_t m_StartTime;
    bool m_Refused;
    // The "Shadow" property has only bit 0x10 of this; the other bits are there to show that a
    // tick leaves them alone.
    uint32_t m_Flags;
    // Starts true so that the typing test fails if the setter never ran, as well as if it ran with
    // the check on.
    bool m_TokenCheckWhileStoring = true;
};

VP_IMPLEMENT_CLASS(CEditedScalars, CObject, 1.0f)

void CEditedScalars::RegisterProperties(CClassInfo* classInfo)
{
    // The setter is what lets the typing test see the token check's state at the moment of
    // storing.
    classInfo->AddProperty(
        new StringProperty("Title", VP_MEMBER(m_pTitle), EDITOR_EDITABLE, "game", VP_SETTER(SetTitle)));
    classInfo->AddProperty(new StringProperty("Empty", VP_MEMBER(m_pEmpty), EDITOR_EDITABLE, "", nullptr));
    classInfo->AddProperty(new TextProperty("Text", VP_MEMBER(m_Text), EDITOR_EDITABLE, ""));
    // Equal limits of 0 and 0 stand for no range: the tests take "Count" down to -5001.
    classInfo->AddProperty(new IntProperty("Count", "Bricks", VP_MEMBER(m_Count), EDITOR_EDITABLE, 0, nullptr, 0, 0));
    classInfo->AddProperty(
        new IntProperty("Counts/Score", VP_MEMBER(m_Score), EDITOR_EDITABLE, 1, nullptr, INT32_MIN, INT32_MAX));
    // The step of 0 leaves the choice to the editor, which the tests expect to move by 0.5.
    classInfo->AddProperty(
        new FloatProperty("Half", VP_MEMBER(m_Half), EDITOR_EDITABLE, 0.0f, nullptr, 0.0f, 10.0f, 0.0f));
    UnsignedIntProperty* repeatLimit =
        new UnsignedIntProperty("Repeat Limit", VP_MEMBER(m_RepeatLimit), EDITOR_EDITABLE, 1, nullptr, 1, 9999999);
    // The name's value lies below the range's minimum of 1, so it is reached by its button and not
    // by stepping the number.
    repeatLimit->AddNamedValue(0, "Unlimited");
    classInfo->AddProperty(repeatLimit);
    // With no range given, the limits are those of the type: the cases below keep 4294967295 when
    // its up arrow is clicked, rather than wrapping to 0.
    classInfo->AddProperty(
        new UnsignedIntProperty("Counts/Balls", VP_MEMBER(m_Balls), EDITOR_EDITABLE, 5, nullptr, 0, 0));
    classInfo->AddProperty(new UnsignedIntProperty("Counts/Bricks To Make", "bricks", VP_MEMBER(m_BricksToMake),
                                                   EDITOR_EDITABLE, 20, nullptr, 0, 0));
    // The default is also the maximum, so one click up from a fresh value is already refused.
    classInfo->AddProperty(
        new UnsignedIntProperty("Counts/Width", VP_MEMBER(m_Width), EDITOR_EDITABLE, 615, nullptr, 105, 615));
    FloatProperty* stop = new FloatProperty("Stop", "After Loop", VP_MEMBER(m_Stop), EDITOR_EDITABLE, 0.0f, nullptr,
                                            0.0f, 999999.0f, 0.25f);
    stop->AddNamedValue(-1.0f, "At End");
    stop->AddNamedValue(-2.0f, "Never");
    classInfo->AddProperty(stop);
    FloatProperty* angle = new FloatProperty("Turning Rate", "Degrees", VP_MEMBER(m_Angle), EDITOR_EDITABLE, 0.0f,
                                             nullptr, 0.0f, 0.0f, 1.0f);
    // The field keeps the converter's stored form while the box shows its display form; a test
    // must convert before comparing the two.
    angle->SetConverter(&g_DegreesConverter);
    classInfo->AddProperty(angle);
    classInfo->AddProperty(
        new Int64Property("Start Time", VP_MEMBER(m_StartTime), EDITOR_EDITABLE, 0, nullptr, 0, 0, 1));
    // Its setter never stores true, which makes a tick differ from the value and forces the window
    // to correct itself.
    classInfo->AddProperty(
        new BoolProperty("Refused", VP_MEMBER(m_Refused), EDITOR_EDITABLE, false, VP_SETTER(SetRefused)));
    classInfo->AddProperty(new BitFlagProperty("Shadow", VP_MEMBER(m_Flags), 0x10, EDITOR_EDITABLE, false, nullptr));
}

namespace {
// The samples only set widths. A test builds a box from the same words and compares, so they must
// match the ones the text editors use.
const char* const WIDE_SAMPLE = "Max Edit Field Width Example Text WWW";
const char* const EMPTY_SAMPLE = "Let's give them some room";

class ScalarEditors : public PropertyWindowFixture
{
protected:
    void SetUp() override
    {
        // The base fixture is set up first; the values are all in place before Open, as the
        // window's boxes are checked against them without a refresh.
        PropertyWindowFixture::SetUp();
        m_Object.SetDefaults();
        // These two start on named values, "Unlimited" and "Never", so the tests begin with a
        // name's button checked and the number box empty.
        m_Object.m_RepeatLimit = 0;
        m_Object.m_Stop = -2.0f;
        m_Object.m_Angle = 0.5f;
        // Nineteen digits, more than a double can hold exactly, so a detour through floating point
        // would show.
        m_Object.m_StartTime = 1234567890123456789;
        // Two bits outside the mask 0x10: "Shadow" starts unticked with neighbours to preserve.
        m_Object.m_Flags = 0x3;
        m_pWindow = Open(&m_Object);
    }

    // Searches the window in m_pWindow, so that pointer must name the open window, and Editor must
    // be the row's real editor type.
    template <typename Editor>
    Editor* EditorOf(const char* name)
    {
        return TypedEditorNamed<Editor>(m_pWindow, name);
    }

    // A control's command, as the toolkit delivers it.
    void Send(CJWindow* source, int32_t code)
    {
        // A command may rebuild the window while the control that sent it is still at work, as the
        // refused tick does; the scope puts off the destruction until the call is over.
        CDeferredDestroyScope scope;
        // The parent gets the command, not the control itself. The tests send 0 from an arrow
        // button and 1 from an edit box after setting its text.
        source->GetParent()->OnCommand(source, code);
    }

    void Click(CJButton* button)
    {
        CDeferredDestroyScope scope;
        button->Click();
    }

    // A person's press and release on the window's middle.
    void ClickOn(const CJWindow* window)
    {
        // Goes by screen position through the tree, unlike Click, so the window has to be in view;
        // ShowEditor is called before the arrows are clicked.
        const CRect& rect = window->GetScreenRect();
        m_pTree->Press(0, (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
        m_pTree->Release(0, (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    }

    int64_t Refusals() const
    {
        // A running total for the whole test; a caller takes it before and after its steps and
        // compares the difference.
        return std::count(m_pTree->Sounds().begin(), m_pTree->Sounds().end(), "Player Error.wav");
    }

    CJSpinBox* SpinBoxOf(const char* name) { return NumberBoxOfEditor(EditorNamed(m_pWindow, name), 0); }

    // The window closed and opened again, as a person checks what it kept.
    void Reopen()
    {
        // Every editor and control pointer taken from the old window is of no use after this; look
        // them up again.
        Close();
        m_pWindow = Open(&m_Object);
    }

    int32_t SampleWidth(const char* sample)
    {
        // A temporary box measured under the same root, so the expected width follows the font in
        // use instead of a fixed number of pixels. It is gone again on return.
        CJEditBox box(&m_pTree->Root(), sample);
        return box.GetWidth();
    }

    CEditedScalars m_Object;
    CPropertyWindow* m_pWindow = nullptr;
};
} // namespace

TEST_F(ScalarEditors, TextBoxesAreSizedBySamplesAndShowTheValue)
{
    const struct
    {
        const char* property;
        const char* sample;
        const char* shown;
    } cases[] = {
        {"Title", WIDE_SAMPLE, "game"},
        {"Empty", EMPTY_SAMPLE, ""},
        {"Text", EMPTY_SAMPLE, ""},
    };
    for (const auto& entry : cases)
    {
        CJEditBox* box = EditorOf<StringPropertyEditor>(entry.property)->GetEditBox();
        ASSERT_NE(box, nullptr) << entry.property;
        EXPECT_EQ(box->GetWidth(), SampleWidth(entry.sample)) << entry.property;
        EXPECT_STREQ(box->GetText().GetText(), entry.shown) << entry.property;
        // The box and its label start at the same height, so they read as one row.
        EXPECT_EQ(box->GetRect().top, EditorNamed(m_pWindow, entry.property)->GetLabelWindow()->GetRect().top);
    }
}

TEST_F(ScalarEditors, TypingAppliesTheTextWithTheTokenCheckOff)
{
    StringPropertyEditor* title = EditorOf<StringPropertyEditor>("Title");
    // Typed keys go to whatever has the focus, so the row is shown first and its focus checked
    // before any letter is sent.
    m_pWindow->ShowEditor(title);
    ASSERT_TRUE(title->GetEditBox()->IsFocused());
    // Removes the default "game", which the typed letters would otherwise join.
    title->GetEditBox()->SetText(CString());
    for (char letter : std::string("Gate %s"))
        m_pTree->Type(letter);
    EXPECT_STREQ(m_Object.m_pTitle, "Gate %s");
    EXPECT_FALSE(m_Object.m_TokenCheckWhileStoring);
    // Asks for the state after the typing by the same switch and restore as in SetTitle: the
    // editor must have turned the check on again once it had stored the text.
    const bool checking = CLocalizationTable::SetTokenCheckEnabled(true);
    CLocalizationTable::SetTokenCheckEnabled(checking);
    EXPECT_TRUE(checking);
}

// A text row takes every character pasted into its box or typed there,
// wide or not, and a typed text that reads like the files' escape stays the
// text it is.
TEST_F(ScalarEditors, ATextRowKeepsEveryCharacterPastedOrTyped)
{
    const struct
    {
        const char* what;
        std::u16string text;
        // True sends the text as keys, one UTF-16 unit at a time; false pastes it from the
        // clipboard.
        bool typed;
    } cases[] = {
        {"wide characters pasted", u"ab\u65E5cd", false},
        {"an emoji pasted", u"\U0001F600 Zo\u00EB", false},
        {"the escape's prefix typed", u"UNICODE-HEX<41004200>", true},
        {"the escape's prefix pasted after a wide character", u"\u65E5UNICODE-HEX<4100>", false},
    };
    CScopedSdlEvents clipboard;
    // The pasted cases need a working clipboard, so the test stops here without one.
    ASSERT_TRUE(clipboard.IsRunning());
    StringPropertyEditor* row = EditorOf<StringPropertyEditor>("Text");
    for (const auto& entry : cases)
    {
        m_pWindow->ShowEditor(row);
        // The row keeps the text of the case before; selecting it all makes the new text replace
        // it.
        row->GetEditBox()->SelectAll();
        if (entry.typed)
        {
            for (char16_t letter : entry.text)
                m_pTree->Type(letter);
        }
        else
        {
            GetClipboard().SetText(CString(entry.text.c_str()));
            CDeferredDestroyScope scope;
            ASSERT_TRUE(row->GetEditBox()->Paste(true)) << entry.what;
        }
        CString kept(m_Object.m_Text);
        // The text may be held narrow when it has no wide characters; widening this local one lets
        // every case be compared unit by unit, an emoji counting as two.
        kept.MakeWide();
        EXPECT_EQ(std::u16string(kept.GetWideText(), kept.GetLength()), entry.text) << entry.what;
        // Reads the value back into the box, which would show a text altered on its way from the
        // object, such as an escape wrongly decoded.
        row->Refresh();
        EXPECT_EQ(row->GetEditBox()->GetText().Compare(m_Object.m_Text), 0) << entry.what;
    }
}

TEST_F(ScalarEditors, AnIntegerWithoutRangeStepsByOneWithItsUnitAfterIt)
{
    IntPropertyEditor* count = EditorOf<IntPropertyEditor>("Count");
    CJSpinBox* spin = count->GetSpinBox();
    EXPECT_STREQ(spin->GetText().GetText(), "0");
    ASSERT_NE(count->GetUnitLabel(), nullptr);
    EXPECT_STREQ(count->GetUnitLabel()->GetText().GetText(), "Bricks");
    EXPECT_GE(count->GetUnitLabel()->GetRect().left, spin->GetRect().right);
    Send(spin->GetUpButton(), 0);
    EXPECT_EQ(m_Object.m_Count, 1);
    // No range: far below zero is still a value.
    spin->SetText(CString("-5000"));
    // The step starts from the number in the box, not from the stored 1: -5000 less one is -5001,
    // though the text was never committed by itself.
    Send(spin->GetDownButton(), 0);
    EXPECT_EQ(m_Object.m_Count, -5001);
}

TEST_F(ScalarEditors, AFloatWithoutStepStepsByHalf)
{
    CJSpinBox* spin = EditorOf<NamedNumberEditor<FloatProperty>>("Half")->GetSpinBox();
    Send(spin->GetUpButton(), 0);
    EXPECT_EQ(m_Object.m_Half, 0.5f);
}

TEST_F(ScalarEditors, ANamedValueShowsItsButtonAndTypingChoosesTheCustomOne)
{
    auto* repeat = EditorOf<NamedNumberEditor<UnsignedIntProperty>>("Repeat Limit");
    ASSERT_EQ(repeat->GetNamedButtonCount(), 1u);
    EXPECT_STREQ(repeat->GetNamedButton(0)->GetText().GetText(), "Unlimited");
    // The stored 0 is the named value, so its button is checked and no number is shown beside it.
    EXPECT_NE(repeat->GetNamedButton(0)->GetChecked(), 0);
    EXPECT_EQ(repeat->GetCustomButton()->GetChecked(), 0);
    EXPECT_STREQ(repeat->GetSpinBox()->GetText().GetText(), "");
    repeat->GetSpinBox()->SetText(CString("5"));
    // SetText alone is not taken as typing here; the edit box's command makes the editor store the
    // 5 and move the check to the custom button.
    Send(repeat->GetSpinBox()->GetEditBox(), 1);
    EXPECT_EQ(m_Object.m_RepeatLimit, 5u);
    EXPECT_NE(repeat->GetCustomButton()->GetChecked(), 0);
    EXPECT_EQ(repeat->GetNamedButton(0)->GetChecked(), 0);
    // Back to the name: stored, and the number goes.
    Click(repeat->GetNamedButton(0));
    EXPECT_EQ(m_Object.m_RepeatLimit, 0u);
    EXPECT_STREQ(repeat->GetSpinBox()->GetText().GetText(), "");
}

TEST_F(ScalarEditors, TheCustomButtonStoresTheDefaultAndShowsIt)
{
    auto* stop = EditorOf<NamedNumberEditor<FloatProperty>>("Stop");
    ASSERT_EQ(stop->GetNamedButtonCount(), 2u);
    // Index 1 is "Never", the second name added, matching the -2 set by the fixture.
    EXPECT_NE(stop->GetNamedButton(1)->GetChecked(), 0);
    Click(stop->GetCustomButton());
    // The custom button has no number to go by while a name is chosen, so the property's default
    // of 0 is stored and shown.
    EXPECT_EQ(m_Object.m_Stop, 0.0f);
    EXPECT_STREQ(stop->GetSpinBox()->GetText().GetText(), "0");
}

// With a unit the names come first and the unit captions the custom
// button before the number; without one the custom button leads.
TEST_F(ScalarEditors, NamedButtonsStandInBothOrders)
{
    auto* stop = EditorOf<NamedNumberEditor<FloatProperty>>("Stop");
    EXPECT_STREQ(stop->GetCustomButton()->GetText().GetText(), "After Loop");
    EXPECT_LT(stop->GetNamedButton(0)->GetRect().left, stop->GetNamedButton(1)->GetRect().left);
    EXPECT_LT(stop->GetNamedButton(1)->GetRect().left, stop->GetCustomButton()->GetRect().left);
    EXPECT_LT(stop->GetCustomButton()->GetRect().left, stop->GetSpinBox()->GetRect().left);

    auto* repeat = EditorOf<NamedNumberEditor<UnsignedIntProperty>>("Repeat Limit");
    EXPECT_STREQ(repeat->GetCustomButton()->GetText().GetText(), "");
    EXPECT_LT(repeat->GetCustomButton()->GetRect().left, repeat->GetSpinBox()->GetRect().left);
    EXPECT_LT(repeat->GetSpinBox()->GetRect().left, repeat->GetNamedButton(0)->GetRect().left);
}

TEST_F(ScalarEditors, ConvertedValuesAreShownAndStoredBack)
{
    auto* angle = EditorOf<NamedNumberEditor<FloatProperty>>("Turning Rate");
    // The expected numbers come from the converter itself: the test shows that the editor converts
    // in the right direction each way, not that the converter's arithmetic is right.
    EXPECT_FLOAT_EQ(angle->GetSpinBox()->GetTextAsFloat(), g_DegreesConverter.ToDisplay(0.5f));
    angle->GetSpinBox()->SetText(CString("90"));
    Send(angle->GetSpinBox()->GetEditBox(), 1);
    EXPECT_FLOAT_EQ(m_Object.m_Angle, g_DegreesConverter.FromDisplay(90.0f));
}

TEST_F(ScalarEditors, SixtyFourBitNumbersKeepEveryDigit)
{
    auto* start = EditorOf<NamedNumberEditor<Int64Property>>("Start Time");
    EXPECT_STREQ(start->GetSpinBox()->GetText().GetText(), "1234567890123456789");
    // This is 2 to the power 53 plus 1, the first whole number a double cannot hold; passing
    // through one would store 9007199254740992.
    start->GetSpinBox()->SetText(CString("9007199254740993"));
    Send(start->GetSpinBox()->GetEditBox(), 1);
    EXPECT_EQ(m_Object.m_StartTime, 9007199254740993);
}

TEST_F(ScalarEditors, ARefusedTickRebuildsTheWindowShowingTheValue)
{
    auto* refused = EditorOf<CheckBoxPropertyEditor<BoolProperty>>("Refused");
    Click(refused->GetCheckBox());
    // The click ticked the box but the setter kept false, so box and value disagree until the
    // window is rebuilt.
    EXPECT_FALSE(m_Object.m_Refused);
    CPropertyWindow* rebuilt = GetOpenPropertyWindow();
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_NE(rebuilt, m_pWindow);
    // Must come before EditorOf, which would otherwise search the window that has been replaced.
    m_pWindow = rebuilt;
    EXPECT_EQ(EditorOf<CheckBoxPropertyEditor<BoolProperty>>("Refused")->GetCheckBox()->GetChecked(), 0);
}

TEST_F(ScalarEditors, ABitFlagSetsAndClearsItsMaskOnly)
{
    auto* shadow = EditorOf<CheckBoxPropertyEditor<BitFlagProperty>>("Shadow");
    EXPECT_EQ(shadow->GetCheckBox()->GetChecked(), 0);
    Click(shadow->GetCheckBox());
    // 0x3 with the mask 0x10 added is 0x13; the second click takes the mask away and leaves 0x3.
    EXPECT_EQ(m_Object.m_Flags, 0x13u);
    Click(shadow->GetCheckBox());
    EXPECT_EQ(m_Object.m_Flags, 0x3u);
    // The ticks were accepted, so the window stays the same one, unlike after a refused tick.
    EXPECT_EQ(GetOpenPropertyWindow(), m_pWindow);
}

TEST_F(ScalarEditors, NoScalarEditorOffersTheClipboard)
{
    for (const char* name : {"Title", "Count", "Repeat Limit", "Stop", "Start Time", "Refused", "Shadow"})
        EXPECT_FALSE(EditorNamed(m_pWindow, name)->IsClipboardEnabled()) << name;
}

TEST_F(ScalarEditors, SetRangeNarrowsTheSpinBoxToTenthStepsWhereTheValueHoldsThem)
{
    auto* half = EditorOf<NamedNumberEditor<FloatProperty>>("Half");
    // Narrower than the property's own 0 to 10. The step becomes a tenth, so 2 goes to 2.1, and at
    // 3 the up arrow has nowhere to go.
    half->SetRange(2.0f, 3.0f);
    half->GetSpinBox()->SetText(CString("2"));
    Send(half->GetSpinBox()->GetUpButton(), 0);
    EXPECT_STREQ(half->GetSpinBox()->GetText().GetText(), "2.1");
    EXPECT_FLOAT_EQ(m_Object.m_Half, 2.1f);
    half->GetSpinBox()->SetText(CString("3"));
    Send(half->GetSpinBox()->GetUpButton(), 0);
    EXPECT_STREQ(half->GetSpinBox()->GetText().GetText(), "3");

    // A whole number steps whole: a tenth would be stored as nothing.
    IntPropertyEditor* count = EditorOf<IntPropertyEditor>("Count");
    count->SetRange(2.0f, 5.0f);
    count->GetSpinBox()->SetText(CString("2"));
    Send(count->GetSpinBox()->GetUpButton(), 0);
    EXPECT_STREQ(count->GetSpinBox()->GetText().GetText(), "3");
    EXPECT_EQ(m_Object.m_Count, 3);
}

// As a person at the keyboard: a press on the row's label gives its box
// the focus, and Space ticks it.
TEST_F(ScalarEditors, SpaceTicksTheBoxOfTheLabelPressed)
{
    // Buttons take Space only in the editor; the fixture restores the hook.
    GetEditorHooks().IsLevelEditorOpen = [] { return true; };
    auto* shadow = EditorOf<CheckBoxPropertyEditor<BitFlagProperty>>("Shadow");
    // The press below goes by screen position, so the label is brought into view first and its
    // rectangle read only afterwards.
    ScrollIntoView(shadow->GetLabelWindow());
    const CRect label = shadow->GetLabelWindow()->GetScreenRect();
    m_pTree->Press(0, (label.left + label.right) / 2, (label.top + label.bottom) / 2);
    m_pTree->Release(0, (label.left + label.right) / 2, (label.top + label.bottom) / 2);
    ASSERT_TRUE(shadow->GetCheckBox()->IsFocused());
    m_pTree->Type(KEY_SPACE);
    // Space went to the check box though the press was on the label: 0x3 gains the mask 0x10.
    EXPECT_EQ(m_Object.m_Flags, 0x13u);
}

namespace {
// Steps of a person at a number box besides the keys: its arrows clicked.
constexpr int32_t CLICK_UP_ARROW = -1;
// Both arrow steps are negative so that they cannot be confused with a character to type in the
// same list.
constexpr int32_t CLICK_DOWN_ARROW = -2;

// Selecting all comes first so that the text replaces the box's number: "300" becomes select all,
// '3', '0', '0'.
std::vector<int32_t> Typed(const char* text)
{
    std::vector<int32_t> keys{KEY_SELECT_ALL};
    for (const char* c = text; *c != '\0'; c++)
        keys.push_back(*c);
    return keys;
}
} // namespace

// Every kind of number box at its limits, by its arrows, its keys and
// typing: a number typed is complete at Enter, and one out of the range is
// then refused with the sound. The box then shows what the value holds,
// within its range, and so does the window opened again.
TEST_F(ScalarEditors, ANumberBoxShowsWhatItStoredWithinItsRange)
{
    // A typed number is judged only at Enter. "300" in "Width" passes through 3 and 30, both under
    // 105, without a sound, while "3" followed by Enter is refused once and 300 stays. An emptied
    // box or a lone "-" is no number at all: the old value returns silently. "Balls" from 2 with
    // three downs goes to 1, then 0, and the third is refused, giving one sound.
    const struct
    {
        const char* property;
        // Read as the property's text, so a named value such as "Unlimited" can be a start too.
        const char* from;
        std::vector<int32_t> steps;
        // Expected three times: in the object, in the box after Enter, and in the box of a window
        // opened anew.
        const char* kept;
        int64_t refusals;
    } cases[] = {
        {"Balls", "5", {CLICK_UP_ARROW}, "6", 0},
        {"Balls", "0", {CLICK_DOWN_ARROW}, "0", 1},
        {"Balls", "0", {KEY_UP, KEY_UP}, "2", 0},
        {"Balls", "2", {KEY_DOWN, KEY_DOWN, KEY_DOWN}, "0", 1},
        {"Balls", "7", {KEY_PAGE_UP, KEY_PAGE_DOWN}, "7", 0},
        {"Balls", "7", Typed("4000000000"), "4000000000", 0},
        {"Balls", "4294967295", {CLICK_UP_ARROW}, "4294967295", 1},
        {"Balls", "5", Typed("-3"), "5", 1},
        {"Bricks To Make", "20", {CLICK_UP_ARROW}, "21", 0},
        {"Bricks To Make", "4294967294", {CLICK_UP_ARROW}, "4294967294", 1},
        {"Width", "615", {KEY_SELECT_ALL, KEY_BACKSPACE}, "615", 0},
        {"Width", "615", Typed("300"), "300", 0},
        {"Width", "615", Typed("999999"), "615", 1},
        {"Width", "300", Typed("3"), "300", 1},
        {"Width", "615", {CLICK_UP_ARROW}, "615", 1},
        {"Width", "105", {KEY_DOWN}, "105", 1},
        {"Repeat Limit", "5", {KEY_SELECT_ALL, KEY_DELETE}, "5", 0},
        {"Repeat Limit", "Unlimited", {'5', KEY_BACKSPACE}, "5", 0},
        {"Score", "999999", {CLICK_UP_ARROW}, "1000000", 0},
        {"Score", "999999999", {KEY_UP}, "1000000000", 0},
        {"Score", "5", Typed("99999999999"), "5", 1},
        {"Count", "0", Typed("99999999999"), "0", 1},
        {"Count", "3", Typed("-"), "3", 0},
        {"Half", "2.5", {KEY_SELECT_ALL, KEY_BACKSPACE}, "2.5", 0},
        {"Half", "10", {CLICK_UP_ARROW}, "10", 1},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(std::string(test.property) + " from " + test.from);
        // The cases use the part of the name after the slash: "Balls" finds the property
        // registered as "Counts/Balls".
        const Property* property = CEditedScalars::SGetClassInfo()->FindProperty(test.property);
        // Writes to the object without the editor, which is why the window is reopened next. Each
        // case sets its own start and so does not depend on the one before.
        property->FromText(&m_Object, test.from, nullptr);
        Reopen();
        CJSpinBox* box = SpinBoxOf(test.property);
        ASSERT_NE(box, nullptr);
        m_pWindow->ShowEditor(EditorNamed(m_pWindow, test.property));
        // Taken after reopening, just before the steps, so that only this case's sounds are
        // counted.
        const int64_t refusals = Refusals();
        for (const int32_t step : test.steps)
        {
            if (step == CLICK_UP_ARROW || step == CLICK_DOWN_ARROW)
                ClickOn(step == CLICK_UP_ARROW ? box->GetUpButton() : box->GetDownButton());
            else
                m_pTree->Type(step);
        }
        // Completes a typed number; after arrow steps it must add no sound of its own, as the
        // expected count covers it as well.
        m_pTree->Type(KEY_ENTER);
        EXPECT_EQ(Refusals() - refusals, test.refusals);
        CString stored;
        // Text is the one form all the number kinds share, so a single expected string serves for
        // both the value and the box.
        property->ToText(&m_Object, stored);
        EXPECT_STREQ(stored.GetText(), test.kept);
        EXPECT_STREQ(box->GetText().GetText(), test.kept);
        // From here on box belongs to a closed window, so the last check looks the spin box up
        // again.
        Reopen();
        EXPECT_STREQ(SpinBoxOf(test.property)->GetText().GetText(), test.kept);
    }
}
