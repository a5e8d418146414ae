// Fonts and text. The default face is a Japanese-capable sans found through
// fontconfig. Every rendered string is kept as a texture, so a string drawn
// again with the same font and colours costs one texture copy.
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/handles.h"
#include "platform/platform.h"
#include "platform/platform_state.h"
#include "platform/render_internal.h"

namespace {

constexpr int kMaxFonts = 64;
constexpr int kCacheSize = 256;
constexpr int kDefaultSize = 16;
constexpr int kBoldFromThickness = 7;
constexpr int kEdgeWidth = 1;

// A slot in the font table. The generation outlives the font, so a handle to a closed font doesn't
// match the slot's next one.
struct Font {
    bool used = false;
    uint16_t generation = 0;
    TTF_Font* face = nullptr;
    TTF_Font* edgeFace = nullptr;  // same face with an outline, for edged styles
    bool antialiased = true;
};

// A rendered string with everything that decides its look. The entry owns its texture, and a null
// texture marks it as empty.
struct CachedText {
    SDL_Texture* texture = nullptr;
    uint64_t hash = 0;
    int font = -1;
    unsigned colour = 0, edgeColour = 0;
    std::string text;
    int width = 0, height = 0;
    uint32_t lastUse = 0;
};

Font fonts_[kMaxFonts];
CachedText cache_[kCacheSize];
// Goes up by one at each cache hit or new entry, so a smaller lastUse means used longer ago.
uint32_t useClock_ = 0;
bool warnedMissingFont_ = false;
int rasterisations_ = 0;

// Gives null for a handle that is zero, negative, beyond the table, or left over from an earlier
// font in the same slot.
Font* FindFont(int handle) {
    if (handle <= 0 || HandleIndex(handle) >= kMaxFonts) return nullptr;
    Font& font = fonts_[HandleIndex(handle)];
    return font.used && font.generation == HandleGeneration(handle) ? &font : nullptr;
}

// Fontconfig answers with its nearest match, so a face that isn't installed usually yields another
// font's file. An empty result means that nothing matched or fontconfig did not start.
std::string FindFontFile(const char* face) {
    if (!FcInit()) return {};
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(face && *face ? face : "sans-serif"));
    if (!pattern) return {};
    // Added before the substitutions, so that Japanese coverage counts in the match even for a
    // named face.
    FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    std::string file;
    FcChar8* path = nullptr;
    // The path belongs to the match, so it is copied before the match is destroyed.
    if (match && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) file = reinterpret_cast<char*>(path);
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return file;
}

// One flag serves all faces and causes: after the first warning the rest stay quiet until
// ResetText.
void WarnMissingFont(const char* face, const char* why) {
    if (warnedMissingFont_) return;
    warnedMissingFont_ = true;
    std::fprintf(stderr, "font %s: %s; text will not be drawn\n", face && *face ? face : "(default)", why);
}

// Reads 0xRRGGBB: 0xFF8000 becomes 255, 128, 0. Bits above these are ignored and the colour is
// always opaque.
SDL_Color ColourParts(unsigned colour) {
    return SDL_Color{Uint8((colour >> 16) & 0xFF), Uint8((colour >> 8) & 0xFF), Uint8(colour & 0xFF), 255};
}

// An FNV-1a style hash, order-dependent. It only speeds up the search: RenderedText still compares
// every field, so two strings with the same hash cannot be mixed up.
uint64_t TextHash(int font, unsigned colour, unsigned edgeColour, const char* text) {
    uint64_t hash = 1469598103934665603ull;
    auto mix = [&hash](uint64_t value) { hash = (hash ^ value) * 1099511628211ull; };
    mix(uint64_t(font));
    mix(colour);
    mix(edgeColour);
    for (const char* c = text; *c; ++c) mix(static_cast<unsigned char>(*c));
    return hash;
}

// Wrap width 0 breaks lines only at newlines in the text. Both kinds of rendering end up as 32-bit
// ARGB, so RenderText can lay one on the other. The caller frees the result.
SDL_Surface* RenderPlain(TTF_Font* face, const char* text, SDL_Color colour, bool antialiased) {
    SDL_Surface* rendered = antialiased ? TTF_RenderUTF8_Blended_Wrapped(face, text, colour, 0)
                                        : TTF_RenderUTF8_Solid_Wrapped(face, text, colour, 0);
    if (!rendered) return nullptr;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
    return converted;
}

