/*
 * Holds an animation's frames in one heap array and answers which frame to draw for a clock tick
 * or a progress value. The registered properties feed setters that fall into three kinds: some
 * only store, the offset setters move the loaded frames in place and broadcast a message, and the
 * others go through Refresh when the value really changes. BuildLoadSteps turns the same options
 * into the filter chain that source images pass through, and SelectEveryNth picks which images are
 * used. The array, the frame count, the bounds and the cache buffer belong together: whoever
 * replaces or moves frames must also bring the bounds up to date, and the buffer must outlive the
 * frames.
 */
#include "engine/graphics/sequences/sequence.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "engine/blit/types/blit_type_registry.h"
#include "engine/core/messages/engine_messages.h"
#include "engine/core/messages/message_bus.h"
#include "engine/core/strings/ref_string.h"
#include "engine/graphics/frames/frame.h"
#include "engine/graphics/images/image_filter_chain.h"
#include "engine/graphics/images/image_steps.h"
#include "engine/object/editor_hooks.h"
#include "engine/object/properties/scalars/bool_property.h"
#include "engine/object/properties/scalars/float_property.h"
#include "engine/object/properties/scalars/int_property.h"
#include "engine/object/properties/compound/list_item_property.h"
#include "engine/object/properties/scalars/unsigned_int_property.h"
#include "engine/platform/system/tick_counter.h"

namespace {

const char* const kLosslessHelp =
    "This controls if the image is saved with lossy or loss less   compression.  Lossy compression makes a lower "
    "quality image   and a smaller file size, Loss Less is perfect quality but a   larger file size.";
const char* const kJpegQualityHelp =
    "This controls the quality of the lossy compression.  A higher number makes a higher quality image with a larger "
    "file size.  A lower number will make a lower quality image with a smaller file size.";

// m_BlitType holds a registry index, so code that means a particular blend looks its name up here
// and compares or stores the index.
int32_t BlitTypeIndex(const char* name)
{
    return GetBlitTypeRegistry().FindOrFail(name, -1);
}

} // namespace

const char* GetLosslessHelpText()
{
    return kLosslessHelp;
}

const char* GetJpegQualityHelpText()
{
    return kJpegQualityHelp;
}

VP_IMPLEMENT_CLASS(CSequence, CObject, 120.0f)

