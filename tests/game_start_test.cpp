// The game binary where no window can be opened: one line with SDL's reason,
// status 1, the single-instance lock let go; no invisible game left running.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <glob.h>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/single_instance.h"

namespace {

namespace fs = std::filesystem;

struct GameRun {
    int status = -1;
    std::string errors;
};

// A display device we could open ourselves would give the game a window.
bool DisplayDeviceReachable() {
    glob_t cards{};
    bool reachable = false;
    if (glob("/dev/dri/card*", 0, nullptr, &cards) == 0) {
        for (size_t i = 0; i < cards.gl_pathc && !reachable; ++i) {
            const int fd = open(cards.gl_pathv[i], O_RDWR);
            reachable = fd >= 0;
            if (fd >= 0) close(fd);
        }
    }
    globfree(&cards);
    return reachable;
}

class GameStartTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (DisplayDeviceReachable()) GTEST_SKIP() << "a display device is reachable here";
        folder_ = fs::temp_directory_path() / ("osterwyn_start_" + std::to_string(::getpid()));
        fs::create_directories(folder_);
        // The game's folder with its data: only the window is missing.
        fs::create_symlink(OSTERWYN_TEST_DATA, folder_ / "data.VUZOdE");
    }
    void TearDown() override {
        if (!folder_.empty()) fs::remove_all(folder_);
    }

    // No X display, no Wayland socket (an empty runtime folder), no driver named.
    GameRun RunWithoutDisplay() const {
        const std::string command = "cd '" + folder_.string() +
                                    "' && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER" + " XDG_RUNTIME_DIR='" +
                                    folder_.string() + "' timeout 60 '" + OSTERWYN_GAME_BIN + "' 2>&1 >/dev/null";
        GameRun run;
        FILE* pipe = ::popen(command.c_str(), "r");
        if (!pipe) return run;
        char buffer[4096];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.errors.append(buffer, n);
        const int status = ::pclose(pipe);
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return run;
    }

    fs::path folder_;
};

TEST_F(GameStartTest, NoDisplayEndsAtOnceWithOneLine) {
    for (int attempt = 0; attempt < 2; ++attempt) {  // the second start is not told another copy runs
        const GameRun run = RunWithoutDisplay();
        EXPECT_EQ(run.status, 1) << run.errors;
        EXPECT_EQ(run.errors.rfind("cannot open a window: ", 0), 0u) << run.errors;
        EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << run.errors;
    }
    InstanceLock lock;
    EXPECT_EQ(lock.Acquire((folder_ / "osterwyn.lock").string()), InstanceLock::Outcome::Taken);
    EXPECT_FALSE(fs::exists(folder_ / "Save.dat"));
}

}  // namespace
