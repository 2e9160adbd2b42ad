#pragma once

#include <cstdint>
#include <memory>

#include "engine/graphics/frames/frame.h"

class CFile;
class CImageBlockEncoder;
class CString;

// How frames are stored besides their source images. In compressed
// storage (the default) every frame built from a source also keeps a
// ".Frame" file, from which caches are rebuilt; "/NoCompression" turns it
// off. "/NoJPEG" or an "Artist.txt" file keep image blocks lossless.
void SetCompressedStorageMode(bool on);
bool IsCompressedStorageMode();
void SetNoLossyFrameImages(bool on);
bool GetNoLossyFrameImages();
void SetForceLosslessFrameImages(bool on);
bool GetForceLosslessFrameImages();
void SetFrameJpegQuality(int32_t quality);
int32_t GetFrameJpegQuality();

// "Cache/<folder>/<name>.Frame".
void GetFrameFilePath(CString& out, const char* folder, const char* name);

// The object-file extension and source-image extensions of stand-alone
// frames.
const char* GetFrameCacheTextExtension();
const char* GetFrameSourceExtensions();

// A frame's ".Frame" file made a share at a time, as SaveFrameFile makes
// it whole: the frame's pixels are copied at its offsets first, so the
// frame itself may change or go before the file is stored.
class CFrameFileWriter
{
public:
    CFrameFileWriter(CFrame& frame, int32_t jpegQuality, bool losslessOnly);
    ~CFrameFileWriter();
    CFrameFileWriter(const CFrameFileWriter&) = delete;
    CFrameFileWriter& operator=(const CFrameFileWriter&) = delete;

    // One share of the encoding; true once the file's bytes are ready.
    bool Encode();
    // Writes "Cache/<folder>/<name>.Frame" durably; false when the frame
    // had no pixels, its encoding failed or the file could not be saved.
    bool Store(const char* folder, const char* name);

private:
    CFrame m_Plain;
    int32_t m_UpperLeftX;
    int32_t m_UpperLeftY;
    std::unique_ptr<CImageBlockEncoder> m_pEncoder;
};
