// Stands in for SDL's header in game code, which must not use SDL.
#error "game code does not include SDL: it includes only platform/platform.h, and SDL stays inside src/platform/"