void CSequence::RegisterProperties(CClassInfo* classInfo)
{
    // Nameless and so kept out of the text form: the binary form needs the
    // count before the frames that follow the properties.
    classInfo->AddProperty(new UnsignedIntProperty("", VP_MEMBER(m_FrameCount), EDITOR_HIDDEN, 0, nullptr, 0, 0));
    // GetLastProperty means the property added just before, so each such call must stay directly
    // behind its AddProperty.
    classInfo->GetLastProperty()->SetSaveFlags(false, true, true, true);
    classInfo->AddProperty(new FloatProperty("Image/Frames Per Second", VP_MEMBER(m_FramesPerSecond),
                                             EDITOR_EDITABLE, 15.0f, VP_SETTER(SetFramesPerSecond), 0.0f, 0.0f,
                                             1.0f));
    classInfo->AddProperty(new LibraryItemProperty("Render/Blit Type", VP_MEMBER(m_BlitType), &GetBlitTypeRegistry(),
                                                   EDITOR_EDITABLE, "Transparent Mask", VP_SETTER(SetBlitType),
                                                   false));
    classInfo->AddProperty(
        new IntProperty("Render/X Offset", VP_MEMBER(m_XOffset), EDITOR_EDITABLE, 0, VP_SETTER(SetXOffset), 0, 0));
    classInfo->AddProperty(
        new IntProperty("Render/Y Offset", VP_MEMBER(m_YOffset), EDITOR_EDITABLE, 0, VP_SETTER(SetYOffset), 0, 0));
    // The property's range starts at 1, yet GetEffectiveFps and SelectEveryNth still treat 0 as 1,
    // because a value can reach the member without passing this range.
    classInfo->AddProperty(new UnsignedIntProperty("Image/Use Every", "Frames", VP_MEMBER(m_UseEvery),
                                                   EDITOR_EDITABLE, 1, VP_SETTER(SetUseEvery), 1, 99999));
    classInfo->GetLastProperty()->SetHelpText(
        "This allows frames to be skipped.  A value of 1 means to use every frame.  A vale of 2 means to use every "
        "other frame.  A value of 3 would use every third frame.");
    classInfo->AddProperty(new BoolProperty("Image/Always Include Last Frame", VP_MEMBER(m_AlwaysIncludeLastFrame),
                                            EDITOR_EDITABLE, false, VP_SETTER(SetAlwaysIncludeLastFrame)));
    classInfo->GetLastProperty()->SetHelpText(
        "Only relevant when frame skipping is used such as \"Use Every 2 frames\".  Checking this box will grantee "
        "the last frame will never be skipped.  This can be important for animation which stop on the last frame "
        "such as death.  This should NOT be used for looping sequences such as walk.\n\nChange does not take effect "
        "until data is reloaded");

    struct FlagRow
    {
        const char* name;
        uint32_t mask;
        bool defaultValue;
        BitFlagProperty::Setter setter;
    };
    // All rows share the one m_Flags word, each owning the bits of its mask. The lossless row has
    // to stay last, since the help text set after the loop goes to the last property added.
    const FlagRow flags[] = {
        {"Image/Center Hot Spot", CENTER_HOT_SPOT, true, VP_SETTER(SetCenterHotSpot)},
        {"Image/Blended With Black", BLENDED_WITH_BLACK, true, VP_SETTER(SetBlendedWithBlack)},
        {"Load/Crop Clor 0", CROP_COLOR_0, true, VP_SETTER(SetCropColor0)},
        {"Load/Use 8 Bit Alpha", USE_8_BIT_ALPHA, false, VP_SETTER(SetUse8BitAlpha)},
        {"Load/Run Length Encode", RUN_LENGTH_ENCODE, true, VP_SETTER(SetRunLengthEncode)},
        {"Image/Do Dither", DO_DITHER, true, VP_SETTER(SetDoDither)},
        {"Image/Loss Less 2", LOSSLESS, false, VP_SETTER(SetLossless)},
    };
    for (const FlagRow& row : flags)
    {
        classInfo->AddProperty(
            new BitFlagProperty(row.name, VP_MEMBER(m_Flags), row.mask, EDITOR_EDITABLE, row.defaultValue, row.setter));
    }
    classInfo->GetLastProperty()->SetHelpText(kLosslessHelp);
    classInfo->AddProperty(new UnsignedIntProperty("Image/JPEG Quality 2", VP_MEMBER(m_JpegQuality), EDITOR_EDITABLE,
                                                   80, VP_SETTER(SetJpegQuality), 0, 100));
    classInfo->GetLastProperty()->SetHelpText(kJpegQualityHelp);

    // Names put on the class's ignore list. They differ from the registered ones, for instance
    // "JPEG Quality" against "Image/JPEG Quality 2", so they set no member here.
    for (const char* ignored : {"Loss Less", "JPEG Quality", "Quality", "Quality2", "Dither", "Fixed Width"})
        classInfo->AddIgnoredPropertyName(ignored);
}

CSequence::CSequence()
    : m_pFrames(nullptr)
    , m_Bounds{}
    , m_Flags(1)
    , m_BlitType(-1)
    , m_FramesPerSecond(0.0f)
    , m_FrameCount(0)
    , m_UseEvery(1)
    , m_AlwaysIncludeLastFrame(false)
    , m_XOffset(0)
    , m_YOffset(0)
    , m_JpegQuality(0)
    , m_pCacheBuffer(nullptr)
    , m_Loading(false)
{
    ConstructProperties(SGetClassInfo());
}

// The frames go first, while the members that ClearFrames reads are still intact; the properties
// are destroyed after them.
CSequence::~CSequence()
{
    ClearFrames();
    DestroyProperties(SGetClassInfo());
}

void CSequence::AddCustomEditorControls(CPropertyWindow* window)
{
    CEditorHooks& hooks = GetEditorHooks();
    hooks.AddSequencePreviewEditor(window, this);
    // The cast in the command relies on the hook handing back the object registered here, which is
    // this sequence.
    hooks.AddMenuCommand(window, "File", "Save As AVI", this,
                         [](CObject* target) { static_cast<CSequence*>(target)->SaveAsAVI(); });
}

// An older key: a non-zero value chose the black-biased blend.
void CSequence::ReadCustomProperties(const char* name, const char* value, CObjectStream& stream)
{
    if (CString(name).CompareNoCase("Load Black Bias") == 0)
    {
        // The index is stored directly and not through SetBlitType, so reading the key starts no
        // refresh. A zero value leaves the blit type as it was, but the key still counts as
        // handled and does not reach the base class.
        if (std::atoi(value) != 0)
            m_BlitType = BlitTypeIndex("Blend Black Bias");
        return;
    }
    CObject::ReadCustomProperties(name, value, stream);
}

