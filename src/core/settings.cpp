#include "core/settings.h"

#include <cstdio>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/input.h"
#include "platform/platform.h"

Settings settings;

uint8_t chapterLockedShown[6];
uint8_t chapterDoneShown[6];
uint8_t finalLockedShown;

namespace {

constexpr const char* kSettingsPath = "Save.dat";
constexpr const char* kOldCopyPath = "Save.dat.old";
constexpr size_t kLargestSettingsFile = 1u << 20;  // anything larger cannot have been a Save.dat

// What start-up learnt about Save.dat, for the saves of this run.
struct SaveFileState {
    // Why Save.dat is not to be written over (it exists but could not be
    // read, so the run plays on the defaults); empty when saving is fine.
    std::string notSavedBecause;
    // A Save.dat of another size as it was read, kept whole as Save.dat.old
    // before the first save replaces it.
    std::optional<std::vector<uint8_t>> oldCopy;
    bool lastSaveFailed = false;
};

SaveFileState saveFile_;
// Set before start-up reads the file, so its reset leaves it as it is.
bool saveFileFromRecording_ = false;

// The file's fields in their stored order; encoding and decoding both walk
// this one list so the layout cannot drift between them.
template <typename Visitor>
void VisitSettingsFields(Visitor& visit) {
    visit.Bytes(settings.missionCleared, sizeof settings.missionCleared);
    visit.Bytes(settings.chapterDone, sizeof settings.chapterDone);
    visit.Bytes(settings.chapterLocked, sizeof settings.chapterLocked);
    visit.Bytes(settings.mainMissionLog, sizeof settings.mainMissionLog);
    visit.Ints(settings.stageBestScore, 6);
    visit.Ints(settings.stageBestRank, 6);
    visit.Ints(settings.stageBestLevel, 6);
    visit.Bytes(settings.unlockLocked, sizeof settings.unlockLocked);
    visit.Ints(&settings.shotsFired, 1);
    visit.Ints(&settings.lifetimeKills, 1);
    visit.Bytes(&settings.finalLocked, 1);
    visit.Float(&mouseSensitivity);
    visit.Ints(&settings.musicVolume, 1);
    visit.Ints(&settings.effectsVolume, 1);
    visit.Ints(&settings.masterVolume, 1);
    visit.Bytes(&settings.screenNoise, 1);
    visit.Ints(&settings.windowedMode, 1);
    visit.Ints(&settings.imageColourDepth, 1);
}

uint32_t FloatBits(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

float BitsFloat(uint32_t bits) {
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

struct Encoder {
    uint8_t* out;
    size_t at = 0;

    void Word(uint32_t value) {
        for (int i = 0; i < 4; ++i) out[at++] = static_cast<uint8_t>(value >> (8 * i));
    }
    void Bytes(const uint8_t* field, size_t count) {
        std::memcpy(out + at, field, count);
        at += count;
    }
    void Ints(const int32_t* field, int count) {
        for (int i = 0; i < count; ++i) Word(static_cast<uint32_t>(field[i]));
    }
    void Float(const float* field) { Word(FloatBits(*field)); }
};

// A short input fills the fields as far as it reaches; a number cut in the
// middle keeps its old value rather than taking half-read bytes.
struct Decoder {
    const uint8_t* in;
    size_t size;
    size_t at = 0;

    bool Word(uint32_t& value) {
        if (size < at + 4) {
            at = size;
            return false;
        }
        value = 0;
        for (int i = 0; i < 4; ++i) value |= static_cast<uint32_t>(in[at++]) << (8 * i);
        return true;
    }
    void Bytes(uint8_t* field, size_t count) {
        const size_t available = at < size ? size - at : 0;
        const size_t taken = count < available ? count : available;
        std::memcpy(field, in + at, taken);
        at += taken;
    }
    void Ints(int32_t* field, int count) {
        uint32_t value;
        for (int i = 0; i < count && Word(value); ++i) field[i] = static_cast<int32_t>(value);
    }
    void Float(float* field) {
        uint32_t value;
        if (Word(value)) *field = BitsFloat(value);
    }
};

// Replaces a file whole with the mode Save.dat has; false, with one line, when it could not.
bool Replace(const char* path, const uint8_t* bytes, size_t size) {
    const std::string problem = ReplacePlayerFile(path, bytes, size, kSettingsPath);
    if (!problem.empty())
        std::fprintf(stderr, "osterwyn: %s; the options and records were not saved\n", problem.c_str());
    return problem.empty();
}

// A Save.dat that is there but cannot be read holds records we cannot see:
// the run plays on the defaults and never writes over it.
void RefuseSaving(const std::string& problem) {
    saveFile_.notSavedBecause = std::string(kSettingsPath) + " " + problem;
    std::fprintf(stderr, "osterwyn: %s; playing with the default options and records, which will not be saved\n",
                 saveFile_.notSavedBecause.c_str());
}

// Older, shorter files read as far as they reach, and longer ones as far as
// the fields go; the fields a short one leaves keep the values of start-up,
// which open every mission and unlock. The player is told, and their file as
// it was is kept; a recording's is a scratch copy that no one keeps.
void NoteOtherSize(std::vector<uint8_t> bytes) {
    const bool isShort = bytes.size() < kSettingsFileSize;
    const std::string kept =
        saveFileFromRecording_ ? "" : std::string(" (the file is kept as ") + kOldCopyPath + " when the game saves)";
    std::fprintf(
        stderr, "osterwyn: %s is %zu bytes long, not %d; %s%s\n",
        saveFileFromRecording_ ? "the recording's Save.dat" : kSettingsPath, bytes.size(), kSettingsFileSize,
        isShort ? "the fields past its end take their start-up values" : "the bytes after the first 158 are left out",
        kept.c_str());
    if (!saveFileFromRecording_) saveFile_.oldCopy = std::move(bytes);
}

bool KeepOldCopy() {
    if (!saveFile_.oldCopy) return true;
    if (!Replace(kOldCopyPath, saveFile_.oldCopy->data(), saveFile_.oldCopy->size())) return false;
    saveFile_.oldCopy.reset();
    return true;
}

// A Save.dat the player made read-only is left as it is: the rename would
// replace it all the same.
bool SaveSettings(const uint8_t* bytes) {
    if (!saveFile_.notSavedBecause.empty()) {
        std::fprintf(stderr, "osterwyn: %s and is left as it is; the options and records were not saved\n",
                     saveFile_.notSavedBecause.c_str());
        return false;
    }
    if (PlayerFileReadOnly(kSettingsPath)) {
        std::fprintf(stderr, "osterwyn: %s is read-only; the options and records were not saved\n", kSettingsPath);
        return false;
    }
    return KeepOldCopy() && Replace(kSettingsPath, bytes, kSettingsFileSize);
}

}  // namespace

void ResetSettingsBeforeRead() {
    settings = Settings{};
    settings.musicVolume = 50;
    settings.effectsVolume = 50;
    settings.masterVolume = 250;
    mouseSensitivity = -1.0f;
    saveFile_ = SaveFileState{};
}

void ApplyDefaultSettings() {
    settings = Settings{};
    std::memset(settings.missionCleared, 1, sizeof settings.missionCleared);
    std::memset(settings.chapterDone, 1, sizeof settings.chapterDone);
    std::memset(settings.chapterLocked, 1, sizeof settings.chapterLocked);
    std::memset(settings.mainMissionLog, 1, sizeof settings.mainMissionLog);
    for (int32_t& rank : settings.stageBestRank) rank = 5;
    std::memset(settings.unlockLocked, 1, sizeof settings.unlockLocked);
    settings.finalLocked = 1;
    mouseSensitivity = kDefaultMouseSensitivity;
    settings.musicVolume = 50;
    settings.effectsVolume = 50;
    settings.masterVolume = 125;
    settings.screenNoise = 1;
    settings.windowedMode = 0;
    settings.imageColourDepth = 16;
}

void EncodeSettings(uint8_t out[kSettingsFileSize]) {
    Encoder encoder{out};
    VisitSettingsFields(encoder);
}

void DecodeSettings(const uint8_t* bytes, size_t size) {
    Decoder decoder{bytes, size};
    VisitSettingsFields(decoder);
    KeepSensitivityFinite();
}

// Only a file that is missing gives the defaults quietly.
void ReadSettingsFile() {
    saveFile_ = SaveFileState{};
    PlayerFileRead read = ReadPlayerFile(kSettingsPath, kLargestSettingsFile);
    if (read.missing || !read.problem.empty()) {
        ApplyDefaultSettings();
        if (!read.missing) RefuseSaving(read.problem);
        return;
    }
    if (!read.bytes.empty()) DecodeSettings(read.bytes.data(), read.bytes.size());
    if (read.bytes.size() != kSettingsFileSize) NoteOtherSize(std::move(read.bytes));
}

void RemoveLeftoverSaveFiles() {
    RemovePlayerFileLeftover(kSettingsPath);
    RemovePlayerFileLeftover(kOldCopyPath);
}

void WriteSettingsFile() {
    uint8_t bytes[kSettingsFileSize];
    EncodeSettings(bytes);
    saveFile_.lastSaveFailed = !SaveSettings(bytes);
}

bool LastSaveFailed() { return saveFile_.lastSaveFailed; }

void SaveFileIsFromRecording(bool fromRecording) { saveFileFromRecording_ = fromRecording; }

void TakeSettingsWorkingCopies() {
    std::memcpy(chapterLockedShown, settings.chapterLocked, sizeof chapterLockedShown);
    std::memcpy(chapterDoneShown, settings.chapterDone, sizeof chapterDoneShown);
    finalLockedShown = settings.finalLocked;
}

void CountLifetime(int32_t& counter) {
    if (counter < std::numeric_limits<int32_t>::max()) ++counter;
}
