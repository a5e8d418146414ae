// Runs osterwyn-replay in a fresh working folder of the test's own and reads
// its dump lines back by frame.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace replay_run {

namespace fs = std::filesystem;

struct RunResult {
    int exitStatus = -1;
    std::map<int, std::string> dumps;  // by frame
};

// The whole-number value of "name": in a dump line (the first occurrence).
// A --screenshot option whose picture is kept for looking at by eye in the
// build folder's `folder` (never committed).
inline std::string ShotOption(int frame, const std::string& folder, const std::string& name) {
    const fs::path dir = fs::path(OSTERWYN_BUILD_DIR) / folder;
    fs::create_directories(dir);
    return " --screenshot " + std::to_string(frame) + ":" + (dir / (name + ".png")).string();
}

inline int IntField(const std::string& line, const std::string& name) {
    const std::string key = "\"" + name + "\":";
    const size_t at = line.find(key);
    if (at == std::string::npos) {
        ADD_FAILURE() << "no " << name << " in " << line.substr(0, 200);
        return INT32_MIN;
    }
    return std::atoi(line.c_str() + at + key.size());
}

// The string value of "name": in a dump line.
inline std::string StringField(const std::string& line, const std::string& name) {
    const std::string key = "\"" + name + "\":\"";
    const size_t at = line.find(key);
    if (at == std::string::npos) return "<no " + name + ">";
    const size_t start = at + key.size();
    return line.substr(start, line.find('"', start) - start);
}

// The text of the array "name": [...] in a dump line, without the brackets.
inline std::string ArrayField(const std::string& line, const std::string& name) {
    const std::string key = "\"" + name + "\":[";
    const size_t at = line.find(key);
    if (at == std::string::npos) return "<no " + name + ">";
    const size_t start = at + key.size();
    return line.substr(start, line.find(']', start) - start);
}

inline bool SoundPlayed(const std::string& line, const std::string& sound) {
    return ArrayField(line, "sounds").find("\"" + sound + "\"") != std::string::npos;
}

// Runs a shell command; its standard output in `out`, its exit status returned (-1 when it did not run).
inline int CaptureCommand(const std::string& command, std::string& out) {
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return -1;
    char buffer[1 << 16];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    const int status = ::pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A working folder named after the running test, removed again at the end.
class ReplayRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(OSTERWYN_TEST_DATA)) GTEST_SKIP() << "no data archive at " << OSTERWYN_TEST_DATA;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        workDir_ = fs::temp_directory_path() /
                   (std::string("osterwyn_run_") + info->name() + "_" + std::to_string(::getpid()));
        fs::remove_all(workDir_);
        fs::create_directories(workDir_);
    }
    void TearDown() override {
        if (!workDir_.empty()) fs::remove_all(workDir_);
    }

    // `options` are more replay options (--start, --frames, --dump-at, ...).
    // The game's Japanese texts and pictures are what the runs check, in any locale.
    RunResult Run(const std::string& options, const std::string& script) const {
        const fs::path scriptFile = workDir_ / "script.txt";
        std::ofstream(scriptFile) << script;
        return Drive("--language ja --script " + scriptFile.string() + ' ' + options);
    }

    // The driver with these options alone (a --play, say).
    RunResult Drive(const std::string& options) const {
        std::ostringstream command;
        command << OSTERWYN_REPLAY_BIN << " --data " << OSTERWYN_TEST_DATA << " --workdir " << workDir_ << ' '
                << options;
        RunResult result;
        std::string text;
        result.exitStatus = CaptureCommand(command.str(), text);
        if (result.exitStatus < 0) ADD_FAILURE() << "cannot run " << command.str();
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);)
            if (!line.empty()) result.dumps[IntField(line, "frame")] = line;
        return result;
    }

    fs::path workDir_;
};

}  // namespace replay_run
