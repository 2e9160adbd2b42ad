// The ".Sequence" strip: the form in which compressed-storage data ships a
// sequence. One zlib block holds the sequence's text form followed by the
// frame table's; an image block holds every frame laid out in one 32-bit
// picture. Reading a strip cuts the frames back out of the picture and
// converts them to the display depth.
//
// Frames are laid left to right in rows. Frame widths are 16-bit, so a row
// ends before it would pass kStripRowWidthLimit pixels and the next starts
// below the tallest frame of the rows above; the frame table records each
// frame's rectangle, so readers simply honour its Top.

#include "engine/graphics/sequences/sequence_strip.h"

#include <algorithm>
#include <cstdlib>

#include "engine/blit/types/blit_type_registry.h"
#include "engine/core/files/compressed_block.h"
#include "engine/core/files/data_file_save.h"
#include "engine/core/files/data_files.h"
#include "engine/core/files/memory_stream.h"
#include "engine/graphics/frames/frame.h"
#include "engine/graphics/images/image_block.h"
#include "engine/graphics/images/image_filter_chain.h"
#include "engine/graphics/images/picture_file_bound.h"
#include "engine/graphics/sequences/sequence.h"
#include "engine/object/current_file_scope.h"
#include "engine/object/object_files.h"
#include "engine/object/object_stream.h"
#include "engine/object/properties/compound/array_property.h"
#include "engine/object/properties/scalars/bool_property.h"
#include "engine/object/properties/scalars/float_property.h"
#include "engine/object/properties/scalars/int_property.h"
#include "engine/object/properties/compound/object_pointer_property.h"
#include "engine/object/properties/scalars/unsigned_int_property.h"

VP_IMPLEMENT_CLASS(CFrameInfo, CObject, 3.0f)

void CFrameInfo::RegisterProperties(CClassInfo* classInfo)
{
    classInfo->AddProperty(new IntProperty("Left", VP_MEMBER(m_Left), EDITOR_HIDDEN, 0, nullptr, 0, 0));
    classInfo->AddProperty(new IntProperty("Top", VP_MEMBER(m_Top), EDITOR_HIDDEN, 0, nullptr, 0, 0));
    classInfo->AddProperty(new IntProperty("Right", VP_MEMBER(m_Right), EDITOR_HIDDEN, 0, nullptr, 0, 0));
    classInfo->AddProperty(new IntProperty("Bottom", VP_MEMBER(m_Bottom), EDITOR_HIDDEN, 0, nullptr, 0, 0));
    classInfo->AddProperty(
        new IntProperty("UpperLeftXOffset", VP_MEMBER(m_UpperLeftXOffset), EDITOR_HIDDEN, 0, nullptr, 0, 0));
    classInfo->AddProperty(
        new IntProperty("UpperLeftYOffset", VP_MEMBER(m_UpperLeftYOffset), EDITOR_HIDDEN, 0, nullptr, 0, 0));
}

CFrameInfo::CFrameInfo()
    : m_Left(0)
    , m_Top(0)
    , m_Right(0)
    , m_Bottom(0)
    , m_UpperLeftXOffset(0)
    , m_UpperLeftYOffset(0)
{
    ConstructProperties(SGetClassInfo());
}

CFrameInfo::~CFrameInfo()
{
    DestroyProperties(SGetClassInfo());
}

VP_IMPLEMENT_CLASS(CSequenceFrameInfoList, CObject, 2.0f)

