// How a frame is loaded: from its compiled cache when that is fresh, else
// rebuilt, and the cache written again.
//
// Freshness is decided by file times. A cache is stale when the source
// image, the frame's object file or (at 8 bits) the game palette stamp is
// newer. In compressed storage the ".Frame" file is the shipped form of a
// frame: a cache is used only while its time equals the ".Frame" file's,
// and a cache rebuilt from the ".Frame" file is given that time.
//
// A cache is written only from a load that succeeded, so a failure never
// leaves an empty frame that later starts would take as good. A damaged
// loose cache is rebuilt; one inside an archive cannot be and is fatal.
#include "engine/core/program/notice_text.h"
#include "engine/graphics/images/frame_loading.h"

#include <memory>

#include "engine/core/files/data_file_save.h"
#include "engine/core/files/data_files.h"
#include "engine/core/files/file.h"
#include "engine/core/files/memory_stream.h"
#include "engine/core/program/error_report.h"
#include "engine/core/program/loading_messages.h"
#include "engine/graphics/formats/bit_depth_filter.h"
#include "engine/graphics/frames/frame.h"
#include "engine/graphics/images/frame_cache_files.h"
#include "engine/graphics/images/frame_image_io.h"
#include "engine/graphics/images/image_filter_chain.h"
#include "engine/graphics/images/run_length_encoder.h"
#include "engine/graphics/formats/pixel_formats.h"
#include "engine/object/class_info.h"
#include "engine/object/object_files.h"
#include "engine/core/settings/paths.h"

namespace {

const char* const GAME_PALETTE_STAMP = "Palettes/GamePalette.pal";

// What the steps after loading do, read from a chain: the dither flag of
// its conversion, whether it encodes, the depth it converts to.
struct FinishingSteps
{
    bool dither = false;
    bool runLength = false;
    int32_t depth = -1;

    explicit FinishingSteps(const CImageFilterChain& chain)
    {
        if (const CImageFilterChain* step = chain.FindStep(IMAGE_STEP_BIT_DEPTH))
            dither = static_cast<const CBitDepthFilter*>(step)->m_Dither;
        runLength = chain.HasStep(IMAGE_STEP_RUN_LENGTH) || chain.HasStep(IMAGE_STEP_RUN_LENGTH_ALPHA);
        depth = chain.GetDepthOverride();
    }
    void ApplyTo(CFrame& frame) const { BuildFrameLoadSteps(frame, dither, runLength, depth); }
};

bool WriteCache(CFrame& frame, const CString& cache, uint32_t flags)
{
    CFile memory;
    memory.Attach(new CMemoryStream(), OPEN_READ | OPEN_WRITE | OPEN_CREATE);
    if (!frame.WriteBinary(memory))
        return false;
    const uint32_t size = memory.GetSize();
    memory.Seek(0);
    return static_cast<bool>(
        StoreDataFile(cache.GetText(), flags | OPEN_CREATE_FOLDERS | OPEN_REBUILDABLE, memory.Map(size), size));
}

CString ObjectFilePath(const char* folder, const char* name)
{
    CString path;
    path.Format("%s/%s.txt", folder, name);
    return path;
}

CFrameImageIO* FindSourceImage(const char* folder, const char* name, uint32_t flags)
{
    CString preferred("-");
    preferred += name;
    if (CFrameImageIO* source = CFrameImageIO::CheckDuplicateNames(folder, preferred.GetText(), flags))
        return source;
    return CFrameImageIO::CheckDuplicateNames(folder, name, flags);
}

bool IsCacheStale(const CFrameImageIO* source, const char* folder, const char* name, const CString& cache,
                  uint32_t flags)
{
    const char* cachePath = cache.GetText();
    bool stale = source != nullptr && IsNewer(source->GetPath().GetText(), flags, cachePath, flags);
    if (GetDisplayBitDepth() == 8)
    {
        CString stamp;
        stamp.AssignPath(GetCacheFolderName(), GAME_PALETTE_STAMP);
        stale = stale || IsNewer(stamp.GetText(), 0, cachePath, flags);
    }
    return stale || IsNewer(ObjectFilePath(folder, name).GetText(), flags, cachePath, flags);
}

// The chain a rebuild finishes with: the caller's, else the default.
const CImageFilterChain& FinishingChain(CImageFilterChain* chain)
{
    return chain ? *chain : GetDefaultFrameLoadSteps();
}

} // namespace

