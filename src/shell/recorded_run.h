// Recorded runs: a session kept as a small file (--record) and shown again
// exactly (--play), headless or in the window. The outside-answers seam
// supplies and takes the answers; this keeps the file, the header, the state
// checksums and the verdict.
#pragma once

#include <string>

#include "shell/main_loop.h"

// Starts recording into PATH before RunProgram: writes the header (the seed,
// the Save.dat of the working folder, the options, the data archive's
// checksum) and from then on every frame, flushed about twice a second.
// False with one line in `error`.
bool StartRecordingRun(const std::string& path, const std::string& archivePath, const StartOptions& options,
                       std::string& error);

// Starts showing the recording at PATH: refuses another format version or
// another data archive, seeds chance, puts the recorded Save.dat in the
// working folder and gives the options to start the program with.
// False with one line in `error`.
bool StartPlayingRun(const std::string& path, const std::string& archivePath, StartOptions& options,
                     std::string& error);

// After RunProgram. Recording: writes the last frame and the end mark.
// Playing: "" when the whole recording played the same; otherwise the line
// saying at which frame it stopped and why.
std::string FinishRun();
