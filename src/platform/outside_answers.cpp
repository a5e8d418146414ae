#include "platform/outside_answers.h"

#include <climits>
#include <cstring>

#include "platform/devices.h"
#include "platform/platform.h"
#include "platform/platform_state.h"
#include "platform/sound_internal.h"

namespace {

constexpr int kSoundMemorySlots = 512;

// The ranges of what the devices can answer. A recording is a file players
// share: a value outside them is damage, never arithmetic.
struct Range {
    int64_t low, high;
    bool Holds(int64_t value) const { return value >= low && value <= high; }
};
constexpr Range kMouseRange{-(1 << 16), 1 << 16};  // game pixels, well outside any window
constexpr Range kAxisRange{-32768, 32767};
constexpr Range kMouseButtonsRange{0, 3};
constexpr Range kPadButtonsRange{0, (1 << PAD_BUTTON_COUNT) - 1};
constexpr Range kConnectedRange{0, 1};
constexpr Range kAnswerRanges[] = {
    {0, 1 << 30},  // clock: milliseconds since start, twelve days
    {0, 1 << 20},  // pending loads
    {-1, 1},       // sound playing
    {-1, 1},       // window messages
};
constexpr int kMostCallsPerFrame = 1 << 20;

// Recorded answers of one kind in the frame being played: the calls whose
// answer differs from the expected one, by call number within the frame.
struct Difference {
    int call;
    int64_t delta;
};

struct AnswerStream {
    int calls = 0;                     // calls of this kind so far in the frame
    int nextCall = 0;                  // recording: the call after the last recorded difference
    std::vector<Difference> recorded;  // playing
    size_t taken = 0;
};

// The last answer for a sound handle, kept in a small table that recording
// and playback fill alike: a handle pushed out is expected to answer 0 again.
struct SoundMemory {
    int handle = INT_MIN;
    int answer = 0;
};

struct Seam {
    AnswerMode mode = AnswerMode::Live;
    int unrecordedDepth = 0;
    InputSnapshot snapshot;
    bool snapshotTaken = false;
    int scriptedChangesSeen = 0;  // headless: the scripted devices as the snapshot saw them
    AnswerStream streams[kAnswerKinds];
    int expectedClock = 0;
    int soundClock = 0;  // the clock as the game was last told it, sleeps added
    int expectedPending = 0;
    int expectedMessages = 0;
    SoundMemory sounds[kSoundMemorySlots];
    ItemWriter items;        // recording: this frame's items
    std::string inputItems;  // playing: this frame's input changes
    std::vector<uint32_t> stateCheck;
    bool hasStateCheck = false;
    bool ended = false;  // playing: the recording has no more frames
    std::string mismatch;
    std::string damage;  // playing: the first recorded value out of its range
    std::function<void(int)> frameEnd;
};

Seam seam_;

bool Kept() { return seam_.mode != AnswerMode::Live && seam_.unrecordedDepth == 0; }

int& ExpectedAnswer(AnswerKind kind, int key) {
    switch (kind) {
        case AnswerKind::Clock: return seam_.expectedClock;
        case AnswerKind::PendingLoads: return seam_.expectedPending;
        case AnswerKind::Messages: return seam_.expectedMessages;
        case AnswerKind::SoundPlaying: break;
    }
    SoundMemory& memory = seam_.sounds[(static_cast<uint32_t>(key) * 2654435761u) >> 23];
    if (memory.handle != key) memory = SoundMemory{key, 0};
    return memory.answer;
}

void NoteDamage(const std::string& what) {
    if (seam_.damage.empty()) seam_.damage = what;
}

// value + change when that stays within `range`; otherwise the damage is
// noted and value stays as it is.
template <typename Value>
void ChangeWithin(Value& value, int64_t change, Range range, const char* what, const char* whose = "") {
    const int64_t changed = int64_t{value} + change;  // changes are checked to be small when read
    if (range.Holds(changed)) {
        value = static_cast<Value>(changed);
    } else {
        NoteDamage(std::string(what) + whose + " out of range");
    }
}

// One answer of a kind: from the device, kept as a difference when recording,
// or from the recording's differences when playing.
template <typename Device>
int Answer(AnswerKind kind, int key, Device device) {
    if (!Kept()) return device();
    AnswerStream& stream = seam_.streams[static_cast<int>(kind)];
    int& expected = ExpectedAnswer(kind, key);
    int answer = expected;
    if (seam_.mode == AnswerMode::Recording) {
        answer = device();
        if (answer != expected) {
            seam_.items.Byte(static_cast<uint8_t>(kItemAnswer + static_cast<int>(kind)));
            seam_.items.Unsigned(static_cast<uint64_t>(stream.calls - stream.nextCall));
            seam_.items.Signed(int64_t(answer) - expected);
            stream.nextCall = stream.calls + 1;
        }
    } else if (stream.taken < stream.recorded.size() && stream.recorded[stream.taken].call == stream.calls) {
        ChangeWithin(answer, stream.recorded[stream.taken++].delta, kAnswerRanges[static_cast<int>(kind)],
                     AnswerKindName(kind), " answer");
    }
    expected = answer;
    ++stream.calls;
    return answer;
}

void WritePadChanges(const PadState& before, const PadState& now) {
    ItemWriter& items = seam_.items;
    if (now.connected != before.connected) {
        items.Byte(kItemPadConnected);
        items.Unsigned(static_cast<uint64_t>(now.connected));
    }
    if (now.buttons != before.buttons) {
        items.Byte(kItemPadButtons);
        items.Unsigned(now.buttons);
    }
    for (int axis = 0; axis < PAD_AXIS_COUNT; ++axis) {
        if (now.axes[axis] == before.axes[axis]) continue;
        items.Byte(kItemPadAxis);
        items.Byte(static_cast<uint8_t>(axis));
        items.Signed(int64_t(now.axes[axis]) - before.axes[axis]);
    }
}

void WriteInputChanges(const InputSnapshot& before, const InputSnapshot& now, bool closeClicked) {
    ItemWriter& items = seam_.items;
    for (int code = 0; code < 256; ++code) {
        if (before.keys[code] == now.keys[code]) continue;
        items.Byte(now.keys[code] ? kItemKeyDown : kItemKeyUp);
        items.Byte(static_cast<uint8_t>(code));
    }
    if (now.mouseX != before.mouseX || now.mouseY != before.mouseY) {
        items.Byte(kItemMouse);
        items.Signed(int64_t(now.mouseX) - before.mouseX);
        items.Signed(int64_t(now.mouseY) - before.mouseY);
    }
    if (now.buttons != before.buttons) {
        items.Byte(kItemButtons);
        items.Unsigned(static_cast<uint64_t>(now.buttons));
    }
    if (closeClicked) items.Byte(kItemClose);
    WritePadChanges(before.pad, now.pad);
}

// The input items were checked whole when the frame was given; a change
// that would take a value out of its range is damage.
void ApplyInputChanges(InputSnapshot& snapshot) {
    ItemReader reader(seam_.inputItems);
    while (!reader.AtEnd()) {
        switch (reader.Byte()) {
            case kItemKeyDown: snapshot.keys[reader.Byte()] = 1; break;
            case kItemKeyUp: snapshot.keys[reader.Byte()] = 0; break;
            case kItemMouse:
                ChangeWithin(snapshot.mouseX, reader.Signed(), kMouseRange, "mouse x");
                ChangeWithin(snapshot.mouseY, reader.Signed(), kMouseRange, "mouse y");
                break;
            case kItemButtons: snapshot.buttons = static_cast<int>(reader.Unsigned()); break;
            case kItemClose: snapshot.closeClicked = 1; break;
            case kItemPadConnected: snapshot.pad.connected = static_cast<int>(reader.Unsigned()); break;
            case kItemPadButtons: snapshot.pad.buttons = static_cast<unsigned>(reader.Unsigned()); break;
            case kItemPadAxis: {
                const uint8_t axis = reader.Byte();
                ChangeWithin(snapshot.pad.axes[axis], reader.Signed(), kAxisRange, "pad axis");
                break;
            }
            default: return;
        }
    }
}

// A scripted device that changed since the snapshot is read again, unless a
// recording is playing.
bool ScriptedDevicesChanged() {
    return seam_.mode != AnswerMode::Playing && seam_.scriptedChangesSeen != Platform().scriptedInputChanges;
}

// The frame's first input read takes the snapshot; later reads answer from it.
void TakeSnapshot() {
    if (seam_.snapshotTaken && !ScriptedDevicesChanged()) return;
    seam_.snapshotTaken = true;
    seam_.scriptedChangesSeen = Platform().scriptedInputChanges;
    if (seam_.mode == AnswerMode::Playing) {
        ApplyInputChanges(seam_.snapshot);
        return;
    }
    InputSnapshot now = seam_.snapshot;  // the cursor where the game put it, a close not yet taken
    ReadInputDevices(now);
    ReadPadDevice(now.pad);
    const bool closeClicked = TakeDeviceClose() == 1;
    if (closeClicked) now.closeClicked = 1;
    if (seam_.mode == AnswerMode::Recording) WriteInputChanges(seam_.snapshot, now, closeClicked);
    seam_.snapshot = now;
}

// A change larger than its whole range cannot come from a device.
bool SmallChange(int64_t change, Range range) {
    const int64_t span = range.high - range.low;
    return change >= -span && change <= span;
}

// One input item, copied for the frame's input snapshot; false when it is
// cut short or holds what no device gives.
bool CopyInputItem(ItemReader& reader, uint8_t tag, ItemWriter& input) {
    input.Byte(tag);
    bool inRange = true;
    switch (tag) {
        case kItemKeyDown:
        case kItemKeyUp: input.Byte(reader.Byte()); break;
        case kItemMouse:
            for (int i = 0; i < 2; ++i) {
                const int64_t change = reader.Signed();
                inRange = inRange && SmallChange(change, kMouseRange);
                input.Signed(change);
            }
            break;
        case kItemButtons:
        case kItemPadConnected:
        case kItemPadButtons: {
            const uint64_t value = reader.Unsigned();
            const Range range = tag == kItemButtons        ? kMouseButtonsRange
                                : tag == kItemPadConnected ? kConnectedRange
                                                           : kPadButtonsRange;
            inRange = value <= static_cast<uint64_t>(range.high);
            input.Unsigned(value);
            break;
        }
        case kItemPadAxis: {
            const uint8_t axis = reader.Byte();
            const int64_t change = reader.Signed();
            inRange = axis < PAD_AXIS_COUNT && SmallChange(change, kAxisRange);
            input.Byte(axis);
            input.Signed(change);
            break;
        }
        default: break;
    }
    return !reader.Failed() && inRange;
}

bool ReadAnswerItem(ItemReader& reader, uint8_t tag) {
    AnswerStream& stream = seam_.streams[tag - kItemAnswer];
    const uint64_t skipped = reader.Unsigned();
    const int64_t delta = reader.Signed();
    const Range range = kAnswerRanges[tag - kItemAnswer];
    if (reader.Failed() || skipped >= static_cast<uint64_t>(kMostCallsPerFrame - stream.nextCall) ||
        !SmallChange(delta, range))
        return false;
    const int call = stream.nextCall + static_cast<int>(skipped);
    stream.recorded.push_back({call, delta});
    stream.nextCall = call + 1;
    return true;
}

bool ReadStateCheck(ItemReader& reader) {
    const uint64_t count = reader.Unsigned();
    if (reader.Failed() || count > 64) return false;
    seam_.stateCheck.clear();
    for (uint64_t i = 0; i < count; ++i) seam_.stateCheck.push_back(reader.Word());
    seam_.hasStateCheck = true;
    return !reader.Failed();
}

void StartFrameStreams() {
    for (AnswerStream& stream : seam_.streams) stream = AnswerStream{};
}

void NoteMismatch(const std::string& what) {
    if (seam_.mismatch.empty()) seam_.mismatch = what;
}

// Playing: every recorded difference must have been asked for.
void CheckAnswersTaken() {
    for (int kind = 0; kind < kAnswerKinds; ++kind) {
        const AnswerStream& stream = seam_.streams[kind];
        if (stream.taken < stream.recorded.size()) {
            NoteMismatch(std::string("the game asked for fewer ") + AnswerKindName(static_cast<AnswerKind>(kind)) +
                         " answers than were recorded");
        }
    }
}

// Recording and playback both begin from an empty snapshot, so that the first
// frame's changes carry the whole input state.
void StartSession(AnswerMode mode) {
    std::function<void(int)> hook = std::move(seam_.frameEnd);
    seam_ = Seam{};
    seam_.frameEnd = std::move(hook);
    seam_.mode = mode;
}

}  // namespace

