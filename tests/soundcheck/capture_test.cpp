/*
 * Runs the capture on a pipe fed with a known sound, then reads back the WAV file and the ".time"
 * stamp beside it. One test ends the input by closing the pipe and checks samples and timing;
 * another captures in a child process and ends it with a signal, using the stamp file to learn
 * when something has been flushed. Both rely on the sound being the same on each run, so samples
 * can be compared exactly.
 */
#include "capture.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

#include "signals.h"
#include "wav_file.h"

namespace {

using namespace soundcheck_test;
using soundcheck::Capture;
using soundcheck::CaptureStamp;
using soundcheck::ReadWav;

// Reads the monotonic clock, the one the stamp's times are compared against, in seconds.
double Now() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

std::string Text(const std::filesystem::path& path) {
    std::ifstream file(path);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Writes the sound's samples as parec does, in pieces of `piece` bytes that
// need not end on a frame.
void Feed(int fd, const Sound& sound, size_t piece) {
    const auto* bytes = reinterpret_cast<const char*>(sound.samples.data());
    const size_t size = sound.samples.size() * sizeof(float);
    for (size_t at = 0; at < size; at += piece) {
        ASSERT_EQ(write(fd, bytes + at, std::min(piece, size - at)), ssize_t(std::min(piece, size - at)));
    }
}

// Gives 0 when the file is missing or has no frames entry yet, so a caller can poll it while the
// capture starts.
uint64_t StampedFrames(const std::filesystem::path& path) {
    std::istringstream lines(Text(path));
    std::string key, value;
    while (lines >> key >> value) {
        if (key == "frames") return std::stoull(value);
    }
    return 0;
}

TEST(SoundcheckCapture, WritesWhatArrivesAndStampsItsFirstFrame) {
    const auto folder = TestFolder("capture");
    const std::string path = (folder / "capture.wav").string();
    const Sound sent = Busy(0.5);
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    const double before = Now();
    std::thread writer([&] {
        // Half a second is 22050 frames of 8 bytes, 176400 bytes, more than a Linux pipe holds by
        // default, so writing needs its own thread. 1001 is no multiple of 8, so pieces split
        // frames.
        Feed(pipeFds[1], sent, 1001);
        // Closing the writing end is what tells the capture that the input is over.
        close(pipeFds[1]);
    });
    CaptureStamp stamp;
    std::string error;
    const bool captured = Capture(pipeFds[0], path, kRate, 2, stamp, error);
    writer.join();
    const double after = Now();
    close(pipeFds[0]);
    ASSERT_TRUE(captured) << error;
    EXPECT_EQ(stamp.frames, sent.Frames());
    // The stamp bounds frame 0 from above by a read that came after it.
    EXPECT_LE(stamp.firstFrameMonotonic, after - sent.Seconds());
    // No read happened before `before`, and counting back from a read can take off at most the
    // whole sound, 0.5 s.
    EXPECT_GE(stamp.firstFrameMonotonic, before - sent.Seconds());
    Sound read;
    ASSERT_TRUE(ReadWav(path, read, error)) << error;
    EXPECT_EQ(read.samples, sent.samples);
    EXPECT_EQ(Text(path + ".time"), soundcheck::StampText(stamp));
}

TEST(SoundcheckCapture, StampTextNamesNoTimeBeforeAFrame) {
    // With no frames the time is NAN and is written as "none"; a real time gets six decimals.
    EXPECT_EQ(soundcheck::StampText({0, NAN}), "first_frame_monotonic none\nframes 0\n");
    EXPECT_EQ(soundcheck::StampText({44100, 12.5}), "first_frame_monotonic 12.500000\nframes 44100\n");
}

// Stopped by SIGTERM, a capture closes its file properly; killed outright, it
// still leaves a readable file up to its last flush.
TEST(SoundcheckCapture, AStoppedOrKilledCaptureLeavesAReadableFile) {
    for (const int stopSignal : {SIGTERM, SIGKILL}) {
        SCOPED_TRACE(strsignal(stopSignal));
        // The folder is removed at the end of each pass, so the second capture cannot be mistaken
        // for flushed because of the first one's stamp.
        const auto folder = TestFolder("capture_stop");
        const std::string path = (folder / "capture.wav").string();
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child drops its copy of the writing end; holding it would keep the pipe from
            // ever reaching its end.
            close(pipeFds[1]);
            CaptureStamp stamp;
            std::string error;
            // _exit skips destructors and the test runner's own exit work; a normal return would
            // have the child delete the shared folder.
            _exit(Capture(pipeFds[0], path, kRate, 2, stamp, error) ? 0 : 1);
        }
        close(pipeFds[0]);
        const Sound sent = Busy(0.5);
        Feed(pipeFds[1], sent, 4096);
        // The writing end stays open: only the signal ends the capture.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // Waits for a first flush, since a SIGKILL before it could leave nothing to read.
        while (StampedFrames(path + ".time") == 0 && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        const uint64_t flushed = StampedFrames(path + ".time");
        ASSERT_GT(flushed, 0u) << "no flush before the deadline";
        kill(child, stopSignal);
        int status = 0;
        waitpid(child, &status, 0);
        close(pipeFds[1]);
        Sound read;
        std::string error;
        ASSERT_TRUE(ReadWav(path, read, error)) << error;
        if (stopSignal == SIGTERM) {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
            // SIGTERM must lose nothing, so all 22050 frames are expected, not just those flushed
            // earlier.
            EXPECT_EQ(read.samples, sent.samples);
            EXPECT_EQ(StampedFrames(path + ".time"), sent.Frames());
        } else {
            // After SIGKILL the file may hold more than the stamp read earlier, but not less, and
            // whatever it holds must be an unbroken start of the sound sent.
            EXPECT_GE(read.Frames(), flushed);
            EXPECT_EQ(std::vector<float>(sent.samples.begin(), sent.samples.begin() + long(read.samples.size())),
                      read.samples);
        }
    }
}

}  // namespace
