// Opening a file the game reads (Save.dat, the lock, the data archive, a
// script): only a regular file is used, and nothing here ever waits on one. A
// named pipe or a device given in its place would otherwise hang the game in
// open() or read() with no word said.
#pragma once

#include <fcntl.h>
#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class RegularFile {
public:
    RegularFile() = default;
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;
    ~RegularFile() { Close(); }

    // Opens `path` with `flags` (O_RDONLY, O_RDWR | O_CREAT, ...) and `mode`
    // for a created file. False when it cannot be opened or is no regular
    // file; Problem() then says why.
    bool Open(const std::string& path, int flags = O_RDONLY, mode_t mode = 0);
    void Close();
    // Hands the descriptor over to the caller, who closes it.
    int Release();

    int Descriptor() const { return fd_; }
    uint64_t Size() const { return size_; }
    // The failed open's errno (ENOENT: not there), or 0 when it opened but is no regular file.
    int Error() const { return error_; }
    // To follow the path in a message: "is a named pipe, not a regular file",
    // "cannot be opened (Permission denied)".
    const std::string& Problem() const { return problem_; }

    // Reads up to `size` bytes at `offset`: the count read (less at the
    // file's end), or -1 on a read error.
    long ReadUpTo(uint64_t offset, uint8_t* out, size_t size) const;

private:
    int fd_ = -1;
    uint64_t size_ = 0;
    int error_ = 0;
    std::string problem_;
};

// The whole of a regular file, or nullopt with `problem` (as Problem() above).
std::optional<std::vector<uint8_t>> ReadRegularFile(const std::string& path, std::string& problem);

// The same for files named by the player (a recording): false with
// "PATH: reason" when it is missing, no regular file, larger than `limit`
// bytes or unreadable.
bool ReadRegularFile(const std::string& path, std::string& bytes, std::string& reason, size_t limit);

// Opens PATH for writing from its start (made when missing, emptied when a
// regular file); -1 with "PATH: reason" for anything else.
int CreateRegularFile(const std::string& path, std::string& reason);
