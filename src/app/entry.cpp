// The game's entry point: no arguments are used.
#include "app/main_loop.h"

int main()
{
    return RunProgram();
}