// Defaults never start a refresh.
void CSequence::SetDefaults()
{
    CSequenceLoadingScope loading(*this);
    CObject::SetDefaults();
}

// Each slot counts four bytes, absent frames included, and each present frame adds its own size.
// The cache buffer is not part of the sum.
uint32_t CSequence::GetInstanceSize() const
{
    uint32_t size = SGetClassInfo()->GetInstanceSize() + 4 * m_FrameCount;
    for (uint32_t i = 0; i < m_FrameCount; i++)
    {
        if (const CFrame* frame = GetFrame(i))
            size += frame->GetInstanceSize();
    }
    return size;
}

// Moves the hot spot offsets only; m_Bounds is left as it was, so callers follow up with
// ComputeBounds. The shift is relative: calling twice with 3 moves the frames by 6.
void CSequence::OffsetFrames(int32_t dx, int32_t dy)
{
    if (dx == 0 && dy == 0)
        return;
    for (uint32_t i = 0; i < m_FrameCount; i++)
    {
        if (CFrame* frame = GetFrame(i))
            frame->MoveUpperLeftOffset(-dx, -dy);
    }
}

CFrame* CSequence::GetFrame(uint32_t index) const
{
    // The count alone is not enough of a test, because it can be non-zero while the array is still
    // null.
    return index < m_FrameCount && m_pFrames != nullptr ? m_pFrames[index] : nullptr;
}

// Every sequence animates against the one masked millisecond clock, so two
// objects showing one sequence show the same frame. Rates come from files:
// a product that is not a usable frame number (negative, not finite, past
// 64 bits) shows the first frame rather than converting undefined values.
CFrame* CSequence::GetFrameAtTime() const
{
    const uint32_t count = GetFrameCount();
    if (count == 0)
        return nullptr;
    const float fps = GetEffectiveFps();
    const uint32_t tick = GetTickCount24();
    // With 15 frames per second and a use-every of 2 the effective rate is 7.5, so tick 2000 gives
    // position 15; a sequence of 6 frames then shows frame 15 % 6 = 3. The product is formed in
    // double, as a float could not hold every large tick exactly.
    const float position = static_cast<float>(static_cast<double>(tick) * fps * 0.001);
    // This is 2 to the 64th, which a float holds exactly, so the comparison below rejects the
    // first value that the 64-bit conversion could not take.
    constexpr float kPast64Bits = 18446744073709551616.0f;
    if (!std::isfinite(position) || position < 0.0f)
        return GetFrame(0);
    const float rounded = std::nearbyint(position);
    if (rounded >= kPast64Bits)
        return GetFrame(0);
    // The remainder is taken in 64 bits before narrowing; narrowing first would make the animation
    // jump once the position passes 32 bits.
    return GetFrame(static_cast<uint32_t>(static_cast<uint64_t>(rounded) % count));
}

// A progress below zero or at and past the end shows the last frame, as
// the unsigned comparison of the truncated index always did.
CFrame* CSequence::GetFrameAtFraction(float fraction) const
{
    const uint32_t count = GetFrameCount();
    if (count == 0)
        return nullptr;
    const float position = static_cast<float>(count) * fraction;
    // Written as a negated range so that NaN, which fails both comparisons, also lands on the last
    // frame. Positions between -1 and 0 pass and truncate to frame 0. With 4 frames, a fraction of
    // 0.5 gives frame 2, and 1.0 gives position 4 and so frame 3.
    if (!(position > -1.0f && position < static_cast<float>(count)))
        return GetFrame(count - 1);
    return GetFrame(static_cast<uint32_t>(position));
}

// A use-every of 0 (a damaged cache) counts as 1.
float CSequence::GetEffectiveFps() const
{
    // Dividing by the step keeps the playing time when images are skipped: at 15 frames per second
    // and every third image kept, the frames change 5 times a second.
    return m_FramesPerSecond / static_cast<float>(m_UseEvery != 0 ? m_UseEvery : 1);
}

// Absent frames are passed over. Without a present frame the starting values are stored as they
// are, so left is then greater than right. The answer is the number of slots, not of frames
// measured.
uint32_t CSequence::ComputeBounds()
{
    // The left edge starts nearer than the others: sequences have always
    // been measured so, and stored bounds rely on it.
    CRect bounds{99999, 999999, -999999, -999999};
    for (uint32_t i = 0; i < m_FrameCount; i++)
    {
        if (GetFrame(i) == nullptr)
            continue;
        CRect frame;
        GetFrame(i)->GetBounds(frame);
        if (frame.left < bounds.left)
            bounds.left = frame.left;
        if (frame.top < bounds.top)
            bounds.top = frame.top;
        if (frame.right > bounds.right)
            bounds.right = frame.right;
        if (frame.bottom > bounds.bottom)
            bounds.bottom = frame.bottom;
    }
    m_Bounds = bounds;
    return m_FrameCount;
}

