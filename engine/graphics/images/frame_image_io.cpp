/*
 * Finds the source image of a frame through a registry of format handlers and loads it. Registered
 * handlers serve as patterns: a lookup creates a new object of the matching handler's class, bound
 * to one path, which the caller owns. LoadFrame then reads the file into a shared buffer and
 * leaves depth, refusal, rewriting and decoding to the handler's virtual methods before it applies
 * the filter chain. The base class versions of those methods deal with JPEG data.
 */
#include "engine/graphics/images/frame_image_io.h"

#include <vector>

#include "engine/core/files/data_file_save.h"
#include "engine/core/files/data_files.h"
#include "engine/core/files/file.h"
#include "engine/core/files/memory_stream.h"
#include "engine/core/program/error_report.h"
#include "engine/core/program/notice_text.h"
#include "engine/graphics/frames/frame.h"
#include "engine/graphics/images/frame_loading.h"
#include "engine/graphics/images/image_filter_chain.h"
#include "engine/graphics/images/jpeg_codec.h"
#include "engine/graphics/images/picture_file_bound.h"
#include "engine/graphics/images/tga_file_io.h"

VP_IMPLEMENT_ABSTRACT_CLASS(CFrameImageIO, CObject, 1.0f)

void CFrameImageIO::RegisterProperties(CClassInfo*)
{
}

namespace {

// The registry, with the TGA handler entered when it is first used.
std::vector<CFrameImageIO*>& GetHandlers()
{
    static std::vector<CFrameImageIO*> handlers;
    static CTGAFileIO tgaHandler;
    // The initializer runs once, after the vector and the handler exist, so TGA is entry 0 however
    // early another handler is registered.
    static const bool registered = [] {
        handlers.push_back(&tgaHandler);
        return true;
    }();
    (void)registered;
    return handlers;
}

// Every load reads its whole file into this one buffer, which grows to the
// largest file seen and is kept.
std::vector<uint8_t>& GetSharedLoadBuffer()
{
    // Its size can exceed that of the current file, so the byte count has to be passed along with
    // it. The contents last only until the next load.
    static std::vector<uint8_t> buffer;
    return buffer;
}

bool IsDataFileReadable(const CString& path, uint32_t flags)
{
    return CanOpenDataFile(path.GetText(), flags & OPEN_NAME_UNCHANGED);
}

CFrameImageIO* NewHandlerLike(const CFrameImageIO& registered, const CString& path)
{
    // Created through the class info so that the new object has the registered handler's own
    // class, not the base class.
    CFrameImageIO* handler = static_cast<CFrameImageIO*>(registered.GetClassInfo()->CreateObject());
    handler->SetPath(path.GetText());
    return handler;
}

void ReportFatal(const char* title, const CString& text)
{
    ShowErrorReport(CString(title), text);
    ExitAfterFatalError();
}

} // namespace

CString MakeImagePath(const char* folder, const char* name, const char* extension)
{
    // The extension brings its own dot: "Units", "Tank" and ".TGA" give "Units/Tank.TGA", and a
    // null folder gives "Tank.TGA".
    CString path;
    if (folder != nullptr)
    {
        path = folder;
        path += "/";
    }
    path += name;
    path += extension;
    return path;
}

CFrameImageIO::CFrameImageIO()
{
    ConstructProperties(SGetClassInfo());
}

CFrameImageIO::~CFrameImageIO()
{
    DestroyProperties(SGetClassInfo());
}

bool CFrameImageIO::Write(CFrame& frame, const char* path, uint32_t flags)
{
    return SaveFrameAsJpeg(frame, path, 90, flags, true);
}

const char* CFrameImageIO::GetExtension() const
{
    return ".JPG";
}

bool CFrameImageIO::NeedsRewrite(const char*, uint32_t)
{
    // With this answer LoadFrame skips its copy-and-rewrite step.
    return false;
}

int32_t CFrameImageIO::Read(CFrame& frame, const uint8_t* bytes, uint32_t size, const char*, int32_t)
{
    CFile file;
    // The stream reads the caller's bytes in place, so they must outlive the file object; it is
    // opened for reading only, which is why the const can be cast away.
    file.Attach(new CMemoryStream(const_cast<uint8_t*>(bytes), size, false), OPEN_READ);
    return DecodeJpegIntoFrame(frame, file) ? frame.GetWidth() : 0;
}

int32_t CFrameImageIO::GetDataBitDepth(const uint8_t*, uint32_t)
{
    // Answered without a look at the bytes, so damaged JPEG data is refused by Read rather than by
    // a depth of 0.
    return 24;
}

CString CFrameImageIO::DescribeRefusal(const uint8_t*, uint32_t)
{
    return CString("it is not a picture the game reads");
}

int32_t CFrameImageIO::Register(CFrameImageIO* handler)
{
    GetHandlers().push_back(handler);
    // Answers the new count, one more than the entry's index: the first handler registered after
    // TGA gets 2 and sits at index 1. The pointer must stay valid as long as the registry is used.
    return static_cast<int32_t>(GetHandlers().size());
}