CImageFilterChain& GetDefaultFrameLoadSteps()
{
    static CImageFilterChain chain;
    chain.Clear();
    for (int32_t id : {IMAGE_STEP_ALPHA_THRESHOLD, IMAGE_STEP_TRIM, IMAGE_STEP_UNPREMULTIPLY,
                       IMAGE_STEP_BIT_DEPTH_DITHERED, IMAGE_STEP_RUN_LENGTH})
        chain.AddStep(id);
    return chain;
}

namespace {

void AddFrameLoadSteps(CImageFilterChain& chain, bool dither, bool runLength, int32_t depth)
{
    chain.InsertStep(new CBitDepthFilter(depth == -1 ? GetDisplayBitDepth() : depth, dither));
    if (runLength)
        chain.AddStep(IMAGE_STEP_RUN_LENGTH);
}

} // namespace

void BuildFrameLoadSteps(CFrame& frame, bool dither, bool runLength, int32_t depth)
{
    CImageFilterChain chain;
    AddFrameLoadSteps(chain, dither, runLength, depth);
    chain.Apply(frame);
}

namespace {

// A cache built from what the ".Frame" file holds takes that file's time,
// which marks it fresh for the next load.
void WriteCacheOfFrameFile(CFrame& frame, const char* folder, const char* name, const CString& cache,
                           uint32_t flags)
{
    CString frameFile;
    GetFrameFilePath(frameFile, folder, name);
    if (WriteCache(frame, cache, flags))
        SetDataFileTime(cache.GetText(), GetDataFileTime(frameFile.GetText(), flags, kFileTimeLastWrite), flags,
                        kSetLastWriteTime);
}

// From the ".Frame" file.
bool RebuildFromFrameFile(CFrame& frame, const char* folder, const char* name, CImageFilterChain* chain,
                          const CString& cache, uint32_t flags)
{
    if (!frame.LoadFrameFile(folder, name))
        return false;
    FinishingSteps(FinishingChain(chain)).ApplyTo(frame);
    WriteCacheOfFrameFile(frame, folder, name, cache, flags);
    return true;
}

// From the source image, in compressed storage by the shares of a
// CFrameSourceRebuild run to their end.
bool RebuildFromImage(CFrame& frame, std::unique_ptr<CFrameImageIO> source, const char* folder, const char* name,
                      CImageFilterChain* chain, const CString& cache, uint32_t flags)
{
    CString message;
    message.Format("Building Frame \"%s\" from Source File", name);
    ShowLoadingMessage(GetLoadingMessageWriter(), message.GetText(), true, 0);
    if (!IsCompressedStorageMode())
    {
        if (!source->LoadFrame(frame, chain, flags))
            return false;
        WriteCache(frame, cache, flags);
        return true;
    }
    CFrameSourceRebuild rebuild(frame, std::move(source), folder, name, chain, cache, flags);
    while (!rebuild.Step())
    {
    }
    return rebuild.Succeeded();
}

} // namespace

bool CFrame::RebuildFromSource(const char* folder, const char* name, CImageFilterChain* chain, bool underCache,
                               uint32_t flags)
{
    DetachPaletteHolder();
    FreePixels();
    CString cache;
    GetCachePath(cache, folder, name, chain, underCache);
    if (cache.IsEmpty())
        return false;
    const bool inArchive = DataFileExistsIn(cache.GetText(), flags);
    std::unique_ptr<CFrameImageIO> source;
    if (!inArchive)
    {
        source.reset(FindSourceImage(folder, name, flags));
        if (IsCacheStale(source.get(), folder, name, cache, flags))
            return source ? RebuildFromImage(*this, std::move(source), folder, name, chain, cache, flags)
                          : RebuildFromFrameFile(*this, folder, name, chain, cache, flags);
    }

    CString frameFile;
    GetFrameFilePath(frameFile, folder, name);
    const bool differs =
        IsCompressedStorageMode() && !inArchive &&
        GetDataFileTime(frameFile.GetText(), flags, kFileTimeLastWrite) !=
            GetDataFileTime(cache.GetText(), flags, kFileTimeLastWrite);
    bool cacheDamaged = false;
    if (!differs)
    {
        CFile file;
        if (file.Open(cache.GetText(), flags | OPEN_READ | OPEN_WHOLE_FILE))
        {
            if (ReadBinary(file))
                return true;
            if (inArchive)
            {
                CString text;
                FormatNotice(text, {CFileNameView(cache.GetText())},
                             "Frame \"%s\" could not be re-built because it is storred in an achive", kFileNamePlace);
                ShowErrorReport(CString("Fatal Error loading a frame"), text);
                ExitAfterFatalError();
            }
            cacheDamaged = true;
        }
    }
    // A damaged cache is rebuilt from the source image when there is one,
    // else from the ".Frame" file; a missing ".Frame" file falls back to
    // the source.
    if (!(cacheDamaged && source) && RebuildFromFrameFile(*this, folder, name, chain, cache, flags))
        return true;
    return source && RebuildFromImage(*this, std::move(source), folder, name, chain, cache, flags);
}

