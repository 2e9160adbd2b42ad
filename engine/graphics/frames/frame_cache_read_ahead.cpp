/*
 * Turns one unread library item into a rebuild that its caller advances in shares. Begin makes a
 * separate frame object, gives it the list's load steps and asks it for a rebuild, answering null
 * if any stage has nothing to offer. Step then drives that rebuild until it reports its end.
 */
#include "engine/graphics/frames/frame_cache_read_ahead.h"

#include "engine/graphics/frames/stand_alone_frame.h"
#include "engine/graphics/frames/stand_alone_frame_list.h"
#include "engine/graphics/images/frame_loading.h"

std::unique_ptr<CFrameCacheReadAhead> CFrameCacheReadAhead::Begin(CStandAloneFrameList& list, uint32_t index)
{
    CString folder, name;
    if (list.IsItemLoaded(index) || !list.GetItemFileParts(index, folder, name))
        return nullptr;
    // As the list's own load: a cache-only item is named by its cache.
    const char* frameName = name.GetText()[0] == '-' ? name.GetText() + 1 : name.GetText();
    bool created = false;
    std::unique_ptr<CFrame> frame =
        ReadFrameObject(folder.GetText(), frameName, 0, CStandAloneFrame::SGetClassInfo(), created);
    // A null frame casts to null as well, so one test covers both a failed read and another class.
    auto* standAlone = dynamic_cast<CStandAloneFrame*>(frame.get());
    if (standAlone == nullptr)
        return nullptr;
    CImageFilterChain chain;
    list.GetLoadSteps().CopyStepsInto(chain);
    std::unique_ptr<CFrameSourceRebuild> rebuild =
        standAlone->BeginRebuild(folder.GetText(), frameName, &chain, true, 0);
    if (rebuild == nullptr)
        return nullptr;
    return std::make_unique<CFrameCacheReadAhead>(std::move(frame), std::move(rebuild));
}

CFrameCacheReadAhead::CFrameCacheReadAhead(std::unique_ptr<CFrame> frame, std::unique_ptr<CFrameSourceRebuild> rebuild)
    : m_pFrame(std::move(frame))
    , m_pRebuild(std::move(rebuild))
{
}

CFrameCacheReadAhead::~CFrameCacheReadAhead() = default;

bool CFrameCacheReadAhead::Step()
{
    if (m_Done)
        return false;
    // The call that finishes the work still answers true; only later calls answer false.
    m_Done = m_pRebuild->Step();
    return true;
}
