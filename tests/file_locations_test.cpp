// Where the game finds its data archive and keeps Save.dat: a working folder
// that holds the archive, or the installed archive and the player's data home;
// and the one-line refusals before any window when they cannot be used.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/archive.h"
#include "platform/file_locations.h"
#include "platform/headless.h"
#include "platform/single_instance.h"

namespace fs = std::filesystem;

namespace {

// Sets or clears an environment variable for one test and puts it back after.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

int LineCount(const std::string& text) {
    int lines = 0;
    for (char c : text) lines += c == '\n';
    return lines;
}

class FileLocationsTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::remove_all(root_);
        fs::create_directories(work_);
        previousFolder_ = fs::current_path();
        fs::current_path(work_);
    }
    void TearDown() override {
        fs::current_path(previousFolder_);
        SetArchivePath("");
        SetInstanceLockPath("");
        fs::remove_all(root_);
    }

    void WriteGoodArchive(const fs::path& file) const {
        ASSERT_TRUE(WriteArchive(file.string(), {{"data\\a.bin", {1, 2, 3}}}, OSTERWYN_ARCHIVE_KEY));
    }

    // The game binary with no display and a deadline; what it wrote on standard error.
    std::string RunGameWithoutDisplay(const std::string& arguments, int& status) const {
        const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY timeout -s KILL 60 " +
                                    std::string(OSTERWYN_GAME_BIN) + " " + arguments + " >" +
                                    (root_ / "out.txt").string() + " 2>" + (root_ / "err.txt").string();
        const int result = std::system(command.c_str());
        status = WIFEXITED(result) ? WEXITSTATUS(result) : -1;
        std::ifstream errorFile(root_ / "err.txt");
        return {std::istreambuf_iterator<char>(errorFile), std::istreambuf_iterator<char>()};
    }

    // Runs PrepareFileLocations and returns what it wrote on standard error.
    static std::string PrepareErrors(const FileLocations& where, bool& prepared) {
        ::testing::internal::CaptureStderr();
        prepared = PrepareFileLocations(where);
        return ::testing::internal::GetCapturedStderr();
    }

    fs::path root_ = fs::temp_directory_path() / ("osterwyn-locations-" + std::to_string(::getpid()) + "-" +
                                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::path work_ = root_ / "work";  // the working folder during the test
    fs::path previousFolder_;
    ScopedEnv dataHome_{"XDG_DATA_HOME", (root_ / "xdg").string()};
};

TEST_F(FileLocationsTest, AWorkingFolderThatHoldsTheArchiveIsTheGamesFolder) {
    std::ofstream(work_ / "data.VUZOdE") << "x";
    const FileLocations here = ChooseFileLocations("");
    EXPECT_TRUE(here.inGameFolder);
    EXPECT_EQ(here.archive, (work_ / "data.VUZOdE").string());

    const FileLocations given = ChooseFileLocations("other/mine.VUZOdE");
    EXPECT_TRUE(given.inGameFolder) << "--data picks the archive, not where Save.dat lives";
    EXPECT_EQ(given.archive, (work_ / "other/mine.VUZOdE").string());
}

TEST_F(FileLocationsTest, ElsewhereTheInstalledArchiveAndTheDataHome) {
    const FileLocations where = ChooseFileLocations("");
    EXPECT_FALSE(where.inGameFolder);
    EXPECT_EQ(where.archive, InstalledArchivePath());
    EXPECT_EQ(where.home, (root_ / "xdg/osterwyn").string());
    EXPECT_NE(where.lookedFor.find((work_ / "data.VUZOdE").string()), std::string::npos);
    EXPECT_NE(where.lookedFor.find(InstalledArchivePath()), std::string::npos);

    const FileLocations given = ChooseFileLocations("../mine.VUZOdE");
    EXPECT_FALSE(given.inGameFolder);
    EXPECT_EQ(given.archive, (root_ / "mine.VUZOdE").string());
    EXPECT_EQ(given.home, (root_ / "xdg/osterwyn").string());
}

