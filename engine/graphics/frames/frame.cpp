/*
 * Manages a frame's pixel memory and row tables, keeps an optional palette beside them, and takes
 * blits from a caller's coordinates down to a routine. Create allocates the pixels and then builds
 * the row table, while FreePixels drops both and leaves an empty frame without depth. Blit moves
 * and clips both rectangles and hands them to BlitClipped, which is virtual, so a derived frame
 * sees the final pixel rectangles. The methods that change size, depth or memory call
 * ForgetDrawForm before they touch the fields.
 */
#include "engine/graphics/frames/frame.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "engine/blit/routines/antialiased_lines.h"
#include "engine/blit/types/blit_type.h"
#include "engine/core/files/file_name_text.h"
#include "engine/core/lists/object_file_name_hooks.h"
#include "engine/core/program/error_report.h"
#include "engine/core/program/profiler.h"
#include "engine/core/strings/utf8_text.h"
#include "engine/graphics/screen/developer_message.h"
#include "engine/graphics/frames/frame_clipping.h"
#include "engine/graphics/formats/palette_holder.h"
#include "engine/object/editor_hooks.h"
#include "engine/object/properties/compound/object_pointer_property.h"

namespace {

CProfileSection s_ConstructSection("CFrame_CFrame");

ObjectPointerProperty* s_pPaletteProperty = new ObjectPointerProperty(
    "Palette", DynamicValueMember<CObject*>(), CPaletteHolder::SGetClassInfo(), EDITOR_HIDDEN, nullptr);
// Static objects of one file are initialised in the order written, so the property exists when it
// is attached here.
AttachDynamicProperty s_AttachPalette(s_pPaletteProperty, CFrame::SGetClassInfo(), 0, nullptr);

} // namespace

VP_IMPLEMENT_CLASS(CFrame, CFrameInterface, 2.0f)

void CFrame::RegisterProperties(CClassInfo*)
{
}

CFrame::CFrame()
    : m_UpperLeftX(0)
    , m_UpperLeftY(0)
    , m_pPixels(nullptr)
    , m_WidthShift(0)
    , m_HeightShift(0)
    , m_Width(0)
    , m_Height(0)
    , m_pRowOffsets(nullptr)
    , m_pStreamData{}
    , m_pStreamRowOffsets{}
    , m_Format(0)
{
    m_KeepsDrawForm = true;
    CProfileScope timing(s_ConstructSection);
    ConstructProperties(SGetClassInfo());
}

CFrame::~CFrame()
{
    DestroyProperties(SGetClassInfo());
    DetachPaletteHolder();
    FreePixels();
}

void CFrame::AddCustomEditorControls(CPropertyWindow* window)
{
    GetEditorHooks().AddImagePreviewEditor(window, this);
}

uint32_t CFrame::RunLengthBlockBytes() const
{
    // 4 bytes a row for the offset table, then the size each block carries in its first 4 bytes;
    // null streams add nothing.
    uint32_t bytes = 4u * m_Height;
    for (const uint8_t* block : {m_pPixels, m_pStreamData[0], m_pStreamData[1], m_pStreamData[2], m_pStreamData[3]})
    {
        if (block)
        {
            uint32_t size;
            std::memcpy(&size, block, sizeof(size));
            bytes += size;
        }
    }
    return bytes;
}

uint32_t CFrame::GetInstanceSize() const
{
    const uint32_t own = SGetClassInfo()->GetInstanceSize();
    if (IsRunLengthFormat(m_Format))
        return own + RunLengthBlockBytes();
    return own + static_cast<uint32_t>(GetBytesPerPixel()) * m_Width * m_Height;
}

int32_t CFrame::GetBitsPerPixel() const
{
    return BitsPerPixelOfFormat(m_Format);
}

int32_t CFrame::GetBytesPerPixel() const
{
    return GetBitsPerPixel() / 8;
}

void CFrame::GetBounds(CRect& bounds) const
{
    bounds = CRect{m_UpperLeftX, m_UpperLeftY, m_UpperLeftX + m_Width, m_UpperLeftY + m_Height};
}

// ---- pixels and row tables

