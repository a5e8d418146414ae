/* A pad for the real-window tests: SDL's virtual game controller inside the
 * real game, played by lines written to the FIFO named in OSTERWYN_TEST_PAD.
 * The test loads it with LD_PRELOAD; the game has no test hook of its own, so
 * what a player runs is exactly what is tested. It takes the game's calls to
 * SDL_PollEvent (once or more a frame, on the game's own thread) to apply the
 * lines that have arrived:
 *   connect | disconnect | button NAME down|up | axis NAME VALUE
 * with SDL's button and axis names (triggers -32768 at rest .. 32767 pressed,
 * as a raw joystick axis). Rumble asked of the pad is appended to the file
 * named in OSTERWYN_TEST_PAD_RUMBLE, if set, as "LOW HIGH" lines.
 * Build: cc -shared -fPIC -o virtual_pad.so virtual_pad.c $(pkg-config --cflags --libs sdl2) -ldl */
#define _GNU_SOURCE
#include <SDL.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static int fifo = -1;
static char pending[4096];
static size_t pendingLength;
static SDL_Joystick* pad;

static int SDLCALL LogRumble(void* userdata, Uint16 low, Uint16 high) {
    (void)userdata;
    const char* path = getenv("OSTERWYN_TEST_PAD_RUMBLE");
    FILE* log = path ? fopen(path, "a") : NULL;
    if (log) {
        fprintf(log, "%u %u\n", low, high);
        fclose(log);
    }
    return 0;
}

static void Connect(void) {
    if (pad) return;
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
    desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
    desc.name = "Osterwyn test pad";
    desc.Rumble = LogRumble;
    const int device = SDL_JoystickAttachVirtualEx(&desc);
    pad = device >= 0 ? SDL_JoystickOpen(device) : NULL;
    if (!pad) {
        fprintf(stderr, "virtual_pad: %s\n", SDL_GetError());
        return;
    }
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT, -32768);
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768);
}

static void Disconnect(void) {
    if (!pad) return;
    const SDL_JoystickID id = SDL_JoystickInstanceID(pad);
    SDL_JoystickClose(pad);
    pad = NULL;
    for (int device = 0; device < SDL_NumJoysticks(); ++device) {
        if (SDL_JoystickGetDeviceInstanceID(device) == id) SDL_JoystickDetachVirtual(device);
    }
}

static void Apply(const char* line) {
    char name[32] = "", state[32] = "";
    if (strcmp(line, "connect") == 0) {
        Connect();
    } else if (strcmp(line, "disconnect") == 0) {
        Disconnect();
    } else if (pad && sscanf(line, "button %31s %31s", name, state) == 2) {
        const SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(name);
        SDL_JoystickSetVirtualButton(pad, button, strcmp(state, "down") == 0);
    } else if (pad && sscanf(line, "axis %31s %31s", name, state) == 2) {
        const SDL_GameControllerAxis axis = SDL_GameControllerGetAxisFromString(name);
        SDL_JoystickSetVirtualAxis(pad, axis, (Sint16)atoi(state));
    } else {
        fprintf(stderr, "virtual_pad: cannot apply '%s'\n", line);
    }
}

static void ApplyArrivedLines(void) {
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return; /* lines wait until the game reads pads */
    if (fifo < 0) {
        const char* path = getenv("OSTERWYN_TEST_PAD");
        if (!path || (fifo = open(path, O_RDONLY | O_NONBLOCK)) < 0) return;
    }
    ssize_t got;
    while ((got = read(fifo, pending + pendingLength, sizeof pending - 1 - pendingLength)) > 0) pendingLength += got;
    pending[pendingLength] = '\0';
    char *start = pending, *end;
    while ((end = strchr(start, '\n')) != NULL) {
        *end = '\0';
        if (*start) Apply(start);
        start = end + 1;
    }
    pendingLength = strlen(start);
    memmove(pending, start, pendingLength + 1);
}

int SDL_PollEvent(SDL_Event* event) {
    static int (*realPollEvent)(SDL_Event*);
    if (!realPollEvent) realPollEvent = (int (*)(SDL_Event*))dlsym(RTLD_NEXT, "SDL_PollEvent");
    ApplyArrivedLines();
    return realPollEvent(event);
}