// Debian's layout for games, under the package's /usr as under any other prefix.
TEST(InstalledArchivePathTest, TheDataBesideTheGamesPrefix) {
    struct Case {
        std::string binary, expected;
    };
    const Case cases[] = {
        {"/usr/games/osterwyn", "/usr/share/games/osterwyn/data.VUZOdE"},
        {"/usr/local/games/osterwyn", "/usr/local/share/games/osterwyn/data.VUZOdE"},
        {"/home/me/opt/osterwyn/games/osterwyn", "/home/me/opt/osterwyn/share/games/osterwyn/data.VUZOdE"},
    };
    for (const Case& c : cases) EXPECT_EQ(InstalledArchivePathFor(c.binary), c.expected) << c.binary;
}

TEST(PlayerDataHomeTest, FollowsXdgDataHomeElseHome) {
    struct Case {
        std::optional<std::string> xdgDataHome, home;
        std::string expected;
    };
    const Case cases[] = {
        {"/data/me", "/home/me", "/data/me/osterwyn"},
        {"/data/me/", "/home/me", "/data/me/osterwyn"},
        {"", "/home/me", "/home/me/.local/share/osterwyn"},
        {"relative/dir", "/home/me", "/home/me/.local/share/osterwyn"},  // relative values are ignored
        {std::nullopt, "/home/me/", "/home/me/.local/share/osterwyn"},
        {std::nullopt, std::nullopt, ""},
        {std::nullopt, "", ""},
    };
    for (const Case& c : cases) {
        ScopedEnv xdg("XDG_DATA_HOME", c.xdgDataHome);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(PlayerDataHome(), c.expected)
            << c.xdgDataHome.value_or("(unset)") << " / " << c.home.value_or("(unset)");
    }
}

TEST_F(FileLocationsTest, TheInstalledGameMakesAPrivateHomeAndKeepsItsFilesThere) {
    WriteGoodArchive(root_ / "installed.VUZOdE");
    FileLocations where = ChooseFileLocations((root_ / "installed.VUZOdE").string());
    ASSERT_FALSE(where.inGameFolder);
    bool prepared = false;
    EXPECT_EQ(PrepareErrors(where, prepared), "");
    ASSERT_TRUE(prepared);
    for (const fs::path& made : {root_ / "xdg", root_ / "xdg/osterwyn"}) {
        struct stat info {};
        ASSERT_EQ(stat(made.c_str(), &info), 0) << made;
        EXPECT_EQ(info.st_mode & 0777, 0700u) << made;
    }

    ASSERT_TRUE(UseFileLocations(where));
    EXPECT_EQ(fs::current_path(), root_ / "xdg/osterwyn") << "Save.dat is written in the working folder";
    EXPECT_EQ(InstanceLockPath(), (root_ / "xdg/osterwyn/osterwyn.lock").string());
}

TEST_F(FileLocationsTest, TheGamesOwnFolderKeepsTodaysPlaces) {
    WriteGoodArchive(work_ / "data.VUZOdE");
    const FileLocations where = ChooseFileLocations("");
    bool prepared = false;
    EXPECT_EQ(PrepareErrors(where, prepared), "");
    ASSERT_TRUE(prepared);
    ASSERT_TRUE(UseFileLocations(where));
    EXPECT_EQ(fs::current_path(), work_);
    EXPECT_EQ(InstanceLockPath(), DefaultInstanceLockPath());
    EXPECT_FALSE(fs::exists(root_ / "xdg")) << "nothing is made in the data home";
}

// Every refusal is one line on standard error that names the path concerned.
TEST_F(FileLocationsTest, WhatCannotBeUsedIsRefusedInOneLineNamingThePath) {
    WriteGoodArchive(root_ / "good.VUZOdE");
    std::ofstream(root_ / "damaged.VUZOdE") << "not an archive at all";
    std::ofstream(root_ / "a-file") << "x";
    const std::string good = (root_ / "good.VUZOdE").string();
    struct Case {
        std::string name;
        FileLocations where;
        std::string expected;  // a part of the line
    };
    const Case cases[] = {
        {"no archive",
         {(root_ / "none.VUZOdE").string(), "/here/data.VUZOdE and " + (root_ / "none.VUZOdE").string(), false, ""},
         "no data archive: looked for /here/data.VUZOdE and " + (root_ / "none.VUZOdE").string()},
        {"a folder", {root_.string(), root_.string(), true, ""}, root_.string() + " is a folder"},
        {"damaged", {(root_ / "damaged.VUZOdE").string(), "", true, ""}, (root_ / "damaged.VUZOdE").string()},
        {"no home", {good, good, false, ""}, "neither XDG_DATA_HOME nor HOME is set"},
        {"home under a file",
         {good, good, false, (root_ / "a-file/osterwyn").string()},
         "cannot make " + (root_ / "a-file").string()},
        {"home is a file",
         {good, good, false, (root_ / "a-file").string()},
         (root_ / "a-file").string() + " is not a folder"},
    };
    for (const Case& c : cases) {
        bool prepared = true;
        const std::string errors = PrepareErrors(c.where, prepared);
        EXPECT_FALSE(prepared) << c.name;
        EXPECT_EQ(LineCount(errors), 1) << c.name << ": " << errors;
        EXPECT_NE(errors.find(c.expected), std::string::npos) << c.name << ": " << errors;
    }
}

