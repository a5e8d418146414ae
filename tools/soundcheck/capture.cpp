/*
 * Copies raw float samples from a file descriptor into a WAV file until the input ends or a stop
 * signal arrives. Capture loops over AwaitInput and read, and hands each block with its arrival
 * time to Recorder, which writes whole frames, tightens the time estimate and regularly refreshes
 * the file and its stamp. StopSignals must outlive both the loop and the final Close, so that a
 * stop ends the recording in order.
 */
#include "capture.h"

#include <poll.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "wav_file.h"

namespace soundcheck {
namespace {

constexpr size_t kReadFrames = 256;  // small reads keep the time stamp tight
constexpr double kFlushSeconds = 0.1;

// The handler does nothing but set this flag, in a type a signal handler may write.
volatile sig_atomic_t stopRequested = 0;

void RequestStop(int) { stopRequested = 1; }

double MonotonicSeconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// SIGTERM and SIGINT are held back except while waiting for input, so a stop
// can never slip in between a check and a read and leave us blocked.
struct StopSignals {
    sigset_t waitMask{};
    struct sigaction oldTerm {
    }, oldInt{};
    sigset_t oldMask{};

    StopSignals() {
        stopRequested = 0;
        struct sigaction action {};
        action.sa_handler = RequestStop;
        sigemptyset(&action.sa_mask);
        sigaction(SIGTERM, &action, &oldTerm);
        sigaction(SIGINT, &action, &oldInt);
        sigset_t stops;
        sigemptyset(&stops);
        sigaddset(&stops, SIGTERM);
        sigaddset(&stops, SIGINT);
        sigprocmask(SIG_BLOCK, &stops, &oldMask);
        // The mask for waiting is the caller's own with both stops opened, even if the caller had
        // blocked them.
        waitMask = oldMask;
        sigdelset(&waitMask, SIGTERM);
        sigdelset(&waitMask, SIGINT);
    }
    ~StopSignals() {
        // The mask goes back while RequestStop is still installed, so a stop left pending sets the
        // flag instead of triggering the earlier action, which might end the process.
        sigprocmask(SIG_SETMASK, &oldMask, nullptr);
        sigaction(SIGTERM, &oldTerm, nullptr);
        sigaction(SIGINT, &oldInt, nullptr);
    }
};

// Waits for input or a stop; false once stopped.
bool AwaitInput(int fd, const StopSignals& signals) {
    pollfd input{fd, POLLIN, 0};
    while (!stopRequested) {
        // ppoll swaps the mask and starts waiting as one step. It has no timeout, and a closed
        // pipe also wakes it, after which read reports the end.
        if (ppoll(&input, 1, nullptr, &signals.waitMask) > 0) return true;
        if (errno != EINTR) return false;
    }
    return false;
}

// Replaced whole, so a reader never sees half a file.
bool WriteStampFile(const std::string& path, const CaptureStamp& stamp) {
    const std::string temporary = path + ".part";
    std::FILE* file = std::fopen(temporary.c_str(), "w");
    if (!file) return false;
    const std::string text = StampText(stamp);
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    // fclose comes first so the file is closed even after a short write; the rename happens only
    // if both succeeded.
    return std::fclose(file) == 0 && written && std::rename(temporary.c_str(), path.c_str()) == 0;
}

class Recorder {
public:
    Recorder(const std::string& outPath, int rate, int channels)
        : stampPath_(outPath + ".time"), rate_(rate), channels_(channels) {
        // NaN marks that no frame has arrived, and StampText prints it as "none".
        stamp_.firstFrameMonotonic = NAN;
    }

    bool Open(const std::string& outPath, std::string& error) {
        return writer_.Open(outPath, rate_, channels_, error) && WriteStampFile(stampPath_, stamp_);
    }

    // Takes the bytes of one read, whole frames to the file, the rest kept
    // for the next read.
    bool Take(const unsigned char* bytes, size_t count, double readTime) {
        // A pipe may split a frame: 1001 stereo bytes give 125 frames and leave 1 byte waiting.
        // Bytes of a frame still unfinished at the end of input are dropped.
        pending_.insert(pending_.end(), bytes, bytes + count);
        const size_t frameBytes = size_t(channels_) * 4;
        const size_t frames = pending_.size() / frameBytes;
        std::vector<float> samples(frames * channels_);
        for (size_t i = 0; i < samples.size(); ++i) samples[i] = FloatFromLe(pending_.data() + 4 * i);
        pending_.erase(pending_.begin(), pending_.begin() + long(frames * frameBytes));
        if (!writer_.Append(samples.data(), samples.size())) return false;
        stamp_.frames += frames;
        if (frames > 0) {
            const double bound = readTime - double(stamp_.frames) / rate_;
            // Written as a negated >= so that the first bound replaces NaN. At 44100 Hz, 256
            // frames by 10.020 s give 10.0142; 512 by 10.024 s give 10.0124, which is lower and is
            // kept.
            if (!(bound >= stamp_.firstFrameMonotonic)) stamp_.firstFrameMonotonic = bound;
        }
        // Flushes once about 4410 frames have gathered at 44100 Hz; until then the result is
        // simply true.
        return stamp_.frames - flushedFrames_ < uint64_t(kFlushSeconds * rate_) || Flush();
    }

    bool Flush() {
        flushedFrames_ = stamp_.frames;
        // The samples go out before the stamp that counts them.
        return writer_.Flush() && WriteStampFile(stampPath_, stamp_);
    }

    bool Close() { return writer_.Close() && WriteStampFile(stampPath_, stamp_); }

    const CaptureStamp& Stamp() const { return stamp_; }

private:
    WavStreamWriter writer_;
    std::string stampPath_;
    int rate_;
    int channels_;
    CaptureStamp stamp_;
    uint64_t flushedFrames_ = 0;
    std::vector<unsigned char> pending_;
};

}  // namespace

std::string StampText(const CaptureStamp& stamp) {
    char line[96];
    if (std::isnan(stamp.firstFrameMonotonic)) {
        std::snprintf(line, sizeof line, "first_frame_monotonic none\n");
    } else {
        std::snprintf(line, sizeof line, "first_frame_monotonic %.6f\n", stamp.firstFrameMonotonic);
    }
    return line + ("frames " + std::to_string(stamp.frames) + "\n");
}

bool Capture(int inputFd, const std::string& outPath, int rate, int channels, CaptureStamp& stamp, std::string& error) {
    Recorder recorder(outPath, rate, channels);
    if (!recorder.Open(outPath, error)) return false;
    const StopSignals signals;
    std::vector<unsigned char> buffer(kReadFrames * size_t(channels) * 4);
    bool ok = true;
    while (ok && AwaitInput(inputFd, signals)) {
        const ssize_t count = read(inputFd, buffer.data(), buffer.size());
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) break;
        // The clock is read before any conversion or disk work, which would loosen the bound.
        ok = recorder.Take(buffer.data(), size_t(count), MonotonicSeconds());
    }
    // Close runs even after a failed Take, and ok keeps the earlier failure.
    ok = recorder.Close() && ok;
    stamp = recorder.Stamp();
    if (!ok) error = outPath + ": cannot be written";
    return ok;
}

}  // namespace soundcheck
