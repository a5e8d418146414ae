#include "platform/x11_window_pixels.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <cstdio>
#include <cstring>

namespace {

// A shared-memory picture as large as the window, seen as an SDL surface.
struct SharedPicture {
    XImage* image = nullptr;
    XShmSegmentInfo segment{};
    SDL_Surface* surface = nullptr;
};

// A connection of our own to the window's display: the puts' completion
// events come to it, and SDL's event queue never sees them.
struct X11Pixels {
    SDL_Window* sdlWindow = nullptr;
    Display* display = nullptr;
    ::Window window = 0;
    Visual* visual = nullptr;
    int depth = 0;
    GC gc = nullptr;
    int completionType = 0;
    SharedPicture picture;
    bool sent = false;  // a put the display has not said it finished
    bool failed = false;
};

X11Pixels x11_;
XErrorHandler otherErrors_ = nullptr;

// Errors on our own connection mark the shared pixels failed (the caller
// then shows the picture through SDL); every other connection's errors go
// to the handler that was there before.
int NoteError(Display* display, XErrorEvent* error) {
    if (display == x11_.display) {
        x11_.failed = true;
        return 0;
    }
    return otherErrors_ ? otherErrors_(display, error) : 0;
}

Bool IsCompletion(Display* /*display*/, XEvent* event, XPointer /*unused*/) {
    return event->type == x11_.completionType;
}

// Takes the completions that have come, without waiting: true once the
// display has finished the last put (or refused it, which the caller learns
// from X11WindowPixelsFailed).
bool LastPutDone() {
    XEvent event;
    if (x11_.sent && XCheckIfEvent(x11_.display, &event, IsCompletion, nullptr)) x11_.sent = false;
    return !x11_.sent || x11_.failed;
}

// Waits for the display to finish the last put, outside the frames (the
// start, the end): usually its completion is already here; otherwise one
// round trip makes sure (an error instead of a completion also ends the wait).
void WaitForLastPut() {
    if (!LastPutDone()) {
        XSync(x11_.display, False);
        LastPutDone();
    }
    XEvent event;
    while (XPending(x11_.display)) XNextEvent(x11_.display, &event);  // nothing else is asked for
    x11_.sent = false;
}

void FreePicture(SharedPicture& picture) {
    if (picture.surface) SDL_FreeSurface(picture.surface);
    if (picture.image) {
        XShmDetach(x11_.display, &picture.segment);
        picture.image->data = nullptr;  // the segment's, not Xlib's to free
        XDestroyImage(picture.image);
    }
    if (picture.segment.shmaddr && picture.segment.shmaddr != reinterpret_cast<char*>(-1))
        shmdt(picture.segment.shmaddr);
    picture = SharedPicture{};
}

// A segment of `bytes`, attached on both sides; it goes away once both detach.
bool ShareSegment(XShmSegmentInfo& segment, size_t bytes) {
    segment.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (segment.shmid < 0) return false;
    segment.shmaddr = static_cast<char*>(shmat(segment.shmid, nullptr, 0));
    segment.readOnly = False;
    bool attached = false;
    if (segment.shmaddr != reinterpret_cast<char*>(-1)) {
        attached = XShmAttach(x11_.display, &segment) != 0;
        XSync(x11_.display, False);  // a display elsewhere refuses with an error
        attached = attached && !x11_.failed;
    }
    shmctl(segment.shmid, IPC_RMID, nullptr);
    return attached;
}

bool MakePicture(int width, int height) {
    SharedPicture& picture = x11_.picture;
    picture.image = XShmCreateImage(x11_.display, x11_.visual, unsigned(x11_.depth), ZPixmap, nullptr, &picture.segment,
                                    unsigned(width), unsigned(height));
    if (!picture.image || picture.image->bits_per_pixel != 32) return false;
    if (!ShareSegment(picture.segment, size_t(picture.image->bytes_per_line) * size_t(height))) return false;
    picture.image->data = picture.segment.shmaddr;
    // Touched now rather than page by page in the first frame that draws.
    std::memset(picture.segment.shmaddr, 0, size_t(picture.image->bytes_per_line) * size_t(height));
    picture.surface = SDL_CreateRGBSurfaceWithFormatFrom(picture.segment.shmaddr, width, height, 32,
                                                         picture.image->bytes_per_line, SDL_PIXELFORMAT_RGB888);
    return picture.surface != nullptr;
}

// The display maps the memory at its first put: at the start this is done
// before the first frame (the window is black anyway). After a resize the
// first frame's put does it, not waited for either.
bool MakeWarmPicture(int width, int height) {
    if (!MakePicture(width, height)) return false;
    SendX11WindowPixels(SDL_Rect{0, 0, width, height});
    WaitForLastPut();
    return true;
}

// The window's own display, and a picture format the back buffer is already in
// (a true-colour visual, or a direct-colour one as Xvfb gives, whose colour
// map SDL makes the identity).
bool OpenFor(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    x11_.display = XOpenDisplay(DisplayString(info.info.x11.display));
    if (!x11_.display || !XShmQueryExtension(x11_.display)) return false;
    x11_.window = info.info.x11.window;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(x11_.display, x11_.window, &attributes)) return false;
    const Visual* visual = attributes.visual;
    if (attributes.depth != 24 || visual->red_mask != 0xFF0000 || visual->green_mask != 0xFF00 ||
        visual->blue_mask != 0xFF)
        return false;
    x11_.visual = attributes.visual;
    x11_.depth = attributes.depth;
    XGCValues values{};
    values.graphics_exposures = False;
    x11_.gc = XCreateGC(x11_.display, x11_.window, GCGraphicsExposures, &values);
    x11_.completionType = XShmGetEventBase(x11_.display) + ShmCompletion;
    return true;
}

}  // namespace

bool StartX11WindowPixels(SDL_Window* window) {
    StopX11WindowPixels();
    otherErrors_ = XSetErrorHandler(NoteError);
    x11_.sdlWindow = window;
    int width = 0, height = 0;
    SDL_GetWindowSize(window, &width, &height);
    if (OpenFor(window) && MakeWarmPicture(width, height) && !x11_.failed) return true;
    StopX11WindowPixels();
    return false;
}

void StopX11WindowPixels() {
    if (x11_.display) {
        WaitForLastPut();
        FreePicture(x11_.picture);
        if (x11_.gc) XFreeGC(x11_.display, x11_.gc);
        XCloseDisplay(x11_.display);
    }
    if (otherErrors_) XSetErrorHandler(otherErrors_);
    otherErrors_ = nullptr;
    x11_ = X11Pixels{};
}

bool X11WindowPixelsOn() { return x11_.display != nullptr; }

bool X11DisplayReady() { return !x11_.display || LastPutDone(); }

SDL_Surface* X11WindowPixels() {
    if (!x11_.display || x11_.failed || !LastPutDone()) return nullptr;
    int width = 0, height = 0;
    SDL_GetWindowSize(x11_.sdlWindow, &width, &height);
    const SDL_Surface* now = x11_.picture.surface;
    if (!now || now->w != width || now->h != height) {
        FreePicture(x11_.picture);
        if (!MakePicture(width, height)) FreePicture(x11_.picture);
    }
    return x11_.picture.surface;
}

void SendX11WindowPixels(const SDL_Rect& part) {
    if (!x11_.picture.image || x11_.failed) return;
    XShmPutImage(x11_.display, x11_.window, x11_.gc, x11_.picture.image, part.x, part.y, part.x, part.y,
                 unsigned(part.w), unsigned(part.h), True);
    XFlush(x11_.display);
    x11_.sent = true;
}

bool X11WindowPixelsFailed() { return x11_.failed; }
