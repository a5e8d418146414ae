// The millisecond clock, sleeping and the game's chance. The seed is chosen
// when the platform starts (or set by a headless run or a recording's
// playback) and can be read back, so that a session can be shown again.
//
// Headless runs use a virtual clock that moves only when the frame pacing
// sleeps, so a frame lasts exactly its minimum frame time. Chance comes from
// xoshiro256** seeded through splitmix64; the mapping to 0..n is our own
// rejection sampling, so a seed gives the same sequence on every machine.
#include <chrono>
#include <thread>

#include "platform/devices.h"
#include "platform/outside_answers.h"
#include "platform/platform.h"
#include "platform/platform_state.h"

namespace {

struct Clock {
    std::chrono::steady_clock::time_point origin = std::chrono::steady_clock::now();
    int virtualMs = 0;
};

struct Xoshiro256 {
    uint64_t s[4];
};

Clock clock_;
Xoshiro256 random_;

uint64_t SplitMix64(uint64_t& state) {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

uint64_t RotateLeft(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

uint64_t NextRandom() {
    uint64_t* s = random_.s;
    const uint64_t result = RotateLeft(s[1] * 5, 7) * 9;
    const uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = RotateLeft(s[3], 45);
    return result;
}

void SeedRandom(uint64_t seed) {
    for (uint64_t& word : random_.s) word = SplitMix64(seed);
}

uint64_t RealSeed() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    return static_cast<uint64_t>(now) ^
           (static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()) << 1);
}

struct Chance {
    uint64_t seed = 0;
    bool chosen = false;
};

Chance chance_;

}  // namespace

void ResetClockAndRandom(uint64_t seed) {
    clock_ = Clock{};
    SeedChance(seed);
}

void SeedChance(uint64_t seed) {
    chance_ = Chance{seed, true};
    SeedRandom(seed);
}

uint64_t ChanceSeed() {
    ChooseChanceSeedOnce();
    return chance_.seed;
}

uint64_t FreshChanceSeed() { return RealSeed(); }

void ChooseChanceSeedOnce() {
    if (!chance_.chosen) SeedChance(FreshChanceSeed());
}

double ClockOriginMonotonicSeconds() { return std::chrono::duration<double>(clock_.origin.time_since_epoch()).count(); }

int DeviceClockMs() {
    if (Platform().headless) return clock_.virtualMs;
    const auto elapsed = std::chrono::steady_clock::now() - clock_.origin;
    return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

void DeviceSleep(int milliseconds) {
    if (milliseconds <= 0) return;
    if (Platform().headless) {
        clock_.virtualMs += milliseconds;
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

int RandomUpTo(int n) {
    if (n <= 0) return 0;
    const uint64_t range = static_cast<uint64_t>(n) + 1;
    // Values below the threshold would make the low results more likely.
    const uint64_t threshold = (0 - range) % range;
    for (;;) {
        const uint64_t value = NextRandom();
        if (value >= threshold) return static_cast<int>(value % range);
    }
}
