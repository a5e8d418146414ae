// The game binary's few options. Without any, the game is exactly the trial
// edition: launcher, loading screen, logos, title.
#pragma once

#include <string>

#include "shell/main_loop.h"

struct CommandLine {
    StartOptions start;        // where the logos hand over to
    bool showHelp = false;     // --help: print the usage and end
    bool showVersion = false;  // --version: print the version and end
    bool stats = false;        // --stats: frame statistics on exit
    std::string dataFile;      // --data FILE: read this data archive
    std::string recordFile;    // --record FILE: keep the session in FILE
    std::string playFile;      // --play FILE: show the recorded session in FILE
    std::string language;      // --language CODE: the player's words in this language, not the environment's
    std::string error;         // a bad option: one line for standard error
};

CommandLine ParseCommandLine(int argc, const char* const* argv);
std::string GameUsage();
const char* GameVersion();