std::unique_ptr<CFrameSourceRebuild> CFrameSourceRebuild::Begin(CFrame& frame, const char* folder, const char* name,
                                                                CImageFilterChain* chain, bool underCache,
                                                                uint32_t flags)
{
    CString cache;
    CFrame::GetCachePath(cache, folder, name, chain, underCache);
    if (!IsCompressedStorageMode() || cache.IsEmpty() || DataFileExistsIn(cache.GetText(), flags))
        return nullptr;
    std::unique_ptr<CFrameImageIO> source(FindSourceImage(folder, name, flags));
    if (!source || !IsCacheStale(source.get(), folder, name, cache, flags))
        return nullptr;
    frame.DetachPaletteHolder();
    frame.FreePixels();
    return std::make_unique<CFrameSourceRebuild>(frame, std::move(source), folder, name, chain, cache, flags);
}

// The image is loaded, cleaned and kept at full depth, stored as the
// ".Frame" file, and the frame is what that file holds (lossy compression
// included) finished for display.
CFrameSourceRebuild::CFrameSourceRebuild(CFrame& frame, std::unique_ptr<CFrameImageIO> source, const char* folder,
                                         const char* name, CImageFilterChain* chain, const CString& cache,
                                         uint32_t flags)
    : m_Frame(frame)
    , m_pSource(std::move(source))
    , m_Folder(folder)
    , m_Name(name)
    , m_Cache(cache)
    , m_Flags(flags)
    , m_pCleaning(std::make_unique<CImageFilterChain>())
    , m_JpegQuality(GetFrameJpegQuality())
    , m_Lossless(GetForceLosslessFrameImages())
    , m_FillThreshold(GetRleFillThreshold())
{
    const CImageFilterChain& caller = FinishingChain(chain);
    caller.CopyStepsInto(*m_pCleaning);
    m_pCleaning->SetDepthOverride(caller.GetDepthOverride());
    const FinishingSteps finishing(*m_pCleaning);
    m_Dither = finishing.dither;
    m_RunLength = finishing.runLength;
    m_Depth = finishing.depth;
    for (int32_t type : {IMAGE_STEP_BIT_DEPTH, IMAGE_STEP_RUN_LENGTH, IMAGE_STEP_RUN_LENGTH_ALPHA})
        m_pCleaning->RemoveStep(type);
}

CFrameSourceRebuild::~CFrameSourceRebuild() = default;

template <typename Work>
void CFrameSourceRebuild::WithFillThreshold(Work work)
{
    const int32_t fillThreshold = GetRleFillThreshold();
    SetRleFillThreshold(m_FillThreshold);
    work();
    SetRleFillThreshold(fillThreshold);
}