void CSequenceFrameInfoList::RegisterProperties(CClassInfo* classInfo)
{
    auto* element = new ObjectPointerProperty("Frame Info", ArrayElementMember<CFrameInfo*>(),
                                              CFrameInfo::SGetClassInfo(), EDITOR_HIDDEN, nullptr);
    // WriteStrip appends a null entry for an absent frame, so the element has to accept none. An
    // entry's index is its frame's number.
    element->SetAllowNone(true);
    // The array property is given the count, the capacity and the list together, and Append grows
    // the list through it rather than by hand.
    classInfo->AddProperty(new ArrayProperty("Frame Infos", VP_MEMBER(m_Count), VP_MEMBER(m_Capacity),
                                             VP_MEMBER(m_pChildList), "m_ChildList", true, element, EDITOR_HIDDEN));
    classInfo->AddProperty(new BoolProperty("WasRLE", VP_MEMBER(m_WasRLE), EDITOR_HIDDEN, false, nullptr));
    classInfo->AddProperty(new UnsignedIntProperty("Flags", VP_MEMBER(m_Flags), EDITOR_HIDDEN, 0, nullptr, 0, 0));
    classInfo->AddProperty(
        new UnsignedIntProperty("BlitType", VP_MEMBER(m_BlitType), EDITOR_HIDDEN, 0, nullptr, 0, 0));
    classInfo->AddProperty(new FloatProperty("FPS", VP_MEMBER(m_FPS), EDITOR_HIDDEN, 0.0f, nullptr, 0.0f, 0.0f, 1.0f));
}

CSequenceFrameInfoList::CSequenceFrameInfoList()
    : m_WasRLE(false)
    , m_Flags(0)
    , m_BlitType(0)
    , m_FPS(0.0f)
    , m_pChildList(nullptr)
    , m_Count(0)
    , m_Capacity(0)
{
    ConstructProperties(SGetClassInfo());
}

CSequenceFrameInfoList::~CSequenceFrameInfoList()
{
    DestroyProperties(SGetClassInfo());
}

void CSequenceFrameInfoList::Append(CFrameInfo* info)
{
    // The property is looked up once and kept for later calls. The name must match the one given
    // in RegisterProperties, because the result is used without a check.
    static const auto* s_pInfos =
        static_cast<const ArrayProperty*>(SGetClassInfo()->FindProperty("Frame Infos"));
    *static_cast<CFrameInfo**>(s_pInfos->AppendElement(this)) = info;
}

namespace {

// The strip's picture is one frame: past the frame size limits it cannot
// be made.
bool StripFits(int32_t width, int32_t height)
{
    // The sides are tested first, then the bytes at 4 per pixel. The product is widened before
    // multiplying: 40000 by 40000 is 6.4 billion bytes, more than 32 bits can hold.
    return static_cast<uint32_t>(width) <= CFrame::MAX_SIDE && static_cast<uint32_t>(height) <= CFrame::MAX_SIDE &&
           static_cast<size_t>(width) * static_cast<size_t>(height) * 4 <= CFrame::MAX_PIXEL_BYTES;
}

// The part of the rectangle inside a strip of the size.
CRect ClipToStrip(const CFrameInfo& info, int32_t width, int32_t height)
{
    // A rectangle wholly outside comes out inverted instead of being refused: in a strip 100 wide,
    // Left 120 and Right 150 give left 120 and right 100. ReadStrip tests for that.
    return CRect{std::max(info.m_Left, 0), std::max(info.m_Top, 0), std::min(info.m_Right, width),
                 std::min(info.m_Bottom, height)};
}

} // namespace

