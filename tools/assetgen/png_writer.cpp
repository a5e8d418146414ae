// PNG encoding of cairo surfaces with libpng: straight alpha, fixed compression,
// no time chunk, so the same picture always gives the same bytes.
#include <png.h>

#include <cstdio>

#include "canvas.h"

namespace {

// libpng hands over the encoded data in pieces; each is appended to the vector that EncodePng
// passes as the io pointer.
void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// Given because a null flush function makes libpng use its default, which treats the io pointer as
// a FILE.
void NoFlush(png_structp) {}

// cairo keeps premultiplied native-endian ARGB; PNG wants straight RGBA.
std::vector<uint8_t> StraightRgbaRow(const uint8_t* row, int width) {
    std::vector<uint8_t> out(static_cast<size_t>(width) * 4);
    const auto* pixels = reinterpret_cast<const uint32_t*>(row);
    for (int x = 0; x < width; ++x) {
        const uint32_t p = pixels[x];
        const uint32_t a = p >> 24;
        uint32_t rgb[3] = {(p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF};
        for (int c = 0; c < 3; ++c) {
            // Undoes the premultiplying with rounding: a stored 64 at alpha 128 gives (64 * 255 +
            // 64) / 128 = 128. Alpha 0 is caught first as it would divide by zero, and a colour
            // above its alpha is held at 255.
            out[x * 4 + c] = static_cast<uint8_t>(a == 0 ? 0 : std::min<uint32_t>(255, (rgb[c] * 255 + a / 2) / a));
        }
        out[x * 4 + 3] = static_cast<uint8_t>(a);
    }
    return out;
}

}  // namespace

std::vector<uint8_t> EncodePng(cairo_surface_t* surface) {
    // Finishes pending drawing before the pixels are read directly.
    cairo_surface_flush(surface);
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const uint8_t* data = cairo_image_surface_get_data(surface);

    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_write_struct(&png, &info);
        std::fprintf(stderr, "assetgen: cannot start PNG encoding\n");
        return out;
    }
    std::vector<uint8_t> row;
    // libpng reports an error by jumping back here, where setjmp then returns non-zero; the caller
    // gets an empty vector, not a partial picture.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fprintf(stderr, "assetgen: PNG encoding failed\n");
        return {};
    }
    png_set_write_fn(png, &out, AppendBytes, NoFlush);
    png_set_compression_level(png, 9);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        // Rows are stride bytes apart, which may be more than width * 4.
        row = StraightRgbaRow(data + static_cast<size_t>(y) * stride, width);
        png_write_row(png, row.data());
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}
