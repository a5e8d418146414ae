// The two ways of showing the back buffer: a streaming texture drawn by the
// graphics card, or the window's own pixels sent to the display as they are
// (shared memory on X11), which beats any software rasteriser.
#include "platform/presenter.h"

#include <SDL_syswm.h>

#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/letterbox.h"
#include "platform/platform_state.h"
#include "platform/x11_window_pixels.h"

namespace {

struct Presenter {
    SDL_Window* window = nullptr;
    // The card's way.
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    // The window's pixels, and the back buffer seen without its alpha.
    bool windowPixels = false;
    SDL_Surface* shown = nullptr;
    SDL_Surface* opaqueView = nullptr;
    int shownWidth = 0, shownHeight = 0;
    bool wholeDue = true;
    long framesNotTaken = 0;  // frames the display was still busy for
    const char* name = "";    // for the frame statistics
};

Presenter presenter_;

// Mesa's llvmpipe and its kin draw a scaled texture far slower than a copy
// into the window's pixels, and hold a compiler's worth of memory besides.
bool DrawsInSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE)) return true;
    if (SDL_strncmp(info.name, "opengl", 6) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(0x1F01 /* GL_RENDERER */) : nullptr;
    if (!name) return false;
    for (const char* software : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"}) {
        if (SDL_strstr(reinterpret_cast<const char*>(name), software)) return true;
    }
    return false;
}

// An X server that offers no direct rendering to its clients (Xvfb, or a
// remote display) leaves OpenGL to a software rasteriser, so the card's way
// is not even tried: loading the rasteriser alone costs some 50 MB. Other
// displays are asked through OpenGL itself (DrawsInSoftware).
bool MayHaveGraphicsCard(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
    void* xlib = SDL_LoadObject("libX11.so.6");
    using QueryExtension = int (*)(Display*, const char*, int*, int*, int*);
    const auto query = xlib ? reinterpret_cast<QueryExtension>(SDL_LoadFunction(xlib, "XQueryExtension")) : nullptr;
    bool direct = true;
    if (query) {
        int opcode = 0, event = 0, error = 0;
        direct = query(info.info.x11.display, "DRI3", &opcode, &event, &error) ||
                 query(info.info.x11.display, "DRI2", &opcode, &event, &error);
    }
    if (xlib) SDL_UnloadObject(xlib);
    return direct;
}

// The picture's alpha is not shown, so the texture has none.
bool StartTexture(SDL_Renderer* renderer, const char* name) {
    presenter_.renderer = renderer;
    presenter_.texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, GAME_WIDTH, GAME_HEIGHT);
    presenter_.name = name;
    return presenter_.texture != nullptr;
}

bool StartWindowPixels() {
    if (StartX11WindowPixels(presenter_.window)) {
        presenter_.windowPixels = true;
        presenter_.name = "window pixels, shared";
        return true;
    }
    presenter_.windowPixels = SDL_GetWindowSurface(presenter_.window) != nullptr;
    presenter_.name = "window pixels";
    return presenter_.windowPixels;
}

// The pixels the window shows: shared with an X11 display, else SDL's. A
// display that refuses the shared ones is from then on sent SDL's.
SDL_Surface* WindowSurface() {
    if (X11WindowPixelsOn() && X11WindowPixelsFailed()) {
        std::fprintf(stderr, "the display refused the shared window pixels; sending them through SDL\n");
        StopX11WindowPixels();
        presenter_.name = "window pixels";
    }
    return X11WindowPixelsOn() ? X11WindowPixels() : SDL_GetWindowSurface(presenter_.window);
}

void SendWindowPart(const SDL_Rect& part) {
    if (X11WindowPixelsOn())
        SendX11WindowPixels(part);
    else
        SDL_UpdateWindowSurfaceRects(presenter_.window, &part, 1);
}

void DropRenderer(SDL_Renderer*& renderer) {
    if (renderer) SDL_DestroyRenderer(renderer);
    renderer = nullptr;
}

// A whole-number scale (the 1280 x 720 window) shows every pixel as it is;
// any other is smoothed.
bool WholeNumberScale(float shownWidth, int width) {
    const float scale = shownWidth / float(width);
    return scale == std::floor(scale);
}

