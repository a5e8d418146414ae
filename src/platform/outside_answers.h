// The one seam for every answer from outside the game that can differ
// between two runs: the input devices (taken once a frame as a snapshot), the
// clock, the background loader's PendingLoads, the mixer's IsSoundPlaying,
// the window's messages and the chance seed. The game's platform calls for
// them (platform.h) are all answered here, so that a session can be recorded
// answer by answer and played back exactly, headless or in the window.
//
// Live (the default), answers come from the devices and nothing is kept.
// Recording, they come from the devices and each frame's answers become the
// items of run_items.h, written only where they differ from what the seam
// expects (the cursor where the game put it, the clock advanced by the
// frame's sleep, the last answer for the same sound). Playing, they come from
// those items and the input devices are not read at all.
//
// Not for game code: the game includes only platform.h.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input_snapshot.h"
#include "platform/run_items.h"

// The answers the game asks for one call at a time, in the order of their tags.
enum class AnswerKind : uint8_t { Clock, PendingLoads, SoundPlaying, Messages };
constexpr int kAnswerKinds = 4;
const char* AnswerKindName(AnswerKind kind);

enum class AnswerMode { Live, Recording, Playing };
AnswerMode OutsideAnswerMode();

// Recording from now on. The items of the frame being played so far; the
// session appends its own and takes them at every frame's end.
void RecordOutsideAnswers();
ItemWriter& RecordedFrameItems();

// Playing from now on: the items of frame 1 follow through GiveFrameItems.
void PlayOutsideAnswers();
// The items of the next frame, without its end tag. False, with a reason,
// when an item is unknown or cut short.
bool GiveFrameItems(std::string_view items, std::string& reason);
// No more frames: reads answer what the seam expects, and ProcessMessages
// answers that the program must end.
void EndOfRecordedAnswers();
// Playing: the state checksums recorded with the frame just ended, if any.
const std::vector<uint32_t>* RecordedStateCheck();
// Playing: what in the frame just ended did not match the recording, or "".
const std::string& AnswerMismatch();

// Playing: the first recorded value in the frames so far that no device can
// give (a mouse taken out of its range, a clock answer beyond twelve days),
// or "". The value is not used: the answer stays what was expected.
const std::string& RecordedDamage();

// Back to the devices, forgetting any session.
void LiveOutsideAnswers();

// Called by FlipScreen after every presented frame (after the headless frame
// hook) with the count of frames presented so far.
void SetAnswerFrameEnd(std::function<void(int frame)> hook);

// Reads made to look at the game, not by its logic (the replay's dump): they
// go to the devices and are neither recorded nor taken from a recording.
class UnrecordedReads {
public:
    UnrecordedReads();
    ~UnrecordedReads();
    UnrecordedReads(const UnrecordedReads&) = delete;
    UnrecordedReads& operator=(const UnrecordedReads&) = delete;
};

// The seed of RandomUpTo's sequence. Headless runs take the configured one;
// otherwise a fresh one is chosen when it is first read or when a real
// window's PlatformInit finds none set, and kept for the whole session.
void SeedChance(uint64_t seed);
uint64_t ChanceSeed();
uint64_t FreshChanceSeed();

// Platform-internal: FlipScreen ends each frame's answers here.
void EndAnswerFrame();
void ResetOutsideAnswers();
