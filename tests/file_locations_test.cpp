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

#include "child_process_support.h"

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
    ScopedEnv runtimeDir_{"XDG_RUNTIME_DIR", std::nullopt};  // the lock beside Save.dat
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

// The lock goes where only the user can make it: their runtime folder when
// it is theirs alone, else beside Save.dat; never a shared folder such as
// /tmp, where another user could make it first and keep the game from
// starting. A relative runtime folder is ignored quietly, as the XDG rules say.
TEST(InstanceLockPathTest, TheRuntimeFolderOfTheUsersAloneElseBesideSaveDat) {
    const fs::path base = fs::temp_directory_path() / ("osterwyn-lock-path-" + std::to_string(::getpid()));
    const fs::path own = base / "own", group = base / "group", open = base / "open", theirs = base / "theirs";
    for (const fs::path& folder : {own, group, open, theirs}) fs::create_directories(folder);
    fs::permissions(own, fs::perms::owner_all);
    fs::permissions(group, fs::perms::owner_all | fs::perms::group_all);
    fs::permissions(open, fs::perms::all);
    fs::permissions(theirs, fs::perms::owner_all);
    std::ofstream(base / "file") << "x";
    // Root gives a folder to nobody; anyone else finds one of root's.
    child_test::GiveToUnprivileged(theirs);
    const fs::path foreign = geteuid() == 0 ? theirs : fs::path("/");
    const std::string save = (base / "save").string(), besideSave = save + "/osterwyn.lock";
    struct Case {
        std::optional<std::string> runtimeDir;
        std::string lock;
        std::string passedOver;  // why the runtime folder is not used; empty: no line
    };
    const Case cases[] = {
        {std::nullopt, besideSave, ""},
        {"", besideSave, ""},
        {"relative/run", besideSave, ""},
        {own.string(), (own / "osterwyn.lock").string(), ""},
        {own.string() + "/", (own / "osterwyn.lock").string(), ""},
        {group.string(), besideSave, "can be written by other users"},
        {open.string(), besideSave, "can be written by other users"},
        {foreign.string(), besideSave, "belongs to another user"},
        {(base / "file").string(), besideSave, "is not a folder"},
        {(base / "missing").string(), besideSave, "cannot be used (" + std::string(std::strerror(ENOENT)) + ")"},
    };
    for (const Case& c : cases) {
        ScopedEnv runtimeDir("XDG_RUNTIME_DIR", c.runtimeDir);
        std::string warning;
        EXPECT_EQ(ChooseInstanceLockPath(save, warning), c.lock) << c.runtimeDir.value_or("(unset)");
        EXPECT_EQ(warning, c.passedOver.empty()
                               ? ""
                               : "XDG_RUNTIME_DIR " + *c.runtimeDir + " " + c.passedOver +
                                     "; the lock against a second copy is kept in " + save + " instead")
            << c.runtimeDir.value_or("(unset)");
    }
    fs::remove_all(base);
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

TEST_F(FileLocationsTest, TheGamesOwnFolderKeepsSaveDatAndItsLock) {
    WriteGoodArchive(work_ / "data.VUZOdE");
    const FileLocations where = ChooseFileLocations("");
    bool prepared = false;
    EXPECT_EQ(PrepareErrors(where, prepared), "");
    ASSERT_TRUE(prepared);
    ASSERT_TRUE(UseFileLocations(where));
    EXPECT_EQ(fs::current_path(), work_);
    EXPECT_EQ(InstanceLockPath(), (work_ / "osterwyn.lock").string());
    EXPECT_FALSE(fs::exists(root_ / "xdg")) << "nothing is made in the data home";
}

// Save.dat is kept only in a folder of the user's that no one else can write
// (a group of the user's own aside): another user could link Save.dat there
// to any file, which the game run by root would write over and copy for them.
TEST_F(FileLocationsTest, AFolderForSaveDatOfAnotherUserOrOpenToOthersIsRefused) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can give a folder to another user";
    WriteGoodArchive(root_ / "good.VUZOdE");
    const std::string home = (root_ / "xdg/osterwyn").string();
    const uid_t me = geteuid(), nobody = child_test::kUnprivileged;
    const gid_t mine = getegid(), others = child_test::kUnprivilegedGroup;
    struct Case {
        const char* name;
        bool inGameFolder;
        uid_t owner;
        gid_t group;
        mode_t mode;
        std::string problem;  // empty: the folder is used
    };
    const Case cases[] = {
        {"home of another user", false, nobody, others, 0700, "belongs to another user"},
        {"home anyone can write", false, me, mine, 0777, "can be written by other users"},
        {"home anyone can write, sticky", false, me, mine, 01777, "can be written by other users"},
        {"home another group can write", false, me, others, 0770, "can be written by other users"},
        {"home the user's own group can write", false, me, mine, 0770, ""},
        {"game folder of another user", true, nobody, others, 0755, "belongs to another user"},
        {"game folder anyone can write", true, me, mine, 0777, "can be written by other users"},
        {"game folder of the user's", true, me, mine, 0755, ""},
    };
    for (const Case& c : cases) {
        const fs::path folder = c.inGameFolder ? work_ : fs::path(home);
        fs::create_directories(folder);
        ASSERT_EQ(chown(folder.c_str(), c.owner, c.group), 0);
        ASSERT_EQ(chmod(folder.c_str(), c.mode), 0);
        if (c.inGameFolder) WriteGoodArchive(work_ / "data.VUZOdE");
        const FileLocations where = ChooseFileLocations(c.inGameFolder ? "" : (root_ / "good.VUZOdE").string());
        ASSERT_EQ(where.inGameFolder, c.inGameFolder) << c.name;
        bool prepared = false;
        const std::string errors = PrepareErrors(where, prepared);
        EXPECT_EQ(prepared, c.problem.empty()) << c.name;
        EXPECT_EQ(errors, c.problem.empty() ? ""
                                            : "osterwyn: " + folder.string() + " " + c.problem +
                                                  "; Save.dat is kept only in a folder of yours that no one else "
                                                  "can write\n")
            << c.name;
        fs::remove(work_ / "data.VUZOdE");
        ASSERT_EQ(chown(folder.c_str(), me, mine), 0);
        ASSERT_EQ(chmod(folder.c_str(), 0700), 0);
    }
}

