/*
 * Holds the program-wide settings for how frames are stored, builds the paths of their cache
 * files, and writes and reads the ".Frame" file. A save copies the frame to 32 bits, encodes the
 * copy in shares and stores the result, so Encode has to be repeated until it answers true before
 * Store is called. The file is the two offsets followed by the image block, and LoadFrameFile
 * reads them back in that order.
 */
#include "engine/graphics/images/frame_cache_files.h"

#include "engine/blit/types/blit_normal.h"
#include "engine/core/archives/member_name_safety.h"
#include "engine/core/files/data_file_save.h"
#include "engine/core/files/file.h"
#include "engine/core/files/memory_stream.h"
#include "engine/core/files/stream.h"
#include "engine/core/strings/ref_string.h"
#include "engine/graphics/frames/frame.h"
#include "engine/graphics/images/image_block.h"
#include "engine/graphics/images/image_filter_chain.h"
#include "engine/graphics/formats/pixel_formats.h"
#include "engine/core/settings/paths.h"

namespace {

bool s_CompressedStorageMode = true;
bool s_NoLossyFrameImages = false;
bool s_ForceLosslessFrameImages = false;
int32_t s_FrameJpegQuality = 65;

} // namespace

void SetCompressedStorageMode(bool on)
{
    s_CompressedStorageMode = on;
}

bool IsCompressedStorageMode()
{
    return s_CompressedStorageMode;
}

void SetNoLossyFrameImages(bool on)
{
    s_NoLossyFrameImages = on;
}

bool GetNoLossyFrameImages()
{
    return s_NoLossyFrameImages;
}

void SetForceLosslessFrameImages(bool on)
{
    s_ForceLosslessFrameImages = on;
}

bool GetForceLosslessFrameImages()
{
    return s_ForceLosslessFrameImages;
}

void SetFrameJpegQuality(int32_t quality)
{
    s_FrameJpegQuality = quality;
}

int32_t GetFrameJpegQuality()
{
    return s_FrameJpegQuality;
}

void GetFrameFilePath(CString& out, const char* folder, const char* name)
{
    out.Format("%s/%s/%s.Frame", GetCacheFolderName(), folder, name);
}

const char* GetFrameCacheTextExtension()
{
    return "txt";
}

const char* GetFrameSourceExtensions()
{
    return "TGA,RLA";
}

void CFrame::GetCachePath(CString& out, const char* folder, const char* name, const CImageFilterChain* chain,
                          bool underCache)
{
    // Emptied first, so a refused name or a depth outside the four below answers an empty path, at
    // which RebuildFromSource and CFrameSourceRebuild::Begin stop.
    out = "";
    // A frame named from a pack's member would otherwise put its cache
    // wherever the name climbs to.
    if (!IsNameBelowItsRoot(folder) || !IsNameBelowItsRoot(name))
        return;
    CString base;
    if (underCache)
        base.AssignPath(GetCacheFolderName(), folder);
    else
        base = folder;
    switch (chain ? chain->GetDepthOverride() : GetDisplayBitDepth())
    {
    case 8:
        out.Format("%s/%s.frm", base.GetText(), name);
        break;
    case 16:
        // The dash keeps the 16-bit caches of the two storage modes apart: base "Units" and name
        // "Tank" give "Units/-Tank.frm16" in compressed storage and "Units/Tank.frm16" otherwise.
        out.Format(IsCompressedStorageMode() ? "%s/-%s.frm16" : "%s/%s.frm16", base.GetText(), name);
        break;
    case 24:
        out.AssignFlatPath(base.GetText(), name, ".frm24");
        break;
    case 32:
        out.AssignFlatPath(base.GetText(), name, ".frm32");
        break;
    default:
        break;
    }
}

const char* CFrame::GetCacheKeyword()
{
    if (IsCompressedStorageMode())
        return "FRAME";
    switch (GetDisplayBitDepth())
    {
    case 16:
        return "frm16";
    case 24:
        return "frm24";
    case 32:
        return "frm32";
    default:
        return "frm";
    }
}

bool CFrame::SaveFrameFile(const char* folder, const char* name, int32_t jpegQuality, bool losslessOnly)
{
    CFrameFileWriter writer(*this, jpegQuality, losslessOnly);
    // Ends for a frame without pixels too: Encode answers true when there is no encoder, and Store
    // then reports the failure.
    while (!writer.Encode())
    {
    }
    return writer.Store(folder, name);
}

CFrameFileWriter::CFrameFileWriter(CFrame& frame, int32_t jpegQuality, bool losslessOnly)
    : m_UpperLeftX(frame.GetUpperLeftXOffset())
    , m_UpperLeftY(frame.GetUpperLeftYOffset())
{
    m_Plain.Create(frame.GetWidth(), frame.GetHeight(), 32);
    if (m_Plain.GetPixels() == nullptr)
        return;
    // The copy has the frame's own size, so the offsets are cancelled to fill it from its corner:
    // offsets (12, -5) are drawn at (-12, 5). Store writes them to the file separately.
    m_Plain.BlitAt(&frame, -m_UpperLeftX, -m_UpperLeftY, &GetBlitNormal());
    m_pEncoder = std::make_unique<CImageBlockEncoder>(m_Plain, jpegQuality, losslessOnly);
}

// Defined here because the header only declares CImageBlockEncoder, and unique_ptr needs the
// complete type to delete it.
CFrameFileWriter::~CFrameFileWriter() = default;

bool CFrameFileWriter::Encode()
{
    return m_pEncoder == nullptr || m_pEncoder->Encode();
}

bool CFrameFileWriter::Store(const char* folder, const char* name)
{
    if (m_pEncoder == nullptr)
        return false;
    // The file is put together in memory, so a failed Write returns before anything at the path is
    // touched.
    CFile memory;
    memory.Attach(new CMemoryStream(), OPEN_READ | OPEN_WRITE | OPEN_CREATE);
    memory.WriteInt(m_UpperLeftX).WriteInt(m_UpperLeftY);
    if (!m_pEncoder->Write(memory))
        return false;
    CString path;
    GetFrameFilePath(path, folder, name);
    const uint32_t size = memory.GetSize();
    memory.Seek(0);
    return static_cast<bool>(StoreDataFile(path.GetText(), OPEN_CREATE_FOLDERS, memory.Map(size), size));
}

bool CFrame::LoadFrameFile(const char* folder, const char* name)
{
    CString path;
    GetFrameFilePath(path, folder, name);
    CFile file;
    if (!file.Open(path.GetText(), OPEN_READ | OPEN_WHOLE_FILE))
        return false;
    int32_t x, y;
    if (file.Read(&x, 4) != 4 || file.Read(&y, 4) != 4 || !DecodeImageBlock(*this, file))
    {
        // A picture decoded only in part is dropped; the offsets are set only once the whole block
        // has been read.
        FreePixels();
        return false;
    }
    SetUpperLeftOffset(x, y);
    return true;
}
