// libjpeg glue.
//
// libjpeg reports errors through a callback that must not return; it
// longjmps back to a setjmp in the one function that drives the library.
// Nothing with a destructor lives in those functions' frames, nothing is
// thrown through the library, and what they allocate is held in plain
// pointers freed on both the normal and the error path.
#include "engine/graphics/images/jpeg_codec.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include <jpeglib.h>
#include <jerror.h>

#include "engine/blit/types/blit_normal.h"
#include "engine/core/files/file.h"
#include "engine/core/program/error_report.h"
#include "engine/graphics/frames/frame.h"
#include "engine/graphics/images/image_pixel_limit.h"
#include "engine/graphics/images/picture_file_bound.h"

namespace {

// The starting value is 2^24 = 16,777,216 pixels, for example 4096 x 4096.
uint64_t s_ImagePixelLimit = uint64_t{1} << 24;

// Size of the buffer on either side and of each full read or write.
constexpr uint32_t BLOCK_BYTES = 4096;
// Scan 256 still decodes; reaching scan 257 ends the decode as an error.
constexpr int32_t MAX_SCANS = 256;

// The base must stay the first member: libjpeg hands back a pointer to it, and JpegErrorExit casts
// that to the whole struct to find the jump buffer.
struct ErrorManager
{
    jpeg_error_mgr base;
    jmp_buf jump;
};

[[noreturn]] void JpegErrorExit(j_common_ptr info)
{
    // The 1 makes setjmp return non-zero, so the driving function takes its clean-up branch. No
    // message is formatted here, so fatal errors show no box.
    longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1);
}

// Only the first warning of an image reaches here (libjpeg counts them).
void ShowJpegWarning(j_common_ptr info)
{
    char text[JMSG_LENGTH_MAX];
    info->err->format_message(info, text);
    ShowSystemMessageBox(CString("JPEG Error"), CString(text));
}

// jpeg_std_error fills in every callback, so the two replacements must come after it. Callers set
// info.err before creating the codec object, since creation can already fail.
void SetUpErrors(ErrorManager& errors)
{
    jpeg_std_error(&errors.base);
    errors.base.error_exit = JpegErrorExit;
    errors.base.output_message = ShowJpegWarning;
}

// The base comes first for the same reason as in ErrorManager: the callbacks cast info->src back
// to a Source.
struct Source
{
    jpeg_source_mgr base;
    CFile* file;
    bool started;
    JOCTET block[BLOCK_BYTES];
};

void InitSource(j_decompress_ptr)
{
}

// The answer is always TRUE; FALSE would ask libjpeg to suspend, which the decode loops do not
// handle.
boolean FillInputBuffer(j_decompress_ptr info)
{
    Source* source = reinterpret_cast<Source*>(info->src);
    uint32_t count = source->file->Read(source->block, BLOCK_BYTES);
    if (count == 0)
    {
        // ERREXIT does not return. Only a source that never gave a byte is an error; one that ends
        // later is merely truncated.
        if (!source->started)
            ERREXIT(info, JERR_INPUT_EMPTY);
        // A truncated image still decodes: warn and end it.
        WARNMS(info, JWRN_JPEG_EOF);
        // A made-up end-of-image marker lets the library finish the picture with what it has. A
        // later call that reads nothing supplies it again.
        source->block[0] = 0xFF;
        source->block[1] = JPEG_EOI;
        count = 2;
    }
    source->started = true;
    source->base.next_input_byte = source->block;
    source->base.bytes_in_buffer = count;
    return TRUE;
}

// Skips may span blocks. With 1000 bytes buffered and 10000 to skip, the refills leave 9000, 4904
// and then 808, and the pointer moves 808 into the third new block. Past the end of the file the
// loop still ends, because each refill brings at least two bytes.
void SkipInputData(j_decompress_ptr info, long count)
{
    Source* source = reinterpret_cast<Source*>(info->src);
    while (count > static_cast<long>(source->base.bytes_in_buffer))
    {
        count -= static_cast<long>(source->base.bytes_in_buffer);
        FillInputBuffer(info);
    }
    if (count > 0)
    {
        source->base.next_input_byte += count;
        source->base.bytes_in_buffer -= static_cast<size_t>(count);
    }
}

