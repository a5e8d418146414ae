// The player's files: read only when they are regular files, replaced whole
// so that the file on disk is always the whole old one or the whole new one,
// and followed through symbolic links only while those are the user's own.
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
#include "platform/trusted_paths.h"

namespace {

constexpr const char* kTempSuffix = ".tmp";
constexpr mode_t kNewFileMode = 0666;  // less the umask, as any program makes its files
constexpr int kMostLinks = 40;         // a loop of links ends here; opening it fails then

int LastError() { return errno != 0 ? errno : EIO; }

std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string ReadLink(const std::string& path) {
    char link[PATH_MAX];
    const ssize_t length = readlink(path.c_str(), link, sizeof link - 1);
    return length > 0 ? std::string(link, static_cast<size_t>(length)) : "";
}

// A relative link names a file beside the link.
std::string NextHop(const std::string& at, const std::string& link) {
    const size_t slash = at.rfind('/');
    return link.front() == '/' || slash == std::string::npos ? link : at.substr(0, slash + 1) + link;
}

// Where a path leads: the path itself or, through symbolic links, the file
// at their end (even one not made yet), where a replacement goes so that
// the link stays, as editors keep it.
struct LinkEnd {
    std::string path;
    bool linked = false;  // reached through a link
    std::string problem;  // why the links are not followed; empty when they may be
};

// A file not made yet is made in its folder. One that is missing too is left
// to the save, which fails and says so.
std::string NewFileProblem(const std::string& path) {
    struct stat folder {};
    if (stat(FolderOf(path).c_str(), &folder) != 0) return "";
    const std::string problem = TrustProblem(folder);
    return problem.empty() ? "" : "is a symbolic link to " + path + ", whose folder " + problem;
}

LinkEnd FollowOwnLinks(const std::string& path) {
    LinkEnd end;
    end.path = path;
    for (int hops = 0; hops < kMostLinks; ++hops) {
        struct stat status {};
        if (lstat(end.path.c_str(), &status) != 0) {
            if (end.linked && errno == ENOENT) end.problem = NewFileProblem(end.path);
            return end;
        }
        const bool link = S_ISLNK(status.st_mode);
        if ((link || end.linked) && !OwnedByUser(status)) {
            end.problem = end.linked ? "is a symbolic link to " + end.path + ", which belongs to another user"
                                     : "is a symbolic link that belongs to another user";
            return end;
        }
        const std::string next = link ? ReadLink(end.path) : "";
        if (next.empty()) return end;
        end.path = NextHop(end.path, next);
        end.linked = true;
    }
    return end;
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

// Why an open file is not to be read; empty when it may be.
std::string OpenedFileProblem(const RegularFile& file, const LinkEnd& end, size_t limit) {
    // The links may have changed since they were followed: what opened must be ours too.
    struct stat status {};
    if (end.linked && (fstat(file.Descriptor(), &status) != 0 || !OwnedByUser(status)))
        return "is a symbolic link to a file that belongs to another user";
    if (file.Size() <= limit) return "";
    return "is " + std::to_string(file.Size()) + " bytes long, over the " + std::to_string(limit) +
           " bytes read at most";
}

std::string CannotWrite(const std::string& path, int error) {
    return "cannot write " + path + " (" + std::strerror(error) + ")";
}

}  // namespace

PlayerFileRead ReadPlayerFile(const char* path, size_t limit) {
    PlayerFileRead read;
    const LinkEnd end = FollowOwnLinks(path);
    RegularFile file;
    if (!end.problem.empty()) {
        read.problem = end.problem;
    } else if (!file.Open(path)) {
        read.missing = file.Error() == ENOENT;
        if (!read.missing) read.problem = file.Problem();
    } else {
        read.problem = OpenedFileProblem(file, end, limit);
    }
    if (read.missing || !read.problem.empty()) return read;
    read.bytes.resize(file.Size());
    const long got = file.ReadUpTo(0, read.bytes.data(), read.bytes.size());
    if (got < 0) read.problem = std::string("cannot be read (") + std::strerror(LastError()) + ")";
    read.bytes.resize(got < 0 ? 0 : static_cast<size_t>(got));
    return read;
}

std::string ReplacePlayerFile(const char* path, const uint8_t* bytes, size_t size, const char* modeOf) {
    const LinkEnd end = FollowOwnLinks(path);
    if (!end.problem.empty()) return path + (" " + end.problem);
    const std::string temp = end.path + kTempSuffix;
    if (const int error = WriteTempFile(temp, bytes, size, ModeToKeep(modeOf))) return CannotWrite(temp, error);
    if (std::rename(temp.c_str(), end.path.c_str()) != 0) {
        const int error = LastError();
        unlink(temp.c_str());
        return CannotWrite(end.path, error);
    }
    SyncFolderOf(end.path);
    return "";
}

// stat and access follow a link to the file it names.
bool PlayerFileReadOnly(const char* path) {
    struct stat status {};
    if (stat(path, &status) != 0) return false;
    return access(path, W_OK) != 0 || (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

// Another user's leftover is not ours to remove.
void RemovePlayerFileLeftover(const char* path) {
    const LinkEnd end = FollowOwnLinks(path);
    if (end.problem.empty()) unlink((end.path + kTempSuffix).c_str());
}
