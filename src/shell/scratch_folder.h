// A private folder made for one run and removed with what it holds, for a
// recording's Save.dat: showing a recording never touches the player's own.
#pragma once

#include <string>

class ScratchFolder {
public:
    ScratchFolder() = default;
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // Makes the folder (under $TMPDIR or /tmp) and makes it the working
    // folder; false with one line in `error`.
    bool Enter(std::string& error);

private:
    std::string path_;
};

// PATH made absolute against the working folder (before the game moves it).
std::string AbsolutePath(const std::string& path);