const char* AnswerKindName(AnswerKind kind) {
    switch (kind) {
        case AnswerKind::Clock: return "clock";
        case AnswerKind::PendingLoads: return "pending-loads";
        case AnswerKind::SoundPlaying: return "sound-playing";
        case AnswerKind::Messages: return "window-message";
    }
    return "unknown";
}

AnswerMode OutsideAnswerMode() { return seam_.mode; }

void RecordOutsideAnswers() { StartSession(AnswerMode::Recording); }

ItemWriter& RecordedFrameItems() { return seam_.items; }

void PlayOutsideAnswers() { StartSession(AnswerMode::Playing); }

bool GiveFrameItems(std::string_view items, std::string& reason) {
    StartFrameStreams();
    seam_.hasStateCheck = false;
    ItemWriter input;
    ItemReader reader(items);
    while (!reader.AtEnd()) {
        const uint8_t tag = reader.Byte();
        bool whole = true;
        if (tag >= kItemKeyDown && tag <= kItemPadAxis) {
            whole = CopyInputItem(reader, tag, input);
        } else if (tag >= kItemAnswer && tag < kItemAnswer + kAnswerKinds) {
            whole = ReadAnswerItem(reader, tag);
        } else if (tag == kItemStateCheck) {
            whole = ReadStateCheck(reader);
        } else {
            reason = "unknown item " + std::to_string(tag);
            return false;
        }
        if (!whole) {
            reason = "item " + std::to_string(tag) + (reader.Failed() ? " is cut short" : " is out of range");
            return false;
        }
    }
    for (AnswerStream& stream : seam_.streams) stream.nextCall = 0;
    seam_.inputItems = std::move(input.Text());
    return true;
}

