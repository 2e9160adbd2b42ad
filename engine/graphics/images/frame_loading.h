#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/strings/ref_string.h"
#include "engine/graphics/images/frame_cache_files.h"

class CClassInfo;
class CFrame;
class CFrameImageIO;
class CImageFilterChain;
class CRunLengthFormBuild;

// The chain of frames loaded without one of their own, reset on every
// call: alpha threshold, trim, un-premultiply, dithered conversion to the
// display depth, run-length encoding.
CImageFilterChain& GetDefaultFrameLoadSteps();

// Applies a conversion to the depth (-1: the display depth) with the
// dither flag, then run-length encoding when asked.
void BuildFrameLoadSteps(CFrame& frame, bool dither, bool runLength, int32_t depth);

// A frame object read from "<folder>/<name>.txt" (a new defaulted object
// of the class, or CFrame, without one) with its pixels loaded through
// RebuildFromSource; null when they do not load. A derived frame class
// made here gets its object file written.
// The frame object of "<folder>/<name>.txt" without its pixels (a new
// defaulted object of the class, or CFrame, without one; created says so);
// null when the file holds no frame.
std::unique_ptr<CFrame> ReadFrameObject(const char* folder, const char* name, uint32_t flags,
                                        const CClassInfo* classInfo, bool& created);
CFrame* LoadFrameObject(const char* folder, const char* name, CImageFilterChain* chain, bool underCache,
                        uint32_t flags, const CClassInfo* classInfo);

// A frame rebuilt from its source image in compressed storage, a share of
// the work at a time, as a whole rebuild does it: the image is loaded and
// cleaned, its ".Frame" file encoded (a slice of the planes a share),
// stored and read back, finished for display (dithered and run-length
// encoded a band of rows a share), and narrowed to the display depth with
// its cache written with the ".Frame" file's time. A caller with time to spare, such
// as a menu waiting for a person, builds a picture so ahead of the frame
// that will show it, which then reads a fresh cache.
//
// The loader's settings in force at construction (JPEG quality, lossless,
// the run-length fill threshold) are the ones used, whatever other loads
// set in between.
class CFrameSourceRebuild
{
public:
    // Nothing to rebuild (null) unless compressed storage is on and the
    // frame's cache is a loose file older than its source image or object
    // file. The frame's pixels are freed when a rebuild is made.
    static std::unique_ptr<CFrameSourceRebuild> Begin(CFrame& frame, const char* folder, const char* name,
                                                      CImageFilterChain* chain, bool underCache, uint32_t flags);

    CFrameSourceRebuild(CFrame& frame, std::unique_ptr<CFrameImageIO> source, const char* folder, const char* name,
                        CImageFilterChain* chain, const CString& cache, uint32_t flags);
    ~CFrameSourceRebuild();
    CFrameSourceRebuild(const CFrameSourceRebuild&) = delete;
    CFrameSourceRebuild& operator=(const CFrameSourceRebuild&) = delete;

    // One share; true once finished.
    bool Step();
    // The frame holds its picture (false after a source that did not load).
    bool Succeeded() const { return m_Phase == Phase::kDone; }

private:
    enum class Phase
    {
        kLoad,
        kEncode,
        kStore,
        kFinish,
        kEncodeRows,
        kWriteCache,
        kDone,
        kFailed,
    };

    CFrame& m_Frame;
    std::unique_ptr<CFrameImageIO> m_pSource;
    CString m_Folder;
    CString m_Name;
    CString m_Cache;
    uint32_t m_Flags;
    std::unique_ptr<CImageFilterChain> m_pCleaning;
    bool m_Dither;
    bool m_RunLength;
    int32_t m_Depth;
    int32_t m_JpegQuality;
    bool m_Lossless;
    int32_t m_FillThreshold;
    // The fill threshold in force at construction around the work.
    template <typename Work>
    void WithFillThreshold(Work work);

    std::unique_ptr<CFrameFileWriter> m_pWriter;
    // The finishing steps, and their run-length form built by rows.
    std::unique_ptr<CImageFilterChain> m_pFinishing;
    std::unique_ptr<CRunLengthFormBuild> m_pRows;
    bool m_Stored = false;
    Phase m_Phase = Phase::kLoad;
};