bool CFrameSourceRebuild::Step()
{
    switch (m_Phase)
    {
    case Phase::kLoad:
        if (!m_pSource->LoadFrame(m_Frame, m_pCleaning.get(), m_Flags))
        {
            m_Phase = Phase::kFailed;
            break;
        }
        m_pWriter = std::make_unique<CFrameFileWriter>(m_Frame, m_JpegQuality, m_Lossless);
        m_Phase = Phase::kEncode;
        break;
    case Phase::kEncode:
        if (m_pWriter->Encode())
            m_Phase = Phase::kStore;
        break;
    case Phase::kStore:
        // Reloading only what was saved: a failed save must not bring back
        // an older ".Frame" file.
        m_Stored = m_pWriter->Store(m_Folder.GetText(), m_Name.GetText());
        m_pWriter.reset();
        if (m_Stored)
            m_Frame.LoadFrameFile(m_Folder.GetText(), m_Name.GetText());
        m_Phase = Phase::kFinish;
        break;
    case Phase::kFinish:
    {
        m_pFinishing = std::make_unique<CImageFilterChain>();
        AddFrameLoadSteps(*m_pFinishing, m_Dither, m_RunLength, m_Depth);
        if (const CImageFilterChain* runLength = m_pFinishing->FindStep(IMAGE_STEP_RUN_LENGTH))
            m_pRows = CRunLengthFormBuild::Begin(*static_cast<const CImageStepRunLength*>(runLength), m_Frame);
        if (m_pRows == nullptr)
        {
            WithFillThreshold([this] { m_pFinishing->Apply(m_Frame); });
            m_pFinishing.reset();
            m_Phase = Phase::kWriteCache;
            break;
        }
        // The first band of rows goes in this share.
        m_Phase = Phase::kEncodeRows;
    }
        [[fallthrough]];
    case Phase::kEncodeRows:
        WithFillThreshold([this] {
            if (m_pRows->EncodeShare())
                m_Phase = Phase::kWriteCache;
        });
        break;
    case Phase::kWriteCache:
        if (m_pRows != nullptr)
        {
            // The chain's run-length step refuses the encoded frame, so
            // only the conversion to the display depth is left to run.
            m_pRows->Install(m_Frame);
            m_pRows.reset();
            m_pFinishing->Apply(m_Frame);
            m_pFinishing.reset();
        }
        // A cache of pixels no ".Frame" file holds keeps its own time.
        if (m_Stored)
            WriteCacheOfFrameFile(m_Frame, m_Folder.GetText(), m_Name.GetText(), m_Cache, m_Flags);
        else
            WriteCache(m_Frame, m_Cache, m_Flags);
        m_Phase = Phase::kDone;
        break;
    case Phase::kDone:
    case Phase::kFailed:
        break;
    }
    return m_Phase == Phase::kDone || m_Phase == Phase::kFailed;
}

std::unique_ptr<CFrame> ReadFrameObject(const char* folder, const char* name, uint32_t flags,
                                        const CClassInfo* classInfo, bool& created)
{
    const CString objectFile = ObjectFilePath(folder, name);
    // A report the options raise may be refused and read on past: the
    // object it leaves half read goes with it.
    CObject* reading = nullptr;
    struct CHalfReadObject
    {
        CObject*& object;
        bool handedOut = false;
        ~CHalfReadObject()
        {
            if (!handedOut)
                delete object;
        }
    } halfRead{reading};
    std::unique_ptr<CObject> object(LoadObjectFromFile(objectFile.GetText(), flags, true, &reading));
    halfRead.handedOut = true;
    created = object == nullptr;
    if (created)
    {
        const CClassInfo* frameClass = classInfo ? classInfo : CFrame::SGetClassInfo();
        object.reset(frameClass->CreateObject());
        if (object)
            object->SetDefaults();
    }
    if (!object || !object->IsKindOf(CFrame::SGetClassInfo()))
        return nullptr;
    return std::unique_ptr<CFrame>(static_cast<CFrame*>(object.release()));
}

CFrame* LoadFrameObject(const char* folder, const char* name, CImageFilterChain* chain, bool underCache,
                        uint32_t flags, const CClassInfo* classInfo)
{
    bool created = false;
    std::unique_ptr<CFrame> frame = ReadFrameObject(folder, name, flags, classInfo, created);
    if (!frame || !frame->RebuildFromSource(folder, name, chain, underCache, flags))
        return nullptr;
    // The object file made for a picture holds only its defaults, made
    // again at the next load when it could not be written.
    if (created && frame->GetClassInfo() != CFrame::SGetClassInfo())
        static_cast<void>(SaveObjectToFile(frame.get(), ObjectFilePath(folder, name).GetText(), flags));
    return frame.release();
}
