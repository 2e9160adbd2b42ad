/*
 * Keeps a display's pictures in heap memory and presents them in turn. Setup runs in a fixed
 * order: create, cooperative level, then either a mode and a flip chain or one windowed surface.
 * Drawing goes to the back surface by lock or fill, and the changed area goes into a record that
 * also knows which surface is the back. A present hands that surface and its candidate areas to an
 * overridable hook, then gives the areas the hook reports back to the record. A setup call out of
 * order answers false and changes nothing.
 */
#include "engine/platform/display/memory_display_device.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

constexpr size_t SURFACE_ALIGNMENT = 64;
constexpr int32_t PITCH_PIXEL_MULTIPLE = 8;
constexpr uint32_t LARGEST_WINDOWED_SIDE = 8192;
const uint32_t OFFERED_DEPTHS[] = {16, 24, 32};
const DisplayMode OFFERED_SIZES[] = {
    {640, 480, 0}, {800, 600, 0}, {1024, 768, 0}, {1152, 864, 0}, {1280, 960, 0}, {1280, 1024, 0}, {1600, 1200, 0},
};

bool IsSurfaceDepth(uint32_t bits)
{
    return std::find(std::begin(OFFERED_DEPTHS), std::end(OFFERED_DEPTHS), bits) != std::end(OFFERED_DEPTHS);
}

// A run of pixels of one raw value, low byte first: a memset when the
// pixel's bytes agree (black, the clears of every fade step); else whole
// words for 16 and 32 bits, which the compiler widens into vector stores,
// and three bytes a pixel for 24.
void FillRow(uint8_t* row, int32_t count, int32_t bytesPerPixel, uint32_t value)
{
    const size_t pixels = static_cast<size_t>(count);
    const uint8_t bytes[4] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                              static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)};
    // Only the bytes a pixel really has are compared: at 24 bits 0x00FFFFFF takes the memset, its
    // unused top byte ignored.
    if (std::all_of(bytes + 1, bytes + bytesPerPixel, [&bytes](uint8_t byte) { return byte == bytes[0]; }))
    {
        std::memset(row, bytes[0], pixels * static_cast<size_t>(bytesPerPixel));
        return;
    }
    if (bytesPerPixel == 2)
    {
        // The cast needs an even address, which holds because surfaces start on 64 bytes and both
        // the pitch and the left offset are whole pixels.
        std::fill_n(reinterpret_cast<uint16_t*>(row), pixels, static_cast<uint16_t>(value));
        return;
    }
    if (bytesPerPixel == 4)
    {
        std::fill_n(reinterpret_cast<uint32_t*>(row), pixels, value);
        return;
    }
    for (size_t i = 0; i < pixels; ++i, row += 3)
        std::memcpy(row, bytes, 3);
}

} // namespace

// Lists every size at 16 bits, then at 24, then at 32: 3 depths by 7 sizes, 21 modes.
MemoryDisplayDevice::MemoryDisplayDevice()
{
    for (uint32_t bits : OFFERED_DEPTHS)
        for (const DisplayMode& size : OFFERED_SIZES)
            m_OfferedModes.push_back({size.width, size.height, bits});
}

MemoryDisplayDevice::~MemoryDisplayDevice()
{
    FreeSurfaces();
}

bool MemoryDisplayDevice::IsUsable()
{
    return true;
}

// With no screen to compare against, every candidate area counts as changed. An override may
// report fewer.
bool MemoryDisplayDevice::ShowPicture(const DisplayPicture&, const std::vector<DisplayRect>& candidates,
                                      std::vector<DisplayRect>& windowChanges)
{
    windowChanges = candidates;
    return true;
}

bool MemoryDisplayDevice::Create()
{
    if (!IsUsable())
        return false;
    m_Created = true;
    return true;
}

bool MemoryDisplayDevice::SetCooperativeLevel(WindowHandle, bool fullScreen)
{
    if (!IsUsable() || !m_Created)
        return false;
    m_CooperativeLevelSet = true;
    m_FullScreen = fullScreen;
    return true;
}

