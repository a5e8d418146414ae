// Stands in for SDL's header in game code, which must not use SDL.
#include "../SDL.h"
