#include "app/settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <limits>
#include <optional>
#include <string>

#include "app/input.h"
#include "platform/regular_file.h"

Settings settings;

uint8_t chapterLockedShown[6];
uint8_t chapterDoneShown[6];
uint8_t finalLockedShown;
uint8_t unlockAtStart[10];

namespace {

constexpr const char* kSettingsPath = "Save.dat";
constexpr const char* kShortCopyPath = "Save.dat.old";
constexpr const char* kTempSuffix = ".tmp";
constexpr mode_t kNewFileMode = 0666;  // less the umask, as any program makes its files

// What start-up learnt about Save.dat, for the saves of this run.
struct SaveFileState {
    // Why Save.dat is not to be written over (it exists but could not be
    // read, so the run plays on the defaults); empty when saving is fine.
    std::string notSavedBecause;
    // A short Save.dat as it was read, kept as Save.dat.old before the first
    // save replaces it.
    bool keepShortCopy = false;
    uint8_t shortBytes[kSettingsFileSize] = {};
    size_t shortSize = 0;
};

SaveFileState saveFile_;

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

int LastError()
{
    return errno != 0 ? errno : EIO;
}

std::string SystemReason(int error)
{
    return std::string("(") + std::strerror(error) + ")";
}

// Where a save goes: Save.dat itself or, when it is a symbolic link, the file
// the link leads to (even one not made yet), so that the link stays, as
// editors keep it.
std::string SaveTarget(const std::string& path)
{
    std::string at = path;
    for (int hops = 0; hops < 40; ++hops) {  // a loop of links ends here; its read has failed already
        char link[PATH_MAX];
        const ssize_t length = readlink(at.c_str(), link, sizeof link - 1);
        if (length <= 0) break;
        const std::string next(link, static_cast<size_t>(length));
        const size_t slash = at.rfind('/');
        at = next.front() == '/' || slash == std::string::npos ? next : at.substr(0, slash + 1) + next;
    }
    return at;
}

std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The folder entry of the rename must reach the disk too.
void SyncFolderOf(const std::string& path)
{
    const int folder = open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return;
    fsync(folder);
    close(folder);
}

// The mode the file has now, for its replacement to keep; none for a new file.
std::optional<mode_t> ModeToKeep(const std::string& path)
{
    struct stat status {};
    if (stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
    return status.st_mode & 07777;
}

bool WriteAll(int fd, const uint8_t* bytes, size_t size)
{
    while (size > 0) {
        const ssize_t written = write(fd, bytes, size);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

// A fresh temporary file (whatever was left under its name goes first),
// written whole and flushed to the disk. 0, or the reason (errno) of the
// first step that failed; nothing is left behind then.
int WriteTempFile(const std::string& temp, const uint8_t* bytes, size_t size, std::optional<mode_t> mode)
{
    if (unlink(temp.c_str()) != 0 && errno != ENOENT) return LastError();
    RegularFile file;
    if (!file.Open(temp, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, mode.value_or(kNewFileMode))) {
        return file.Error() ? file.Error() : EIO;
    }
    const int fd = file.Descriptor();
    errno = 0;
    // fchmod: the umask must not narrow a mode the player chose.
    const bool written = (!mode || fchmod(fd, *mode) == 0) && WriteAll(fd, bytes, size) && fsync(fd) == 0;
    const int error = written ? 0 : LastError();
    file.Close();
    if (error != 0) unlink(temp.c_str());
    return error;
}

void ReportFailedSave(const std::string& path, int error)
{
    std::fprintf(stderr, "osterwyn: cannot write %s %s; the options and records were not saved\n", path.c_str(),
                 SystemReason(error).c_str());
}

// Replaces `path` as a whole with `bytes` (temporary file beside it, then a
// rename), so the file on disk is always the whole old one or the whole new
// one. False, with one line, when it could not.
bool ReplaceFile(const std::string& path, const uint8_t* bytes, size_t size, std::optional<mode_t> mode)
{
    const std::string temp = path + kTempSuffix;
    if (const int error = WriteTempFile(temp, bytes, size, mode)) {
        ReportFailedSave(temp, error);
        return false;
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        const int error = LastError();
        unlink(temp.c_str());
        ReportFailedSave(path, error);
        return false;
    }
    SyncFolderOf(path);
    return true;
}

// Not writable for us, or for nobody at all (the superuser passes every access check).
bool ReadOnly(const std::string& path)
{
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) return false;
    return access(path.c_str(), W_OK) != 0 || (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

// A Save.dat that is there but cannot be read holds records we cannot see:
// the run plays on the defaults and never writes over it.
void RefuseSaving(const std::string& problem)
{
    saveFile_.notSavedBecause = std::string(kSettingsPath) + " " + problem;
    std::fprintf(stderr, "osterwyn: %s; playing with the default options and records, which will not be saved\n",
                 saveFile_.notSavedBecause.c_str());
}

// Older, shorter files read as far as they reach; the rest keep the values
// of start-up, which open every mission and unlock, so the player is told,
// and the file as it was is kept.
void NoteShortFile(const uint8_t* bytes, size_t size)
{
    std::fprintf(stderr,
                 "osterwyn: %s is %zu bytes long, not %d; the fields past its end take their start-up values "
                 "(the file is kept as %s when the game saves)\n",
                 kSettingsPath, size, kSettingsFileSize, kShortCopyPath);
    saveFile_.keepShortCopy = true;
    std::memcpy(saveFile_.shortBytes, bytes, size);
    saveFile_.shortSize = size;
}

bool KeepShortCopy(std::optional<mode_t> mode)
{
    if (!saveFile_.keepShortCopy) return true;
    if (!ReplaceFile(kShortCopyPath, saveFile_.shortBytes, saveFile_.shortSize, mode)) return false;
    saveFile_.keepShortCopy = false;
    return true;
}

}  // namespace

void ResetSettingsBeforeRead()
{
    settings = Settings{};
    settings.musicVolume = 50;
    settings.effectsVolume = 50;
    settings.masterVolume = 250;
    mouseSensitivity = -1.0f;
    saveFile_ = SaveFileState{};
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

// Only a file that is missing gives the defaults quietly.
void ReadSettingsFile()
{
    saveFile_ = SaveFileState{};
    RegularFile file;
    if (!file.Open(kSettingsPath)) {
        ApplyDefaultSettings();
        if (file.Error() != ENOENT) RefuseSaving(file.Problem());
        return;
    }
    uint8_t bytes[kSettingsFileSize];
    const long size = file.ReadUpTo(0, bytes, sizeof bytes);
    if (size < 0) {
        const int error = LastError();
        ApplyDefaultSettings();
        RefuseSaving("cannot be read " + SystemReason(error));
        return;
    }
    DecodeSettings(bytes, static_cast<size_t>(size));
    if (size < kSettingsFileSize) NoteShortFile(bytes, static_cast<size_t>(size));
}

void RemoveLeftoverSaveFiles()
{
    for (const std::string& path : {SaveTarget(kSettingsPath), std::string(kShortCopyPath)}) {
        unlink((path + kTempSuffix).c_str());
    }
}

// A Save.dat the player made read-only is left as it is: the rename would
// replace it all the same.
void WriteSettingsFile()
{
    uint8_t bytes[kSettingsFileSize];
    EncodeSettings(bytes);

    if (!saveFile_.notSavedBecause.empty()) {
        std::fprintf(stderr, "osterwyn: %s and is left as it is; the options and records were not saved\n",
                     saveFile_.notSavedBecause.c_str());
        return;
    }
    const std::string target = SaveTarget(kSettingsPath);
    if (ReadOnly(target)) {
        std::fprintf(stderr, "osterwyn: %s is read-only; the options and records were not saved\n", kSettingsPath);
        return;
    }
    const std::optional<mode_t> mode = ModeToKeep(target);
    if (KeepShortCopy(mode)) ReplaceFile(target, bytes, sizeof bytes, mode);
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
