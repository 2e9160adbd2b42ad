#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "editor/properties/containers/slot_array.h"
#include "editor/properties/property_history.h"
#include "editor/properties/property_window.h"
#include "editor/window/level_editor_window.h"
#include "engine/object/class_info.h"
#include "engine/ui/controls/scroll_bar.h"
#include "engine/ui/controls/tab_control.h"
#include "game/bricks/plug_ins/brick_plug_in_blend_positions.h"
#include "game/bricks/plug_ins/brick_plug_in_sequence.h"
#include "tests/support/sessions/editor_on_x_test.h"
#include "tests/support/sessions/scroll_bar_steps.h"
#include "tests/support/sessions/shaded_rows.h"
#include "tests/support/ui/message_box_capture.h"
#include "tests/support/ui/shown_window.h"
#include "tests/support/ui/window_centre.h"

// A sequence of 23 steps, the last a Blend Positions, in its window over
// the level editor on a real X server, worked with the real pointer: the
// wheel turned over the page (buttons 4 and 5, as a mouse's wheel sends
// them) to its end, the last step's label clicked, the wheel turned back a
// little and the bar's arrow clicked, the wheel turned to the top and
// "Delete Slot" clicked. The band stays on the last step's row, the keys
// with it, and "Delete Slot" deletes that step.

namespace {

constexpr uint32_t kSteps = 23;
// Wheel clicks enough to scroll the page from one end to the other.
constexpr int32_t kWheelToTheEnd = 40;

class ScrolledStepsPageOnX : public EditorOnXTest
{
protected:
    ScrolledStepsPageOnX()
        : EditorOnXTest({"xdotool"})
    {
    }

    // The wheel turned over the page's middle: up (button 4) or down (5).
    bool TurnTheWheel(int32_t clicks, bool up)
    {
        const CPoint middle = CentreOf(Page());
        return Send("mousemove --sync " + std::to_string(middle.x) + " " + std::to_string(middle.y) +
                    " click --repeat " + std::to_string(clicks) + " --delay 10 " + (up ? "4" : "5"));
    }

    static CJWindow* Page() { return GetOpenPropertyWindow()->GetTabControl()->GetFrontChild(); }

    void ExpectTheBandOnTheLastStep(const std::string& step)
    {
        CPropertyWindow* window = GetOpenPropertyWindow();
        ASSERT_NE(window, nullptr) << step << ": the window closed";
        EXPECT_EQ(RowWithTheKeys(*window), "Step 23:") << step << ": the keys left the last step";
        EXPECT_EQ(BandApartFromTheKeys(m_Session, *window), "") << step;
    }
};

} // namespace

TEST_F(ScrolledStepsPageOnX, TheBandGoesWithTheClickedStepAndDeleteSlotDeletesIt)
{
    ScopedMessageBoxCapture boxes;
    ASSERT_NO_FATAL_FAILURE(OpenTheEditor());

    std::unique_ptr<CObject> object(CBrickPlugInSequence::SGetClassInfo()->CreateObject());
    auto* sequence = static_cast<CBrickPlugInSequence*>(object.get());
    const CSlotArray steps(CBrickPlugInSequence::SGetClassInfo()->FindProperty("Steps"), sequence);
    steps.SetCount(kSteps, -1);
    sequence->m_pSteps[kSteps - 1] =
        static_cast<CBrickPlugIn*>(CBrickPlugInBlendPositions::SGetClassInfo()->CreateObject());
    OpenObjectPropertiesInEditor(sequence, nullptr);
    ASSERT_NE(GetOpenPropertyWindow(), nullptr);
    GetOpenPropertyWindow()->MoveTo(0, GetOpenPropertyWindow()->GetRect().top);
    ASSERT_TRUE(Send("mousemove --sync 700 20"));

    // The wheel to the page's end; the last step's label clicked.
    CJScrollBar* bar = ScrollBarOf(*Page(), true);
    ASSERT_NE(bar, nullptr) << "the page of " << kSteps << " steps does not scroll";
    ASSERT_TRUE(TurnTheWheel(kWheelToTheEnd, false));
    ASSERT_EQ(bar->GetValue(), bar->GetMaximum()) << "the wheel did not scroll the page to its end";
    CJWindow* label = FindShownWindow(Page(), "Step 23:");
    ASSERT_NE(label, nullptr);
    ASSERT_TRUE(ClickAt(CentreOf(label)));
    ASSERT_NO_FATAL_FAILURE(ExpectTheBandOnTheLastStep("the click on \"Step 23:\""));

    // Scrolled a little by the wheel, then by the bar's arrow.
    ASSERT_TRUE(TurnTheWheel(2, true));
    ASSERT_NO_FATAL_FAILURE(ExpectTheBandOnTheLastStep("the wheel turned up twice"));
    const CRect& arrow = bar->GetBackArrowRect();
    const CRect& at = bar->GetScreenRect();
    ASSERT_TRUE(ClickAt(CPoint{at.left + (arrow.left + arrow.right) / 2, at.top + (arrow.top + arrow.bottom) / 2}));
    ASSERT_NO_FATAL_FAILURE(ExpectTheBandOnTheLastStep("the bar's arrow clicked"));

    // The wheel to the top; "Delete Slot".
    ASSERT_TRUE(TurnTheWheel(kWheelToTheEnd, true));
    ASSERT_EQ(bar->GetValue(), bar->GetMinimum()) << "the wheel did not scroll the page to its top";
    ASSERT_NO_FATAL_FAILURE(ExpectTheBandOnTheLastStep("the wheel turned to the top"));
    CJWindow* remove = FindShownWindow(Page(), "Delete Slot");
    ASSERT_NE(remove, nullptr);
    ASSERT_TRUE(ClickAt(CentreOf(remove)));
    EXPECT_EQ(sequence->m_StepCount, kSteps - 1) << "\"Delete Slot\" deleted no step";
    for (uint32_t i = 0; i < sequence->m_StepCount; i++)
        EXPECT_EQ(sequence->m_pSteps[i], nullptr) << "\"Delete Slot\" left the Blend Positions, now step " << i + 1;

    CloseOpenPropertyWindow();
    ASSERT_TRUE(Send("mousemove --sync 700 20"));
    ForgetObjectInPropertyHistory(object.get());
    m_Session.ShutDown();
    EXPECT_TRUE(boxes.Boxes().empty());
}
