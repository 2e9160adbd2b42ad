#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "editor/palette/editor_tool_palette.h"
#include "editor/properties/containers/array_slot_editors.h"
#include "editor/properties/containers/object_pointer_editor.h"
#include "editor/properties/property_window.h"
#include "editor/window/level_editor_window.h"
#include "engine/graphics/frames/dirty_rect_frame.h"
#include "engine/object/class_info.h"
#include "engine/platform/input/input_injection.h"
#include "engine/ui/controls/drop_down.h"
#include "engine/ui/controls/scroll_bar.h"
#include "engine/ui/controls/static_text.h"
#include "engine/ui/menus/popup_list.h"
#include "engine/ui/screen/screen_window.h"
#include "game/bricks/layout/brick_layout.h"
#include "game/bricks/plug_ins/brick_plug_in_blend_positions.h"
#include "game/bricks/plug_ins/brick_plug_in_sequence.h"
#include "game/bricks/spawning_kinds/brick_ball_factory.h"
#include "game/bricks/styles/brick_style_sheet.h"
#include "game/frontend/controller/game_controller.h"
#include "tests/support/pictures/kept_pictures.h"
#include "tests/support/sessions/plug_in_page_test.h"
#include "tests/support/sessions/scroll_bar_steps.h"
#include "tests/support/sessions/shaded_rows.h"

// A level designer's road at both screen sizes a person plays at: a Ball
// Factory's sequence of 23 steps, a page long enough to scroll, scrolled
// to its end by the wheel; a plug-in chosen in the last step's list; the
// last step's label clicked. The band that marks the row with the keys is
// drawn on that step's row, and nowhere else, however the wheel scrolls
// the page; Down opens that step's list; "Delete Slot", pressed with the
// page scrolled back up, deletes that step and no other.

namespace {

struct ScreenSize
{
    int32_t width;
    int32_t height;
};

constexpr int32_t kSteps = 23;
// Enough wheel steps to scroll the page from one end to the other.
constexpr int32_t kWheelToTheEnd = 60;

class ScrolledStepsPage : public PlugInPageTest, public testing::WithParamInterface<ScreenSize>
{
protected:
    void SetUp() override
    {
        m_Session.AddFile("Vantrell Pellucine.CFG", "[Options]\r\nScreen Width=" + std::to_string(GetParam().width) +
                                                        "\r\nScreen Height=" + std::to_string(GetParam().height) +
                                                        "\r\n");
        PlugInPageTest::SetUp();
    }

    // A brick of the style placed with Insert at the first free place of
    // the field's right half (the style's cell clicked, the pointer there);
    // it becomes the test's brick.
    void PlaceBrickOfStyle(const char* style)
    {
        CLevelEditorWindow* editor = GetLevelEditor();
        CBrickStyleSheetLibrary& styles = GetBrickStyleSheetLibrary();
        const int32_t index = styles.IndexOfObject(styles.GetByName(style));
        const CEditorToolPalette& palette = *editor->GetToolPalette();
        bool clicked = false;
        for (uint32_t i = 0; i < palette.GetStyleIndexes().GetCount() && !clicked; i++)
            if (palette.GetStyleIndexes()[i] == index && palette.GetStyleButtons()[i]->IsVisibleInTree())
            {
                ClickAt(m_Session, CentreOf(palette.GetStyleButtons()[i]), kLeftButton);
                clicked = true;
            }
        ASSERT_TRUE(clicked) << "the palette shows no " << style;
        CPoint place{-1, -1};
        for (int32_t y = 440; y > 250 && place.x < 0; y -= 30)
            for (int32_t x = 440; x < 600 && place.x < 0; x += 40)
                if (editor->BrickAtPoint(CPoint{x, y}) == nullptr && editor->BrickAtPoint(CPoint{x + 30, y}) == nullptr)
                    place = CPoint{x, y};
        ASSERT_GE(place.x, 0) << "the field has no free place";
        const uint32_t bricks = editor->GetRound()->GetBrickCount();
        InjectPointerMove(place.x, place.y);
        RunPasses(m_Session, 1);
        Tap(m_Session, 0, kInsertScan);
        ASSERT_EQ(editor->GetRound()->GetBrickCount(), bricks + 1) << "Insert placed no " << style;
        m_pBrick = editor->BrickAtPoint(place);
        ASSERT_NE(m_pBrick, nullptr);
    }

