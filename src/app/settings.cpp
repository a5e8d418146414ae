#include "app/settings.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

#include "app/input.h"

Settings settings;

uint8_t chapterLockedShown[6];
uint8_t chapterDoneShown[6];
uint8_t finalLockedShown;
uint8_t unlockAtStart[10];

namespace {

constexpr const char* kSettingsPath = "Save.dat";
constexpr const char* kSettingsTempPath = "Save.dat.tmp";

// The file's fields in their stored order; encoding and decoding both walk
// this one list so the layout cannot drift between them.
template <typename Visitor>
void VisitSettingsFields(Visitor& visit)
{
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

uint32_t FloatBits(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

float BitsFloat(uint32_t bits)
{
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

struct Encoder {
    uint8_t* out;
    size_t at = 0;

    void Word(uint32_t value)
    {
        for (int i = 0; i < 4; ++i) out[at++] = static_cast<uint8_t>(value >> (8 * i));
    }
    void Bytes(const uint8_t* field, size_t count)
    {
        std::memcpy(out + at, field, count);
        at += count;
    }
    void Ints(const int32_t* field, int count)
    {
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

    bool Word(uint32_t& value)
    {
        if (size < at + 4) {
            at = size;
            return false;
        }
        value = 0;
        for (int i = 0; i < 4; ++i) value |= static_cast<uint32_t>(in[at++]) << (8 * i);
        return true;
    }
    void Bytes(uint8_t* field, size_t count)
    {
        const size_t available = at < size ? size - at : 0;
        const size_t taken = count < available ? count : available;
        std::memcpy(field, in + at, taken);
        at += taken;
    }
    void Ints(int32_t* field, int count)
    {
        uint32_t value;
        for (int i = 0; i < count && Word(value); ++i) field[i] = static_cast<int32_t>(value);
    }
    void Float(float* field)
    {
        uint32_t value;
        if (Word(value)) *field = BitsFloat(value);
    }
};

bool WriteWholeFile(std::FILE* file, const uint8_t* bytes, size_t size)
{
    return std::fwrite(bytes, 1, size, file) == size && std::fflush(file) == 0 && fsync(fileno(file)) == 0;
}

// The folder entry of the rename must reach the disk too.
void SyncWorkingFolder()
{
    if (std::FILE* folder = std::fopen(".", "r")) {
        fsync(fileno(folder));
        std::fclose(folder);
    }
}

int LastError()
{
    return errno != 0 ? errno : EIO;
}

// 0, or the reason (errno) of the first step that failed; nothing is left behind then.
int WriteTempFile(const uint8_t* bytes, size_t size)
{
    std::FILE* file = std::fopen(kSettingsTempPath, "wb");
    if (!file) return LastError();
    int error = WriteWholeFile(file, bytes, size) ? 0 : LastError();
    if (std::fclose(file) != 0 && error == 0) error = LastError();
    if (error != 0) std::remove(kSettingsTempPath);
    return error;
}

// Not writable for us, or for nobody at all (the superuser passes every access check).
bool ReadOnly(const char* path)
{
    struct stat status {};
    if (stat(path, &status) != 0) return false;
    return access(path, W_OK) != 0 || (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

void ReportFailedSave(const char* path, int error)
{
    std::fprintf(stderr, "osterwyn: cannot write %s (%s); the options and records were not saved\n", path,
                 std::strerror(error));
}

}  // namespace

void ResetSettingsBeforeRead()
{
    settings = Settings{};
    settings.musicVolume = 50;
    settings.effectsVolume = 50;
    settings.masterVolume = 250;
    mouseSensitivity = -1.0f;
}

void ApplyDefaultSettings()
{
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

void EncodeSettings(uint8_t out[kSettingsFileSize])
{
    Encoder encoder{out};
    VisitSettingsFields(encoder);
}

void DecodeSettings(const uint8_t* bytes, size_t size)
{
    Decoder decoder{bytes, size};
    VisitSettingsFields(decoder);
    KeepSensitivityFinite();
}

void ReadSettingsFile()
{
    std::FILE* file = std::fopen(kSettingsPath, "rb");
    if (!file) {
        ApplyDefaultSettings();
        return;
    }
    uint8_t bytes[kSettingsFileSize];
    const size_t size = std::fread(bytes, 1, sizeof bytes, file);
    std::fclose(file);
    DecodeSettings(bytes, size);
}

// Written beside Save.dat and renamed over it, so the file on disk is always
// the whole old one or the whole new one. A Save.dat the player made
// read-only is left as it is: the rename would replace it all the same.
void WriteSettingsFile()
{
    uint8_t bytes[kSettingsFileSize];
    EncodeSettings(bytes);

    if (ReadOnly(kSettingsPath)) {
        std::fprintf(stderr, "osterwyn: %s is read-only; the options and records were not saved\n", kSettingsPath);
        return;
    }
    if (const int error = WriteTempFile(bytes, sizeof bytes)) {
        ReportFailedSave(kSettingsTempPath, error);
        return;
    }
    if (std::rename(kSettingsTempPath, kSettingsPath) != 0) {
        const int error = LastError();
        std::remove(kSettingsTempPath);
        ReportFailedSave(kSettingsPath, error);
        return;
    }
    SyncWorkingFolder();
}

void TakeSettingsWorkingCopies()
{
    std::memcpy(chapterLockedShown, settings.chapterLocked, sizeof chapterLockedShown);
    std::memcpy(chapterDoneShown, settings.chapterDone, sizeof chapterDoneShown);
    finalLockedShown = settings.finalLocked;
    std::memcpy(unlockAtStart, settings.unlockLocked, sizeof unlockAtStart);
}

void CountLifetime(int32_t& counter)
{
    if (counter < std::numeric_limits<int32_t>::max()) ++counter;
}