bool MemoryDisplayDevice::EnumerateModes(bool, std::vector<DisplayMode>& modes)
{
    if (!IsUsable() || !m_Created)
        return false;
    // Appended, so modes already in the caller's list stay.
    modes.insert(modes.end(), m_OfferedModes.begin(), m_OfferedModes.end());
    return true;
}

// The depth is checked apart from the list because SetOfferedModes may put in depths that surfaces
// cannot have. Surfaces that already exist keep their size; the mode is read when the next chain
// is created.
bool MemoryDisplayDevice::SetDisplayMode(const DisplayMode& mode)
{
    if (!IsUsable() || !IsFullScreenLevel() || !IsSurfaceDepth(mode.bitsPerPixel))
        return false;
    const bool offered = std::any_of(m_OfferedModes.begin(), m_OfferedModes.end(), [&](const DisplayMode& each) {
        return each.width == mode.width && each.height == mode.height && each.bitsPerPixel == mode.bitsPerPixel;
    });
    if (!offered)
        return false;
    m_Mode = mode;
    m_ModeSet = true;
    return true;
}

bool MemoryDisplayDevice::CreateFlipChain(uint32_t backBufferCount, bool)
{
    if (!IsUsable() || !IsFullScreenLevel() || !m_ModeSet || HasSurfaces())
        return false;
    // One or two back buffers make a chain of two or three surfaces.
    if (backBufferCount < 1 || backBufferCount > 2)
        return false;
    // The first surface is the one on show: the next present shows the
    // second.
    if (!AllocateSurfaces(backBufferCount + 1, m_Mode.width, m_Mode.height, static_cast<int32_t>(m_Mode.bitsPerPixel),
                          1))
        return false;
    m_Windowed = false;
    return true;
}

bool MemoryDisplayDevice::CreateWindowedSurfaces(uint32_t width, uint32_t height)
{
    if (!IsUsable() || !m_CooperativeLevelSet || m_FullScreen || HasSurfaces())
        return false;
    // The limit also keeps the casts to signed sides and the pitch arithmetic in AllocateSurfaces
    // far from overflow.
    if (width == 0 || height == 0 || width > LARGEST_WINDOWED_SIDE || height > LARGEST_WINDOWED_SIDE)
        return false;
    const int32_t bits = GetDesktopBitsPerPixel();
    if (!IsSurfaceDepth(static_cast<uint32_t>(bits)) || !AllocateSurfaces(1, width, height, bits, 0))
        return false;
    m_Windowed = true;
    return true;
}

bool MemoryDisplayDevice::CreatePalette()
{
    return false;
}

void MemoryDisplayDevice::SetPaletteEntries(const uint8_t*)
{
}

// False also when there are no surfaces, so it does not by itself mean that drawing will succeed.
bool MemoryDisplayDevice::IsLost(DisplaySurfaceKind surface)
{
    if (!IsUsable() || !HasSurfaces())
        return false;
    return surface == DisplaySurfaceKind::PRIMARY ? m_PrimaryLost : m_BackLost;
}

// Windowed, the two losses clear separately: after LoseSurfaces both kinds must be restored before
// PresentWindowed works again, and restoring the primary alone leaves the back's pixels as they
// are.
bool MemoryDisplayDevice::Restore(DisplaySurfaceKind surface)
{
    if (!IsUsable() || !HasSurfaces())
        return false;
    // A flip chain is one surface to the display: restoring any part of it
    // restores all of it. The windowed primary is the window, which holds
    // no pixels of its own.
    const bool wholeChain = !m_Windowed;
    if (wholeChain || surface == DisplaySurfaceKind::BACK)
        for (Surface& each : m_Surfaces)
            std::memset(each.pixels, 0, static_cast<size_t>(each.pitch) * static_cast<size_t>(each.height));
    if (wholeChain || surface == DisplaySurfaceKind::BACK)
        m_Changes.NoteRestored();
    if (wholeChain || surface == DisplaySurfaceKind::PRIMARY)
        m_PrimaryLost = false;
    if (wholeChain || surface == DisplaySurfaceKind::BACK)
        m_BackLost = false;
    return true;
}

