// A file in memory for readers that take a path: a memfd, named by its
// /proc/self/fd path. No other process can guess its name and put something
// there first, and nothing is left behind when the fuzzer stops.
#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

class MemoryFile {
public:
    MemoryFile() : fd_(memfd_create("osterwyn-fuzz", MFD_CLOEXEC)), path_("/proc/self/fd/" + std::to_string(fd_)) {
        if (fd_ < 0) std::abort();
    }
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;
    ~MemoryFile() { close(fd_); }

    // The file holds these bytes from now on; a harness that cannot write its input stops.
    void Fill(const uint8_t* data, size_t size) {
        if (ftruncate(fd_, 0) != 0) std::abort();
        for (size_t done = 0; done < size;) {
            const ssize_t wrote = pwrite(fd_, data + done, size - done, static_cast<off_t>(done));
            if (wrote <= 0) std::abort();
            done += static_cast<size_t>(wrote);
        }
    }

    const std::string& Path() const { return path_; }

private:
    int fd_;
    std::string path_;
};
