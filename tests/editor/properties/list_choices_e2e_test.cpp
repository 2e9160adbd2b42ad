/*
 * Drives a brick's property window with scripted keys and clicks, and after each step compares
 * what the brick stores with what the drop-down shows. The two tests on the style list open it
 * through a shared helper, the third opens a plug-in slot's list. Each test records the stored
 * value and the shown text before the first key or click on the rows, since every later check is
 * made against them. The highlighted row is read from the popup and the chosen value from the
 * drop-down that owns it, so a highlight that leaks into the choice shows up as a mismatch.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "editor/properties/containers/object_pointer_editor.h"
#include "editor/properties/editors/object_reference_editor.h"
#include "editor/properties/property_window.h"
#include "editor/window/level_editor_window.h"
#include "engine/object/class_info.h"
#include "engine/ui/controls/drop_down.h"
#include "engine/ui/dialogs/message_box.h"
#include "engine/ui/menus/popup_list.h"
#include "engine/ui/screen/screen_window.h"
#include "game/bricks/base/brick_base.h"
#include "tests/support/sessions/plug_in_page_test.h"
#include "tests/support/ui/holds_the_keys.h"
#include "tests/support/ui/list_row_point.h"
#include "tests/support/ui/toolkit_message_boxes.h"
#include "tests/support/ui/window_centre.h"
#include "tests/support/ui/window_in_front.h"

// The lists of a brick's window in the real program, over round 1 in the
// editor: the arrows move over the rows of an open list and choose nothing
// on the way, so no row passed stores a value or raises a refusal, and the
// box goes on showing what the brick keeps; a heading taken chooses
// nothing; a row taken that the brick refuses raises its box in front of
// every window, with the keys.

namespace {

// Adds to the plug-in page fixture the steps and readings the style list needs. The checks that
// can fail fatally sit in a void method, because an ASSERT cannot be used in a function that
// returns a value; the helper returning a pointer reports failure as null instead.
class ListChoices : public PlugInPageTest
{
protected:
    // Finds the editor by brick and property on every call and keeps no pointer to it. The result
    // is null when what is found is not an object reference editor, so callers check it before
    // use.
    CObjectReferenceEditor* StyleEditor() const
    {
        return dynamic_cast<CObjectReferenceEditor*>(
            FindOpenPropertyEditor(m_pBrick, m_pBrick->GetClassInfo()->FindProperty("Style Sheet"), 0));
    }

    // The brick's window opened and its style list dropped down by its
    // arrow; the list, or null.
    CJDropDown* OpenTheStyleList()
    {
        // A null result means the window, the editor or its drop-down is missing. A list returned
        // is not proof that it dropped down, so callers also check its popup.
        CPropertyWindow* window = OpenTheBricksWindowWithEnter();
        CObjectReferenceEditor* style = window != nullptr ? StyleEditor() : nullptr;
        if (style == nullptr || style->GetDropDown() == nullptr)
            return nullptr;
        window->ShowEditor(style);
        // The pass comes before the arrow button's centre is read, so the click aims at where the
        // button stands once the editor has been shown.
        RunPasses(m_Session, 1);
        ClickAt(m_Session, CentreOf(style->GetDropDown()->GetArrowButton()), kLeftButton);
        return style->GetDropDown();
    }

    // A box standing anywhere: on the root or in the editor.
    static CJMessageBox* AnyBox()
    {
        // The root window is asked first, and the editor only when the root has no box.
        CJMessageBox* box = FrontMessageBox(GetScreenWindow());
        return box != nullptr ? box : FrontMessageBox(GetLevelEditor());
    }

    // Reads the closed box's own text, not the highlighted row of an open list.
    static std::string Shown(CJDropDown* list)
    {
        CString text;
        list->GetSelectedText(text);
        return text.GetText();
    }

    // Reads the row the highlight stands on, chosen or not. The popup must be open.
    static std::string RowText(CJPopupList* popup)
    {
        CString text;
        popup->GetRowText(text, popup->GetSelectedRow());
        return text.GetText();
    }

    // The open style list moved a row by the key: no box raised, the
    // brick's style as it was and shown so.
    void MoveOverAStyleRow(CJDropDown* list, int32_t scan, int32_t kept, const std::string& keptText)
    {
        // Checked before the key as well as after it, since with the list closed the key would not
        // test a move over its rows.
        ASSERT_NE(list->GetPopup(), nullptr) << "the list closed";
        Tap(m_Session, 0, scan);
        CJMessageBox* box = AnyBox();
        ASSERT_EQ(box, nullptr) << "an arrow moving over the rows raised a box: \"" << MessageBoxText(box) << "\"";
        ASSERT_NE(list->GetPopup(), nullptr) << "the list closed";
        const std::string passed = RowText(list->GetPopup());
        // The stored style and the shown text are checked separately: either could change while
        // the other stays.
        EXPECT_EQ(m_pBrick->m_StyleSheet, kept) << "the arrow moving onto \"" << passed << "\" chose it";
        EXPECT_EQ(Shown(list), keptText) << "the box shows \"" << Shown(list) << "\" as the arrow passes over \""
                                         << passed << "\", while the brick keeps \"" << keptText << "\"";
    }
};

} // namespace

TEST_F(ListChoices, ArrowsOverTheStyleListChooseNothingAndEnterOnAHeadingTakesNothing)
{
    CJDropDown* list = OpenTheStyleList();
    ASSERT_NE(list, nullptr) << "the brick's window shows no style list";
    ASSERT_NE(list->GetPopup(), nullptr) << "the arrow opened no list";
    const int32_t kept = m_pBrick->m_StyleSheet;
    const std::string keptText = Shown(list);
    // Up to the top, over "!None", then down onto the first heading.
    for (int32_t step = 0; step < 60 && list->GetPopup() != nullptr && list->GetPopup()->GetSelectedRow() > 0; step++)
        ASSERT_NO_FATAL_FAILURE(MoveOverAStyleRow(list, kUpScan, kept, keptText));
    // The climb also ends when the list closes or after 60 presses, so the popup and the top row
    // are both confirmed here. The limit keeps a highlight that stops moving from looping forever.
    ASSERT_NE(list->GetPopup(), nullptr);
    ASSERT_EQ(RowText(list->GetPopup()), "!None") << "the list does not start with the style none";
    // The condition uses the popup without a null check. That holds because each move asserts that
    // the list is still open, and a fatal failure inside it ends the test before the condition
    // runs again.
    for (int32_t step = 0; step < 60 && !list->GetPopup()->IsHeading(list->GetPopup()->GetSelectedRow()); step++)
        ASSERT_NO_FATAL_FAILURE(MoveOverAStyleRow(list, kDownScan, kept, keptText));
    ASSERT_TRUE(list->GetPopup()->IsHeading(list->GetPopup()->GetSelectedRow())) << "the list has no heading";
    const std::string heading = RowText(list->GetPopup());

    Tap(m_Session, 0, kEnterScan);
    EXPECT_EQ(list->GetPopup(), nullptr) << "Enter left the list open";
    CJMessageBox* box = AnyBox();
    EXPECT_EQ(box, nullptr) << "Enter on the heading \"" << heading << "\" raised \"" << MessageBoxText(box) << "\"";
    EXPECT_EQ(m_pBrick->m_StyleSheet, kept) << "Enter on the heading \"" << heading << "\" changed the style";
    EXPECT_EQ(Shown(list), keptText) << "after Enter on the heading \"" << heading << "\" the box shows \""
                                     << Shown(list) << "\" while the brick keeps \"" << keptText << "\"";
    // Closing the list must leave the keys with the drop-down.
    EXPECT_TRUE(HoldsTheKeys(list)) << "the list gave the keys away";
}

TEST_F(ListChoices, NoneTakenByAClickIsRefusedInABoxInFrontWithTheKeys)
{
    CJDropDown* list = OpenTheStyleList();
    ASSERT_NE(list, nullptr) << "the brick's window shows no style list";
    ASSERT_NE(list->GetPopup(), nullptr) << "the arrow opened no list";
    const int32_t kept = m_pBrick->m_StyleSheet;
    const std::string keptText = Shown(list);
    const CPoint none = RowReadingPoint(*list->GetPopup(), "!None");
    // A negative x is how a row that was not found is told apart from a point to click.
    ASSERT_GE(none.x, 0) << "the list shows no \"!None\"";
    RunPasses(m_Session, 60);
    ClickAt(m_Session, none, kLeftButton);
    RunPasses(m_Session, 2);

    CJMessageBox* box = AnyBox();
    ASSERT_NE(box, nullptr) << "\"!None\" taken raised no refusal";
    // The text is copied while the box still stands, as the messages below use it.
    const std::string refusal = MessageBoxText(box);
    const std::string hides = WhatHidesTheWindow(box);
    EXPECT_EQ(hides, "") << "the refusal \"" << refusal << "\" stands behind " << hides;
    // Looked up only to name the holder in the failure message; it may be null, which prints as an
    // empty name.
    const CJWindow* keys = GetScreenWindow()->FindFocusedLeaf();
    EXPECT_TRUE(HoldsTheKeys(box)) << "the refusal \"" << refusal << "\" stands without the keys; \""
                                   << (keys != nullptr ? keys->GetText().GetText() : "") << "\" has them";

    // Enter is the box's: it closes the box and leaves the brick's window.
    Tap(m_Session, 0, kEnterScan);
    EXPECT_EQ(AnyBox(), nullptr) << "Enter did not close the refusal";
    // One Enter may close only one thing, so the window beneath must still be open.
    ASSERT_NE(GetOpenPropertyWindow(), nullptr) << "Enter closed the brick's window behind the refusal";
    EXPECT_EQ(m_pBrick->m_StyleSheet, kept) << "the brick took the style refused";
    // Looked up again, so the reading comes from the editor the window has now and not from the
    // pointer taken before the refusal.
    CObjectReferenceEditor* style = StyleEditor();
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(Shown(style->GetDropDown()), keptText)
        << "the box shows \"" << Shown(style->GetDropDown()) << "\" while the brick keeps \"" << keptText << "\"";
}

TEST_F(ListChoices, TheNewSlotShowsNoneWhileTheArrowsPassItsHeadingsAndAfterOneIsTaken)
{
    CPropertyWindow* window = OpenTheBricksWindowWithEnter();
    ASSERT_NO_FATAL_FAILURE(OpenTheNewSlotsList(window));
    auto* popup = dynamic_cast<CJPopupList*>(GetScreenWindow()->GetFrontChild());
    ASSERT_NE(popup, nullptr) << "the slot's list did not open";
    // The slot's drop-down is reached backwards, from the popup in front of the root to its owner.
    CJDropDown* list = popup->GetOwner();
    ASSERT_NE(list, nullptr);
    const uint32_t plugIns = m_pBrick->GetPlugIns().GetChildCount();
    const std::string none = Shown(list);
    ASSERT_EQ(none, "(none)");
    std::string heading;
    // The text starts empty, so at least one press is made. It then holds whichever row was
    // reached, plug-in or heading, and the box must read "(none)" over each.
    for (int32_t step = 0; step < 60 && heading != "Miscellaneous" && list->GetPopup() != nullptr; step++)
    {
        Tap(m_Session, 0, kDownScan);
        ASSERT_NE(list->GetPopup(), nullptr) << "the list closed";
        heading = RowText(list->GetPopup());
        EXPECT_EQ(Shown(list), none) << "the slot reads \"" << Shown(list) << "\" with the list open over \""
                                     << heading << "\", though it keeps no plug-in";
    }
    ASSERT_EQ(heading, "Miscellaneous") << "the list has no heading \"Miscellaneous\"";
    // The name alone does not prove the row is a heading, and the Enter below tests nothing unless
    // it is.
    ASSERT_TRUE(list->GetPopup()->IsHeading(list->GetPopup()->GetSelectedRow()));

    Tap(m_Session, 0, kEnterScan);
    EXPECT_EQ(list->GetPopup(), nullptr) << "Enter left the list open";
    EXPECT_EQ(m_pBrick->GetPlugIns().GetChildCount(), plugIns) << "the heading made a plug-in";
    EXPECT_EQ(Shown(list), none) << "after Enter on the heading the slot reads \"" << Shown(list)
                                 << "\", though it keeps no plug-in";
    // The point is halfway across the window and 4 below its top edge: with left 100, right 300
    // and top 50 it is 200, 54. The click lands outside the slot, to show that leaving it does not
    // bring the heading into the box late.
    const CRect& at = FrontDialog()->GetScreenRect();
    ClickAt(m_Session, CPoint{(at.left + at.right) / 2, at.top + 4}, kLeftButton);
    EXPECT_EQ(Shown(list), none) << "after a click on the window the slot reads \"" << Shown(list)
                                 << "\", though it keeps no plug-in";
}
