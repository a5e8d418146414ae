#include "monkey_input.h"

#include <algorithm>
#include <array>

#include "platform/pad.h"
#include "platform/platform.h"

namespace {

// splitmix64: the soak's own chance, apart from the game's, so that adding
// input never changes what the game draws.
class MonkeyChance {
public:
    explicit MonkeyChance(uint64_t seed) : state_(seed) {}
    int UpTo(int n) { return static_cast<int>(Next() % static_cast<uint64_t>(n + 1)); }
    bool OneIn(int n) { return UpTo(n - 1) == 0; }

private:
    uint64_t Next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    uint64_t state_;
};

constexpr uint64_t kSeedSalt = 0x6D6F6E6B6579ull;
constexpr uint64_t kPadSeedSalt = 0x7061646D6F6E6Bull;
constexpr int kLongestHoldFrames = 90;
constexpr int kEscapeKey = KEY_ESCAPE;
// Escape and the close button stop the battle for a menu: rarer than other
// keys, so that a soak spends most of its frames playing.
constexpr int kFramesPerEscape = 400;
constexpr int kFramesPerClose = 2500;

std::vector<int> KeysButEscape() {
    std::vector<int> keys = ScriptKeyCodes();
    std::erase(keys, kEscapeKey);
    return keys;
}

// A restless hand on a pad: plugged in and out now and then, buttons pressed
// and let go, sticks and triggers pushed anywhere in their ranges. Its own
// chance, so that a seed's keyboard and mouse stay what they were.
class PadMonkey {
public:
    explicit PadMonkey(uint64_t seed) : chance_(seed ^ kPadSeedSalt) {}

    void Frame(int frame, std::vector<ScriptEvent>& events) {
        if (chance_.OneIn(connected_ ? kFramesPerUnplug : kFramesPerPlug)) {
            connected_ = !connected_;
            events.push_back({connected_ ? ScriptEvent::PadConnect : ScriptEvent::PadDisconnect, frame});
        }
        if (!connected_) return;
        if (chance_.OneIn(4)) {
            const int button = chance_.UpTo(PAD_BUTTON_COUNT - 1);
            buttonDown_[button] = !buttonDown_[button];
            events.push_back({ScriptEvent::PadButton, frame, button, buttonDown_[button] ? 1 : 0});
        }
        if (chance_.OneIn(3)) {
            const int axis = chance_.UpTo(PAD_AXIS_COUNT - 1);
            const bool trigger = axis == PAD_LEFTTRIGGER || axis == PAD_RIGHTTRIGGER;
            const int value = trigger ? chance_.UpTo(32767) : chance_.UpTo(65535) - 32768;
            events.push_back({ScriptEvent::PadAxis, frame, axis, chance_.OneIn(4) ? 0 : value});
        }
    }

private:
    static constexpr int kFramesPerPlug = 200;
    static constexpr int kFramesPerUnplug = 1500;

    MonkeyChance chance_;
    bool connected_ = false;
    bool buttonDown_[PAD_BUTTON_COUNT] = {};
};

class Monkey {
public:
    explicit Monkey(uint64_t seed) : chance_(seed ^ kSeedSalt), keys_(KeysButEscape()), pad_(seed) {}

    void Frame(int frame, std::vector<ScriptEvent>& events) {
        ReleaseKeys(frame, events);
        if (chance_.OneIn(2)) MoveMouse(frame, events);
        ToggleButton(0, 6, frame, events);
        ToggleButton(1, 25, frame, events);
        if (chance_.OneIn(3)) PressKey(keys_[chance_.UpTo(static_cast<int>(keys_.size()) - 1)], frame, events);
        if (chance_.OneIn(kFramesPerEscape)) PressKey(kEscapeKey, frame, events);
        if (chance_.OneIn(kFramesPerClose)) events.push_back({ScriptEvent::Close, frame});
        pad_.Frame(frame, events);
    }

private:
    void MoveMouse(int frame, std::vector<ScriptEvent>& events) {
        if (chance_.OneIn(4)) {  // anywhere, a little beyond the window too
            x_ = chance_.UpTo(1400) - 60;
            y_ = chance_.UpTo(840) - 60;
        } else {
            x_ += chance_.UpTo(80) - 40;
            y_ += chance_.UpTo(80) - 40;
        }
        events.push_back({ScriptEvent::Mouse, frame, x_, y_});
    }

    void ToggleButton(int button, int oneIn, int frame, std::vector<ScriptEvent>& events) {
        if (!chance_.OneIn(oneIn)) return;
        buttonDown_[button] = !buttonDown_[button];
        events.push_back({buttonDown_[button] ? ScriptEvent::ButtonDown : ScriptEvent::ButtonUp, frame, button});
    }

    // Mostly a tap (up again at the next frame), sometimes held for a while.
    void PressKey(int code, int frame, std::vector<ScriptEvent>& events) {
        if (releaseAt_[code] != 0) return;
        events.push_back({ScriptEvent::KeyDown, frame, code});
        releaseAt_[code] = frame + 1 + (chance_.OneIn(3) ? chance_.UpTo(kLongestHoldFrames) : 0);
    }

    void ReleaseKeys(int frame, std::vector<ScriptEvent>& events) {
        for (int code = 0; code < 256; ++code) {
            if (releaseAt_[code] != frame) continue;
            events.push_back({ScriptEvent::KeyUp, frame, code});
            releaseAt_[code] = 0;
        }
    }

    MonkeyChance chance_;
    std::vector<int> keys_;
    std::array<int, 256> releaseAt_{};
    bool buttonDown_[2] = {};
    PadMonkey pad_;
    int x_ = 640;
    int y_ = 360;
};

}  // namespace

std::vector<ScriptEvent> MonkeyEvents(uint64_t seed, int frames) {
    std::vector<ScriptEvent> events;
    Monkey monkey(seed);
    for (int frame = 1; frame <= frames; ++frame) monkey.Frame(frame, events);
    return events;
}