TEST_F(FileLocationsTest, AHomeThatCannotBeWrittenIsRefused) {
    if (geteuid() == 0) GTEST_SKIP() << "root may write anywhere";
    WriteGoodArchive(root_ / "good.VUZOdE");
    fs::create_directories(root_ / "locked");
    fs::permissions(root_ / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    const FileLocations where{(root_ / "good.VUZOdE").string(), "", false, (root_ / "locked").string()};
    bool prepared = true;
    const std::string errors = PrepareErrors(where, prepared);
    fs::permissions(root_ / "locked", fs::perms::owner_all);
    EXPECT_FALSE(prepared);
    EXPECT_NE(errors.find("cannot write in " + (root_ / "locked").string()), std::string::npos) << errors;
}

// The game binary itself, started where it finds no usable archive: one line,
// status 1, no window (there is no display to open one on), nothing made. A
// named pipe is not waited on (the deadline would end the game with 124).
TEST_F(FileLocationsTest, TheGameEndsBeforeAnyWindowWhenItsDataCannotBeUsed) {
    std::ofstream(work_ / "broken") << "not an archive";
    fs::create_directories(work_ / "folder");
    ASSERT_EQ(mkfifo((work_ / "pipe").c_str(), 0600), 0);
    struct Case {
        std::string arguments;
        std::string expected;
    };
    const Case cases[] = {
        {"", "no data archive: looked for " + (work_ / "data.VUZOdE").string()},
        {"--data folder", (work_ / "folder").string() + " is a folder"},
        {"--data broken", (work_ / "broken").string()},
        {"--data pipe", (work_ / "pipe").string() + ": is a named pipe, not a regular file"},
        {"--data /dev/zero", "/dev/zero: is a character device, not a regular file"},
    };
    for (const Case& c : cases) {
        int status = 0;
        const std::string errors = RunGameWithoutDisplay(c.arguments, status);
        EXPECT_EQ(status, 1) << c.arguments;
        EXPECT_EQ(LineCount(errors), 1) << c.arguments << ": " << errors;
        EXPECT_NE(errors.find(c.expected), std::string::npos) << c.arguments << ": " << errors;
    }
    EXPECT_FALSE(fs::exists(root_ / "xdg")) << "a game that cannot start makes no home";
    EXPECT_FALSE(fs::exists(work_ / "Save.dat"));
}

// A lock file that cannot be opened is named as such, with status 1, never
// taken for another copy of the game.
TEST_F(FileLocationsTest, TheGameNamesALockFileItCannotOpen) {
    const fs::path lock = root_ / "xdg/osterwyn/osterwyn.lock";
    fs::create_directories(lock);
    int status = 0;
    const std::string errors = RunGameWithoutDisplay(std::string("--data ") + OSTERWYN_TEST_DATA, status);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(errors,
              "osterwyn: the lock file " + lock.string() + " cannot be opened (" + std::strerror(EISDIR) + ")\n");
}

TEST(GameHelpTest, SaysWhereTheFilesAre) {
    ScopedEnv xdg("XDG_DATA_HOME", "/data/player");
    const std::string command = std::string(OSTERWYN_GAME_BIN) + " --help";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string help;
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) help.append(buffer, n);
    EXPECT_EQ(pclose(pipe), 0);
    for (const std::string& part : {std::string("--data FILE"), std::string("Save.dat"), InstalledArchivePath(),
                                    std::string("/data/player/osterwyn")}) {
        EXPECT_NE(help.find(part), std::string::npos) << part << " missing from:\n" << help;
    }
}

}  // namespace