// The outlined text in the edge colour with the text itself laid on top.
SDL_Surface* RenderText(const Font& font, const char* text, unsigned colour, unsigned edgeColour) {
    SDL_Surface* body = RenderPlain(font.face, text, ColourParts(colour), font.antialiased);
    // Without an edge face, or when the edge fails to render below, the plain text is still
    // returned.
    if (!body || !font.edgeFace) return body;
    SDL_Surface* edge = RenderPlain(font.edgeFace, text, ColourParts(edgeColour), font.antialiased);
    if (!edge) return body;
    SDL_SetSurfaceBlendMode(body, SDL_BLENDMODE_BLEND);
    // The outline makes the edge surface one pixel larger on every side, so the body goes in at
    // (1, 1) to sit centred in it.
    SDL_Rect at{kEdgeWidth, kEdgeWidth, body->w, body->h};
    SDL_BlitSurface(body, nullptr, edge, &at);
    SDL_FreeSurface(body);
    return edge;
}

// An empty entry wins over any used one. The entry may still hold a texture, which the caller must
// destroy before overwriting it.
CachedText& LeastRecentlyUsed() {
    CachedText* oldest = &cache_[0];
    for (CachedText& entry : cache_) {
        if (!entry.texture) return entry;
        if (entry.lastUse < oldest->lastUse) oldest = &entry;
    }
    return *oldest;
}

// Looks the string up and renders it on a miss, replacing the entry unused for longest when the
// cache is full. The pointer leads into the cache, so a later call may put another string there.
// The key holds the whole handle, generation included, so a new font in a reused slot does not
// find its predecessor's strings.
const CachedText* RenderedText(int fontHandle, const Font& font, const char* text, unsigned colour,
                               unsigned edgeColour) {
    const uint64_t hash = TextHash(fontHandle, colour, edgeColour, text);
    for (CachedText& entry : cache_) {
        if (entry.texture && entry.hash == hash && entry.font == fontHandle && entry.colour == colour &&
            entry.edgeColour == edgeColour && entry.text == text) {
            entry.lastUse = ++useClock_;
            return &entry;
        }
    }
    // Counts every miss, including those where rendering then fails.
    ++rasterisations_;
    SDL_Surface* surface = RenderText(font, text, colour, edgeColour);
    if (!surface) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(Platform().renderer, surface);
    const int width = surface->w, height = surface->h;
    SDL_FreeSurface(surface);
    if (!texture) return nullptr;
    // Chosen only once the new texture exists, so a failed render evicts nothing.
    CachedText& slot = LeastRecentlyUsed();
    if (slot.texture) SDL_DestroyTexture(slot.texture);
    slot = CachedText{texture, hash, fontHandle, colour, edgeColour, text, width, height, ++useClock_};
    return &slot;
}

// Clears the slot but carries its generation over. Starting again from 0 could make an old handle
// valid for a new font.
void CloseFont(Font& font) {
    if (font.face) TTF_CloseFont(font.face);
    if (font.edgeFace) TTF_CloseFont(font.edgeFace);
    const uint16_t generation = font.generation;
    font = Font{};
    font.generation = generation;
}

int FreeFontSlot() {
    for (int index = 0; index < kMaxFonts; ++index) {
        if (!fonts_[index].used) return index;
    }
    return -1;
}

}  // namespace

