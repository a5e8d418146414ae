// Running a piece of a test in a child process: with a deadline, so that code
// that would wait forever (a named pipe opened for reading) fails the test
// instead of blocking it, and, where the tests run as root, as an
// unprivileged user, so that file permissions mean what they mean to a player.
#pragma once

#include <grp.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

namespace child_test {

constexpr int kHung = -1;               // killed at the deadline
constexpr int kCrashed = -2;            // ended by a signal
constexpr int kCannotDrop = 77;         // could not become the unprivileged user
constexpr uid_t kUnprivileged = 65534;  // nobody
constexpr gid_t kUnprivilegedGroup = 65534;

struct ChildOptions {
    int seconds = 20;
    bool unprivileged = false;  // as `nobody` when running as root
    std::string stderrFile;     // where the child's standard error goes (empty: unchanged)
};

// The files an unprivileged child is to use must be its own.
inline void GiveToUnprivileged(const std::filesystem::path& path) {
    if (geteuid() == 0 && lchown(path.c_str(), kUnprivileged, kUnprivilegedGroup) != 0) std::perror("lchown");
}

// Runs `body` in a child; its return value is the exit status. kHung when it
// did not end within the deadline, kCannotDrop when it could not drop root.
inline int RunInChild(const std::function<int()>& body, const ChildOptions& options = {}) {
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) return kHung;
    if (child == 0) {
        if (!options.stderrFile.empty() && !std::freopen(options.stderrFile.c_str(), "w", stderr)) _exit(kCannotDrop);
        if (options.unprivileged && geteuid() == 0 &&
            (setgroups(0, nullptr) != 0 || setgid(kUnprivilegedGroup) != 0 || setuid(kUnprivileged) != 0)) {
            _exit(kCannotDrop);
        }
        const int status = body();
        std::fflush(nullptr);
        _exit(status);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(options.seconds);
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            return kHung;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : kCrashed;
}

inline std::string ReadText(const std::filesystem::path& path) {
    std::ifstream file(path);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

}  // namespace child_test
