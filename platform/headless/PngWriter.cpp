/*
 * Checks the buffer against the stated size, then hands the picture to libpng one row at a time,
 * swapping blue and red on the way. libpng reports its errors by jumping back to the setjmp point,
 * where its structs are freed.
 */
#include "platform/headless/PngWriter.h"

#include <csetjmp>
#include <cstdio>
#include <memory>
#include <png.h>
#include <vector>

namespace {
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
} // namespace

bool writeBgrPng(const std::filesystem::path& path, std::span<const uint8_t> bgr, int width, int height,
                 int pitch) {
    // The last row needs no padding: width 2, height 3 and pitch 8 need 8 * 2 + 6 = 22 bytes, not
    // 24.
    if (width <= 0 || height <= 0 || pitch < width * 3 ||
        bgr.size() < size_t(pitch) * size_t(height - 1) + size_t(width) * 3)
        return false;
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // Rows are converted into this buffer; it lives outside the setjmp scope so nothing leaks on error.
    std::vector<uint8_t> rgb(size_t(width) * 3);
    // setjmp returns 0 on the direct pass; a libpng error in a later call lands here again with a
    // nonzero value.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        const uint8_t* src = bgr.data() + size_t(y) * size_t(pitch);
        for (int x = 0; x < width; ++x) {
            rgb[size_t(x) * 3] = src[x * 3 + 2];
            rgb[size_t(x) * 3 + 1] = src[x * 3 + 1];
            rgb[size_t(x) * 3 + 2] = src[x * 3];
        }
        png_write_row(png, rgb.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Flushing here lets a failed write of buffered data reach the result, because FileCloser
    // drops what fclose returns.
    return std::fflush(file.get()) == 0;
}
