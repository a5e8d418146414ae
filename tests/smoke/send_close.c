/* Clicks a window's close button the way a window manager does: sends it
 * WM_DELETE_WINDOW. Usage: send_close WINDOW_ID */
#include <X11/Xlib.h>
#include <stdio.h>
#include <stdlib.h>

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: send_close WINDOW_ID\n");
        return 2;
    }
    Display* display = XOpenDisplay(NULL);
    if (display == NULL) {
        fprintf(stderr, "send_close: cannot open the display\n");
        return 1;
    }
    XEvent event = {0};
    event.xclient.type = ClientMessage;
    /* Base 0 lets the id be typed in decimal or as 0x hex. */
    event.xclient.window = (Window)strtoul(argv[1], NULL, 0);
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    /* Format 32 means the payload is read through data.l, as longs, whatever the size of a long. */
    event.xclient.format = 32;
    event.xclient.data.l[0] = (long)XInternAtom(display, "WM_DELETE_WINDOW", False);
    event.xclient.data.l[1] = CurrentTime;
    /* With NoEventMask the event goes to the client that created the window, whatever events it
       selected. */
    XSendEvent(display, event.xclient.window, False, NoEventMask, &event);
    /* XSendEvent merely queues the request; XSync pushes it out and waits until the server has
       handled it. */
    XSync(display, False);
    XCloseDisplay(display);
    return 0;
}
