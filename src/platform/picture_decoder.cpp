/*
 * Decodes pictures on a single worker thread, handing work over through one slot guarded by a
 * mutex. A request moves the slot from Idle to Asked, the worker stores its result and sets Done,
 * and taking or awaiting that result returns it to Idle. The slot holds one picture, so a request
 * belongs only in the Idle stage: one made during a decode would be answered with the earlier
 * picture.
 */
#include "platform/picture_decoder.h"

#include <sys/resource.h>
#include <unistd.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/picture_file.h"

namespace {

enum class Stage { Idle, Asked, Done };

struct Decoder {
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable done;
    std::thread worker;
    bool stopping = false;
    Stage stage = Stage::Idle;
    std::string path;
    int colourDepth = 32;
    std::optional<DecodedImage> result;
};

// Never destroyed: a worker still running at exit must not end the program.
Decoder& decoder_ = *new Decoder;

void WorkerMain() {
    // Decoding ahead of need takes what the frames leave of the processors.
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 10);
    std::unique_lock<std::mutex> lock(decoder_.mutex);
    for (;;) {
        decoder_.wake.wait(lock, [] { return decoder_.stopping || decoder_.stage == Stage::Asked; });
        if (decoder_.stopping) return;
        // Copied under the lock, because ReadPicture runs without it and callers can poll the
        // stage meanwhile.
        const std::string path = decoder_.path;
        const int colourDepth = decoder_.colourDepth;
        lock.unlock();
        std::optional<DecodedImage> image = ReadPicture(path, colourDepth);
        lock.lock();
        decoder_.result = std::move(image);
        decoder_.stage = Stage::Done;
        decoder_.done.notify_all();
    }
}

}  // namespace

bool PictureDecoderIdle() {
    std::lock_guard<std::mutex> lock(decoder_.mutex);
    return decoder_.stage == Stage::Idle;
}

void DecodePictureInBackground(const std::string& path, int colourDepth) {
    {
        std::lock_guard<std::mutex> lock(decoder_.mutex);
        decoder_.path = path;
        decoder_.colourDepth = colourDepth;
        decoder_.stage = Stage::Asked;
        decoder_.stopping = false;
        // The first request starts the thread, as does the first after StopPictureDecoder has
        // joined it.
        if (!decoder_.worker.joinable()) decoder_.worker = std::thread(WorkerMain);
    }
    decoder_.wake.notify_one();
}

std::optional<std::optional<DecodedImage>> TakeDecodedPicture() {
    std::lock_guard<std::mutex> lock(decoder_.mutex);
    if (decoder_.stage != Stage::Done) return std::nullopt;
    decoder_.stage = Stage::Idle;
    // Built in place so that a failed decode gives a filled outer optional holding nullopt,
    // distinct from "not done yet".
    return std::optional<std::optional<DecodedImage>>(std::in_place, std::move(decoder_.result));
}

std::optional<DecodedImage> AwaitDecodedPicture() {
    std::unique_lock<std::mutex> lock(decoder_.mutex);
    // Idle passes this test too, so with nothing asked the call returns nullopt at once.
    decoder_.done.wait(lock, [] { return decoder_.stage != Stage::Asked; });
    std::optional<DecodedImage> result;
    if (decoder_.stage == Stage::Done) result.swap(decoder_.result);
    decoder_.stage = Stage::Idle;
    return result;
}

void StopPictureDecoder() {
    {
        std::lock_guard<std::mutex> lock(decoder_.mutex);
        decoder_.stopping = true;
    }
    decoder_.wake.notify_all();
    // Joined with the mutex released, since the worker needs it to store its result and see
    // stopping.
    if (decoder_.worker.joinable()) decoder_.worker.join();
    std::lock_guard<std::mutex> lock(decoder_.mutex);
    decoder_.stopping = false;
    decoder_.stage = Stage::Idle;
    decoder_.result.reset();
}
