/*
 * Draws the game's emblem with cairo and stores it in an icon theme folder as PNGs of fixed sizes
 * and one SVG. DrawEmblem serves both formats, so a change to the shapes reaches every icon. The
 * PNGs are drawn on a Canvas and encoded, while cairo streams the SVG into a byte vector through
 * AppendSvg. WriteFile then puts either kind of bytes on disk, and the first failure ends the run
 * with the earlier files left in place.
 */
#include "app_icon.h"

#include <cairo-svg.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "canvas.h"
#include "platform/emblem.h"

namespace {

constexpr int kPngSizes[] = {16, 24, 32, 48, 64, 128, 256, 512};

// The colour is packed as 0xAARRGGBB: 0x80FF0000 gives red 1.0 and an alpha of 128 / 255, about
// 0.5.
void SetEmblemColour(cairo_t* cr, uint32_t argb) {
    cairo_set_source_rgba(cr, ((argb >> 16) & 0xFF) / 255.0, ((argb >> 8) & 0xFF) / 255.0, (argb & 0xFF) / 255.0,
                          (argb >> 24) / 255.0);
}

// The two circles run in opposite directions, so under cairo's default winding rule they cancel
// inside the inner one and leave a hole. Each starts its own sub-path, or a straight line would
// join them. The path is added to whatever is current, so callers must start with none.
void AnnulusPath(cairo_t* cr, double inner, double outer) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, outer, 0, 2 * M_PI);
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, 0, 0, inner, 2 * M_PI, 0);
}

void FillDisc(cairo_t* cr, double radius, uint32_t colour) {
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, radius, 0, 2 * M_PI);
    SetEmblemColour(cr, colour);
    cairo_fill(cr);
}

// The same shapes as the window icon, as vectors, filling a size x size square.
void DrawEmblem(cairo_t* cr, double size) {
    using namespace emblem;
    // The clip set below can only be undone by the restore, which also brings back the caller's
    // scale and origin.
    cairo_save(cr);
    cairo_scale(cr, size / kSize, size / kSize);
    // Coming after the scale, this shift is in emblem units and puts the origin at the centre,
    // which the discs and rings rely on.
    cairo_translate(cr, kSize / 2, kSize / 2);
    FillDisc(cr, kDiscRadius, kSlate);
    FillDisc(cr, kRimRadius, kGunmetal);
    SetEmblemColour(cr, kTeal);
    AnnulusPath(cr, kRingInner, kRingOuter);
    cairo_fill(cr);
    AnnulusPath(cr, kCrossInner, kCrossOuter);
    // Clipping uses up the ring path, so the two bars start a new one. They are cut to the ring,
    // which leaves four separate arms, still in the teal set above.
    cairo_clip(cr);
    cairo_rectangle(cr, -kCrossHalfWidth, -kCrossOuter, 2 * kCrossHalfWidth, 2 * kCrossOuter);
    cairo_rectangle(cr, -kCrossOuter, -kCrossHalfWidth, 2 * kCrossOuter, 2 * kCrossHalfWidth);
    cairo_fill(cr);
    cairo_restore(cr);
}

// An error in making the folders is not reported here; it shows when the file cannot be opened.
bool WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // The flush pushes out the buffered bytes, so its result covers the opening, the writing and
    // the final output together.
    if (out.flush()) return true;
    std::fprintf(stderr, "assetgen: cannot write %s\n", path.string().c_str());
    return false;
}

std::vector<uint8_t> EmblemPng(int size) {
    Canvas canvas(size, size);
    DrawEmblem(canvas.cr(), size);
    return EncodePng(canvas.surface());
}

// Cairo hands over the document in pieces, so each call appends.
cairo_status_t AppendSvg(void* closure, const unsigned char* data, unsigned int length) {
    auto* out = static_cast<std::vector<uint8_t>*>(closure);
    out->insert(out->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

std::vector<uint8_t> EmblemSvg() {
    std::vector<uint8_t> bytes;
    cairo_surface_t* surface = cairo_svg_surface_create_for_stream(AppendSvg, &bytes, emblem::kSize, emblem::kSize);
    cairo_svg_surface_set_document_unit(surface, CAIRO_SVG_UNIT_PX);
    cairo_t* cr = cairo_create(surface);
    cairo_set_tolerance(cr, 0.001);  // the arcs stay round when the drawing is scaled far up
    DrawEmblem(cr, emblem::kSize);
    cairo_destroy(cr);
    // Finishing the surface sends the last of the document to AppendSvg, so bytes is complete only
    // after it. The status has to be read between this call and the destroy. An empty vector tells
    // the caller that drawing failed.
    cairo_surface_finish(surface);
    const bool drawn = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return drawn ? bytes : std::vector<uint8_t>{};
}

}  // namespace

bool WriteAppIcons(const std::string& folder) {
    const std::filesystem::path theme = std::filesystem::path(folder) / "hicolor";
    for (int size : kPngSizes) {
        const std::string name = std::to_string(size) + "x" + std::to_string(size);
        if (!WriteFile(theme / name / "apps/osterwyn.png", EmblemPng(size))) return false;
    }
    const std::vector<uint8_t> svg = EmblemSvg();
    // WriteFile prints its own line on failure; a failed drawing never reaches it, so the line is
    // printed here.
    if (svg.empty()) {
        std::fprintf(stderr, "assetgen: cairo could not draw the SVG icon\n");
        return false;
    }
    return WriteFile(theme / "scalable/apps/osterwyn.svg", svg);
}
