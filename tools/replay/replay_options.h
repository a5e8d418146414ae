// The command line of osterwyn-replay.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "shell/main_loop.h"

struct ScreenshotRequest {
    int frame;
    std::string file;
};

struct ReplayOptions {
    uint64_t seed = 1;
    int frames = 600;
    int monkeyFrames = 0;  // --monkey: frames of random input (the run lasts as long)
    std::string scriptFile;
    StartOptions start;
    std::vector<int> dumpAt;
    int dumpEvery = 0;
    std::vector<ScreenshotRequest> screenshots;
    std::string workdir;
    std::string dataFile;
    std::string recordFile;  // --record: keep the run as a recording
    std::string playFile;    // --play: the run is this recording (its seed, start and input)
    std::string audioFile;   // --audio: keep the run's mixed sound as a WAV file
    std::string language;    // --language: the player's words in this language, not the environment's
    bool framesGiven = false;
    bool help = false;
};

// The options, or nullopt with a one-line reason in `error`.
std::optional<ReplayOptions> ParseReplayOptions(int argc, const char* const* argv, std::string& error);
std::string ReplayUsage();
