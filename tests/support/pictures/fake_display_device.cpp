/*
 * Wraps the in-memory display device so that a test can refuse chosen steps and count what was
 * asked. An override tied to a Step asks Fails first and reaches MemoryDisplayDevice only when the
 * step may succeed, so a refused step leaves the base device untouched. The constructor installs
 * the object as the display device and the destructor puts the former one back, so nested fakes
 * must end in reverse order.
 */
#include "tests/support/pictures/fake_display_device.h"

#include <cstring>

FakeDisplayDevice::FakeDisplayDevice()
{
    m_Previous = SetDisplayDevice(this);
}

FakeDisplayDevice::~FakeDisplayDevice()
{
    SetDisplayDevice(m_Previous);
}

void FakeDisplayDevice::FailFlipChain(uint32_t backBufferCount, bool videoMemory)
{
    // The pair must match exactly: refusing (2, true) still allows (2, false) and (1, true).
    m_FailingChains.insert({backBufferCount, videoMemory});
}

void FakeDisplayDevice::ResetCounts()
{
    // Only the counts and requests are cleared; the failing steps, refused chains and last palette
    // stay.
    flipChainRequests.clear();
    lockAttempts = locks = unlocks = fills = flips = windowedPresents = restores = releases = paletteUploads = 0;
}

bool FakeDisplayDevice::Create()
{
    return !Fails(CREATE) && MemoryDisplayDevice::Create();
}

bool FakeDisplayDevice::SetCooperativeLevel(WindowHandle handle, bool fullScreen)
{
    // The handle is kept even when the step is then refused.
    window = handle;
    return !Fails(COOPERATIVE_LEVEL) && MemoryDisplayDevice::SetCooperativeLevel(handle, fullScreen);
}

bool FakeDisplayDevice::EnumerateModes(bool standardModesOnly, std::vector<DisplayMode>& modes)
{
    // The two kinds of enumeration fail independently, so a test can refuse one and let the other
    // answer.
    if (Fails(standardModesOnly ? ENUMERATE_STANDARD_MODES : ENUMERATE_MODES))
        return false;
    return MemoryDisplayDevice::EnumerateModes(standardModesOnly, modes);
}

bool FakeDisplayDevice::SetDisplayMode(const DisplayMode& mode)
{
    return !Fails(DISPLAY_MODE) && MemoryDisplayDevice::SetDisplayMode(mode);
}

bool FakeDisplayDevice::CreateFlipChain(uint32_t backBufferCount, bool videoMemory)
{
    // Recorded before the refusal, so the list also shows the chains that were turned down, in the
    // order tried.
    flipChainRequests.push_back({backBufferCount, videoMemory});
    if (m_FailingChains.count({backBufferCount, videoMemory}))
        return false;
    return MemoryDisplayDevice::CreateFlipChain(backBufferCount, videoMemory);
}

bool FakeDisplayDevice::CreateWindowedSurfaces(uint32_t width, uint32_t height)
{
    return !Fails(WINDOWED_SURFACES) && MemoryDisplayDevice::CreateWindowedSurfaces(width, height);
}

bool FakeDisplayDevice::CreatePalette()
{
    // Succeeds only after SetPaletteAvailable(true); the base device is not asked.
    m_PaletteCreated = m_PaletteAvailable;
    return m_PaletteCreated;
}

void FakeDisplayDevice::SetPaletteEntries(const uint8_t* entries)
{
    // Without a created palette the upload is neither counted nor copied.
    if (!m_PaletteCreated)
        return;
    ++paletteUploads;
    // Copies 768 bytes, so entries must point to at least that many.
    std::memcpy(lastPalette, entries, sizeof(lastPalette));
}

bool FakeDisplayDevice::Restore(DisplaySurfaceKind surface)
{
    // Counts every attempt, refused ones too, unlike fills and flips.
    ++restores;
    return !Fails(RESTORE) && MemoryDisplayDevice::Restore(surface);
}

bool FakeDisplayDevice::LockBackSurfaceToChange(const DisplayRect& area, DisplayLock& lock)
{
    // Attempts count every call and locks only the successes: three calls with one refused give 3
    // and 2.
    ++lockAttempts;
    if (Fails(LOCK) || !MemoryDisplayDevice::LockBackSurfaceToChange(area, lock))
        return false;
    ++locks;
    return true;
}

void FakeDisplayDevice::UnlockBackSurface()
{
    ++unlocks;
    MemoryDisplayDevice::UnlockBackSurface();
}

bool FakeDisplayDevice::FillBackSurface(const DisplayRect& rect, uint32_t value)
{
    if (Fails(FILL) || !MemoryDisplayDevice::FillBackSurface(rect, value))
        return false;
    ++fills;
    return true;
}

bool FakeDisplayDevice::Flip()
{
    if (Fails(FLIP) || !MemoryDisplayDevice::Flip())
        return false;
    ++flips;
    return true;
}

bool FakeDisplayDevice::PresentWindowed()
{
    if (Fails(PRESENT_WINDOWED) || !MemoryDisplayDevice::PresentWindowed())
        return false;
    ++windowedPresents;
    return true;
}

bool FakeDisplayDevice::GetPixelFormat(DisplayPixelFormat& format)
{
    if (Fails(PIXEL_FORMAT) || !MemoryDisplayDevice::GetPixelFormat(format))
        return false;
    // Only the green mask of a 16-bit format is replaced; other depths keep what the base device
    // reports.
    if (format.bitsPerPixel == 16)
        format.greenMask = m_GreenMask;
    return true;
}

void FakeDisplayDevice::SetFiveFiveFive(bool value)
{
    fiveFiveFive = value;
    MemoryDisplayDevice::SetFiveFiveFive(value);
}

void FakeDisplayDevice::SetIntegerScaling(bool value)
{
    integerScaling = value;
    MemoryDisplayDevice::SetIntegerScaling(value);
}

void FakeDisplayDevice::Release()
{
    ++releases;
    // Palette uploads are ignored again until CreatePalette succeeds anew.
    m_PaletteCreated = false;
    MemoryDisplayDevice::Release();
}