// Only flags are set; the pixels stay until Restore clears them. Meanwhile locks, fills and
// presents are refused.
void MemoryDisplayDevice::LoseSurfaces()
{
    if (!HasSurfaces())
        return;
    m_PrimaryLost = true;
    m_BackLost = true;
}

// The caller does not say where it will draw, so the lock is taken with an empty area and the
// change is then noted for everywhere.
bool MemoryDisplayDevice::LockBackSurface(DisplayLock& lock)
{
    if (!LockBackSurfaceToChange({}, lock))
        return false;
    m_Changes.NoteChangedEverywhere();
    return true;
}

// One lock at a time: until UnlockBackSurface, fills and presents are refused too. The pointer is
// to the surface's first pixel, not the area's corner, and the area is noted now, before anything
// is written.
bool MemoryDisplayDevice::LockBackSurfaceToChange(const DisplayRect& area, DisplayLock& lock)
{
    if (!IsUsable() || !HasSurfaces() || m_Locked || m_BackLost)
        return false;
    lock.pixels = BackSurface().pixels;
    lock.pitch = BackSurface().pitch;
    m_Locked = true;
    m_Changes.NoteChanged(area);
    return true;
}

void MemoryDisplayDevice::UnlockBackSurface()
{
    m_Locked = false;
}

// The rectangle is clipped to the surface first: on 640 by 480, {-10, 5, 20, 500} fills {0, 5, 20,
// 480}. Nothing left after clipping answers false.
bool MemoryDisplayDevice::FillBackSurface(const DisplayRect& rect, uint32_t value)
{
    if (!IsUsable() || !HasSurfaces() || m_Locked || m_BackLost)
        return false;
    Surface& surface = BackSurface();
    const int32_t left = std::max(rect.left, 0);
    const int32_t top = std::max(rect.top, 0);
    const int32_t right = std::min(rect.right, surface.width);
    const int32_t bottom = std::min(rect.bottom, surface.height);
    if (left >= right || top >= bottom)
        return false;
    const int32_t bytesPerPixel = surface.bitsPerPixel / 8;
    for (int32_t y = top; y < bottom; ++y)
        FillRow(surface.pixels + static_cast<size_t>(y) * static_cast<size_t>(surface.pitch) +
                    static_cast<size_t>(left) * static_cast<size_t>(bytesPerPixel),
                right - left, bytesPerPixel, value);
    // The clipped rectangle is noted, so the record holds no area outside the surface from here.
    m_Changes.NoteChanged({left, top, right, bottom});
    return true;
}

bool MemoryDisplayDevice::PresentBack()
{
    // When showing fails, the record is left alone: the same surface stays the back with its
    // changes still owed, and the present can be tried again.
    if (!ShowPicture(PictureOf(BackSurface()), m_Changes.Candidates(), m_WindowChanges))
        return false;
    m_Presented = true;
    // Taken before NoteShown, which moves the back on to the next surface.
    m_PresentedIndex = m_Changes.Back();
    m_Changes.NoteShown(m_WindowChanges);
    return true;
}

bool MemoryDisplayDevice::Flip()
{
    if (!IsUsable() || !HasSurfaces() || m_Windowed || m_Locked || m_PrimaryLost || m_BackLost)
        return false;
    return PresentBack();
}

bool MemoryDisplayDevice::PresentWindowed()
{
    if (!IsUsable() || !HasSurfaces() || !m_Windowed || m_Locked || m_PrimaryLost || m_BackLost)
        return false;
    return PresentBack();
}

