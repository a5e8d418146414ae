/*
 * Makes a fresh temporary folder, moves the process into it and deletes it when the ScratchFolder
 * goes; relative paths must pass through AbsolutePath before Enter.
 */
#include "shell/scratch_folder.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

ScratchFolder::~ScratchFolder() {
    if (path_.empty()) return;
    std::error_code ignored;
    // The error_code form does not throw, which a destructor must not do.
    std::filesystem::remove_all(path_, ignored);
}

bool ScratchFolder::Enter(std::string& error) {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/osterwyn-play-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    // mkdtemp fills in the X's in place, so it needs a writable, terminated copy.
    name.push_back('\0');
    if (mkdtemp(name.data()) == nullptr) {
        error = "cannot make a folder for the recording's Save.dat: " + std::string(std::strerror(errno));
        return false;
    }
    // Set before chdir, so the destructor removes the folder even when entering it fails.
    path_ = name.data();
    if (chdir(path_.c_str()) != 0) {
        error = "cannot enter " + path_ + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

std::string AbsolutePath(const std::string& path) {
    if (path.empty() || path.front() == '/') return path;
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::current_path(error);
    return error ? path : (folder / path).string();
}