// Works in two passes: the first gives each frame its rectangle, the second draws the frames
// there. Between them the text block is written, so the stream holds text and then picture, the
// order in which ReadStrip takes them.
bool CSequence::WriteStrip(CFile& stream, uint32_t jpegQuality, bool lossless, bool wasRunLength)
{
    CSequenceFrameInfoList infos;
    infos.m_WasRLE = wasRunLength;
    infos.m_Flags = m_Flags;
    infos.m_BlitType = static_cast<uint32_t>(m_BlitType);
    infos.m_FPS = m_FramesPerSecond;

    int32_t x = 0;
    int32_t rowTop = 0;
    int32_t stripWidth = 0;
    int32_t stripHeight = 0;
    for (uint32_t i = 0; i < m_FrameCount; i++)
    {
        CFrame* frame = GetFrame(i);
        if (frame == nullptr)
        {
            // The null entry keeps the table in step with the frames; the drawing pass below uses
            // one index for both.
            infos.Append(nullptr);
            continue;
        }
        const int32_t width = frame->GetWidth();
        // With the limit at 65500, two frames 40000 wide go on separate rows, since 80000 would
        // pass it. The x > 0 test keeps a frame wider than the limit at the start of its row
        // instead of wrapping it again for nothing.
        if (x > 0 && x + width > kStripRowWidthLimit)
        {
            x = 0;
            // The strip height so far is the lowest bottom edge of all frames placed, so after
            // frames 20 and 50 high the new row starts at 50 and overlaps neither.
            rowTop = stripHeight;
        }
        CFrameInfo* info = new CFrameInfo;
        info->m_Left = x;
        info->m_Top = rowTop;
        info->m_Right = x + width;
        info->m_Bottom = rowTop + frame->GetHeight();
        info->m_UpperLeftXOffset = frame->GetUpperLeftXOffset();
        info->m_UpperLeftYOffset = frame->GetUpperLeftYOffset();
        infos.Append(info);
        x = info->m_Right;
        stripWidth = std::max(stripWidth, info->m_Right);
        stripHeight = std::max(stripHeight, info->m_Bottom);
    }
    // Tested before the first write, so a layout that is too large leaves the stream as it was.
    if (!StripFits(stripWidth, stripHeight))
        return false;

    CObjectStream text;
    text.OpenOnMemory(new CMemoryStream, OPEN_READ | OPEN_WRITE | OPEN_CREATE);
    // The sequence goes first and the table second, into one stream. ReadStrip reads two objects
    // back in this order, so the two calls cannot be swapped.
    WriteText(text, true);
    infos.WriteText(text, true);
    const uint32_t textSize = text.GetSize();
    uint8_t* textBytes = text.GetBuffer();
    const bool textWritten = WriteCompressedBlock(stream, textBytes, textSize, 9);
    // Freed before the result is looked at, so the failure path releases the buffer too.
    std::free(textBytes);
    if (!textWritten)
        return false;
    // With no frames, or none with any area, the strip ends after its text block. ReadStrip does
    // not look for a picture when every entry is null.
    if (stripWidth <= 0 || stripHeight <= 0)
        return true;

    CFrame strip;
    strip.Create(static_cast<uint32_t>(stripWidth), static_cast<uint32_t>(stripHeight), 32);
    CBlitType* normal = GetBlitTypeRegistry().GetBlitType(GetBlitTypeRegistry().Find("Normal", -1));
    for (uint32_t i = 0; i < infos.GetCount(); i++)
    {
        const CFrameInfo* info = infos.GetInfo(i);
        // BlitAt places a frame by its hot spot, so the upper-left offset is taken off to bring
        // the corner to Left and Top. With Left 100 and an offset of -12 the blit is at 112, and
        // the corner lands on 100.
        if (info != nullptr)
            strip.BlitAt(GetFrame(i), info->m_Left - info->m_UpperLeftXOffset, info->m_Top - info->m_UpperLeftYOffset,
                         normal);
    }
    return EncodeImageBlock(strip, stream, jpegQuality, lossless);
}

// Builds the whole strip in memory first, so a strip that cannot be written never reaches
// StoreDataFile.
bool CSequence::SaveStrip(const char* folder, const char* name, uint32_t jpegQuality, bool lossless,
                          bool wasRunLength)
{
    CString path;
    GetStripPath(path, folder, name);
    CFile stream;
    stream.Attach(new CMemoryStream, OPEN_READ | OPEN_WRITE | OPEN_CREATE);
    if (!WriteStrip(stream, jpegQuality, lossless, wasRunLength))
        return false;
    const uint32_t size = stream.GetSize();
    uint8_t* bytes = stream.GetBuffer();
    const bool stored =
        static_cast<bool>(StoreDataFile(path.GetText(), OPEN_CREATE | OPEN_WRITE | OPEN_CREATE_FOLDERS, bytes, size));
    std::free(bytes);
    return stored;
}