// Adds the stored offsets to wherever the frames are now, so it belongs once after frames are
// made. A second call would shift them twice, and the offset setters, which take back a single
// shift, would no longer bring them to their place.
void CSequence::ApplyOffsets()
{
    OffsetFrames(m_XOffset, m_YOffset);
    ComputeBounds();
}

CSequence::RefreshCallback CSequence::GetRefreshCallback() const
{
    return &RefreshSequence;
}

CBlitType* CSequence::GetBlitType() const
{
    return GetBlitTypeRegistry().GetBlitType(m_BlitType);
}

// The sequence takes ownership of the frame. An absent one still takes a slot, so later indexes
// keep their meaning. The stored offsets are not applied to the new frame.
void CSequence::AddFrame(CFrame* frame, bool trim, bool centre)
{
    if (frame != nullptr && (centre || trim))
    {
        // One step at a time: the centring must see the frame before the
        // trim moves its corner.
        for (const auto& [wanted, step] : {std::pair{centre, IMAGE_STEP_CENTER_HOT_SPOT},
                                           std::pair{trim, IMAGE_STEP_TRIM}})
        {
            if (!wanted)
                continue;
            CImageFilterChain chain;
            chain.AddStep(step);
            chain.Apply(*frame);
        }
    }
    // The array must come from the calloc family, because ClearFrames and the next append release
    // it with std::free.
    CFrame** frames = static_cast<CFrame**>(std::calloc(m_FrameCount + 1, sizeof(CFrame*)));
    if (m_pFrames != nullptr)
        std::memcpy(frames, m_pFrames, sizeof(CFrame*) * m_FrameCount);
    frames[m_FrameCount] = frame;
    std::free(m_pFrames);
    m_pFrames = frames;
    m_FrameCount++;
    ComputeBounds();
}

// Takes over both the frames and the array, which must be releasable with std::free. The clearing
// also frees the current cache buffer, so a buffer that the new frames borrow from may be stored
// in m_pCacheBuffer only after this call. Bounds and offsets are left to the caller.
void CSequence::AdoptFrames(CFrame** frames, uint32_t count)
{
    ClearFrames();
    m_pFrames = frames;
    m_FrameCount = count;
}

// The binary reader stores the frame count before the frames: a read that
// fails in between leaves a count without an array.
void CSequence::ClearFrames()
{
    for (uint32_t i = 0; m_pFrames != nullptr && i < m_FrameCount; i++)
        delete m_pFrames[i];
    std::free(m_pFrames);
    m_pFrames = nullptr;
    // Freed after the frames, whose pixels may lie inside this buffer.
    std::free(m_pCacheBuffer);
    m_pCacheBuffer = nullptr;
    m_FrameCount = 0;
}

// There is one chain for all callers, so edits made to it last only until the next call; finish
// using it before asking again.
CImageFilterChain* GetDefaultSequenceLoadSteps()
{
    static CImageFilterChain s_DefaultSequenceLoadSteps;
    s_DefaultSequenceLoadSteps.Clear();
    for (int32_t step : {IMAGE_STEP_ALPHA_THRESHOLD, IMAGE_STEP_TRIM, IMAGE_STEP_UNPREMULTIPLY, IMAGE_STEP_BIT_DEPTH,
                         IMAGE_STEP_RUN_LENGTH})
        s_DefaultSequenceLoadSteps.AddStep(step);
    return &s_DefaultSequenceLoadSteps;
}

