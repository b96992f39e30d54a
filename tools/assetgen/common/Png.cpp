/*
 * Moves images between PNG files, straight RGBA and bank pictures. Writing goes row by row through
 * libpng's classic interface, reading through its simplified one, which converts to 8-bit RGBA.
 * The two conversions swap red and blue and invert alpha, because the bank stores transparency
 * where RGBA stores opacity.
 */
#include "Png.h"

#include <cstdio>
#include <memory>
#include <png.h>

namespace {
struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<FILE, FileCloser>;
} // namespace

bool writePng(const std::filesystem::path& path, const RgbaImage& image) {
    File f(std::fopen(path.c_str(), "wb"));
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // Reached when either struct could not be created; the destroy call accepts a null png.
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // With no error handlers installed, libpng reports a failure in the calls below by jumping
    // back here. The file is closed by its owner on return.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, f.get());
    png_set_IHDR(png, info, png_uint_32(image.width), png_uint_32(image.height), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < image.height; ++y)
        png_write_row(png, &image.rgba[size_t(y) * size_t(image.width) * 4]);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

bool readPng(const std::filesystem::path& path, RgbaImage& image) {
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&img, path.c_str())) return false;
    img.format = PNG_FORMAT_RGBA;
    image.width = int(img.width);
    image.height = int(img.height);
    // PNG_IMAGE_SIZE depends on img.format, so the format must be set first. The image is resized
    // before decoding, so after a failure its contents mean nothing and callers must go by the
    // result.
    image.rgba.assign(PNG_IMAGE_SIZE(img), 0);
    // A row stride of 0 means rows are packed without padding, as the rest of the code indexes
    // them.
    if (!png_image_finish_read(&img, nullptr, image.rgba.data(), 0, nullptr)) {
        png_image_free(&img);
        return false;
    }
    return true;
}

RgbaImage toRgba(const Picture& p) {
    RgbaImage out;
    out.width = p.width;
    out.height = p.height;
    out.rgba.resize(size_t(p.width) * size_t(p.height) * 4);
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            const uint32_t c = p.colourAt(x, y);
            uint8_t* o = &out.rgba[(size_t(y) * size_t(p.width) + size_t(x)) * 4];
            o[0] = uint8_t(c >> 16);
            o[1] = uint8_t(c >> 8);
            o[2] = uint8_t(c);
            o[3] = uint8_t(255 - p.transparencyAt(x, y));
        }
    return out;
}

Picture fromRgba(const RgbaImage& image, int type, uint32_t key) {
    Picture p = Picture::filled(image.width, image.height, type, 0);
    // Type 2 carries its transparency in the alpha plane, so it needs no key.
    p.key = type == 2 ? 0 : key;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const uint8_t* s = &image.rgba[(size_t(y) * size_t(image.width) + size_t(x)) * 4];
            uint32_t c = uint32_t(s[0]) << 16 | uint32_t(s[1]) << 8 | s[2];
            // Keyed pictures have no partial transparency: alpha 127 becomes the key colour, 128
            // keeps its own colour.
            if (type == 1 && s[3] < 128) c = key;
            p.setColour(x, y, c);
            if (type == 2) p.alpha[size_t(y) * size_t(image.width) + size_t(x)] = uint8_t(255 - s[3]);
        }
    return p;
}
