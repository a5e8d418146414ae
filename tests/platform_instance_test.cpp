// The single-instance lock.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>

#include "platform/single_instance.h"
#include "platform_test_support.h"

namespace platform_test {
namespace {

// Each test gets a fresh fixture and so a fresh path_, with the process id in the name to keep
// test programs running side by side off each other's lock file.
class InstanceLockTest : public ::testing::Test {
protected:
    void TearDown() override { std::filesystem::remove(path_); }
    std::string path_ =
        (std::filesystem::temp_directory_path() / ("osterwyn-lock-test-" + std::to_string(::getpid()) + ".lock"))
            .string();
};

using Outcome = InstanceLock::Outcome;

TEST_F(InstanceLockTest, SecondHolderIsRefusedUntilTheFirstLetsGo) {
    InstanceLock first, second;
    ASSERT_EQ(first.Acquire(path_), Outcome::Taken);
    // Both objects live in one process, so a lock owned by the process as a whole, as fcntl record
    // locks are, would wrongly let the second one in.
    EXPECT_EQ(second.Acquire(path_), Outcome::HeldElsewhere);
    EXPECT_FALSE(second.Held());
    first.Release();
    EXPECT_EQ(second.Acquire(path_), Outcome::Taken);
}

TEST_F(InstanceLockTest, AnotherProcessIsRefusedWhileTheLockIsHeld) {
    InstanceLock held;
    ASSERT_EQ(held.Acquire(path_), Outcome::Taken);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child tries with an InstanceLock of its own and reports through its exit status. _exit
    // ends it there, so held's destructor and the rest of the test run happen in the parent alone.
    if (child == 0) {
        InstanceLock mine;
        _exit(mine.Acquire(path_) == Outcome::HeldElsewhere ? 0 : 1);
    }
    int status = 0;
    // Waiting here keeps held in scope until the child has made its attempt.
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the other process must not get the lock";
}

// A lock file that cannot be opened is no sign of another copy: it is named
// with what it is or the system's reason.
TEST_F(InstanceLockTest, UnusableLockFileIsNamedNeverTakenForAnotherCopy) {
    namespace fs = std::filesystem;
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
        std::string expected;
        // Left empty, the lock path is path_ itself. The last case appends a name below a folder
        // that was not created, which gives ENOENT.
        const char* within = "";  // the lock's path below path_
    };
    const Case cases[] = {
        {"folder", [](const std::string& p) { fs::create_directory(p); },
         "cannot be opened (" + std::string(std::strerror(EISDIR)) + ")"},
        {"dangling link", [](const std::string& p) { fs::create_symlink("/nonexistent/osterwyn.lock", p); },
         "is a symbolic link, not a regular file"},
        {"named pipe", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); },
         "is a named pipe, not a regular file"},
        {"missing folder", [](const std::string&) {}, "cannot be opened (" + std::string(std::strerror(ENOENT)) + ")",
         "/osterwyn.lock"},
    };
    for (const Case& c : cases) {
        const std::string path = path_ + c.within;
        // Clears what an earlier run left, since creating a folder, link or pipe needs the name to
        // be free.
        fs::remove_all(path_);
        c.make(path);
        InstanceLock lock;
        EXPECT_EQ(lock.Acquire(path), Outcome::Unusable) << c.name;
        EXPECT_EQ(lock.Problem(), "the lock file " + path + " " + c.expected) << c.name;
        EXPECT_FALSE(lock.Held());
        fs::remove_all(path_);
    }
}

}  // namespace
}  // namespace platform_test