// As it was reported: another user owns the data home and has linked Save.dat
// there to a file of root's. Root's game ends at once, with one line and
// status 1, having read and written nothing.
TEST_F(FileLocationsTest, TheGameWritesNothingInADataHomeOfAnotherUser) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can give a folder to another user";
    const fs::path home = root_ / "xdg/osterwyn";
    fs::create_directories(home);
    std::ofstream(root_ / "secret") << "root's alone";
    fs::permissions(root_ / "secret", fs::perms::owner_read | fs::perms::owner_write);
    fs::create_symlink(root_ / "secret", home / "Save.dat");
    for (const fs::path& given : {home, home / "Save.dat"}) child_test::GiveToUnprivileged(given);
    int status = 0;
    const std::string errors = RunGameWithoutDisplay(std::string("--data ") + OSTERWYN_TEST_DATA, status);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(errors, "osterwyn: " + home.string() +
                          " belongs to another user; Save.dat is kept only in a folder of yours that no one else can "
                          "write\n");
    EXPECT_EQ(child_test::ReadText(root_ / "secret"), "root's alone");
    EXPECT_EQ(std::distance(fs::directory_iterator(home), fs::directory_iterator()), 1) << "only the link is there";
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

// The lock is in the runtime folder when that is the user's alone, else
// beside Save.dat (a runtime folder passed over is named). A lock another copy
// holds, or a lock file that cannot be opened, ends the game with one line
// and status 1; the second is never taken for another copy of the game.
TEST_F(FileLocationsTest, TheGameNamesALockItCannotTake) {
    const fs::path home = root_ / "xdg/osterwyn", run = root_ / "run", open = root_ / "open";
    for (const fs::path& folder : {home, run, open}) fs::create_directories(folder);
    fs::permissions(run, fs::perms::owner_all);
    fs::permissions(open, fs::perms::all);
    const std::string running = "osterwyn: another copy is already running\n";
    struct Case {
        const char* name;
        std::optional<std::string> runtimeDir;
        fs::path lock;
        bool folderInTheWay;  // else the test holds the lock
        std::string errors;
    };
    const Case cases[] = {
        {"a folder in the way", std::nullopt, home / "osterwyn.lock", true,
         "osterwyn: the lock file " + (home / "osterwyn.lock").string() + " cannot be opened (" +
             std::strerror(EISDIR) + ")\n"},
        {"beside Save.dat", std::nullopt, home / "osterwyn.lock", false, running},
        {"a relative runtime folder", "run", home / "osterwyn.lock", false, running},
        {"the user's runtime folder", run.string(), run / "osterwyn.lock", false, running},
        {"a runtime folder anyone can write", open.string(), home / "osterwyn.lock", false,
         "osterwyn: XDG_RUNTIME_DIR " + open.string() +
             " can be written by other users; the lock against a second copy is kept in " + home.string() +
             " instead\n" + running},
    };
    for (const Case& c : cases) {
        ScopedEnv runtimeDir("XDG_RUNTIME_DIR", c.runtimeDir);
        InstanceLock held;
        if (c.folderInTheWay) {
            fs::create_directories(c.lock);
        } else {
            ASSERT_EQ(held.Acquire(c.lock.string()), InstanceLock::Outcome::Taken) << c.name;
        }
        int status = 0;
        const std::string errors = RunGameWithoutDisplay(std::string("--data ") + OSTERWYN_TEST_DATA, status);
        EXPECT_EQ(status, 1) << c.name;
        EXPECT_EQ(errors, c.errors) << c.name;
        fs::remove_all(c.lock);
    }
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
