/*
 * Draws a small animation while loading blocks the normal draw. Each call checks the time since
 * the last accepted one, finds the options object, and asks the clock whether another frame is
 * due; if so, it draws one frame and presents the screen itself. The time, the frame and the
 * options' index are kept in one static state between calls, and a reset puts that state back to
 * its start.
 */
#include "game/frontend/loading/loading_feedback.h"

#include <cmath>

#include "engine/blit/types/blit_normal.h"
#include "engine/graphics/screen/screen_frame.h"
#include "engine/graphics/sequences/sequence.h"
#include "engine/graphics/sequences/sequence_list.h"
#include "engine/object/libraries/general_objects.h"
#include "engine/object/properties/compound/list_item_property.h"
#include "engine/object/properties/scalars/int_property.h"
#include "engine/platform/system/tick_counter.h"

VP_IMPLEMENT_CLASS(CLoadingFeedbackDisplayOptions, CObject, 0.0f)

void CLoadingFeedbackDisplayOptions::RegisterProperties(CClassInfo* classInfo)
{
    classInfo->AddProperty(new LibraryItemProperty("Sequence To Use", VP_MEMBER(m_SequenceToUse),
                                                   &GetSequenceList(), EDITOR_EDITABLE, nullptr, nullptr, false));
    // The stored files spell the keys so.
    classInfo->AddProperty(new IntProperty("X Positon", VP_MEMBER(m_XPosition), EDITOR_EDITABLE, 400, nullptr, 0, 0));
    classInfo->AddProperty(new IntProperty("Y Positon", VP_MEMBER(m_YPosition), EDITOR_EDITABLE, 300, nullptr, 0, 0));
}

CLoadingFeedbackDisplayOptions::CLoadingFeedbackDisplayOptions()
{
    ConstructProperties(SGetClassInfo());
    SetDefaults();
}

CLoadingFeedbackDisplayOptions::~CLoadingFeedbackDisplayOptions()
{
    DestroyProperties(SGetClassInfo());
}

uint32_t GetLoadingClockFrame(float framesPerSecond, uint32_t nowMilliseconds, uint32_t frameCount)
{
    // A frame count of zero would make fmod give NaN, and converting NaN to an integer is
    // undefined.
    if (frameCount == 0 || !std::isfinite(framesPerSecond))
        return 0;
    // Worked out in double, since a float cannot hold every whole millisecond above 16777216,
    // about 4.7 hours. At 15 frames per second, 2500 ms gives 37.5, cut to 37; with 10 frames that
    // wraps to frame 7.
    const double frames = std::trunc(static_cast<double>(framesPerSecond) * nowMilliseconds * 0.001);
    // A negative or huge rate must not overflow the conversion.
    const double wrapped = std::fmod(std::fabs(frames), static_cast<double>(frameCount));
    return static_cast<uint32_t>(wrapped);
}

namespace {

constexpr uint32_t kMinimumGapMilliseconds = 50;

struct CLoadingFeedbackState
{
    bool accepted = false;
    uint32_t lastAccepted = 0;
    uint32_t shownFrame = 0;
    // -2 marks a lookup not yet made. Once made, its result is kept, found or not, until the state
    // is reset.
    int32_t optionsIndex = -2;
};

CLoadingFeedbackState& GetFeedbackState()
{
    static CLoadingFeedbackState s_State;
    return s_State;
}

// The options object, looked up once; none when absent or of another class
// (no animation then).
CLoadingFeedbackDisplayOptions* FindOptions(CLoadingFeedbackState& state)
{
    CResourceLibrary<CObject>& objects = GetGeneralObjectList();
    if (state.optionsIndex == -2)
        state.optionsIndex = objects.Find("Loading Feedback Display Options", -1);
    if (state.optionsIndex < 0)
        return nullptr;
    CObject* object = objects.GetItemObject(static_cast<uint32_t>(state.optionsIndex));
    // The class is checked because the list holds general objects; the cast below relies on it.
    if (object == nullptr || !object->IsKindOf(CLoadingFeedbackDisplayOptions::SGetClassInfo()))
        return nullptr;
    return static_cast<CLoadingFeedbackDisplayOptions*>(object);
}

} // namespace

void ResetLoadingFeedback()
{
    // The options' index goes back to -2 as well, so the next call looks the object up again.
    GetFeedbackState() = CLoadingFeedbackState{};
}

void ShowLoadingFeedback()
{
    CLoadingFeedbackState& state = GetFeedbackState();
    const uint32_t now = GetTickCount();
    // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x20 is 48
    // ms, which is still refused. Exactly 50 ms is refused too.
    if (state.accepted && static_cast<int32_t>(now - state.lastAccepted) <= static_cast<int32_t>(kMinimumGapMilliseconds))
        return;
    CScreenFrame* screen = GetScreenFrame();
    CLoadingFeedbackDisplayOptions* options = screen != nullptr ? FindOptions(state) : nullptr;
    if (options != nullptr && options->m_SequenceToUse >= 0)
    {
        CSequence* sequence = GetSequenceList().GetItemObject(static_cast<uint32_t>(options->m_SequenceToUse));
        const uint32_t count = sequence != nullptr ? sequence->GetFrameCount() : 0;
        // The clock only decides whether to move on, not where to: with frame 3 shown and the
        // clock at 7, frame 4 is drawn next.
        if (count > 0 && GetLoadingClockFrame(sequence->GetFramesPerSecond(), now, count) != state.shownFrame)
        {
            state.shownFrame = (state.shownFrame + 1) % count;
            if (CFrame* frame = sequence->GetFrame(state.shownFrame))
            {
                // The frame is drawn with a fade factor of 1 whatever the screen's own is, and the
                // old value is put back before presenting.
                const float fade = screen->GetFadeFactor();
                screen->SetFadeFactor(1.0f);
                screen->LockBackBuffer();
                screen->BlitAt(frame, options->m_XPosition, options->m_YPosition, &GetBlitNormal());
                screen->UnlockBackBuffer();
                screen->SetFadeFactor(fade);
                screen->Present();
            }
        }
    }
    // Reached even when nothing was drawn, so a call without options or without a new frame also
    // starts the 50 ms gap.
    state.accepted = true;
    state.lastAccepted = now;
}
