/*
 * Keeps a second copy out with an exclusive flock on a file, held while its descriptor stays open,
 * so the kernel drops it even when the process dies. InstanceLockPath picks the path and Acquire
 * locks whatever path it is given; neither calls the other. SetInstanceLockPath affects only paths
 * asked for after it.
 */
#include "platform/single_instance.h"

#include <sys/file.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/trusted_paths.h"

namespace {

constexpr const char* kLockName = "osterwyn.lock";

std::string lockPathOverride_;

}  // namespace

InstanceLock::Outcome InstanceLock::Acquire(const std::string& path) {
    // Calling again gives up a lock already held, even if the new attempt then fails.
    Release();
    // O_NOFOLLOW: a planted symlink in /tmp must not redirect the file we open.
    if (!file_.Open(path, O_RDWR | O_CREAT | O_NOFOLLOW, 0600)) {
        problem_ = "the lock file " + path + " " + file_.Problem();
        file_.Close();
        return Outcome::Unusable;
    }
    if (flock(file_.Descriptor(), LOCK_EX | LOCK_NB) != 0) {
        // Saved first, since closing the file may overwrite errno.
        const int error = errno;
        file_.Close();
        if (error == EWOULDBLOCK) return Outcome::HeldElsewhere;
        problem_ = "the lock file " + path + " cannot be locked (" + std::strerror(error) + ")";
        return Outcome::Unusable;
    }
    return Outcome::Taken;
}

void InstanceLock::Release() {
    file_.Close();  // closing drops the lock
    problem_.clear();
}

std::string ChooseInstanceLockPath(const std::string& saveFolder, std::string& warning) {
    warning.clear();
    const char* runtimeDir = std::getenv("XDG_RUNTIME_DIR");
    if (runtimeDir && runtimeDir[0] == '/') {
        const std::string problem = FolderProblem(runtimeDir, OtherWriters::None);
        if (problem.empty()) return (std::filesystem::path(runtimeDir) / kLockName).string();
        warning = "XDG_RUNTIME_DIR " + std::string(runtimeDir) + " " + problem +
                  "; the lock against a second copy is kept in " + saveFolder + " instead";
    }
    return (std::filesystem::path(saveFolder) / kLockName).string();
}

void SetInstanceLockPath(const std::string& path) { lockPathOverride_ = path; }

std::string InstanceLockPath() {
    if (!lockPathOverride_.empty()) return lockPathOverride_;
    std::error_code error;
    std::string warning;
    // If the working folder cannot be read, its path is empty and the result is the bare file
    // name.
    return ChooseInstanceLockPath(std::filesystem::current_path(error).string(), warning);
}
