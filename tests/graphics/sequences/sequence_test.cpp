/*
 * Exercises an animation sequence end to end: defaults, stored properties, the choice of a frame
 * by time or fraction, bounds, offsets, load steps and memory size, then the helper that thins out
 * source images. Most tests build a sequence from property lines or fill one with small frames,
 * and compare frames by pointer, so a match means the very same frame object. Time is driven
 * through a replaced nanosecond clock that is put back when its scope ends. The expected numbers
 * fix the rounding and the treatment of out-of-range input, so a change there shows up as another
 * frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "engine/blit/types/blit_type_registry.h"
#include "engine/core/messages/engine_messages.h"
#include "engine/core/messages/message_bus.h"
#include "engine/graphics/formats/pixel_formats.h"
#include "engine/graphics/frames/frame.h"
#include "engine/graphics/images/image_filter_chain.h"
#include "engine/graphics/images/image_steps.h"
#include "engine/graphics/sequences/sequence.h"
#include "engine/object/class_info.h"
#include "engine/platform/system/tick_counter.h"
#include "tests/support/pictures/sequence_fixtures.h"

namespace {

// Expectations name the blit type and look its index up here, so they hold whatever order the
// registry keeps its types in.
int32_t BlitIndex(const char* name)
{
    return GetBlitTypeRegistry().Find(name, -1);
}

// The property lines are read first and the frames added after, so the frames come on top of
// whatever options the lines set.
std::unique_ptr<CSequence> SequenceOfFrames(uint32_t count, const std::vector<std::string>& lines = {})
{
    std::unique_ptr<CSequence> sequence(ReadTestSequence(lines));
    for (uint32_t i = 0; i < count; i++)
        sequence->AddFrame(MakeTestFrame(4, 4), false, false);
    return sequence;
}

// HandClock takes no arguments, so the time it reports has to live outside it.
int64_t g_Nanoseconds = 0;

int64_t HandClock()
{
    return g_Nanoseconds;
}

// Sets the shared millisecond clock for the life of the object.
class ScopedTick
{
public:
    // Swaps the clock in and keeps the old one for the destructor. Only the clock is restored, not
    // g_Nanoseconds, so use one object at a time: an inner one would leave its time behind for an
    // outer one.
    explicit ScopedTick(uint32_t milliseconds)
        : m_Previous(SetNanosecondClock(HandClock))
    {
        // Widened before the multiplication: 0xFFFFFF ms is about 1.7e13 ns, far beyond 32 bits.
        g_Nanoseconds = int64_t{milliseconds} * 1000000;
    }
    ~ScopedTick() { SetNanosecondClock(m_Previous); }

private:
    NanosecondClock m_Previous;
};

// Counts the anti-aliasing messages sent while it lives. The test using it only declares it, so it
// relies on the base class to connect it to the message bus.
class AntiAliasingCounter : public CMessageListener
{
public:
    bool ReceiveMessage(CMessage& message) override
    {
        if (message.GetTypeId() == CChangedAntiAliasingMessage::GetClassTypeId())
            m_Count++;
        return false;
    }

    int32_t m_Count = 0;
};

} // namespace

TEST(Sequence, ConstructionAndDefaults)
{
    CSequence sequence;
    // Construction alone leaves one flag set and no blit type; the working values come from
    // SetDefaults, which a directly built sequence must call itself.
    EXPECT_EQ(sequence.GetFlags(), 1u);
    EXPECT_EQ(sequence.GetBlitTypeIndex(), -1);
    EXPECT_EQ(sequence.GetFrameCount(), 0u);

    sequence.SetDefaults();
    EXPECT_EQ(sequence.GetFlags(), 0x37u);
    EXPECT_EQ(sequence.GetFramesPerSecond(), 15.0f);
    EXPECT_EQ(sequence.GetUseEvery(), 1u);
    EXPECT_EQ(sequence.GetJpegQuality(), 80u);
    EXPECT_EQ(sequence.GetBlitTypeIndex(), BlitIndex("Transparent Mask"));
    EXPECT_FALSE(sequence.GetAlwaysIncludeLastFrame());
    EXPECT_FALSE(sequence.IsLoading());
}

TEST(Sequence, PropertiesAreTheFileFormat)
{
    const CClassInfo* info = CSequence::SGetClassInfo();
    // Declared 120 + 7 x 15 own properties + 3 x the root's version.
    EXPECT_FLOAT_EQ(info->GetVersion(), 120.0f + 7.0f * 15.0f + 3.0f * CObject::SGetClassInfo()->GetVersion());
    // These strings are the keys written in sequence files, so they must match letter for letter,
    // "Crop Clor 0" included.
    for (const char* name : {"Frames Per Second", "Blit Type", "X Offset", "Y Offset", "Use Every",
                             "Always Include Last Frame", "Center Hot Spot", "Blended With Black", "Crop Clor 0",
                             "Use 8 Bit Alpha", "Run Length Encode", "Do Dither", "Loss Less 2", "JPEG Quality 2"})
        EXPECT_NE(info->FindProperty(name), nullptr) << name;
    // Names that are skipped on reading, not stored. "Loss Less" and "JPEG Quality" are ignored
    // while the forms ending in 2 are real properties, so the two lists must not be mixed.
    for (const char* ignored : {"Loss Less", "JPEG Quality", "Quality", "Quality2", "Dither", "Fixed Width"})
        EXPECT_TRUE(info->IsIgnoredPropertyName(ignored)) << ignored;
}

TEST(Sequence, EffectiveRateDividesByUseEvery)
{
    std::unique_ptr<CSequence> sequence(ReadTestSequence({"Use Every=2"}));
    // The default 15 frames per second halved. 7.5 is exact in a float, so plain equality is
    // enough.
    EXPECT_EQ(sequence->GetEffectiveFps(), 7.5f);
}

TEST(Sequence, FrameAtTimeFollowsTheSharedClock)
{
    struct Case
    {
        float fps;
        uint32_t tick;
        uint32_t frames;
        uint32_t expected;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The index is seconds times rate, rounded, then taken modulo the frame count: 1.234 s at 10
    // fps is 12.34, so 12, and 12 % 10 = 2. The longest tick gives 167772.15, so 167772, and % 7
    // leaves 3. A negative, NaN, infinite or hugely large rate yields frame 0.
    const Case cases[] = {
        {10.0f, 1234, 10, 2},  // 12.34 rounds to 12
        {1.0f, 2500, 10, 2},   // exactly 2.5: ties go to even
        {1.0f, 1500, 10, 2},   // a hair above 1.5
        {10.0f, 0xFFFFFF, 7, 167772 % 7},
        {-1.0f, 1234, 10, 0},
        {nan, 1234, 10, 0},
        {1e30f, 1234, 10, 0},
        {std::numeric_limits<float>::infinity(), 1234, 10, 0},
    };
    for (const Case& c : cases)
    {
        std::unique_ptr<CSequence> sequence = SequenceOfFrames(c.frames);
        sequence->SetFramesPerSecond(c.fps);
        // Lives to the end of this pass, so the previous clock is back before the next case builds
        // its sequence.
        ScopedTick tick(c.tick);
        EXPECT_EQ(sequence->GetFrameAtTime(), sequence->GetFrame(c.expected)) << c.fps << " at " << c.tick;
    }
}

// With no frames there is no count to wrap or clamp an index to, so both lookups must answer null.
TEST(Sequence, FrameAtTimeOfAnEmptySequenceIsNone)
{
    CSequence sequence;
    sequence.SetDefaults();
    ScopedTick tick(1234);
    EXPECT_EQ(sequence.GetFrameAtTime(), nullptr);
    EXPECT_EQ(sequence.GetFrameAtFraction(0.5f), nullptr);
}

TEST(Sequence, FrameAtFraction)
{
    std::unique_ptr<CSequence> sequence = SequenceOfFrames(4);
    // The fraction times 4 is cut toward zero, and anything outside 0 to 3 becomes the last frame.
    // 0.99 gives 3.96, so 3; -0.1 gives -0.4, so 0; but -0.5 gives -2, which is out of range and
    // ends at 3, as do 7.0 and NaN.
    const struct
    {
        float fraction;
        uint32_t expected;
    } cases[] = {{1.0f, 3}, {0.99f, 3}, {0.24f, 0}, {0.25f, 1}, {-0.1f, 0}, {-0.5f, 3}, {7.0f, 3},
                 {std::numeric_limits<float>::quiet_NaN(), 3}};
    for (const auto& c : cases)
        EXPECT_EQ(sequence->GetFrameAtFraction(c.fraction), sequence->GetFrame(c.expected)) << c.fraction;
}

TEST(Sequence, FramesAndBounds)
{
    std::unique_ptr<CSequence> sequence(ReadTestSequence({}));
    CRect bounds;
    sequence->ComputeBounds();
    sequence->GetBounds(bounds);
    // With no frames the box is inside out, left and top large and right and bottom very negative,
    // so the first real frame replaces every side. Note that left has one digit fewer than the
    // others.
    EXPECT_EQ(bounds.left, 99999);
    EXPECT_EQ(bounds.top, 999999);
    EXPECT_EQ(bounds.right, -999999);
    EXPECT_EQ(bounds.bottom, -999999);

    sequence->AddFrame(MakeTestFrame(10, 20, -5, -10), false, false);
    // A null frame takes up an index and counts, but adds nothing to the bounds.
    sequence->AddFrame(nullptr, false, false);
    sequence->AddFrame(MakeTestFrame(4, 4, 3, 12), false, false);
    EXPECT_EQ(sequence->GetFrameCount(), 3u);
    EXPECT_EQ(sequence->GetFrame(1), nullptr);
    EXPECT_EQ(sequence->GetFrame(3), nullptr);
    EXPECT_EQ(sequence->GetFrame(0xFFFFFFFFu), nullptr);
    // ComputeBounds is not called again, so the box must already include the added frames. The
    // first spans -5,-10 to 5,10 and the second 3,12 to 7,16, which together make -5,-10 to 7,16.
    sequence->GetBounds(bounds);
    EXPECT_EQ(bounds.left, -5);
    EXPECT_EQ(bounds.top, -10);
    EXPECT_EQ(bounds.right, 7);
    EXPECT_EQ(bounds.bottom, 16);

    sequence->ClearFrames();
    EXPECT_EQ(sequence->GetFrameCount(), 0u);
    EXPECT_EQ(sequence->GetFrame(0), nullptr);
}

TEST(Sequence, OffsetsMoveTheLoadedFramesWithoutARebuild)
{
    std::unique_ptr<CSequence> sequence = SequenceOfFrames(2);
    CFrame* first = sequence->GetFrame(0);
    // Made after the frames are added, so only the offset changes below are counted.
    AntiAliasingCounter counter;
    CRect before;
    sequence->GetBounds(before);

    sequence->SetXOffset(5);
    EXPECT_EQ(sequence->GetFrame(0), first);
    // An offset is subtracted from the frame's position: X offset 5 moves the frame to -5, and
    // below Y offset -2 moves it to 2.
    EXPECT_EQ(first->GetUpperLeftXOffset(), -5);
    EXPECT_EQ(sequence->GetFrame(1)->GetUpperLeftXOffset(), -5);
    CRect moved;
    sequence->GetBounds(moved);
    EXPECT_EQ(moved.left, before.left - 5);
    EXPECT_EQ(moved.right, before.right - 5);
    EXPECT_EQ(moved.top, before.top);
    EXPECT_EQ(counter.m_Count, 1);

    sequence->SetYOffset(-2);
    EXPECT_EQ(first->GetUpperLeftYOffset(), 2);
    // Offsets are absolute, not added up: setting 0 must undo the earlier 5 and -2 exactly.
    sequence->SetXOffset(0);
    sequence->SetYOffset(0);
    CRect back;
    sequence->GetBounds(back);
    EXPECT_EQ(back.left, before.left);
    EXPECT_EQ(back.top, before.top);
    EXPECT_EQ(first->GetUpperLeftXOffset(), 0);
    EXPECT_EQ(first->GetUpperLeftYOffset(), 0);
    // One message for each of the four setter calls.
    EXPECT_EQ(counter.m_Count, 4);
}

TEST(Sequence, LoadBlackBiasKeyChoosesTheBlackBiasedBlend)
{
    std::unique_ptr<CSequence> on(ReadTestSequence({"Load Black Bias=1"}));
    EXPECT_EQ(on->GetBlitTypeIndex(), BlitIndex("Blend Black Bias"));
    // A zero value must leave the blit type chosen by the other line alone.
    std::unique_ptr<CSequence> off(ReadTestSequence({"Blit Type=Normal", "Load Black Bias=0"}));
    EXPECT_EQ(off->GetBlitTypeIndex(), BlitIndex("Normal"));
}

TEST(Sequence, LoadStepsFollowTheOptions)
{
    SetDisplayBitDepth(16);
    struct Case
    {
        std::vector<std::string> lines;
        std::vector<int32_t> types;
    };
    const std::vector<std::string> noFlags = {"Center Hot Spot=0", "Blended With Black=0", "Crop Clor 0=0",
                                              "Run Length Encode=0", "Do Dither=0"};
    std::vector<std::string> normal = noFlags;
    normal.push_back("Blit Type=Normal");
    std::vector<std::string> blackBias = noFlags;
    // Replaces the second entry of noFlags, so the order of that list matters here.
    blackBias[1] = "Blended With Black=1";
    blackBias.push_back("Blit Type=Blend Black Bias");
    // The numbers are step types in the order they run. Default options give six steps; with the
    // flags off only 3 and 11 remain, and black bias with its flag adds 4 and 7.
    const Case cases[] = {
        {{}, {2, 3, 6, 7, 8, 11}},
        {normal, {3, 11}},
        {blackBias, {3, 4, 7, 11}},
    };
    for (const Case& c : cases)
    {
        std::unique_ptr<CSequence> sequence(ReadTestSequence(c.lines));
        EXPECT_EQ(StepTypes(*sequence->BuildLoadSteps(nullptr)), c.types);
    }

    // Eight-bit alpha keeps fainter pixels than the default threshold.
    std::unique_ptr<CSequence> alpha(ReadTestSequence({"Use 8 Bit Alpha=1"}));
    CImageFilterChain* chain = alpha->BuildLoadSteps(nullptr);
    EXPECT_EQ(StepTypes(*chain), (std::vector<int32_t>{2, 3, 6, 7, 8, 11}));
    // The step list is the same as without the option, so only the threshold shows that it took
    // effect.
    EXPECT_EQ(static_cast<CImageStepAlphaThreshold*>(chain->FindStep(IMAGE_STEP_ALPHA_THRESHOLD))->m_Threshold, 3);
    // The shared default chain lacks the leading step 2 that a sequence with default options
    // builds.
    EXPECT_EQ(StepTypes(*GetDefaultSequenceLoadSteps()), (std::vector<int32_t>{3, 6, 7, 8, 11}));
}

TEST(Sequence, InstanceSizeCountsTheFrames)
{
    std::unique_ptr<CSequence> sequence = SequenceOfFrames(2);
    const uint32_t frames = sequence->GetFrame(0)->GetInstanceSize() + sequence->GetFrame(1)->GetInstanceSize();
    // The class's own size, both frames' sizes and 8 more for a sequence of two frames.
    EXPECT_EQ(sequence->GetInstanceSize(), CSequence::SGetClassInfo()->GetInstanceSize() + frames + 8);
}

TEST(SequenceSourceSelection, UseEveryKeepsTheLastImageWhenAsked)
{
    struct Case
    {
        uint32_t count;
        uint32_t useEvery;
        bool includeLast;
        std::vector<uint32_t> kept;
    };
    // Multiples of the step are kept, and the last image is added only if it is not among them: 9
    // images by 3 give 0, 3, 6 and then 8, while 10 by 3 already end on 9. A step of 0 keeps
    // everything, like 1.
    const Case cases[] = {
        {10, 3, false, {0, 3, 6, 9}}, {10, 3, true, {0, 3, 6, 9}}, {9, 3, false, {0, 3, 6}},
        {9, 3, true, {0, 3, 6, 8}},   {4, 2, false, {0, 2}},       {4, 2, true, {0, 2, 3}},
        {5, 2, true, {0, 2, 4}},      {1, 3, true, {0}},           {0, 3, true, {}},
        {3, 1, true, {0, 1, 2}},      {3, 0, false, {0, 1, 2}},
    };
    for (const Case& c : cases)
    {
        // One element more than the count, so that data() points at real storage even for zero
        // images.
        std::vector<uint32_t> selection(c.count + 1);
        const uint32_t kept = SelectEveryNth(c.count, c.useEvery, c.includeLast, selection.data());
        // The function returns how many entries it wrote; the unused tail must go before the
        // comparison.
        selection.resize(kept);
        EXPECT_EQ(selection, c.kept) << c.count << " images, use every " << c.useEvery;
    }
}
