#include "platform/single_instance.h"

#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

std::string lockPathOverride_;

}  // namespace

InstanceLock::Outcome InstanceLock::Acquire(const std::string& path) {
    Release();
    // O_NOFOLLOW: a planted symlink in /tmp must not redirect the file we open.
    if (!file_.Open(path, O_RDWR | O_CREAT | O_NOFOLLOW, 0600)) {
        problem_ = "the lock file " + path + " " + file_.Problem();
        file_.Close();
        return Outcome::Unusable;
    }
    if (flock(file_.Descriptor(), LOCK_EX | LOCK_NB) != 0) {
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

std::string DefaultInstanceLockPath() {
    const char* runtimeDir = std::getenv("XDG_RUNTIME_DIR");
    if (runtimeDir && *runtimeDir) return std::string(runtimeDir) + "/osterwyn.lock";
    return "/tmp/osterwyn-" + std::to_string(getuid()) + ".lock";
}

void SetInstanceLockPath(const std::string& path) { lockPathOverride_ = path; }

std::string InstanceLockPath() { return lockPathOverride_.empty() ? DefaultInstanceLockPath() : lockPathOverride_; }