uint8_t SideShift(uint32_t value)
{
    uint8_t shift = 0;
    // Counts halvings, the base 2 logarithm rounded down: 256 gives 8, 640 gives 9, 0 and 1 give
    // 0.
    while (value > 1)
    {
        value >>= 1;
        shift++;
    }
    return shift;
}

uint8_t* AllocatePixelBlock(size_t bytes)
{
    // aligned_alloc wants a size that is a multiple of the alignment: 100 bytes become 115 & ~15 =
    // 112.
    const size_t rounded = (bytes + 15) & ~size_t{15};
    void* block = std::aligned_alloc(16, rounded);
    if (block)
        std::memset(block, 0, rounded);
    return static_cast<uint8_t*>(block);
}

void FreePixelBlock(uint8_t* block)
{
    std::free(block);
}

int32_t* BuildRowOffsetTable(int32_t pitch, uint32_t rows)
{
    // A frame of one row still gets a second entry, holding the pitch.
    const uint32_t count = rows < 2 ? 2 : rows;
    int32_t* table = new int32_t[count];
    // Unsigned, so a table for sizes read from a damaged cache wraps instead
    // of overflowing; the reader replaces and checks such entries.
    for (uint32_t i = 0; i < count; i++)
        table[i] = static_cast<int32_t>(i * static_cast<uint32_t>(pitch));
    return table;
}

void FreeRowOffsetTable(int32_t*& table)
{
    delete[] table;
    table = nullptr;
}

void CFrame::SetSize(uint32_t width, uint32_t height)
{
    // Sets the numbers only, cut to 16 bits; the caller has to have checked the range and made
    // pixels that fit, as AllocatePixels does.
    ForgetDrawForm();
    m_Width = static_cast<uint16_t>(width);
    m_Height = static_cast<uint16_t>(height);
}

void CFrame::SetStream(int32_t stream, uint8_t* data, int32_t* rowOffsets)
{
    ForgetDrawForm();
    // Streams count from 1 to 4 and land in entries 0 to 3. The frame owns what is stored here
    // unless FRAME_BORROWED_PIXELS is set: FreePixels frees it.
    m_pStreamData[stream - 1] = data;
    m_pStreamRowOffsets[stream - 1] = rowOffsets;
}

void CFrame::SetFormat(int32_t bitsPerPixel)
{
    ForgetDrawForm();
    // Swaps only the depth bits; other flags stay and the pixels are not converted.
    m_Format = (m_Format & ~FRAME_DEPTH_MASK) | DepthBitsOf(bitsPerPixel);
}

void CFrame::FreePixels()
{
    ForgetDrawForm();
    // Borrowed memory belongs to someone else, so its pointers are dropped here and the frees
    // below find only nulls.
    if (m_Format & FRAME_BORROWED_PIXELS)
    {
        m_pPixels = nullptr;
        m_pRowOffsets = nullptr;
        for (int32_t i = 0; i < 4; i++)
        {
            m_pStreamData[i] = nullptr;
            m_pStreamRowOffsets[i] = nullptr;
        }
        m_Format &= ~FRAME_BORROWED_PIXELS;
    }
    m_Width = 0;
    m_Height = 0;
    FreePixelBlock(m_pPixels);
    m_pPixels = nullptr;
    FreeRowOffsetTable(m_pRowOffsets);
    for (int32_t i = 0; i < 4; i++)
    {
        FreePixelBlock(m_pStreamData[i]);
        m_pStreamData[i] = nullptr;
        FreeRowOffsetTable(m_pStreamRowOffsets[i]);
    }
    m_Format &= ~(FRAME_DEPTH_MASK | FRAME_RUN_LENGTH_BITS);
}

int32_t CFrame::AllocatePixels(uint32_t width, uint32_t height, int32_t bitsPerPixel)
{
    // A frame that already fits keeps its block and its old picture, while a new block starts
    // zeroed, so callers cannot count on empty pixels.
    if (width == m_Width && height == m_Height && bitsPerPixel == GetBitsPerPixel() && m_pPixels &&
        !IsRunLengthFormat(m_Format))
        return GetPitch();
    // Freed before the checks, so a refused depth or size leaves the frame empty, with width and
    // height 0.
    FreePixels();
    const uint32_t depth = DepthBitsOf(bitsPerPixel);
    if (depth == 0 || width > MAX_SIDE || height > MAX_SIDE)
        return 0;
    const size_t bytes = size_t{width} * height * static_cast<size_t>(bitsPerPixel / 8);
    if (bytes > MAX_PIXEL_BYTES)
        return 0;
    // A side of 0 is no failure: the frame takes the size and depth but has no block, so Blit onto
    // it answers false.
    if (bytes != 0)
    {
        m_pPixels = AllocatePixelBlock(bytes);
        if (m_pPixels == nullptr)
            return 0;
    }
    SetSize(width, height);
    m_Format |= depth;
    // The pitch counts pixels, not bytes: at 640 wide, row 2 begins at offset 1280 whatever the
    // depth.
    return static_cast<int32_t>(width);
}

