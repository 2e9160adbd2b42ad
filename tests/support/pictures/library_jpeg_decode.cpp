/*
 * Decodes a JPEG from memory with libjpeg alone, in the order of calls the library demands.
 */
#include "tests/support/pictures/library_jpeg_decode.h"

#include <cstdio>

#include <jpeglib.h>

void LibraryJpegDecode(const std::vector<uint8_t>& jpeg, std::vector<uint8_t>& out, int32_t colours, bool dither)
{
    jpeg_decompress_struct info;
    jpeg_error_mgr errors;
    // The error manager must be in place before the decompressor is created; the standard one ends
    // the process on a fatal error.
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, jpeg.data(), jpeg.size());
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_RGB;
    if (colours > 0)
    {
        info.quantize_colors = TRUE;
        info.two_pass_quantize = TRUE;
        info.desired_number_of_colors = colours;
        info.dither_mode = dither ? JDITHER_FS : JDITHER_NONE;
    }
    jpeg_start_decompress(&info);
    // Known only after the start: three components a pixel for RGB, one for palette indexes.
    const size_t rowBytes = size_t(info.output_width) * size_t(info.output_components);
    out.resize(rowBytes * info.output_height);
    while (info.output_scanline < info.output_height)
    {
        JSAMPROW row = out.data() + rowBytes * info.output_scanline;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
}
