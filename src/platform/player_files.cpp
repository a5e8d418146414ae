// The player's files: read only when they are regular files, replaced whole
// so that the file on disk is always the whole old one or the whole new one.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <optional>

#include "platform/platform.h"
#include "platform/regular_file.h"

namespace {

constexpr const char* kTempSuffix = ".tmp";
constexpr mode_t kNewFileMode = 0666;  // less the umask, as any program makes its files

int LastError() { return errno != 0 ? errno : EIO; }

// Where a replacement goes: the path itself or, when it is a symbolic link,
// the file the link leads to (even one not made yet), so that the link stays,
// as editors keep it.
std::string LinkTarget(const std::string& path) {
    std::string at = path;
    for (int hops = 0; hops < 40; ++hops) {  // a loop of links ends here; reading it has failed already
        char link[PATH_MAX];
        const ssize_t length = readlink(at.c_str(), link, sizeof link - 1);
        if (length <= 0) break;
        const std::string next(link, static_cast<size_t>(length));
        const size_t slash = at.rfind('/');
        at = next.front() == '/' || slash == std::string::npos ? next : at.substr(0, slash + 1) + next;
    }
    return at;
}

std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The folder entry of the rename must reach the disk too.
void SyncFolderOf(const std::string& path) {
    const int folder = open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return;
    fsync(folder);
    close(folder);
}

// The mode a file has now, for its replacement to keep; none for a new file.
std::optional<mode_t> ModeToKeep(const std::string& path) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
    return status.st_mode & 07777;
}

bool WriteAll(int fd, const uint8_t* bytes, size_t size) {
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
int WriteTempFile(const std::string& temp, const uint8_t* bytes, size_t size, std::optional<mode_t> mode) {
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

}  // namespace

PlayerFileRead ReadPlayerFile(const char* path, uint8_t* out, size_t capacity) {
    PlayerFileRead read;
    RegularFile file;
    if (!file.Open(path)) {
        read.missing = file.Error() == ENOENT;
        if (!read.missing) read.problem = file.Problem();
        return read;
    }
    read.size = file.ReadUpTo(0, out, capacity);
    if (read.size < 0) read.problem = std::string("cannot be read (") + std::strerror(LastError()) + ")";
    return read;
}

int ReplacePlayerFile(const char* path, const uint8_t* bytes, size_t size, const char* modeOf, std::string& failed) {
    const std::string target = LinkTarget(path);
    const std::string temp = target + kTempSuffix;
    if (const int error = WriteTempFile(temp, bytes, size, ModeToKeep(LinkTarget(modeOf)))) {
        failed = temp;
        return error;
    }
    if (std::rename(temp.c_str(), target.c_str()) != 0) {
        const int error = LastError();
        unlink(temp.c_str());
        failed = target;
        return error;
    }
    SyncFolderOf(target);
    return 0;
}

// stat and access follow a link to the file it names.
bool PlayerFileReadOnly(const char* path) {
    struct stat status {};
    if (stat(path, &status) != 0) return false;
    return access(path, W_OK) != 0 || (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

void RemovePlayerFileLeftover(const char* path) { unlink((LinkTarget(path) + kTempSuffix).c_str()); }
