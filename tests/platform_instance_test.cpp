// The single-instance lock.
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "platform/single_instance.h"
#include "platform_test_support.h"

namespace platform_test {
namespace {

class InstanceLockTest : public ::testing::Test {
protected:
    void TearDown() override { std::filesystem::remove(path_); }
    std::string path_ = (std::filesystem::temp_directory_path() /
                         ("osterwyn-lock-test-" + std::to_string(::getpid()) + ".lock"))
                            .string();
};

TEST_F(InstanceLockTest, SecondHolderIsRefusedUntilTheFirstLetsGo) {
    InstanceLock first, second;
    ASSERT_TRUE(first.Acquire(path_));
    EXPECT_FALSE(second.Acquire(path_));
    EXPECT_FALSE(second.Held());
    first.Release();
    EXPECT_TRUE(second.Acquire(path_));
}

TEST_F(InstanceLockTest, AnotherProcessIsRefusedWhileTheLockIsHeld) {
    InstanceLock held;
    ASSERT_TRUE(held.Acquire(path_));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        InstanceLock mine;
        _exit(mine.Acquire(path_) ? 1 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the other process must not get the lock";
}

}  // namespace
}  // namespace platform_test
