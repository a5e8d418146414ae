#include "platform/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>

namespace {

std::string lockPathOverride_;

}  // namespace

bool InstanceLock::Acquire(const std::string& path) {
    Release();
    // O_NOFOLLOW: a planted symlink in /tmp must not redirect the file we open.
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return false;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        close(fd);
        return false;
    }
    fd_ = fd;
    return true;
}

void InstanceLock::Release() {
    if (fd_ < 0) return;
    close(fd_);  // closing drops the lock
    fd_ = -1;
}

std::string DefaultInstanceLockPath() {
    const char* runtimeDir = std::getenv("XDG_RUNTIME_DIR");
    if (runtimeDir && *runtimeDir) return std::string(runtimeDir) + "/osterwyn.lock";
    return "/tmp/osterwyn-" + std::to_string(getuid()) + ".lock";
}

void SetInstanceLockPath(const std::string& path) {
    lockPathOverride_ = path;
}

std::string InstanceLockPath() {
    return lockPathOverride_.empty() ? DefaultInstanceLockPath() : lockPathOverride_;
}