// Fails only when the text block or one of its two objects cannot be read, and by then the old
// frames are gone. A missing or unreadable picture still counts as a good read, with every frame
// absent.
bool CSequence::ReadStrip(CFile& stream)
{
    CSequenceLoadingScope loading(*this);
    ClearFrames();

    uint32_t textSize = 0;
    uint8_t* textBytes = ReadCompressedBlock(stream, &textSize);
    if (textBytes == nullptr)
        return false;
    CObjectStream text;
    text.OpenOnMemory(new CMemoryStream(textBytes, textSize, true), OPEN_READ);
    CSequenceFrameInfoList infos;
    if (!ReadObjectFromStream(this, text) || !ReadObjectFromStream(&infos, text))
        return false;
    // The table's values replace those the sequence's own text has just set, so this must follow
    // both reads. The flags must also be in place before the loop below, which takes the dithering
    // choice from them.
    m_BlitType = static_cast<int32_t>(infos.m_BlitType);
    m_FramesPerSecond = infos.m_FPS;
    m_Flags = infos.m_Flags;

    const uint32_t count = infos.GetCount();
    bool anyPresent = false;
    for (uint32_t i = 0; i < count; i++)
        anyPresent = anyPresent || infos.GetInfo(i) != nullptr;
    CFrame strip;
    // Decoding is tried only if some entry is present. Without a picture the sequence still gets
    // one null frame per entry, so a table of 12 gives 12 frames and the numbering holds.
    if (!anyPresent || !DecodeImageBlock(strip, stream))
    {
        for (uint32_t i = 0; i < count; i++)
            AddFrame(nullptr, false, false);
        return true;
    }

    for (uint32_t i = 0; i < count; i++)
    {
        const CFrameInfo* info = infos.GetInfo(i);
        // A null entry becomes an empty rectangle, so absent frames and those outside the decoded
        // picture take the same branch. Clipping goes by the picture's real size, not by what the
        // table claims.
        const CRect rect = info != nullptr ? ClipToStrip(*info, strip.GetWidth(), strip.GetHeight()) : CRect{};
        if (rect.right <= rect.left || rect.bottom <= rect.top)
        {
            AddFrame(nullptr, false, false);
            continue;
        }
        CFrame* frame = new CFrame;
        frame->CopyRect(&strip, rect);
        CImageFilterChain chain;
        chain.AddStep((m_Flags & DO_DITHER) != 0 ? IMAGE_STEP_BIT_DEPTH_DITHERED : IMAGE_STEP_BIT_DEPTH);
        // Added after the depth step, so that the frame is run-length encoded from pixels already
        // at the display depth.
        if (infos.m_WasRLE)
            chain.AddStep(IMAGE_STEP_RUN_LENGTH);
        chain.Apply(*frame);
        // The offsets come from the table, because the strip's picture holds nothing but the
        // pixels.
        frame->SetUpperLeftOffset(info->m_UpperLeftXOffset, info->m_UpperLeftYOffset);
        AddFrame(frame, false, false);
    }
    return true;
}

// Answers what the read found; only a good read leaves a cache behind, so
// a broken strip is never stamped as a fresh cache.
bool CSequence::LoadStrip(const char* folder, const char* name)
{
    CString path;
    GetStripPath(path, folder, name);
    CFile stream;
    if (!stream.Open(path.GetText(), OPEN_READ | OPEN_WHOLE_FILE | OPEN_NO_REPORT, kPictureFileBound))
        return false;
    bool read;
    {
        // The block limits the current file's name to the read itself; it ends before the stream
        // is closed and the cache is written.
        CCurrentFileScope currentFile(path.GetText());
        read = ReadStrip(stream);
    }
    stream.Close();
    if (!read)
        return false;
    CString cachePath;
    // A cache that can already be opened is left alone. The result of writing one is not looked
    // at, so the load succeeds either way.
    if (GetCachePath(cachePath, folder, name, nullptr) && !CanOpenDataFile(cachePath.GetText(), 0))
        WriteCache(cachePath.GetText());
    return true;
}