// The file stays open and belongs to the caller. Since it is read in whole blocks, its position
// afterwards may lie beyond the end of the image.
void TermSource(j_decompress_ptr)
{
}

void SetUpSource(Source& source, CFile& file)
{
    source.base.init_source = InitSource;
    source.base.fill_input_buffer = FillInputBuffer;
    source.base.skip_input_data = SkipInputData;
    source.base.resync_to_restart = jpeg_resync_to_restart;
    source.base.term_source = TermSource;
    // An empty buffer makes the library's first request for data go through FillInputBuffer.
    source.base.next_input_byte = nullptr;
    source.base.bytes_in_buffer = 0;
    source.file = &file;
    source.started = false;
}

// Progressive images may hold any number of scans, each a pass over the
// whole image: a few bytes can cost minutes.
void LimitScans(j_common_ptr info)
{
    // libjpeg calls this as its progress monitor while it works. The cast holds because only
    // DecodeJpeg installs it. The error code merely serves to reach the jump; its text is not
    // shown.
    j_decompress_ptr decompress = reinterpret_cast<j_decompress_ptr>(info);
    if (decompress->input_scan_number > MAX_SCANS)
        ERREXIT(info, JERR_NOT_COMPILED);
}

struct Destination
{
    jpeg_destination_mgr base;
    CFile* file;
    JOCTET block[BLOCK_BYTES];
};

// Also run by EmptyOutputBuffer, to start the block afresh after each write.
void InitDestination(j_compress_ptr info)
{
    Destination* destination = reinterpret_cast<Destination*>(info->dest);
    destination->base.next_output_byte = destination->block;
    destination->base.free_in_buffer = BLOCK_BYTES;
}

// libjpeg calls this when the block is full, and free_in_buffer need not be up to date then, so
// the whole block is written whatever that field says.
boolean EmptyOutputBuffer(j_compress_ptr info)
{
    Destination* destination = reinterpret_cast<Destination*>(info->dest);
    if (destination->file->Write(destination->block, BLOCK_BYTES) != BLOCK_BYTES)
        ERREXIT(info, JERR_FILE_WRITE);
    InitDestination(info);
    return TRUE;
}

// Writes the partly filled last block: with 1000 bytes still free, 4096 - 1000 = 3096 go out.
// jpeg_finish_compress calls it; the error path does not.
void TermDestination(j_compress_ptr info)
{
    Destination* destination = reinterpret_cast<Destination*>(info->dest);
    const uint32_t count = BLOCK_BYTES - static_cast<uint32_t>(destination->base.free_in_buffer);
    if (destination->file->Write(destination->block, count) != count)
        ERREXIT(info, JERR_FILE_WRITE);
}

} // namespace

uint64_t GetImagePixelLimit()
{
    return s_ImagePixelLimit;
}

void SetImagePixelLimit(uint64_t pixels)
{
    s_ImagePixelLimit = pixels;
}

