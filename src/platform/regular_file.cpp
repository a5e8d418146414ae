/*
 * Opens a path only if it turns out to be a regular file, and otherwise leaves a phrase saying why
 * not. The type is checked on the open descriptor, so the file checked is the file later read or
 * written. The free functions at the end build on this: two read a whole file into memory, one
 * hands out a descriptor for writing.
 */
#include "platform/regular_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

const char* KindOf(mode_t mode) {
    switch (mode & S_IFMT) {
        case S_IFDIR: return "a folder";
        case S_IFIFO: return "a named pipe";
        case S_IFCHR: return "a character device";
        case S_IFBLK: return "a block device";
        case S_IFSOCK: return "a socket";
        default: return "something else";
    }
}

}  // namespace

bool RegularFile::Open(const std::string& path, int flags, mode_t mode) {
    Close();
    // O_NONBLOCK lets the open of a pipe or a device return at once, so that
    // fstat can turn it away before anything waits on it.
    fd_ = open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, mode);
    if (fd_ < 0) {
        // Saved at once, because the stat below may overwrite errno.
        error_ = errno;
        struct stat status {};
        // A pipe opened for writing with no reader, or a device with nothing behind it.
        const bool special = error_ == ENXIO && stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode);
        if (special) {
            problem_ = std::string("is ") + KindOf(status.st_mode) + ", not a regular file";
        } else {
            // ELOOP means the path itself is a link only when O_NOFOLLOW was asked for; otherwise
            // it is a chain of links too long to follow, and the system's own text is used.
            problem_ = error_ == ELOOP && (flags & O_NOFOLLOW)
                           ? "is a symbolic link, not a regular file"
                           : std::string("cannot be opened (") + std::strerror(error_) + ")";
        }
        return false;
    }
    struct stat status {};
    if (fstat(fd_, &status) != 0 || !S_ISREG(status.st_mode)) {
        problem_ = std::string("is ") + KindOf(status.st_mode) + ", not a regular file";
        close(fd_);
        fd_ = -1;
        return false;
    }
    // A regular file never blocks; dropping the flag keeps reads plain.
    fcntl(fd_, F_SETFL, fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
    size_ = static_cast<uint64_t>(status.st_size);
    return true;
}

void RegularFile::Close() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
    size_ = 0;
    error_ = 0;
    problem_.clear();
}

int RegularFile::Release() {
    const int fd = fd_;
    // Cleared before Close, which would otherwise close the descriptor being handed over. The
    // caller must close it from here on.
    fd_ = -1;
    Close();
    return fd;
}

// Loops because pread may return less than asked. A result below `size` means the file ended:
// asked for 10 bytes with 6 left, it gets 6, then 0, and returns 6. On -1, errno still holds the
// cause for the caller's message.
long RegularFile::ReadUpTo(uint64_t offset, uint8_t* out, size_t size) const {
    size_t done = 0;
    while (done < size) {
        const ssize_t got = pread(fd_, out + done, size - done, static_cast<off_t>(offset + done));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return -1;
        if (got == 0) break;
        done += static_cast<size_t>(got);
    }
    return static_cast<long>(done);
}

std::optional<std::vector<uint8_t>> ReadRegularFile(const std::string& path, std::string& problem) {
    RegularFile file;
    if (!file.Open(path)) {
        problem = file.Problem();
        return std::nullopt;
    }
    std::vector<uint8_t> bytes(file.Size());
    const long got = file.ReadUpTo(0, bytes.data(), bytes.size());
    if (got < 0) {
        problem = std::string("cannot be read (") + std::strerror(errno) + ")";
        return std::nullopt;
    }
    // The size dates from the open; if the file has shrunk since, the unread tail is cut off.
    bytes.resize(static_cast<size_t>(got));
    return bytes;
}

bool ReadRegularFile(const std::string& path, std::string& bytes, std::string& reason, size_t limit) {
    reason.clear();
    bytes.clear();
    RegularFile file;
    if (!file.Open(path)) {
        reason = path + ": " + file.Problem();
        return false;
    }
    // Checked before the buffer is allocated; a file of exactly `limit` bytes passes.
    if (file.Size() > limit) {
        reason = path + ": larger than " + std::to_string(limit) + " bytes";
        return false;
    }
    bytes.resize(file.Size());
    const long got = file.ReadUpTo(0, reinterpret_cast<uint8_t*>(bytes.data()), bytes.size());
    if (got < 0) {
        reason = path + ": cannot be read (" + std::strerror(errno) + ")";
        bytes.clear();
        return false;
    }
    bytes.resize(static_cast<size_t>(got));
    return true;
}

int CreateRegularFile(const std::string& path, std::string& reason) {
    RegularFile file;
    // No O_TRUNC here: the file is emptied only after Open has accepted it as regular.
    if (!file.Open(path, O_WRONLY | O_CREAT, 0644)) {
        reason = path + ": " + file.Problem();
        return -1;
    }
    if (ftruncate(file.Descriptor(), 0) != 0) {
        reason = path + ": cannot be emptied (" + std::strerror(errno) + ")";
        return -1;
    }
    return file.Release();
}
