// The advisory per-user lock that keeps a second copy of the game from starting.
#pragma once

#include <string>

class InstanceLock {
public:
    InstanceLock() = default;
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;
    ~InstanceLock() { Release(); }

    // False when another holder has the lock (or the file cannot be made).
    bool Acquire(const std::string& path);
    void Release();
    bool Held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

// $XDG_RUNTIME_DIR/osterwyn.lock, or /tmp/osterwyn-<uid>.lock without it.
std::string DefaultInstanceLockPath();
// The lock the game takes: the one set (an installed game keeps it beside its
// Save.dat), else the default. An empty path goes back to the default.
void SetInstanceLockPath(const std::string& path);
std::string InstanceLockPath();