    // The keys on the row, the band drawn on it where it is shown and on
    // no other row.
    void ExpectTheBandOnTheRowWithTheKeys(const std::string& step, const std::string& keys)
    {
        CPropertyWindow* window = GetOpenPropertyWindow();
        ASSERT_NE(window, nullptr) << step << ": the window closed";
        RunPasses(m_Session, 1);
        EXPECT_EQ(RowWithTheKeys(*window), keys) << step << ": the keys are elsewhere";
        const std::string apart = BandApartFromTheKeys(m_Session, *window);
        EXPECT_EQ(apart, "") << step;
        if (!apart.empty())
            m_Pictures.Write(*m_Session.GetController()->GetDirtyRectFrame(), step);
    }

    void Wheel(int32_t steps)
    {
        CJWindow* page = GetOpenPropertyWindow()->GetTabControl()->GetFrontChild();
        InjectPointerMove(CentreOf(page).x, CentreOf(page).y);
        InjectWheel(static_cast<float>(steps));
        RunPasses(m_Session, 2);
    }

    static std::string StepLabel(int32_t step) { return "Step " + std::to_string(step) + ":"; }

    // The open window's row of the step (from 1).
    static ObjectPointerEditor* StepRow(int32_t step)
    {
        CPropertyWindow* window = GetOpenPropertyWindow();
        for (uint32_t i = 0; window != nullptr && i < window->GetEditorCount(); i++)
            if (CJWindow* label = window->GetEditor(i)->GetLabelWindow();
                label != nullptr && label->GetText().GetText() == StepLabel(step))
                return dynamic_cast<ObjectPointerEditor*>(window->GetEditor(i));
        return nullptr;
    }

    static CJWindow* Page() { return FrontDialog()->GetTabControl()->GetFrontChild(); }

    static CJScrollBar* VerticalBar() { return ScrollBarOf(*Page(), true); }

    // The page's vertical bar's thumb dragged past the bar's end (down) or
    // its start, as a person scrolls to the bottom or the top.
    void DragTheBarsThumbToItsEnd(bool down)
    {
        CJScrollBar* bar = VerticalBar();
        ASSERT_NE(bar, nullptr) << "the page has no vertical scroll bar";
        DragThumbPastItsEnd(m_Session, *bar, down);
        ASSERT_EQ(bar->GetValue(), down ? bar->GetMaximum() : bar->GetMinimum())
            << "the thumb dragged did not scroll the page to its " << (down ? "end" : "start");
    }

    // A press and release on a part of the page's vertical bar.
    void ClickTheBar(const std::string& part)
    {
        CJScrollBar* bar = VerticalBar();
        ASSERT_NE(bar, nullptr) << "the page has no vertical scroll bar";
        const CRect& thumb = bar->GetThumbRect();
        const CRect& track = bar->GetTrackRect();
        const CRect rect = part == "back arrow"              ? bar->GetBackArrowRect()
                           : part == "forward arrow"         ? bar->GetForwardArrowRect()
                           : part == "track above the thumb" ? CRect{track.left, track.top, track.right, thumb.top}
                                                             : CRect{track.left, thumb.bottom, track.right, track.bottom};
        ASSERT_LT(rect.top, rect.bottom) << "the bar shows no " << part;
        const CRect& at = bar->GetScreenRect();
        RunPasses(m_Session, 30);
        ClickAt(m_Session, CPoint{at.left + (rect.left + rect.right) / 2, at.top + (rect.top + rect.bottom) / 2},
                kLeftButton);
    }

    // The row's label clicked, wholly shown on the page, clear of its bars.
    void ClickRowLabel(const std::string& text)
    {
        CJWindow* label = FindShownWindow(FrontDialog(), text);
        ASSERT_NE(label, nullptr) << "the page shows no " << text;
        const CRect& rect = label->GetScreenRect();
        const CRect& page = Page()->GetScreenRect();
        ASSERT_TRUE(rect.top >= page.top && rect.bottom <= page.top + Page()->GetClientHeight())
            << text << " stands out of the page's view";
        RunPasses(m_Session, 30);
        ClickAt(m_Session, CentreOf(label), kLeftButton);
    }