// The steps run in libjpeg's fixed order: create, header, checks, start, rows, finish, destroy.
// Any failure inside them lands in the setjmp branch, which frees everything and leaves both sizes
// 0.
uint8_t* DecodeJpeg(CFile& file, int32_t& width, int32_t& height)
{
    width = 0;
    height = 0;
    jpeg_decompress_struct info;
    ErrorManager errors;
    jpeg_progress_mgr progress;
    // Both are read again after the error handler's jump back to setjmp.
    Source* volatile source = static_cast<Source*>(std::malloc(sizeof(Source)));
    if (source == nullptr)
        return nullptr;
    uint8_t* volatile pixels = nullptr;
    SetUpErrors(errors);
    info.err = &errors.base;
    // Must be armed before the first library call that can fail. It returns 0 now and 1 after an
    // error.
    if (setjmp(errors.jump))
    {
        jpeg_destroy_decompress(&info);
        // Still null when the error came before the pixels were allocated.
        FreePixelBlock(pixels);
        std::free(source);
        // jpeg_finish_decompress can fail after the sizes were stored, so they are cleared again.
        width = 0;
        height = 0;
        return nullptr;
    }
    jpeg_create_decompress(&info);
    SetUpSource(*source, file);
    // Creating the object clears its fields except err, so source and progress can only be
    // attached afterwards.
    info.src = &source->base;
    progress.progress_monitor = LimitScans;
    info.progress = &progress;
    jpeg_read_header(&info, TRUE);
    // Checked before jpeg_start_decompress, so a refused image costs neither the library's working
    // memory nor the pixel block. Four-component (CMYK) pictures end here.
    if ((info.num_components != 1 && info.num_components != 3) ||
        !IsWithinImagePixelLimit(info.image_width, info.image_height))
        ERREXIT(&info, JERR_CONVERSION_NOTIMPL);
    // Colour pictures come out in the frame's byte order, straight into its
    // rows; grey ones through a row of their own, each level widened.
    const bool grey = info.num_components == 1;
    info.out_color_space = grey ? JCS_GRAYSCALE : JCS_EXT_BGR;
    jpeg_start_decompress(&info);
    const uint32_t outWidth = info.output_width;
    // Rows are packed without padding: 101 pixels take 303 bytes.
    const size_t rowBytes = size_t{outWidth} * 3;
    pixels = AllocatePixelBlock(rowBytes * info.output_height);
    if (pixels == nullptr)
        ERREXIT(&info, JERR_OUT_OF_MEMORY);
    // The row comes from the library's image pool, so destroying the object frees it on both
    // paths.
    JSAMPARRAY greyRow =
        grey ? (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE, outWidth, 1) : nullptr;
    while (info.output_scanline < info.output_height)
    {
        // Taken before the read, which advances output_scanline: at width 100, row 2 starts at
        // byte 600.
        uint8_t* out = pixels + rowBytes * info.output_scanline;
        if (!grey)
        {
            JSAMPROW row = out;
            jpeg_read_scanlines(&info, &row, 1);
            continue;
        }
        jpeg_read_scanlines(&info, greyRow, 1);
        for (uint32_t x = 0; x < outWidth; x++, out += 3)
            out[0] = out[1] = out[2] = greyRow[0][x];
    }
    width = static_cast<int32_t>(outWidth);
    height = static_cast<int32_t>(info.output_height);
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    std::free(source);
    // The caller now owns the block.
    return pixels;
}

// Neither the component count nor the pixel limit is checked, so true does not promise that
// DecodeJpeg accepts the image. The header read moves the file on; a caller must move it back
// before decoding.
bool ReadJpegSize(CFile& file, int32_t& width, int32_t& height)
{
    width = 0;
    height = 0;
    jpeg_decompress_struct info;
    ErrorManager errors;
    // Needs no volatile: it is not changed after setjmp, so its value survives the jump.
    Source* source = static_cast<Source*>(std::malloc(sizeof(Source)));
    if (source == nullptr)
        return false;
    SetUpErrors(errors);
    info.err = &errors.base;
    if (setjmp(errors.jump))
    {
        jpeg_destroy_decompress(&info);
        std::free(source);
        return false;
    }
    jpeg_create_decompress(&info);
    SetUpSource(*source, file);
    info.src = &source->base;
    jpeg_read_header(&info, TRUE);
    width = static_cast<int32_t>(info.image_width);
    height = static_cast<int32_t>(info.image_height);
    jpeg_destroy_decompress(&info);
    std::free(source);
    return true;
}

// Decoding comes first, so a failure leaves the frame as it was.
bool DecodeJpegIntoFrame(CFrame& frame, CFile& file)
{
    int32_t width, height;
    uint8_t* pixels = DecodeJpeg(file, width, height);
    if (pixels == nullptr)
        return false;
    frame.FreePixels();
    frame.SetPixelData(pixels, nullptr);
    frame.SetSize(static_cast<uint32_t>(width), static_cast<uint32_t>(height));
    frame.BuildRowTable(width, true);
    frame.SetFormat(24);
    return true;
}

