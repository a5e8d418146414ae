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

// Where the lock goes: $XDG_RUNTIME_DIR/osterwyn.lock when that names a
// folder of the user's alone, as the XDG rules ask; otherwise `saveFolder`
// (where Save.dat is kept, a folder of the user's too). A shared folder such
// as /tmp would let another user make the lock first. `warning` says why a
// runtime folder that was set is passed over (a relative one is ignored
// quietly, as the rules say); empty otherwise.
std::string ChooseInstanceLockPath(const std::string& saveFolder, std::string& warning);
// The lock the game takes: the one set, else one chosen for the working folder.
// An empty path goes back to that choice.
void SetInstanceLockPath(const std::string& path);
std::string InstanceLockPath();
