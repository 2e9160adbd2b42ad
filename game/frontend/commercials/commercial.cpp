/*
 * Holds commercials, each a list of demo clips with timed lines of text, and plays them: the clips
 * go to the demo recorder, the lines to the on-screen message. Play sets a commercial's clock to
 * zero and UpdateText moves it on by each step, so a new showing has to begin with Play. Clips are
 * kept as indices into one shared list of demo files, which LoadCommercials fills along with the
 * library of commercials.
 */
#include "game/frontend/commercials/commercial.h"

#include "engine/app/demo_recorder.h"
#include "engine/app/file_list.h"
#include "engine/core/files/file_search.h"
#include "engine/graphics/screen/on_screen_message.h"
#include "engine/object/properties/compound/array_property.h"
#include "engine/object/properties/compound/list_item_property.h"
#include "engine/object/properties/compound/object_pointer_property.h"
#include "engine/object/properties/scalars/float_property.h"
#include "engine/object/properties/scalars/text_property.h"
#include "engine/object/properties/scalars/unsigned_int_property.h"

namespace {

constexpr float kLongestSeconds = 100000.0f;

} // namespace

VP_IMPLEMENT_CLASS(CCommercialLine, CObject, 1.0f)

void CCommercialLine::RegisterProperties(CClassInfo* classInfo)
{
    classInfo->AddProperty(new TextProperty("Text", VP_MEMBER(m_Text), EDITOR_EDITABLE, ""));
    // The delay counts from the moment the line before it was due, not from the end of that line's
    // text, so a longer duration does not push later lines back.
    classInfo->AddProperty(new FloatProperty("Delay Before Text Appears", "Seconds", VP_MEMBER(m_DelayBeforeTextAppears),
                                             EDITOR_EDITABLE, 2.0f, nullptr, 0.0f, kLongestSeconds, 0.1f));
    auto* y = new UnsignedIntProperty("Y Position", "Pixels from top", VP_MEMBER(m_YPosition), EDITOR_EDITABLE,
                                      kCentred, nullptr, 0, 0);
    y->AddNamedValue(kCentred, "Center");
    classInfo->AddProperty(y);
    classInfo->AddProperty(new FloatProperty("Duration", "Seconds", VP_MEMBER(m_Duration), EDITOR_EDITABLE, 4.0f,
                                             nullptr, 0.0f, kLongestSeconds, 0.1f));
}

CCommercialLine::CCommercialLine()
{
    ConstructProperties(SGetClassInfo());
    SetDefaults();
}

CCommercialLine::~CCommercialLine()
{
    DestroyProperties(SGetClassInfo());
}

VP_IMPLEMENT_CLASS(CCommercial, CObject, 1.0f)

void CCommercial::RegisterProperties(CClassInfo* classInfo)
{
    // The elements are positions in the demo clip list, not file names; Play turns them into
    // paths.
    auto* clips = new ArrayProperty(
        "Demo Clips", VP_MEMBER(m_DemoClipCount), VP_MEMBER(m_DemoClipCapacity), VP_MEMBER(m_pDemoClips),
        "m_DemoClipArray", true,
        new LibraryItemProperty("Demo Clip", ArrayElementMember<int32_t>(), &GetDemoClipList(), EDITOR_EDITABLE,
                                nullptr, nullptr, false),
        EDITOR_EDITABLE);
    clips->SetGroup("Demo Clips");
    classInfo->AddProperty(clips);
    auto* lines = new ArrayProperty(
        "Lines", VP_MEMBER(m_LineCount), VP_MEMBER(m_LineCapacity), VP_MEMBER(m_pLines), "m_LineArray", true,
        new ObjectPointerProperty("Line", ArrayElementMember<CCommercialLine*>(), CCommercialLine::SGetClassInfo(),
                                  EDITOR_EDITABLE, nullptr),
        EDITOR_EDITABLE);
    lines->SetGroup("Lines");
    classInfo->AddProperty(lines);
}

// The arrays start empty before the constructor's body hands them to the property system. The
// elapsed time is not a registered property, so it is set here and again by Play.
CCommercial::CCommercial()
    : m_DemoClipCount(0)
    , m_DemoClipCapacity(0)
    , m_pDemoClips(nullptr)
    , m_LineCount(0)
    , m_LineCapacity(0)
    , m_pLines(nullptr)
    , m_ElapsedTime(0.0f)
{
    ConstructProperties(SGetClassInfo());
    SetDefaults();
}

CCommercial::~CCommercial()
{
    DestroyProperties(SGetClassInfo());
}

// Starts the first clip and appends the rest behind it: indices 4, 1, 7 play file 4 and queue 1
// and 7. False when there are no clips or the first does not start; the clock is back at zero even
// then.
bool CCommercial::Play(CFrameInterface* target)
{
    m_ElapsedTime = 0.0f;
    if (m_DemoClipCount == 0)
        return false;
    CFileList& clips = GetDemoClipList();
    CDemoRecorder& recorder = CDemoRecorder::Get();
    if (!recorder.PlayFile(target, clips.GetPath(static_cast<uint32_t>(m_pDemoClips[0])).GetText(), 0))
        return false;
    for (uint32_t i = 1; i < m_DemoClipCount; i++)
        recorder.AppendFile(clips.GetPath(static_cast<uint32_t>(m_pDemoClips[i])).GetText(), 0);
    return true;
}

// Shows each line whose due time lies in this step, from before up to but not including after. As
// steps join without overlap, a line is shown once with no record of it. With delays 2 and 3 the
// lines are due at 2 and 5 seconds; a step from 1.5 to 2.0 shows nothing, the next one shows the
// first line. A delay of 0 falls into the first step longer than zero.
void CCommercial::UpdateText(float step)
{
    const float before = m_ElapsedTime;
    const float after = before + step;
    m_ElapsedTime = after;
    COnScreenMessage* message = GetOnScreenMessage();
    float due = 0.0f;
    for (uint32_t i = 0; i < m_LineCount; i++)
    {
        const CCommercialLine* line = m_pLines[i];
        // An empty entry adds no delay, so the next line counts from the last one that exists.
        if (line == nullptr)
            continue;
        due += line->m_DelayBeforeTextAppears;
        if (before <= due && due < after && message != nullptr)
            message->Show(line->m_Text.m_Shown, line->m_Duration, static_cast<int32_t>(line->m_YPosition));
    }
}

// Made on the first call, so the property registration can take its address before any files have
// been listed.
CFileList& GetDemoClipList()
{
    static CFileList list;
    return list;
}

CResourceLibrary<CCommercial>& GetCommercialLibrary()
{
    static CResourceLibrary<CCommercial> library(LIBRARY_COMMERCIAL);
    return library;
}

void LoadCommercials()
{
    CSearchSpec search;
    search.SetFolderAndExtension("Resources/", "Demo");
    // The clip list is built before the commercials are loaded, since their clip property is bound
    // to it.
    GetDemoClipList().Build(search, CFileList::kFolderOrder, nullptr, 0);
    GetCommercialLibrary().Init("Commercial", "Resources", 0);
}