// Grey conversion and both allocations come before setjmp is armed, so their failures are cleaned
// up by hand. Blocks written before a later error stay in the file.
bool EncodeJpeg(CFile& file, const uint8_t* pixels, int32_t width, int32_t height, bool colour, int32_t quality)
{
    if (pixels == nullptr || width <= 0 || height <= 0)
        return false;
    const size_t count = size_t(width) * size_t(height);
    uint8_t* volatile grey = nullptr;
    if (!colour)
    {
        grey = static_cast<uint8_t*>(std::malloc(count));
        if (grey == nullptr)
            return false;
        // The weights add up to 1, so a level fits a byte; the fraction is dropped. Red 200, green
        // 100, blue 50 give 59.8 + 58.7 + 5.7 = 124.2, stored as 124.
        for (size_t i = 0; i < count; i++)
            grey[i] =
                static_cast<uint8_t>(0.299 * pixels[i * 3] + 0.587 * pixels[i * 3 + 1] + 0.114 * pixels[i * 3 + 2]);
    }
    Destination* destination = static_cast<Destination*>(std::malloc(sizeof(Destination)));
    if (destination == nullptr)
    {
        std::free(grey);
        return false;
    }
    jpeg_compress_struct info;
    ErrorManager errors;
    SetUpErrors(errors);
    info.err = &errors.base;
    if (setjmp(errors.jump))
    {
        jpeg_destroy_compress(&info);
        std::free(grey);
        std::free(destination);
        return false;
    }
    jpeg_create_compress(&info);
    destination->base.init_destination = InitDestination;
    destination->base.empty_output_buffer = EmptyOutputBuffer;
    destination->base.term_destination = TermDestination;
    destination->file = &file;
    info.dest = &destination->base;
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = colour ? 3 : 1;
    info.in_color_space = colour ? JCS_RGB : JCS_GRAYSCALE;
    // Derives its settings from in_color_space, so the input fields must be set before it, and the
    // quality after it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    const uint8_t* plane = colour ? pixels : grey;
    const size_t rowBytes = size_t(width) * (colour ? 3 : 1);
    while (info.next_scanline < info.image_height)
    {
        // The library takes non-const rows but only reads them.
        JSAMPROW row = const_cast<JSAMPROW>(plane + rowBytes * info.next_scanline);
        jpeg_write_scanlines(&info, &row, 1);
    }
    // Flushes the last block through TermDestination, so a failed write can still jump to the
    // error branch here.
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::free(grey);
    std::free(destination);
    return true;
}

bool EncodeJpegExternal(CFrame& frame, CFile& file, int32_t quality, bool fallback)
{
    if (!fallback || frame.GetPixels() == nullptr)
        return false;
    // Blitting into a 24-bit copy lets EncodeJpeg see one pixel layout whatever the frame's own
    // depth.
    const int32_t width = frame.GetWidth(), height = frame.GetHeight();
    CFrame copy;
    copy.Create(static_cast<uint32_t>(width), static_cast<uint32_t>(height), 24);
    if (copy.GetPixels() == nullptr)
        return false;
    CRect bounds;
    frame.GetBounds(bounds);
    CRect target{0, 0, width, height};
    copy.Blit(&frame, bounds, target, &GetBlitNormal());
    uint8_t* pixels = copy.GetPixels();
    // Blue and red change places, as EncodeJpeg expects red first: 10, 20, 30 becomes 30, 20, 10.
    for (size_t i = 0; i < size_t(width) * size_t(height); i++)
        std::swap(pixels[i * 3], pixels[i * 3 + 2]);
    return EncodeJpeg(file, pixels, width, height, true, quality);
}

bool SaveFrameAsJpeg(CFrame& frame, const char* path, int32_t quality, uint32_t flags, bool fallback)
{
    CFile file;
    if (!file.Open(path, flags))
        return false;
    const bool encoded = EncodeJpegExternal(frame, file, quality, fallback);
    // Close stands first so that it runs even when encoding failed; a failed close also makes the
    // save fail.
    return file.Close() && encoded;
}

bool CFrame::LoadJPEG(const char* path, uint32_t flags)
{
    CFile file;
    if (!file.Open(path, flags | OPEN_READ, kPictureFileBound))
        return false;
    return DecodeJpegIntoFrame(*this, file);
}