    // The open window's "Steps Count:" row.
    static ArrayCountEditor* CountRow()
    {
        CPropertyWindow* window = GetOpenPropertyWindow();
        for (uint32_t i = 0; window != nullptr && i < window->GetEditorCount(); i++)
            if (auto* count = dynamic_cast<ArrayCountEditor*>(window->GetEditor(i)))
                return count;
        return nullptr;
    }

    void TearDown() override
    {
        m_Pictures.Keep("scrolled steps page");
        PlugInPageTest::TearDown();
    }

    CKeptPictures m_Pictures;
};

CBrickPlugInSequence* SequenceOf(CBrickBase* brick)
{
    const uint32_t plugIns = brick->GetPlugIns().GetChildCount();
    return plugIns != 0 ? dynamic_cast<CBrickPlugInSequence*>(brick->GetPlugIns().GetChild(plugIns - 1)) : nullptr;
}

} // namespace

TEST_P(ScrolledStepsPage, TheBandMarksTheClickedStepAndDeleteSlotDeletesIt)
{
    ASSERT_EQ(GetScreenWindow()->GetWidth(), GetParam().width) << "the program did not start at the size set";
    ASSERT_EQ(GetScreenWindow()->GetHeight(), GetParam().height);
    ASSERT_NO_FATAL_FAILURE(PlaceBrickOfStyle("Common/Ball Factory"));
    ASSERT_NE(dynamic_cast<CBrickBallFactory*>(m_pBrick), nullptr) << "the brick placed is no Ball Factory";
    CPropertyWindow* window = OpenTheBricksWindowWithEnter();
    ASSERT_NO_FATAL_FAILURE(ChooseANewPlugIn(window, "Script", "Brick Plug In Sequence"));
    CBrickPlugInSequence* sequence = SequenceOf(m_pBrick);
    ASSERT_NE(sequence, nullptr) << "no sequence was made";
    ASSERT_NO_FATAL_FAILURE(OpenTheLastPlugInsPage());

    // "<new step slot>", then "Ins Slot Before" until 23 steps.
    CJWindow* append = FindShownWindow(FrontDialog(), "<new step slot>");
    ASSERT_NE(append, nullptr) << "the sequence's page shows no new step slot";
    ClickAt(m_Session, CentreOf(append), kLeftButton);
    while (sequence->m_StepCount < kSteps)
    {
        const uint32_t count = sequence->m_StepCount;
        CJWindow* insert = FindShownWindow(FrontDialog(), "Ins Slot Before");
        ASSERT_NE(insert, nullptr) << "no \"Ins Slot Before\" at " << count << " steps";
        ASSERT_TRUE(insert->IsEnabled()) << "\"Ins Slot Before\" is greyed at " << count << " steps";
        RunPasses(m_Session, 30);
        ClickAt(m_Session, CentreOf(insert), kLeftButton);
        ASSERT_EQ(sequence->m_StepCount, count + 1) << "\"Ins Slot Before\" inserted no step";
    }
    ASSERT_NE(FindShownWindow(FrontDialog(), "Steps Count:"), nullptr);
    CJWindow* page = FrontDialog()->GetTabControl()->GetFrontChild();
    ASSERT_NE(page->FindScrollState(), nullptr) << "the page of " << kSteps << " steps does not scroll";
    ASSERT_EQ(page->FindScrollState()->m_ScrollY, 0) << "the page opened scrolled";

    // Scrolled to the bottom by the bar; the last step's list: "Move",
    // "Brick Plug In Blend Positions".
    ASSERT_NO_FATAL_FAILURE(DragTheBarsThumbToItsEnd(true));
    ObjectPointerEditor* row = StepRow(kSteps);
    ASSERT_NE(row, nullptr);
    ASSERT_NE(row->GetClassChooser(), nullptr) << "the last step shows no list";
    RunPasses(m_Session, 30);
    ClickAt(m_Session, CentreOf(row->GetClassChooser()->GetArrowButton()), kLeftButton);
    ASSERT_NO_FATAL_FAILURE(ClickListRow("Move"));
    ASSERT_NO_FATAL_FAILURE(ClickListRow("Brick Plug In Blend Positions"));
    ASSERT_NE(dynamic_cast<CBrickPlugInBlendPositions*>(sequence->m_pSteps[kSteps - 1]), nullptr)
        << "the last step holds no Blend Positions";

    // Scrolled to the bottom again, a click on the last step's label.
    const std::string last = StepLabel(kSteps);
    ASSERT_NO_FATAL_FAILURE(DragTheBarsThumbToItsEnd(true));
    ASSERT_NO_FATAL_FAILURE(ClickRowLabel(last));
    ASSERT_NO_FATAL_FAILURE(ExpectTheBandOnTheRowWithTheKeys("the click on \"" + last + "\"", last));

    // Scrolling alone, by the wheel and by the bar's arrow and track,
    // leaves the keys where they are and takes the band along with its row.
    for (int32_t steps : {1, 1, -2, 3, kWheelToTheEnd, -kWheelToTheEnd})
    {
        Wheel(steps);
        ASSERT_NO_FATAL_FAILURE(
            ExpectTheBandOnTheRowWithTheKeys("the wheel turned by " + std::to_string(steps), last));
    }
    for (const char* part : {"back arrow", "track above the thumb", "forward arrow", "track below the thumb"})
    {
        ASSERT_NO_FATAL_FAILURE(ClickTheBar(part));
        ASSERT_NO_FATAL_FAILURE(ExpectTheBandOnTheRowWithTheKeys(std::string("the bar's ") + part + " clicked", last));
    }

    // Down opens the list of the step clicked, the one before the last.
    const std::string before = StepLabel(kSteps - 1);
    ASSERT_NO_FATAL_FAILURE(DragTheBarsThumbToItsEnd(true));
    ASSERT_NO_FATAL_FAILURE(ClickRowLabel(before));
    ASSERT_NO_FATAL_FAILURE(ExpectTheBandOnTheRowWithTheKeys("the click on \"" + before + "\"", before));
    Tap(m_Session, 0, kDownScan);
    auto* list = dynamic_cast<CJPopupList*>(GetScreenWindow()->GetFrontChild());
    ASSERT_NE(list, nullptr) << "Down opened no list";
    ASSERT_NE(StepRow(kSteps - 1), nullptr);
    EXPECT_EQ(StepRow(kSteps - 1)->GetClassChooser()->GetPopup(), list) << "Down opened a list not of " << before;
    Tap(m_Session, 0, kEscapeScan);
    ASSERT_NO_FATAL_FAILURE(ExpectTheBandOnTheRowWithTheKeys("Escape on the list", before));

    // The last step clicked again; scrolled to the top, "Delete Slot"
    // deletes it alone.
    ASSERT_NO_FATAL_FAILURE(ClickRowLabel(last));
    ASSERT_NO_FATAL_FAILURE(DragTheBarsThumbToItsEnd(false));
    ASSERT_NO_FATAL_FAILURE(ExpectTheBandOnTheRowWithTheKeys("the page scrolled to the top", last));
    CJWindow* remove = FindShownWindow(FrontDialog(), "Delete Slot");
    ASSERT_NE(remove, nullptr);
    ASSERT_TRUE(remove->IsEnabled()) << "\"Delete Slot\" is greyed";
    RunPasses(m_Session, 30);
    ClickAt(m_Session, CentreOf(remove), kLeftButton);
    EXPECT_EQ(sequence->m_StepCount, static_cast<uint32_t>(kSteps - 1)) << "\"Delete Slot\" deleted no step";
    std::string held;
    for (uint32_t i = 0; i < sequence->m_StepCount; i++)
        if (sequence->m_pSteps[i] != nullptr)
            held += " " + std::to_string(i + 1);
    EXPECT_EQ(held, "") << "\"Delete Slot\" deleted an empty step and kept the Blend Positions: steps holding a "
                           "plug-in:"
                        << held;
    ArrayCountEditor* count = CountRow();
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(std::string(count->GetCountText()->GetText().GetText()), std::to_string(kSteps - 1))
        << "\"Steps Count:\" reads so";
}

INSTANTIATE_TEST_SUITE_P(ScreenSizes, ScrolledStepsPage,
                         testing::Values(ScreenSize{1024, 768}, ScreenSize{800, 600}),
                         [](const testing::TestParamInfo<ScreenSize>& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });
