/*
 * Checks the view that shows one picture: its size, slides between two pictures, drawing, presses
 * and tooltips. The tests hand it marker references and read the results from a shared record, a
 * recording frame and the parent probe's log. The view owns the references it is given, so the
 * record's count of destructions shows when it lets one go. In a slide the picture already set is
 * the incoming one, and the reference passed to StartSlide is the outgoing one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/lists/list_registry.h"
#include "engine/core/lists/resource_ref.h"
#include "engine/graphics/frames/frame_interface.h"
#include "engine/graphics/sequences/sequence.h"
#include "engine/graphics/sequences/sequence_list.h"
#include "engine/graphics/sequences/sequence_ref.h"
#include "engine/ui/controls/windowed_browsable_image.h"
#include "engine/ui/screen/screen_window.h"
#include "engine/ui/tree/deferred_destroy.h"
#include "tests/support/pictures/recording_frame.h"
#include "tests/support/pictures/sequence_fixtures.h"
#include "tests/support/ui/window_test_tree.h"

// The one-picture view through the harness, with a reference that marks
// its hot spot by a one-pixel fill, keeps the presses it gets and counts
// its own destruction.

namespace {
// Kept apart from MarkerRef because the view deletes its references, and the tests still read the
// presses and the count afterwards.
struct RefRecord
{
    std::vector<CPoint> presses;
    bool takesPresses = false;
    int32_t destroyed = 0;
};

class MarkerRef : public CResourceRef
{
public:
    // The bounds are relative to the hot spot: {-10, -5, 30, 15} is a picture of 40 x 20 whose hot
    // spot lies 10 in and 5 down from its corner.
    MarkerRef(RefRecord& record, CRect bounds, CColor colour = CColor(255, 0, 0, 255))
        : CResourceRef(nullptr, 0)
        , m_Record(record)
        , m_Bounds(bounds)
        , m_Colour(colour)
    {
    }
    ~MarkerRef() override { ++m_Record.destroyed; }
    void Draw(CFrameInterface* target, CPoint point) override
    {
        // A single pixel at the point given to Draw, so a recorded fill tells exactly where the
        // view placed the hot spot.
        target->FillRect(CRect{point.x, point.y, point.x + 1, point.y + 1}, m_Colour);
    }
    void Update(float) override {}
    bool HandlePress(int32_t, CPoint point) override
    {
        // Noted before answering, so a press that the marker refuses is recorded too.
        m_Record.presses.push_back(point);
        return m_Record.takesPresses;
    }
    void GetBounds(CRect& bounds) override { bounds = m_Bounds; }

private:
    RefRecord& m_Record;
    CRect m_Bounds;
    CColor m_Colour;
};

// One list item whose thumbnails are markers; the record is the test's.
class OneItemLibrary : public CResourceLibraryBase
{
public:
    CFileNameView GetName(uint32_t) override { return CFileNameView("Blue"); }
    uint32_t GetCount() override { return 1; }
    bool IsItemLoaded(uint32_t) override { return false; }
    CResourceUsage& GetUsage(uint32_t) override { return m_Usage; }
    // No item is ever supplied: a view made for this list can get its picture only from the
    // thumbnail maker.
    CObject* GetItemEnsured(uint32_t) override { return nullptr; }
    void UnloadItem(uint32_t) override {}

    // Static, because the maker is registered as a plain function with no object to carry the
    // test's record. It must be set before a view is made for the list, since MakeThumbnail
    // dereferences it.
    static RefRecord* s_pRecord;
    static VirtualArray* s_pMadeFor;
    static int32_t s_MadeForIndex;
    static CResourceRef* MakeThumbnail(VirtualArray* list, int32_t itemIndex)
    {
        s_pMadeFor = list;
        s_MadeForIndex = itemIndex;
        // 20 x 10, unlike the other pictures here, so the view's size tells that this marker
        // arrived.
        return new MarkerRef(*s_pRecord, CRect{-4, -6, 16, 4});
    }

private:
    CResourceUsage m_Usage;
};
RefRecord* OneItemLibrary::s_pRecord = nullptr;
VirtualArray* OneItemLibrary::s_pMadeFor = nullptr;
int32_t OneItemLibrary::s_MadeForIndex = -1;

// Right and bottom lie before left and top: bounds that hold no picture, for which the view falls
// back to its default size.
const CRect NO_PICTURE{0, 0, -9999, -9999};
const CRect PICTURE{-10, -5, 30, 15};

class BrowsableImages : public testing::Test
{
protected:
    BrowsableImages()
    {
        m_pPanel = m_Tree.AddProbe(&m_Tree.Root(), "panel", {0, 0, 600, 500});
        m_pView = new CWindowedBrowsableImage(m_pPanel);
        m_pPanel->AddChild(m_pView);
        m_pView->MoveTo(100, 50);
        // Drops what building the tree logged, so each test counts only what it causes itself.
        m_Tree.ClearLog();
    }
    // Matches whole log entries, arguments included.
    int64_t Count(const std::string& entry) { return std::count(m_Tree.Log().begin(), m_Tree.Log().end(), entry); }
    // The points where markers of the colour landed.
    static std::vector<CPoint> Marks(const CRecordingFrame& frame, uint8_t red)
    {
        // The width of one pixel leaves out the background fill, and the red value tells two
        // markers apart: 255 for the red one, 0 for the blue one.
        std::vector<CPoint> marks;
        for (const CRecordingFrame::Call& call : frame.calls)
            if (call.kind == CRecordingFrame::FILL && call.rect.right - call.rect.left == 1 &&
                call.fillColour.m_Red == red)
                marks.push_back(CPoint{call.rect.left, call.rect.top});
        return marks;
    }

    // Outlives the tree, whose views own the references.
    RefRecord m_Record;
    // Members are destroyed in reverse order, so this must stay below m_Record: the markers'
    // destructors add to the record while the tree goes down.
    CWindowTestTree m_Tree;
    CProbeWindow* m_pPanel;
    CWindowedBrowsableImage* m_pView;
};
} // namespace

TEST_F(BrowsableImages, TheViewTakesThePicturesSizeOrThreeHundredSquareWithoutOne)
{
    RefRecord& record = m_Record;
    EXPECT_EQ(m_pView->GetText().GetText(), std::string("~CWindowedBrowsableImage"));
    m_pView->SetImage(new MarkerRef(record, NO_PICTURE));
    EXPECT_EQ(m_pView->GetWidth(), 300);
    EXPECT_EQ(m_pView->GetHeight(), 300);
    // Bounds without a picture put the hot spot in the middle of the 300 x 300 view.
    EXPECT_EQ(m_pView->GetImageOffset().x, 150);
    EXPECT_EQ(m_pView->GetImageOffset().y, 150);

    m_pView->SetImage(new MarkerRef(record, PICTURE));
    EXPECT_EQ(record.destroyed, 1);
    EXPECT_EQ(m_pView->GetWidth(), 40);
    EXPECT_EQ(m_pView->GetHeight(), 20);
    // The offset is the bounds' left and top negated, (10, 5), which puts the picture's corner at
    // the view's corner.
    EXPECT_EQ(m_pView->GetImageOffset().x, 10);
    EXPECT_EQ(m_pView->GetImageOffset().y, 5);

    m_pView->SetImage(nullptr);
    EXPECT_EQ(record.destroyed, 2);
    // Clearing the picture frees the reference but leaves the last size as it was.
    EXPECT_EQ(m_pView->GetWidth(), 40);
    EXPECT_EQ(m_pView->GetHeight(), 20);
}

TEST_F(BrowsableImages, MadeForAListItemItShowsWhatTheListsThumbnailMakerMakes)
{
    OneItemLibrary library;
    OneItemLibrary unregistered;
    OneItemLibrary::s_pRecord = &m_Record;
    GetListRegistry().Register("Markers", nullptr, &library, &OneItemLibrary::MakeThumbnail);
    auto* view = new CWindowedBrowsableImage(m_pPanel, &library, 0);
    m_pPanel->AddChild(view);
    auto* none = new CWindowedBrowsableImage(m_pPanel, &unregistered, 0);
    m_pPanel->AddChild(none);
    // Both views have been made by now, and the picture is kept from then on. Unregistering before
    // the checks means that a failed ASSERT, which returns at once, cannot leave the registry
    // pointing at a local list.
    GetListRegistry().Unregister(&library);
    // Still the registered list although the second view was made later: the maker was not called
    // for the unregistered one, which therefore has no picture.
    EXPECT_EQ(OneItemLibrary::s_pMadeFor, &library);
    EXPECT_EQ(OneItemLibrary::s_MadeForIndex, 0);
    ASSERT_NE(view->GetImage(), nullptr);
    EXPECT_EQ(view->GetWidth(), 20);
    EXPECT_EQ(view->GetHeight(), 10);
    EXPECT_EQ(none->GetImage(), nullptr);
}

// Each update adds speed x time, 2 / 60, to the progress: 29 updates make about 0.97, and the
// thirtieth must give exactly 1. One destruction at the end means that the outgoing picture went
// and the incoming one stayed.
TEST_F(BrowsableImages, ASlideAtSpeedTwoEndsAtTheThirtiethSixtiethAndFreesTheOutgoingPicture)
{
    RefRecord& record = m_Record;
    m_pView->SetImage(new MarkerRef(record, PICTURE));
    m_pView->StartSlide(new MarkerRef(record, PICTURE), 0, 0, 2.0f, 1);
    for (int update = 1; update < 30; ++update)
        m_pView->Update(1.0f / 60.0f);
    EXPECT_LT(m_pView->GetProgress(), 1.0f);
    EXPECT_NE(m_pView->GetOutgoingImage(), nullptr);
    EXPECT_EQ(record.destroyed, 0);
    m_pView->Update(1.0f / 60.0f);
    EXPECT_EQ(m_pView->GetProgress(), 1.0f);
    EXPECT_EQ(m_pView->GetOutgoingImage(), nullptr);
    EXPECT_EQ(record.destroyed, 1);
}

// Such speeds would never bring the progress to 1: zero stands still, a negative one runs
// backwards, and NaN fails every ordered comparison. StartSlide has to finish by itself, without
// an Update, and still free the picture it was given.
TEST_F(BrowsableImages, ASlideWhoseSpeedIsNoPositiveFiniteNumberEndsAtOnce)
{
    const float speeds[] = {0.0f, -2.0f, std::numeric_limits<float>::quiet_NaN(),
                            std::numeric_limits<float>::infinity()};
    RefRecord& record = m_Record;
    int32_t started = 0;
    for (float speed : speeds)
    {
        m_pView->StartSlide(new MarkerRef(record, PICTURE), 0, 0, speed, 1);
        ++started;
        EXPECT_EQ(m_pView->GetProgress(), 1.0f) << speed;
        EXPECT_EQ(m_pView->GetOutgoingImage(), nullptr) << speed;
        EXPECT_EQ(record.destroyed, started) << speed;
    }
}

TEST_F(BrowsableImages, TheIncomingPictureEntersFromTheLeftAsTheOutgoingOneLeavesEasingOut)
{
    RefRecord& record = m_Record;
    m_pView->SetImage(new MarkerRef(record, PICTURE, CColor(255, 0, 0, 255)));
    // Centred in 100 x 60: the picture's corner at (30, 20), hot spot (40, 25).
    m_pView->SetSize(100, 60);
    // The outgoing picture starts with its hot spot at (7, 9), wherever the incoming one is
    // centred; the last argument, 1, slides to the right.
    m_pView->StartSlide(new MarkerRef(record, PICTURE, CColor(0, 0, 255, 255)), 7, 9, 1.0f, 1);
    struct Step
    {
        float advance;
        int32_t incomingX;
        bool outgoing;
        int32_t outgoingX;
    };
    // sin(progress x 90 degrees) x 100 pixels: 0, 70, 100.
    const Step steps[] = {{0.0f, 40 - 100, true, 7}, {0.5f, 40 - 30, true, 7 + 70}, {0.5f, 40, false, 0}};
    // The advances add up to progress 0, 0.5 and 1. At 0.5 the sine of 45 degrees gives 70 of the
    // 100 pixels: the incoming hot spot is still 30 short of 40, at 10, and the outgoing one has
    // gone from 7 to 77. At 1 the outgoing picture is no longer drawn, so its last value is not
    // read.
    for (const Step& step : steps)
    {
        m_pView->Update(step.advance);
        CRecordingFrame frame;
        m_pView->Draw(frame);
        std::vector<CPoint> incoming = Marks(frame, 255);
        ASSERT_EQ(incoming.size(), 1u) << m_pView->GetProgress();
        EXPECT_EQ(incoming[0].x, step.incomingX) << m_pView->GetProgress();
        EXPECT_EQ(incoming[0].y, 25);
        std::vector<CPoint> outgoing = Marks(frame, 0);
        ASSERT_EQ(outgoing.size(), step.outgoing ? 1u : 0u) << m_pView->GetProgress();
        if (step.outgoing)
        {
            EXPECT_EQ(outgoing[0].x, step.outgoingX);
            EXPECT_EQ(outgoing[0].y, 9);
        }
        // A fully transparent background is not filled.
        EXPECT_EQ(frame.calls.size(), incoming.size() + outgoing.size());
    }

    // Leftwards, from a fixed point, over an opaque background.
    m_pView->SetTextColor(CColor(10, 20, 30, 255));
    // From here the resting hot spot is (5, 6) instead of the centred (40, 25).
    m_pView->SetFixedPosition(true, 5, 6);
    m_pView->StartSlide(new MarkerRef(record, PICTURE, CColor(0, 0, 255, 255)), 7, 9, 1.0f, -1);
    m_pView->Update(0.5f);
    CRecordingFrame frame;
    m_pView->Draw(frame);
    ASSERT_FALSE(frame.calls.empty());
    // The background must be the first call and cover the whole view, or it would paint over the
    // pictures.
    EXPECT_EQ(RectText(frame.calls[0].rect), RectText(CRect{0, 0, 100, 60}));
    // Direction -1 mirrors the slide: the incoming picture starts 100 to the right of 5 and has
    // come 70 of them, so it is at 35, while the outgoing one has moved from 7 to -63.
    EXPECT_EQ(Marks(frame, 255)[0].x, 5 + 30);
    EXPECT_EQ(Marks(frame, 0)[0].x, 7 - 70);
}

TEST_F(BrowsableImages, PressesReachThePictureAtItsHotSpotElseLeftPressesTellTheParent)
{
    RefRecord& record = m_Record;
    m_pView->SetImage(new MarkerRef(record, PICTURE));
    // The view is 40 x 20 at (100, 50): the hot spot is at (110, 55).
    record.takesPresses = true;
    m_Tree.Press(0, 113, 52);
    m_Tree.Release(0, 113, 52);
    // The picture gets the press relative to its hot spot: (113, 52) less (110, 55) is (3, -3). As
    // it takes the press, the parent hears nothing.
    ASSERT_EQ(record.presses.size(), 1u);
    EXPECT_EQ(record.presses[0].x, 3);
    EXPECT_EQ(record.presses[0].y, -3);
    EXPECT_EQ(Count("panel.OnCommand(?,0)"), 0);

    record.takesPresses = false;
    // Button 1 is offered to the picture as well, but when refused it does not become a command
    // for the parent.
    m_Tree.Press(1, 101, 51);
    m_Tree.Release(1, 101, 51);
    EXPECT_EQ(Count("panel.OnCommand(?,0)"), 0);
    m_Tree.Press(0, 101, 51);
    m_Tree.Release(0, 101, 51);
    // Three presses: the one taken and two refused, one for each button. The last is at 101 - 110
    // = -9.
    EXPECT_EQ(record.presses.size(), 3u);
    EXPECT_EQ(record.presses[2].x, -9);
    EXPECT_EQ(Count("panel.OnCommand(?,0)"), 1);

    // With notification off, a refused left press ends at the view, so the parent's count stays at
    // 1.
    m_pView->SetClickNotifies(false);
    m_Tree.Press(0, 101, 51);
    m_Tree.Release(0, 101, 51);
    EXPECT_EQ(Count("panel.OnCommand(?,0)"), 1);

    // Without a picture a left press goes straight to the parent.
    m_pView->SetClickNotifies(true);
    CWindowedBrowsableImage* empty = new CWindowedBrowsableImage(m_pPanel);
    m_pPanel->AddChild(empty);
    empty->SetRectXYWH(300, 300, 50, 50);
    m_Tree.Press(0, 310, 310);
    m_Tree.Release(0, 310, 310);
    EXPECT_EQ(Count("panel.OnCommand(?,0)"), 2);
}

TEST_F(BrowsableImages, APausedSequenceShowingCoordinatesTakesThePressAtItsHotSpot)
{
    std::unique_ptr<CSequence> sequence(ReadTestSequence(
        {"Frames Per Second=10", "Blit Type=Normal", "Sequence of Coordinates=CSequenceOfCoordinates", "{", "}"}));
    // 20 x 10 with the hot spot 6 in from the left and 4 down.
    sequence->AddFrame(MakeTestFrame(20, 10, -6, -4), false, false);
    // The view will own this reference but not the sequence, which the local pointer frees at the
    // end of the test, before the fixture's tree.
    auto* reference = new CSequenceRef(sequence.get());
    reference->Stop();
    reference->SetShowCoordinates(true);
    m_pView->SetImage(reference);
    ASSERT_EQ(m_pView->GetWidth(), 20);
    // The view at (100, 50): the hot spot is at (106, 54).
    m_Tree.Press(0, 115, 52);
    m_Tree.Release(0, 115, 52);
    const CSequenceOfCoordinates* coordinates = GetSequenceCoordinates(sequence.get());
    // The press has become a coordinate of the sequence, measured from the hot spot: (115, 52)
    // less (106, 54) is (9, -2).
    ASSERT_EQ(coordinates->GetCount(), 1u);
    EXPECT_EQ(coordinates->GetCoordinate(0).x, 9);
    EXPECT_EQ(coordinates->GetCoordinate(0).y, -2);
    EXPECT_EQ(Count("panel.OnCommand(?,0)"), 0);
    // The view goes before the sequence its reference plays.
    m_pView->Destroy();
}

TEST_F(BrowsableImages, ItsOwnTooltipShowsOnHoverElseTheParentIsAsked)
{
    RefRecord& record = m_Record;
    m_pView->SetImage(new MarkerRef(record, PICTURE));
    m_Tree.MoveMouse(105, 55);
    // rfind with position 0 is a prefix test: the hover entries carry arguments that do not matter
    // here.
    int64_t parentHovers = std::count_if(m_Tree.Log().begin(), m_Tree.Log().end(),
                                         [](const std::string& entry) { return entry.rfind("panel.OnHover", 0) == 0; });
    EXPECT_GT(parentHovers, 0);

    m_pView->SetTooltip("Brick Style", 2);
    EXPECT_EQ(m_pView->GetTooltipValue(), 2);
    m_Tree.ClearLog();
    // A point other than the last one, so that the mouse really moves and the view is asked again.
    m_Tree.MoveMouse(106, 56);
    EXPECT_EQ(std::string(m_Tree.Root().GetTooltipText().GetText()), "Brick Style");
    parentHovers = std::count_if(m_Tree.Log().begin(), m_Tree.Log().end(),
                                 [](const std::string& entry) { return entry.rfind("panel.OnHover", 0) == 0; });
    // The log was cleared before the move, so zero means that the view's own text answered without
    // asking the parent.
    EXPECT_EQ(parentHovers, 0);
}