// Edits the given chain in place. With the registered default flags and blit type, the default
// steps lose the plain bit depth step to the dithered one and gain the centring step, while the
// threshold, trim, unpremultiply and run length steps stay.
CImageFilterChain* CSequence::BuildLoadSteps(CImageFilterChain* chain) const
{
    if (chain == nullptr)
        chain = GetDefaultSequenceLoadSteps();
    if ((m_Flags & DO_DITHER) != 0)
    {
        chain->RemoveStep(IMAGE_STEP_BIT_DEPTH);
        chain->AddStep(IMAGE_STEP_BIT_DEPTH_DITHERED);
    }
    if ((m_Flags & USE_8_BIT_ALPHA) != 0)
    {
        chain->RemoveStep(IMAGE_STEP_RUN_LENGTH);
        chain->AddStep(IMAGE_STEP_RUN_LENGTH_ALPHA);
        // Eight-bit alpha keeps fainter pixels than the default threshold.
        auto* threshold = static_cast<CImageStepAlphaThreshold*>(chain->FindStep(IMAGE_STEP_ALPHA_THRESHOLD));
        if (threshold != nullptr)
            threshold->m_Threshold = 3;
    }
    // Has to come after the 8-bit alpha choice, which may have added the alpha variant; both
    // encodings are removed so that neither survives with the option off.
    if ((m_Flags & RUN_LENGTH_ENCODE) == 0)
    {
        chain->RemoveStep(IMAGE_STEP_RUN_LENGTH);
        chain->RemoveStep(IMAGE_STEP_RUN_LENGTH_ALPHA);
    }
    if ((m_Flags & CENTER_HOT_SPOT) != 0)
        chain->AddStep(IMAGE_STEP_CENTER_HOT_SPOT);
    if ((m_Flags & BLENDED_WITH_BLACK) == 0)
        chain->RemoveStep(IMAGE_STEP_UNPREMULTIPLY);
    if (m_BlitType == BlitTypeIndex("Blend Black Bias"))
    {
        chain->RemoveStep(IMAGE_STEP_UNPREMULTIPLY);
        chain->AddStep(IMAGE_STEP_BLACK_TO_TRANSPARENT);
    }
    if (m_BlitType == BlitTypeIndex("Blend Amplify Light"))
    {
        chain->RemoveStep(IMAGE_STEP_UNPREMULTIPLY);
        chain->AddStep(IMAGE_STEP_COLOR_THRESHOLD);
    }
    if ((m_Flags & CROP_COLOR_0) == 0)
        chain->RemoveStep(IMAGE_STEP_TRIM);
    return chain;
}

// The old shift is undone and the new one applied to the loaded frames:
// an offset moves the picture without rebuilding it.
void CSequence::SetXOffset(int32_t value)
{
    // The undo must run before the member changes, as it needs the old value. Going from 5 to 8
    // moves the frames by -5 and then by 8, a net 3, while the Y shift cancels itself out.
    OffsetFrames(-m_XOffset, -m_YOffset);
    m_XOffset = value;
    OffsetFrames(m_XOffset, m_YOffset);
    ComputeBounds();
    BroadcastOffsetChange();
}

void CSequence::SetYOffset(int32_t value)
{
    OffsetFrames(-m_XOffset, -m_YOffset);
    m_YOffset = value;
    OffsetFrames(m_XOffset, m_YOffset);
    ComputeBounds();
    BroadcastOffsetChange();
}

void CSequence::BroadcastOffsetChange()
{
    CChangedAntiAliasingMessage message;
    BroadcastMessage(message);
}

void CSequence::SetBlitType(int32_t index)
{
    if (index == m_BlitType)
        return;
    m_BlitType = index;
    Refresh();
}

void CSequence::SetUseEvery(uint32_t value)
{
    if (value == m_UseEvery)
        return;
    m_UseEvery = value;
    Refresh();
}

void CSequence::SetJpegQuality(uint32_t value)
{
    if (value == m_JpegQuality)
        return;
    m_JpegQuality = value;
    Refresh();
}

// A mask that changes nothing returns early, so setting an option to its present value costs no
// rebuild.
void CSequence::SetFlag(uint32_t mask, bool value)
{
    const uint32_t flags = value ? (m_Flags | mask) : (m_Flags & ~mask);
    if (flags == m_Flags)
        return;
    m_Flags = flags;
    Refresh();
}

// The callback is fetched through a virtual method, so a derived class can replace the refresh.
// The loading flag is not tested here, so a replacement has to honour it itself.
void CSequence::Refresh()
{
    GetRefreshCallback()(this);
}

uint32_t SelectEveryNth(uint32_t count, uint32_t useEvery, bool alwaysIncludeLast, uint32_t* selection)
{
    if (count == 0)
        return 0;
    const uint32_t step = useEvery != 0 ? useEvery : 1;
    // Counting from count - 1 keeps the largest index, steps * step, inside the list. For 9 images
    // and a step of 3 this is 2, so 0, 3 and 6 are kept.
    const uint32_t steps = (count - 1) / step;
    uint32_t kept = 0;
    for (uint32_t c = 0; c <= steps; c++)
        selection[kept++] = c * step;
    // Adds the last image only if the step missed it, so it is never listed twice. With 9 images
    // and a step of 3, 6 is not 8 and 8 is appended; with 10 images 9 is already there.
    if (alwaysIncludeLast && steps * step != count - 1)
        selection[kept++] = count - 1;
    return kept;
}
