/* Looks at the pointer from another client, as a second program on the desktop
 * would. "probe": exits 0 when the pointer is free (a grab of our own succeeds,
 * and is let go at once), 1 when another client holds it. "window": maps a
 * small window named "Other window" and keeps it until killed, for a window
 * manager to bring in front of the game.
 * Usage: pointer_grab probe | window */
#include <X11/Xlib.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

static int Probe(Display* display) {
    const int result = XGrabPointer(display, DefaultRootWindow(display), False, ButtonPressMask, GrabModeAsync,
                                    GrabModeAsync, None, None, CurrentTime);
    if (result == GrabSuccess) XUngrabPointer(display, CurrentTime);
    XSync(display, False);
    return result == GrabSuccess ? 0 : 1;
}

static int ShowWindow(Display* display) {
    const int screen = DefaultScreen(display);
    Window window = XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, 300, 200, 1,
                                        BlackPixel(display, screen), WhitePixel(display, screen));
    XStoreName(display, window, "Other window");
    XMapWindow(display, window);
    XFlush(display);
    for (;;) pause();
    return 0;
}

int main(int argc, char** argv) {
    if (argc != 2 || (strcmp(argv[1], "probe") != 0 && strcmp(argv[1], "window") != 0)) {
        fprintf(stderr, "usage: pointer_grab probe | window\n");
        return 2;
    }
    Display* display = XOpenDisplay(NULL);
    if (display == NULL) {
        fprintf(stderr, "pointer_grab: cannot open the display\n");
        return 2;
    }
    return strcmp(argv[1], "probe") == 0 ? Probe(display) : ShowWindow(display);
}
