/*
 * Lays out scaled copies of the generated PNGs in rows on one tall sheet, with their paths, sizes
 * and, for grid images, numbered frames. Grids are noted while images are being generated and kept
 * in a map shared by the whole process; the sheet is drawn afterwards and looks them up by path.
 * Drawing takes two passes, since the sheet's height is known only once every thumbnail has its
 * place.
 */
#include "contact_sheet.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>

#include "canvas.h"

namespace {

// Both counts must be above 0, as DrawFrames divides by them.
struct Grid {
    int columns, rows;
};

// Guards the writes in NoteGrid, which image families reach from two threads. WriteContactSheet
// reads the map without it, so it must run after GenerateImages has joined its helper, as main
// does.
std::mutex gridMutex;
std::map<std::string, Grid> grids;

constexpr int kSheetWidth = 2600;
constexpr int kMaxThumbWidth = 480;
constexpr int kMaxThumbHeight = 270;
constexpr int kMargin = 16;
constexpr int kLabelHeight = 18;

// A read position in bytes it does not own; at is the next unread byte.
struct PngSource {
    const std::vector<uint8_t>* bytes;
    size_t at;
};

cairo_status_t ReadFromBytes(void* closure, unsigned char* data, unsigned int length) {
    auto* source = static_cast<PngSource*>(closure);
    // Cairo expects exactly length bytes, so a short remainder is an error rather than a partial
    // read.
    if (source->at + length > source->bytes->size()) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, source->bytes->data() + source->at, length);
    source->at += length;
    return CAIRO_STATUS_SUCCESS;
}

bool IsPng(const std::string& path) { return path.size() > 4 && path.compare(path.size() - 4, 4, ".png") == 0; }

// Holds the decoded image from the layout pass until the drawing pass destroys it. file points
// into the caller's vector; the position and size are in sheet pixels.
struct Thumb {
    const GeneratedFile* file;
    cairo_surface_t* image;
    double scale;
    int x, y, w, h;
};

// A backdrop that shows through where an image is transparent. Odd rows start 8 px in, and the
// last squares are trimmed: at w = 20 the one at 16 is 4 wide.
void Checker(cairo_t* cr, int x, int y, int w, int h) {
    SetColour(cr, {0.30, 0.32, 0.35});
    cairo_rectangle(cr, x, y, w, h);
    cairo_fill(cr);
    SetColour(cr, {0.38, 0.40, 0.43});
    for (int cy = 0; cy < h; cy += 8)
        for (int cx = (cy / 8) % 2 * 8; cx < w; cx += 16)
            cairo_rectangle(cr, x + cx, y + cy, std::min(8, w - cx), std::min(8, h - cy));
    cairo_fill(cr);
}

void DrawFrames(cairo_t* cr, const Thumb& t, const Grid& grid) {
    // Kept fractional so that lines do not drift: 480 px over 7 columns is about 68.57 each.
    const double fw = static_cast<double>(t.w) / grid.columns;
    const double fh = static_cast<double>(t.h) / grid.rows;
    cairo_set_line_width(cr, 1.0);
    SetColour(cr, palette::kTeal, 0.8);
    // Starts at 1 because only the lines between frames are drawn, not the outer border.
    for (int c = 1; c < grid.columns; ++c) {
        cairo_move_to(cr, t.x + c * fw + 0.5, t.y);
        cairo_line_to(cr, t.x + c * fw + 0.5, t.y + t.h);
    }
    for (int r = 1; r < grid.rows; ++r) {
        cairo_move_to(cr, t.x, t.y + r * fh + 0.5);
        cairo_line_to(cr, t.x + t.w, t.y + r * fh + 0.5);
    }
    cairo_stroke(cr);
    const TextStyle number{9, palette::kAmber, true};
    for (int f = 0; f < grid.columns * grid.rows; ++f)
        DrawText(cr, std::to_string(f), t.x + (f % grid.columns) * fw + 2, t.y + (f / grid.columns) * fh + 10, number);
}

}  // namespace

void NoteGrid(const std::string& path, int columns, int rows) {
    std::lock_guard<std::mutex> lock(gridMutex);
    // Noting a path again replaces its earlier grid.
    grids[path] = {columns, rows};
}