// Returns a handle, or -1 on failure. The slot is marked as used only after its face has opened,
// so a failed call leaves it free.
int CreateFont(const char* face, int size, int thickness, int style) {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        WarnMissingFont(face, TTF_GetError());
        return -1;
    }
    const std::string file = FindFontFile(face);
    if (file.empty()) {
        WarnMissingFont(face, "no such font installed");
        return -1;
    }
    const int index = FreeFontSlot();
    if (index < 0) {
        std::fprintf(stderr, "font %s: too many fonts\n", face && *face ? face : "(default)");
        return -1;
    }
    const int pixels = size > 0 ? size : kDefaultSize;
    Font& font = fonts_[index];
    font.face = TTF_OpenFont(file.c_str(), pixels);
    if (!font.face) {
        WarnMissingFont(face, TTF_GetError());
        return -1;
    }
    const bool edged = style == 1 || style == FONT_STYLE_AA_EDGE;
    // Styles 0 and 1 turn smoothing off; negative styles and those from 2 up keep it.
    font.antialiased = style < 0 || style >= 2;
    if (thickness >= kBoldFromThickness) TTF_SetFontStyle(font.face, TTF_STYLE_BOLD);
    if (edged) {
        font.edgeFace = TTF_OpenFont(file.c_str(), pixels);
        // If the second face doesn't open, the font still works, just without edges.
        if (font.edgeFace) {
            // The edge face takes the same bold setting, or its outline would not fit the glyphs
            // laid over it.
            TTF_SetFontStyle(font.edgeFace, TTF_GetFontStyle(font.face));
            TTF_SetFontOutline(font.edgeFace, kEdgeWidth);
        }
    }
    font.used = true;
    font.generation = NextGeneration(font.generation);
    return MakeHandle(index, font.generation);
}

void DrawText(int x, int y, const char* utf8, unsigned colour, int font, unsigned edgeColour) {
    // Logged before any check, so a draw shows up in the log even with an invalid font, an empty
    // string or no renderer.
    if (DrawLogOn()) {
        LogDraw({.kind = DrawRecord::Text,
                 .x = float(x),
                 .y = float(y),
                 .colour = colour,
                 .font = font,
                 .text = utf8 ? utf8 : ""});
    }
    const Font* found = FindFont(font);
    if (!found || !utf8 || !*utf8 || !Platform().renderer) return;
    const CachedText* text = RenderedText(font, *found, utf8, colour, edgeColour);
    if (!text) return;
    // The edge reaches one pixel beyond the glyphs; the glyphs stay at (x, y).
    const int offset = found->edgeFace ? kEdgeWidth : 0;
    DrawTexture({text->texture, false, SDL_Rect{0, 0, text->width, text->height},
                 SDL_FRect{float(x - offset), float(y - offset), float(text->width), float(text->height)}});
}

// Formatted text is cut to 1023 bytes, and the edge colour is left at its default.
void DrawTextFormat(int x, int y, unsigned colour, int font, const char* format, ...) {
    char buffer[1024];
    va_list values;
    va_start(values, format);
    std::vsnprintf(buffer, sizeof buffer, format, values);
    va_end(values);
    DrawText(x, y, buffer, colour, font);
}

// Measured on the plain face, so an edge's extra pixel on each side isn't included. Gives 0 for an
// invalid font or empty text.
int TextWidth(const char* utf8, int font) {
    const Font* found = FindFont(font);
    int width = 0, height = 0;
    if (!found || !utf8 || !*utf8 || TTF_SizeUTF8(found->face, utf8, &width, &height) != 0) return 0;
    return width;
}

int TextRasterisations() { return rasterisations_; }

// Counts four bytes a pixel: a 100 by 20 texture adds 8000.
size_t TextBytes() {
    size_t bytes = 0;
    for (const CachedText& entry : cache_) bytes += entry.texture ? size_t(entry.width) * entry.height * 4 : 0;
    return bytes;
}

// GCC says AddressSanitizer is on with __SANITIZE_ADDRESS__; clang 14 says it
// only through __has_feature.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define OSTERWYN_ADDRESS_SANITIZER
#endif
#endif

#if defined(__SANITIZE_ADDRESS__) || defined(OSTERWYN_ADDRESS_SANITIZER)
// fontconfig keeps a block from parsing its configuration for the life of the
// process, and so does D-Bus, which SDL opens with a real window; neither is
// ours to free, so leak checks must not fail on them.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\nleak:libdbus-1.so\n"; }
// Quietly: the tests read the programs' standard error line by line.
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
#endif

// Must run while the renderer still exists, because SDL frees a renderer's textures along with it
// and the cached pointers would then dangle. Font slots keep their generations, so handles from
// before the reset stay invalid.
void ResetText() {
    for (CachedText& entry : cache_) {
        if (entry.texture) SDL_DestroyTexture(entry.texture);
        entry = CachedText{};
    }
    for (Font& font : fonts_) CloseFont(font);
    useClock_ = 0;
    rasterisations_ = 0;
    warnedMissingFont_ = false;
}