void CFrame::Create(uint32_t width, uint32_t height, int32_t bitsPerPixel)
{
    const int32_t pitch = AllocatePixels(width, height, bitsPerPixel);
    // After a failed allocation the height is 0, so no table is built.
    BuildRowTable(pitch, true);
}

void CFrame::BuildRowTable(int32_t pitch, bool rebuild)
{
    ForgetDrawForm();
    m_UpperLeftX = 0;
    m_UpperLeftY = 0;
    m_WidthShift = SideShift(m_Width);
    m_HeightShift = SideShift(m_Height);
    if (m_Height != 0 && rebuild)
    {
        FreeRowOffsetTable(m_pRowOffsets);
        m_pRowOffsets = BuildRowOffsetTable(pitch, m_Height);
    }
}

void CFrame::SetUpperLeftOffset(int32_t x, int32_t y)
{
    m_UpperLeftX = static_cast<int16_t>(x);
    m_UpperLeftY = static_cast<int16_t>(y);
}

void CFrame::MoveUpperLeftOffset(int32_t dx, int32_t dy)
{
    SetUpperLeftOffset(m_UpperLeftX + dx, m_UpperLeftY + dy);
}

bool CFrame::IsWritablePlain() const
{
    return m_pPixels != nullptr && m_pRowOffsets != nullptr && !IsRunLengthFormat(m_Format);
}

bool CFrame::ClipToPixels(const CRect& rect, CRect& pixels) const
{
    CRect bounds;
    GetBounds(bounds);
    pixels = rect;
    if (!ClipRect(bounds, pixels))
        return false;
    // From the caller's coordinates to columns and rows: with an upper left of (10, 20), the point
    // (15, 20) becomes (5, 0).
    pixels.left -= m_UpperLeftX;
    pixels.right -= m_UpperLeftX;
    pixels.top -= m_UpperLeftY;
    pixels.bottom -= m_UpperLeftY;
    return true;
}

bool CFrame::FindPixel(int32_t x, int32_t y, int32_t& column, int32_t& row) const
{
    // 64 bits, because x near the lowest int32_t minus a positive offset would overflow. On
    // failure column and row are left as they were.
    const int64_t across = int64_t{x} - m_UpperLeftX;
    const int64_t down = int64_t{y} - m_UpperLeftY;
    if (across < 0 || down < 0 || across >= m_Width || down >= m_Height)
        return false;
    column = static_cast<int32_t>(across);
    row = static_cast<int32_t>(down);
    return true;
}

// ---- the own palette

CColorTable* CFrame::GetPalette() const
{
    CObject* holder = s_pPaletteProperty->GetValue(this);
    // The table lies inside the holder, so the pointer is good only until the holder is detached;
    // null means the frame has no palette of its own.
    return holder ? &static_cast<CPaletteHolder*>(holder)->m_Table : nullptr;
}

void CFrame::AttachPaletteHolder()
{
    if (s_pPaletteProperty->GetValue(this) == nullptr)
        s_pPaletteProperty->SetValue(this, new CPaletteHolder);
}

void CFrame::DetachPaletteHolder()
{
    if (s_pPaletteProperty->HasValue(this))
        s_pPaletteProperty->RemoveValue(this);
}

void CFrame::SetPalette(const CColorTable& table)
{
    AttachPaletteHolder();
    GetPalette()->CopyFrom(table);
}

// ---- the blit path

