// PNG screenshots through libpng.
#include "ui/screenshot.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>

namespace {

// Returns false in every case, so a failing path can store its reason and leave in one statement.
// Callers not interested in the reason may pass null.
bool fail(std::string* error, const std::string& reason)
{
    if (error) {
        *error = reason;
    }
    return false;
}

// Closes the file on every return path. unique_ptr does not call its deleter for a null pointer,
// so a failed fopen needs no special care.
struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<FILE, FileCloser>;

// Repeats the top bits of each channel in the low bits, so the full range is reached: red 31
// becomes 248 | 7 = 255, and 16 becomes 128 | 4 = 132.
void toRgb(uint16_t p, png_byte* out)
{
    const unsigned r = p >> 11, g = (p >> 5) & 0x3F, b = p & 0x1F;
    out[0] = static_cast<png_byte>(r << 3 | r >> 2);
    out[1] = static_cast<png_byte>(g << 2 | g >> 4);
    out[2] = static_cast<png_byte>(b << 3 | b >> 2);
}

// Drops the low bits that toRgb filled in, so a colour expanded there comes back unchanged: 132 >>
// 3 is 16 again.
uint16_t fromRgb(const png_byte* in)
{
    return static_cast<uint16_t>((in[0] >> 3) << 11 | (in[1] >> 2) << 5 | in[2] >> 3);
}

} // namespace

// Makes an independent copy with one entry per pixel and the top row first. Going through
// gf_GetPixel leaves the packing of two pixels per word out of the result.
Rgb565Image scr_SurfaceImage(const GrContext* ctx)
{
    Rgb565Image image;
    image.width = ctx->width;
    image.height = ctx->height;
    image.pixels.resize(static_cast<size_t>(ctx->width) * ctx->height);
    for (int32_t row = 0; row < ctx->height; ++row) {
        for (int32_t x = 0; x < ctx->width; ++x) {
            image.pixels[static_cast<size_t>(row) * ctx->width + x] = gf_GetPixel(ctx, x, row);
        }
    }
    return image;
}

bool scr_WritePng(const Rgb565Image& image, const std::string& path, std::string* error)
{
    // The pixel loop below indexes by width and height alone, so the vector must match them
    // exactly. This has to come before fopen, which empties an existing file.
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<size_t>(image.width) * image.height) {
        return fail(error, "empty or inconsistent image");
    }
    File file(std::fopen(path.c_str(), "wb"));
    if (!file) {
        return fail(error, "cannot create " + path + ": " + std::strerror(errno));
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // info is null when either creation failed, so one test covers both.
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return fail(error, "out of memory");
    }
    // Built before setjmp so that a jump back does not bypass its construction; the return below
    // then frees it normally.
    std::vector<png_byte> row(static_cast<size_t>(image.width) * 3);
    // setjmp first returns 0. An error in a later libpng call jumps back here with a non-zero
    // value, which is why those calls have no checks of their own.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return fail(error, "cannot write " + path);
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // Image and PNG both store the top row first, so no flip is needed. One row buffer serves for
    // all rows.
    for (int32_t y = 0; y < image.height; ++y) {
        for (int32_t x = 0; x < image.width; ++x) {
            toRgb(image.pixels[static_cast<size_t>(y) * image.width + x], &row[static_cast<size_t>(x) * 3]);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

bool scr_WriteSurfacePng(const GrContext* ctx, const std::string& path, std::string* error)
{
    return scr_WritePng(scr_SurfaceImage(ctx), path, error);
}

// Expects raw 16-bit pixels without padding between rows. Bytes beyond the requested size are
// ignored.
bool scr_WriteFrameBufferPng(const std::string& frameBuffer, int32_t width, int32_t height, const std::string& path,
                             std::string* error)
{
    std::ifstream in(frameBuffer, std::ios::binary);
    if (!in) {
        return fail(error, "cannot open " + frameBuffer);
    }
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Two bytes per pixel, so 800 x 480 needs 768000. The value is used for copying only after the
    // sign and size tests below.
    const size_t needed = static_cast<size_t>(width) * height * 2;
    if (width <= 0 || height <= 0 || bytes.size() < needed) {
        return fail(error, frameBuffer + " holds " + std::to_string(bytes.size()) + " bytes, " +
                               std::to_string(needed) + " needed");
    }
    Rgb565Image image;
    image.width = width;
    image.height = height;
    image.pixels.resize(static_cast<size_t>(width) * height);
    // Copied byte for byte, so the pixels must already be in the host's byte order.
    std::memcpy(image.pixels.data(), bytes.data(), needed);
    return scr_WritePng(image, path, error);
}

// The output image is not touched until decoding has succeeded, so these failures leave the
// caller's old contents in place.
bool scr_ReadPng(const std::string& path, Rgb565Image* image, std::string* error)
{
    png_image reader{};
    reader.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&reader, path.c_str())) {
        return fail(error, "cannot read " + path + ": " + reader.message);
    }
    // Must be set after the header is read, which stores the file's own format here, and before
    // PNG_IMAGE_SIZE, which depends on it. libpng then converts other formats to three bytes per
    // pixel.
    reader.format = PNG_FORMAT_RGB;
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(reader));
    // A row stride of 0 asks for tightly packed rows, which the flat i * 3 indexing below depends
    // on.
    if (!png_image_finish_read(&reader, nullptr, rgb.data(), 0, nullptr)) {
        png_image_free(&reader);
        return fail(error, "cannot decode " + path + ": " + reader.message);
    }
    image->width = static_cast<int32_t>(reader.width);
    image->height = static_cast<int32_t>(reader.height);
    image->pixels.resize(static_cast<size_t>(image->width) * image->height);
    for (size_t i = 0; i < image->pixels.size(); ++i) {
        image->pixels[i] = fromRgb(&rgb[i * 3]);
    }
    return true;
}
