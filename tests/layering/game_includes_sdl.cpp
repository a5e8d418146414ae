// A file outside the platform that reaches for SDL. Built only by the tests
// sdl_stays_in_platform_*, which expect the build to refuse it.
#include <SDL.h>

int FrameWithSdl() { return SDL_GetTicks() != 0; }
