// The advisory per-user lock that keeps a second copy of the game from starting.
#pragma once

#include <string>

#include "platform/regular_file.h"

class InstanceLock {
public:
    InstanceLock() = default;
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;
    ~InstanceLock() { Release(); }

    enum class Outcome { Taken, HeldElsewhere, Unusable };
    // Unusable: the lock file cannot be opened or is no regular file;
    // Problem() then names the path and why.
    Outcome Acquire(const std::string& path);
    void Release();
    bool Held() const { return file_.Descriptor() >= 0; }
    const std::string& Problem() const { return problem_; }

private:
    RegularFile file_;
    std::string problem_;
};

// $XDG_RUNTIME_DIR/osterwyn.lock, or /tmp/osterwyn-<uid>.lock without it.
std::string DefaultInstanceLockPath();
// The lock the game takes: the one set (an installed game keeps it beside its
// Save.dat), else the default. An empty path goes back to the default.
void SetInstanceLockPath(const std::string& path);
std::string InstanceLockPath();