bool MemoryDisplayDevice::GetPixelFormat(DisplayPixelFormat& format)
{
    if (!IsUsable() || !HasSurfaces())
        return false;
    format.bitsPerPixel = static_cast<uint32_t>(m_Surfaces[0].bitsPerPixel);
    format.greenMask = format.bitsPerPixel == 16 ? 0x7E0 : 0xFF00;
    return true;
}

void MemoryDisplayDevice::SetFiveFiveFive(bool fiveFiveFive)
{
    m_FiveFiveFive = fiveFiveFive;
}

// Unlike the five-five-five flag, this setting outlives Release.
void MemoryDisplayDevice::SetIntegerScaling(bool integerScaling)
{
    m_IntegerScaling = integerScaling;
}

int32_t MemoryDisplayDevice::GetDesktopBitsPerPixel()
{
    return 16;
}

// The picture points into the surface itself, with no copy made. Windowed, that surface is also
// the back, so later drawing shows in it; in a chain it lasts until its turn as the back comes
// again.
bool MemoryDisplayDevice::GetLastPresented(DisplayPicture& picture)
{
    if (!IsUsable() || !HasSurfaces() || !m_Presented)
        return false;
    picture = PictureOf(m_Surfaces[m_PresentedIndex]);
    return true;
}

// Setup must start again from Create. The offered modes are kept.
void MemoryDisplayDevice::Release()
{
    FreeSurfaces();
    m_Created = false;
    m_CooperativeLevelSet = false;
    m_FullScreen = false;
    m_ModeSet = false;
    m_Mode = {};
    m_FiveFiveFive = false;
}

bool MemoryDisplayDevice::AllocateSurfaces(size_t count, uint32_t width, uint32_t height, int32_t bitsPerPixel,
                                           size_t back)
{
    // A width of 100 is padded to 104 pixels, a pitch of 208 bytes at 16 bits. Three such rows
    // take 624 bytes, rounded up to 640 because aligned_alloc wants a multiple of the alignment.
    const int32_t paddedWidth =
        (static_cast<int32_t>(width) + PITCH_PIXEL_MULTIPLE - 1) / PITCH_PIXEL_MULTIPLE * PITCH_PIXEL_MULTIPLE;
    const int32_t pitch = paddedWidth * (bitsPerPixel / 8);
    size_t bytes = static_cast<size_t>(pitch) * height;
    bytes = (bytes + SURFACE_ALIGNMENT - 1) / SURFACE_ALIGNMENT * SURFACE_ALIGNMENT;
    for (size_t i = 0; i < count; ++i)
    {
        Surface surface;
        surface.pixels = static_cast<uint8_t*>(std::aligned_alloc(SURFACE_ALIGNMENT, bytes));
        if (!surface.pixels)
        {
            // Frees the surfaces made before this one, so a failure leaves none and creation can
            // be tried again.
            FreeSurfaces();
            return false;
        }
        std::memset(surface.pixels, 0, bytes);
        surface.width = static_cast<int32_t>(width);
        surface.height = static_cast<int32_t>(height);
        surface.pitch = pitch;
        surface.bitsPerPixel = bitsPerPixel;
        m_Surfaces.push_back(surface);
    }
    m_Changes.Start(count, static_cast<int32_t>(width), static_cast<int32_t>(height), back);
    return true;
}

// A Surface does not free its own pixels, so this is where they are given back. Everything that
// describes the surfaces is reset with them, and pointers handed out by a lock or GetLastPresented
// end here.
void MemoryDisplayDevice::FreeSurfaces()
{
    for (Surface& surface : m_Surfaces)
        std::free(surface.pixels);
    m_Surfaces.clear();
    m_Windowed = false;
    m_Locked = false;
    m_PrimaryLost = false;
    m_BackLost = false;
    m_Presented = false;
    m_PresentedIndex = 0;
    m_Changes.Start(0, 0, 0);
}

DisplayPicture MemoryDisplayDevice::PictureOf(const Surface& surface) const
{
    return {surface.pixels, surface.width, surface.height, surface.pitch, surface.bitsPerPixel, m_FiveFiveFive};
}