void EndOfRecordedAnswers() {
    StartFrameStreams();
    seam_.inputItems.clear();
    seam_.hasStateCheck = false;
    seam_.ended = true;
}

const std::vector<uint32_t>* RecordedStateCheck() { return seam_.hasStateCheck ? &seam_.stateCheck : nullptr; }

const std::string& AnswerMismatch() { return seam_.mismatch; }

const std::string& RecordedDamage() { return seam_.damage; }

void LiveOutsideAnswers() {
    std::function<void(int)> hook = std::move(seam_.frameEnd);
    const InputSnapshot snapshot = seam_.snapshot;
    seam_ = Seam{};
    seam_.frameEnd = std::move(hook);
    seam_.snapshot = snapshot;
}

void SetAnswerFrameEnd(std::function<void(int frame)> hook) { seam_.frameEnd = std::move(hook); }

UnrecordedReads::UnrecordedReads() { ++seam_.unrecordedDepth; }
UnrecordedReads::~UnrecordedReads() { --seam_.unrecordedDepth; }

void EndAnswerFrame() {
    seam_.snapshotTaken = false;
    if (seam_.mode == AnswerMode::Playing && !seam_.ended) CheckAnswersTaken();
    if (seam_.mode == AnswerMode::Playing && seam_.ended) NoteMismatch("the game went on after the recording's end");
    StartFrameStreams();
    if (seam_.frameEnd) seam_.frameEnd(PresentedFrames());
}

