#include "platform/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// Opens without blocking, then insists on a regular file and blocks again.
int OpenChecked(const std::string& path, int flags, std::string& reason) {
    const int fd = open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        reason = path + ": " + std::strerror(errno);
        return -1;
    }
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        reason = path + ": not a regular file";
        close(fd);
        return -1;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

}  // namespace

bool ReadRegularFile(const std::string& path, std::string& bytes, std::string& reason, size_t limit) {
    reason.clear();
    const int fd = OpenChecked(path, O_RDONLY, reason);
    if (fd < 0) return false;
    bytes.clear();
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) reason = path + ": " + std::strerror(errno);
        if (got <= 0) break;
        bytes.append(buffer, static_cast<size_t>(got));
        if (bytes.size() > limit) {
            reason = path + ": larger than " + std::to_string(limit) + " bytes";
            break;
        }
    }
    close(fd);
    if (!reason.empty()) bytes.clear();
    return reason.empty();
}

int CreateRegularFile(const std::string& path, std::string& reason) {
    const int fd = OpenChecked(path, O_WRONLY | O_CREAT, reason);
    if (fd >= 0 && ftruncate(fd, 0) != 0) {
        reason = path + ": " + std::strerror(errno);
        close(fd);
        return -1;
    }
    return fd;
}
