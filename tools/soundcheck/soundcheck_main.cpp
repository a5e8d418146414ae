// osterwyn-soundcheck: loudness, comparison and capture of the game's sound,
// for the tests that listen to it.
#include <unistd.h>

#include <iostream>

#include "command_line.h"

int main(int argc, char** argv) {
    return soundcheck::RunCommand({argv + 1, argv + argc}, std::cout, std::cerr, STDIN_FILENO);
}