namespace {

// Clips a blit from source onto destination and draws it; reads is the
// source under the type its getters are read through (a CFrame's are
// reads, any other frame's are calls).
template <class Reads>
bool ClipAndBlit(CFrame& destination, CFrameInterface* source, const Reads& reads, CRect& sourceRect,
                 CRect& destinationRect, CBlitType* blitType)
{
    // A plain source without pixels (the screen while unlocked) has
    // nothing to read.
    const uint32_t sourceFormat = reads.GetFormat();
    if ((sourceFormat & FRAME_DEPTH_MASK) && !IsRunLengthFormat(sourceFormat) && reads.GetPixels() == nullptr)
        return false;

    // Both rectangles arrive in coordinates that include the upper left offsets; the source's goes
    // to pixels now, the destination's only after clipping, because GetBounds includes the offset.
    const int32_t sourceX = reads.GetUpperLeftXOffset();
    const int32_t sourceY = reads.GetUpperLeftYOffset();
    sourceRect.left -= sourceX;
    sourceRect.right -= sourceX;
    sourceRect.top -= sourceY;
    sourceRect.bottom -= sourceY;

    CRect bounds;
    destination.GetBounds(bounds);
    if (!ClipBlitRectsFor(blitType, bounds, sourceRect, destinationRect))
        return false;
    // A rectangle reaching past the source would be read out of bounds by
    // blit types that read inside the source; a scaled one is cut in
    // proportion, the destination with it.
    const CRect sourcePixels{0, 0, reads.GetWidth(), reads.GetHeight()};
    // The roles are swapped: the source rectangle is cut and the destination follows. With a
    // source 64 wide, source 50 to 80 onto 100 to 130 becomes 50 to 64 onto 100 to 114. Tiled
    // blits skip both cuts, since they repeat the source past its edges.
    if (blitType->GetKind() == CBlitType::ONE_TO_ONE && !ClipBlitRects(sourcePixels, destinationRect, sourceRect))
        return false;
    if (blitType->GetKind() == CBlitType::SCALES && !ClipScaledBlitRects(sourcePixels, destinationRect, sourceRect))
        return false;

    destinationRect.left -= destination.GetUpperLeftXOffset();
    destinationRect.right -= destination.GetUpperLeftXOffset();
    destinationRect.top -= destination.GetUpperLeftYOffset();
    destinationRect.bottom -= destination.GetUpperLeftYOffset();
    // The caller's rectangles have been changed in place by now, and true says only that something
    // was left after clipping, not that a routine existed.
    destination.BlitClipped(source, sourceRect, destinationRect, blitType);
    return true;
}

} // namespace

bool CFrame::Blit(CFrameInterface* source, CRect& sourceRect, CRect& destinationRect, CBlitType* blitType)
{
    if (m_pPixels == nullptr)
        return false;
    return ReadFrame(*source, [&](const auto& reads) {
        return ClipAndBlit(*this, source, reads, sourceRect, destinationRect, blitType);
    });
}

void CFrame::BlitClipped(CFrameInterface* source, const CRect& sourceRect, const CRect& destinationRect,
                         CBlitType* blitType)
{
    if (BlitRoutine routine = blitType->Lookup(source, this))
    {
        routine(source, sourceRect, this, destinationRect, blitType);
        return;
    }
    // No routine fits. A run-length destination ends the program, a tiled run-length source is
    // reported and skipped, and other pairs draw nothing without a word.
    if (IsRunLengthFormat(m_Format))
    {
        ShowErrorReport(CString("Blitting To A Compressed Frame Error"),
                        CString("The game is trying to Blit to a compressed frame.\nThis is possiblly a programming issue, "
                        "but just as likely a problem in the settings of a CFrames' property file."));
        ExitAfterFatalError();
    }
    if (IsRunLengthFormat(source->GetFormat()) && blitType->GetKind() == CBlitType::TILES)
    {
        CString message("The game is trying to Blit Wrapped (tile) a compressed frame.  This is possiblly a "
                        "programming issue, but just as likely a problem in the settings of a CFrames' property "
                        "file.");
        CFileName path;
        if (GetObjectFileName(source, path))
        {
            message += "  The frame with the problem is ";
            message += TextOfFileName(path);
        }
        SendDeveloperMessage(ShownAsUtf8(message).c_str());
    }
}

void CFrame::DrawLineAA(float x0, float y0, float x1, float y1, const CColor& colour)
{
    DrawAntiAliasedLine(*this, x0, y0, x1, y1, colour);
}