void PresentTexture(SDL_Surface* backBuffer, int width, int height) {
    const SDL_Rect part{0, 0, width, height};
    SDL_UpdateTexture(presenter_.texture, &part, backBuffer->pixels, backBuffer->pitch);
    SDL_Renderer* renderer = presenter_.renderer;
    int outputWidth = 0, outputHeight = 0;
    SDL_GetRendererOutputSize(renderer, &outputWidth, &outputHeight);
    const SDL_FRect picture = PictureRect(outputWidth, outputHeight);
    if (picture.w < outputWidth || picture.h < outputHeight) {  // the letterbox's bars
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
    }
    SDL_SetTextureScaleMode(presenter_.texture,
                            WholeNumberScale(picture.w, width) ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    SDL_RenderCopyF(renderer, presenter_.texture, &part, &picture);
    SDL_RenderPresent(renderer);
}

// The back buffer's pixels seen as an opaque surface, the window's usual format.
SDL_Surface* OpaqueView(SDL_Surface* backBuffer) {
    SDL_Surface*& view = presenter_.opaqueView;
    if (view && view->pixels != backBuffer->pixels) {
        SDL_FreeSurface(view);
        view = nullptr;
    }
    if (!view) {
        view = SDL_CreateRGBSurfaceWithFormatFrom(backBuffer->pixels, backBuffer->w, backBuffer->h, 32,
                                                  backBuffer->pitch, SDL_PIXELFORMAT_RGB888);
    }
    return view;
}

bool SameRow(const SDL_Surface* a, const SDL_Surface* b, int row, int width) {
    return std::memcmp(static_cast<const Uint8*>(a->pixels) + row * a->pitch,
                       static_cast<const Uint8*>(b->pixels) + row * b->pitch, size_t(width) * 4) == 0;
}

// At the window's native size: copies and sends only the band of rows that
// differs from what the window shows.
void PresentChangedRows(SDL_Surface* view, SDL_Surface* shown, int width, int height) {
    int first = 0, last = height - 1;
    if (!presenter_.wholeDue) {
        while (first < height && SameRow(view, shown, first, width)) ++first;
        if (first == height) return;  // nothing changed
        while (last > first && SameRow(view, shown, last, width)) --last;
    }
    for (int row = first; row <= last; ++row) {
        std::memcpy(static_cast<Uint8*>(shown->pixels) + row * shown->pitch,
                    static_cast<const Uint8*>(view->pixels) + row * view->pitch, size_t(width) * 4);
    }
    SendWindowPart(SDL_Rect{0, first, width, last - first + 1});
}

void PresentScaled(SDL_Surface* view, SDL_Surface* shown, int width, int height) {
    const SDL_FRect exact = PictureRect(shown->w, shown->h);
    SDL_Rect picture{int(std::lround(exact.x)), int(std::lround(exact.y)), int(std::lround(exact.w)),
                     int(std::lround(exact.h))};
    SDL_Rect part{0, 0, width, height};
    if (presenter_.wholeDue) SDL_FillRect(shown, nullptr, SDL_MapRGB(shown->format, 0, 0, 0));
    const bool sameFormat = shown->format->format == view->format->format;
    if (sameFormat && WholeNumberScale(exact.w, width))
        SDL_SoftStretch(view, &part, shown, &picture);
    else if (sameFormat)
        SDL_SoftStretchLinear(view, &part, shown, &picture);
    else
        SDL_BlitScaled(view, &part, shown, &picture);
    SendWindowPart(presenter_.wholeDue ? SDL_Rect{0, 0, shown->w, shown->h} : picture);
}

// A display still busy with the frame before is not waited for: this frame is
// not taken, and the first later frame the display is ready for sends the
// newest picture (its rows are compared with what the window was sent last,
// so a picture that has not changed since still goes).
bool DisplayBusy() { return X11WindowPixelsOn() && !X11DisplayReady(); }

void PresentWindowPixels(SDL_Surface* backBuffer, int width, int height) {
    if (DisplayBusy()) {
        ++presenter_.framesNotTaken;
        return;
    }
    SDL_Surface* shown = WindowSurface();  // remade after a resize
    if (!shown) return;
    if (shown != presenter_.shown || shown->w != presenter_.shownWidth || shown->h != presenter_.shownHeight) {
        presenter_.shown = shown;
        presenter_.shownWidth = shown->w;
        presenter_.shownHeight = shown->h;
        presenter_.wholeDue = true;
    }
    SDL_Surface* view = OpaqueView(backBuffer);
    if (!view) return;
    const bool native = shown->w == width && shown->h == height && shown->format->format == view->format->format;
    if (native)
        PresentChangedRows(view, shown, width, height);
    else
        PresentScaled(view, shown, width, height);
    presenter_.wholeDue = false;
}

SDL_Renderer* CreateCardRenderer(SDL_Window* window, bool waitForVSync) {
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | (waitForVSync ? SDL_RENDERER_PRESENTVSYNC : 0));
}

}  // namespace

// The best way first; then any way at all of showing the picture, so that the
// game never fails for want of a graphics card.
bool StartPresenter(SDL_Window* window, bool waitForVSync) {
    presenter_ = Presenter{};
    presenter_.window = window;
    // The window's pixels are the display's own, never a texture: SDL would
    // otherwise make them with the same software rasteriser.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Renderer* card = MayHaveGraphicsCard(window) ? CreateCardRenderer(window, waitForVSync) : nullptr;
    if (card && !DrawsInSoftware(card)) return StartTexture(card, "texture");
    DropRenderer(card);
    if (StartWindowPixels()) return true;
    // The display has no pixels of its own to give (Wayland): a renderer that
    // draws in software still shows the picture. (SDL's own window pixels
    // would be a texture of the same renderers, and SDL no longer offers
    // them once asked for the display's own above.)
    SDL_Renderer* any = CreateCardRenderer(window, waitForVSync);
    return any && StartTexture(any, "texture (drawn in software)");
}

void StopPresenter() {
    StopX11WindowPixels();
    if (presenter_.texture) SDL_DestroyTexture(presenter_.texture);
    DropRenderer(presenter_.renderer);
    if (presenter_.opaqueView) SDL_FreeSurface(presenter_.opaqueView);  // its pixels are borrowed
    presenter_ = Presenter{};
}

void PresentBackBuffer(SDL_Surface* backBuffer, int width, int height) {
    if (presenter_.texture)
        PresentTexture(backBuffer, width, height);
    else if (presenter_.windowPixels)
        PresentWindowPixels(backBuffer, width, height);
}

void RepaintWholeWindow() { presenter_.wholeDue = true; }

void ReadyWindowPixels() {
    if (presenter_.windowPixels) WindowSurface();
}

const char* PresenterName() { return presenter_.name; }

long FramesNotTaken() { return presenter_.framesNotTaken; }
