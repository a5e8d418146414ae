// Recordings on hostile files: players share them. Each input is read from a
// file through the player's reader and played the way --play plays it: the
// header, then frame after frame the frame's items handed to the
// outside-answers seam, the reads a frame of the game makes answered from
// them, and the frame's end, until the reader or the seam refuses a frame
// (or for at most ten seconds of play).
// No game runs here (a headless platform, nothing loaded): the reads are the
// same every frame, not the calls that were recorded, so the answers they get
// can mismatch or go out of range whatever the file holds; unlike --play, the
// playing goes on through those. Each input is tried as it is and once more
// with its block CRCs made right, so that mutations reach the frames and
// their items.
#include <zlib.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "little_endian.h"
#include "memory_file.h"
#include "platform/headless.h"
#include "platform/outside_answers.h"
#include "platform/platform.h"
#include "shell/run_file.h"

namespace {

constexpr size_t kFirstBlock = 12;  // after the magic and the format version
constexpr size_t kBlockHead = 8;    // payload length, CRC
constexpr int kSoundHandles[] = {0, 1, 17, 4096, -1};
// Ten seconds of play: later frames go through the same code again, and a
// golden recording played whole would take a hundred inputs' time.
constexpr size_t kMostFrames = 600;

// The CRC of every whole block, recomputed.
void SealBlocks(std::vector<uint8_t>& bytes) {
    size_t at = kFirstBlock;
    while (at <= bytes.size() && bytes.size() - at >= kBlockHead &&
           Get32(&bytes[at]) <= bytes.size() - at - kBlockHead) {
        const uint32_t length = Get32(&bytes[at]);
        Put32(&bytes[at + 4], static_cast<uint32_t>(crc32(0, bytes.data() + at + kBlockHead, length)));
        at += kBlockHead + length;
    }
}

// What one frame of the game asks the seam: the main loop's messages, the
// input snapshot's reads, the sounds a screen waits on, the loader and the
// frame pacing's clock.
void ReadLikeAFrame() {
    ProcessMessages();
    UserRequestedClose();
    unsigned char keys[256];
    GetKeyStates(keys);
    int x = 0, y = 0;
    GetMousePosition(&x, &y);
    GetMouseButtons();
    PadState pad;
    GetPadState(&pad);
    for (int sound : kSoundHandles) IsSoundPlaying(sound);
    PendingLoads();
    NowMilliseconds();
    SleepMilliseconds(16);
    NowMilliseconds();
}

void Play(const std::vector<uint8_t>& bytes) {
    static MemoryFile file;
    file.Fill(bytes.data(), bytes.size());
    RunReader reader;
    std::string error;
    if (!reader.Open(file.Path(), error)) return;
    SeedChance(reader.Header().seed);
    PlayOutsideAnswers();
    std::string_view items;
    bool sessionEnd = false;
    std::string reason;
    while (reader.FramesRead() < kMostFrames && reader.NextFrame(items, sessionEnd) && GiveFrameItems(items, reason)) {
        ReadLikeAFrame();
        EndAnswerFrame();  // the seam's part of FlipScreen; the rest only presents pixels
        if (sessionEnd) break;
    }
    EndOfRecordedAnswers();
    LiveOutsideAnswers();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ResetPlatformForTests(HeadlessConfig{});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> bytes(data, data + size);
    Play(bytes);
    SealBlocks(bytes);
    Play(bytes);
    return 0;
}
