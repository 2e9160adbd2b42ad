#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/program/read_ahead.h"

class CFrame;
class CFrameSourceRebuild;
class CStandAloneFrameList;

// A library frame's caches built ahead of its first load, a share of the
// work at a time (CFrameSourceRebuild), by a caller with time to spare: the
// load then reads a fresh cache instead of building it in the frame that
// first shows the picture. What is built is what that load would build;
// the frame object made for it goes when the build does, and the library
// item stays unread until it is asked for.
class CFrameCacheReadAhead : public CReadAhead
{
public:
    // Null when there is nothing to build: the item is read already, its
    // cache is fresh, or it has no source image or object of a stand-alone
    // frame.
    static std::unique_ptr<CFrameCacheReadAhead> Begin(CStandAloneFrameList& list, uint32_t index);

    CFrameCacheReadAhead(std::unique_ptr<CFrame> frame, std::unique_ptr<CFrameSourceRebuild> rebuild);
    ~CFrameCacheReadAhead() override;
    CFrameCacheReadAhead(const CFrameCacheReadAhead&) = delete;
    CFrameCacheReadAhead& operator=(const CFrameCacheReadAhead&) = delete;

    // The caches are written once done (or the build failed, which leaves
    // the load to report it).
    bool Step() override;
    bool IsDone() const override { return m_Done; }

private:
    std::unique_ptr<CFrame> m_pFrame;
    std::unique_ptr<CFrameSourceRebuild> m_pRebuild;
    bool m_Done = false;
};