bool WriteContactSheet(const std::vector<GeneratedFile>& files, const std::string& outFile) {
    std::vector<Thumb> thumbs;
    int x = kMargin, y = kMargin, rowHeight = 0;
    for (const GeneratedFile& file : files) {
        if (!IsPng(file.path)) continue;
        PngSource source{&file.bytes, 0};
        cairo_surface_t* image = cairo_image_surface_create_from_png_stream(ReadFromBytes, &source);
        // On failure cairo returns an error surface, not null, so it still has to be destroyed.
        // The image is left out, but the sheet is written and the result does not turn false.
        if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
            std::fprintf(stderr, "assetgen: cannot decode %s for the contact sheet\n", file.path.c_str());
            cairo_surface_destroy(image);
            continue;
        }
        const int iw = cairo_image_surface_get_width(image), ih = cairo_image_surface_get_height(image);
        // The 1.0 means small images are never enlarged. A 960 x 270 image gets 0.5 and becomes
        // 480 x 135.
        const double scale = std::min({1.0, double(kMaxThumbWidth) / iw, double(kMaxThumbHeight) / ih});
        // Keeps very thin images visible: 4800 x 3 scales by 0.1 to a height of 0, raised to 1.
        const int w = std::max(1, int(iw * scale)), h = std::max(1, int(ih * scale));
        // Gives narrow images some room for their label.
        const int cellWidth = std::max(w, 230);
        // Cells must end by 2584: full-width ones start at 16, 512, 1008, 1504 and 2000, and a
        // sixth would wrap.
        if (x + cellWidth > kSheetWidth - kMargin) {
            x = kMargin;
            y += rowHeight + kLabelHeight * 2 + kMargin;
            rowHeight = 0;
        }
        thumbs.push_back({&file, image, scale, x, y, w, h});
        x += cellWidth + kMargin;
        rowHeight = std::max(rowHeight, h);
    }
    // The loop adds a row's height only on wrapping, so the last row is added here. With no
    // thumbnails the sheet is 68 px high.
    const int height = y + rowHeight + kLabelHeight * 2 + kMargin;
    Canvas sheet(kSheetWidth, height);
    cairo_t* cr = sheet.cr();
    SetColour(cr, palette::kVoid);
    cairo_paint(cr);
    for (const Thumb& t : thumbs) {
        Checker(cr, t.x, t.y, t.w, t.h);
        cairo_save(cr);
        // Translating before scaling keeps the position in sheet pixels.
        cairo_translate(cr, t.x, t.y);
        cairo_scale(cr, t.scale, t.scale);
        cairo_set_source_surface(cr, t.image, 0, 0);
        // The filter belongs to the source pattern, so it has to be set again after each new
        // source.
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_paint(cr);
        cairo_restore(cr);
        const auto grid = grids.find(t.file->path);
        if (grid != grids.end()) DrawFrames(cr, t, grid->second);
        const int iw = cairo_image_surface_get_width(t.image), ih = cairo_image_surface_get_height(t.image);
        std::string label = t.file->path;  // the font shows '\\' as a yen sign
        std::replace(label.begin(), label.end(), '\\', '/');
        // Both text lines, at 13 and 27 px below the image, fit in the two label heights (36 px)
        // reserved during layout.
        DrawText(cr, label, t.x, t.y + t.h + 13, {11, palette::kText});
        DrawText(cr, std::to_string(iw) + " x " + std::to_string(ih), t.x, t.y + t.h + 27, {10, palette::kTextMuted});
        cairo_surface_destroy(t.image);
    }
    cairo_surface_flush(sheet.surface());
    const std::vector<uint8_t> png = EncodePng(sheet.surface());
    std::FILE* out = std::fopen(outFile.c_str(), "wb");
    // The open is tested first, so nothing is written through a null handle; a short write also
    // counts as failure.
    const bool ok = out && std::fwrite(png.data(), 1, png.size(), out) == png.size();
    if (out) std::fclose(out);
    if (!ok) std::fprintf(stderr, "assetgen: cannot write %s\n", outFile.c_str());
    return ok;
}