int32_t CFrameImageIO::GetHandlerCount()
{
    return static_cast<int32_t>(GetHandlers().size());
}

const char* CFrameImageIO::GetHandlerExtension(int32_t index)
{
    // The index is not checked; it must be from 0 to GetHandlerCount() - 1.
    return GetHandlers()[static_cast<size_t>(index)]->GetExtension();
}

CFrameImageIO* CFrameImageIO::CheckDuplicateNames(const char* folder, const char* name, uint32_t flags)
{
    const std::vector<CFrameImageIO*>& handlers = GetHandlers();
    for (size_t i = 0; i < handlers.size(); i++)
    {
        const CString path = MakeImagePath(folder, name, handlers[i]->GetExtension());
        if (!IsDataFileReadable(path, flags))
            continue;
        for (size_t j = 0; j < handlers.size(); j++)
        {
            // Handlers that share an extension, whatever its case, lead to the same picture name,
            // so they do not count as a duplicate.
            if (j == i || CString(handlers[j]->GetExtension()).CompareNoCase(handlers[i]->GetExtension()) == 0)
                continue;
            if (IsDataFileReadable(MakeImagePath(folder, name, handlers[j]->GetExtension()), flags))
            {
                CString text;
                FormatNotice(text, {CFileNameView(path.GetText())},
                             "\"%s\" has more than one image file of the same name saved in the same directior.  "
                             "The game cannont tell which one you want.  Please delete or more one of them.",
                             kFileNamePlace);
                ReportFatal("Fatal Error loading a frame", text);
            }
        }
        return NewHandlerLike(*handlers[i], path);
    }
    return nullptr;
}

CFrameImageIO* CFrameImageIO::FindAndOpen(const char* folder, const char* name, const char* extension)
{
    // The path takes the registered spelling of the extension, not the caller's.
    for (CFrameImageIO* handler : GetHandlers())
        if (CString(handler->GetExtension()).CompareNoCase(extension) == 0)
            return NewHandlerLike(*handler, MakeImagePath(folder, name, handler->GetExtension()));
    return nullptr;
}

bool CFrameImageIO::LoadFrame(CFrame& frame, CImageFilterChain* chain, uint32_t flags)
{
    if (chain == nullptr)
        chain = &GetDefaultFrameLoadSteps();
    std::vector<uint8_t>& buffer = GetSharedLoadBuffer();
    uint32_t size;
    {
        // This block closes the file before the rewrite below may write to the same path.
        CFile file;
        if (!file.Open(m_Path.GetText(), flags | OPEN_READ, kPictureFileBound))
            return false;
        size = file.GetSize();
        if (buffer.size() < size)
        {
            // The old block is let go before the larger one is allocated, so growing from 3 MB to
            // 5 MB need not hold both or copy stale bytes.
            buffer.clear();
            buffer.shrink_to_fit();
            buffer.resize(size);
        }
        // From here on the size is what was really read, so a short read does not expose bytes
        // left from an earlier file.
        size = file.Read(buffer.data(), size);
    }
    frame.DetachPaletteHolder();
    const int32_t depth = GetDataBitDepth(buffer.data(), size);
    // A picture a person made in another form is named, with the reason,
    // rather than missing without a word.
    if (depth == 0)
    {
        CString text;
        FormatNotice(text, {CFileNameView(m_Path.GetText())}, "\"%s\" cannot be shown: %s.", kFileNamePlace,
                     DescribeRefusal(buffer.data(), size).GetText());
        // Every screen and cache that shows the picture asks for it again.
        ShowDataNoticeOnce(text);
        return false;
    }
    // The file may be a person's own picture (a background they drew): its
    // bytes are kept beside it first, and without that copy, or where it
    // cannot be written (a read-only file or folder), it is read as it
    // stands.
    if (NeedsRewrite(m_Path.GetText(), flags) && CanWriteDataFile(m_Path.GetText(), flags))
    {
        // Decoded into a frame of its own, leaving the caller's untouched. The copy is kept only
        // after the bytes have decoded, and the file is overwritten only after the copy succeeded.
        CFrame rewritten;
        if (Read(rewritten, buffer.data(), size, m_Path.GetText(), depth) != 0 && KeepFileCopy(m_Path.GetText()))
            Write(rewritten, m_Path.GetText(), flags);
    }
    // Decodes the bytes already in memory, not the rewritten file, so the outcome of the rewrite
    // does not decide this load.
    if (Read(frame, buffer.data(), size, m_Path.GetText(), depth) == 0)
        return false;
    chain->Apply(frame);
    return frame.GetPixels() != nullptr;
}

bool CFrameImageIO::WriteFrame(CFrame& frame, uint32_t flags)
{
    return Write(frame, m_Path.GetText(), flags);
}