void ResetOutsideAnswers() { seam_ = Seam{}; }

// ---- The game's calls ----

// The sounds follow the clock the game is told, so that a recording played
// again is heard the same; a sleep is mixed before it starts, so that the
// device has the frame's sound while the game sleeps.
int NowMilliseconds() {
    const int now = Answer(AnswerKind::Clock, 0, DeviceClockMs);
    if (seam_.unrecordedDepth == 0) {
        seam_.soundClock = now;
        FollowSoundClock(now);
    }
    return now;
}

void SleepMilliseconds(int milliseconds) {
    if (milliseconds <= 0) return;
    if (Kept()) seam_.expectedClock += milliseconds;
    seam_.soundClock += milliseconds;
    FollowSoundClock(seam_.soundClock);
    DeviceSleep(milliseconds);
}

int PaceMilliseconds() { return DeviceClockMs(); }

void PaceSleep(int milliseconds) { DeviceSleep(milliseconds); }

int PendingLoads() {
    const int pending = Answer(AnswerKind::PendingLoads, 0, DevicePendingLoads);
    // Images a frame may measure must be there as they were when recorded.
    if (seam_.mode == AnswerMode::Playing && seam_.unrecordedDepth == 0) FinishLoadsDownTo(pending);
    return pending;
}

int IsSoundPlaying(int sound) {
    return Answer(AnswerKind::SoundPlaying, sound, [sound] { return DeviceSoundPlaying(sound); });
}

int ProcessMessages() {
    if (seam_.mode != AnswerMode::Playing) return Answer(AnswerKind::Messages, 0, DeviceMessages);
    // The viewer's window still needs its messages; closing it ends the showing.
    const bool viewerEnds = DeviceMessages() != 0 || TakeDeviceClose() == 1;
    const int recorded = Answer(AnswerKind::Messages, 0, [] { return 0; });
    return viewerEnds || seam_.ended ? -1 : recorded;
}

int UserRequestedClose() {
    TakeSnapshot();
    const int raised = seam_.snapshot.closeClicked;
    seam_.snapshot.closeClicked = 0;
    return raised;
}

int GetKeyStates(unsigned char keys[256]) {
    TakeSnapshot();
    std::memcpy(keys, seam_.snapshot.keys, 256);
    return 0;
}

int IsKeyDown(int code) {
    if (code <= 0 || code > 255) return 0;
    TakeSnapshot();
    return seam_.snapshot.keys[code];
}

int GetMousePosition(int* x, int* y) {
    TakeSnapshot();
    if (x) *x = seam_.snapshot.mouseX;
    if (y) *y = seam_.snapshot.mouseY;
    return 0;
}

int SetMousePosition(int x, int y) {
    seam_.snapshot.mouseX = x;
    seam_.snapshot.mouseY = y;
    // A window showing a recording leaves the viewer's pointer alone.
    if (seam_.mode != AnswerMode::Playing) MoveDeviceMouse(x, y);
    return 0;
}

int GetMouseButtons() {
    TakeSnapshot();
    return seam_.snapshot.buttons;
}

int GetPadState(PadState* state) {
    TakeSnapshot();
    if (state) *state = seam_.snapshot.pad;
    return state ? 0 : -1;
}
