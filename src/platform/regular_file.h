// Files named by the player (a recording to write or to play) are opened
// only when they are regular files, and without blocking on a FIFO or a
// device on the way: a wrong name gives one line, never a hung game.
#pragma once

#include <cstddef>
#include <string>

// Reads the whole file; false with "PATH: reason" when it is missing, not a
// regular file, larger than `limit` bytes or unreadable.
bool ReadRegularFile(const std::string& path, std::string& bytes, std::string& reason, size_t limit);

// Opens PATH for writing from its start (made when missing, emptied when a
// regular file); -1 with "PATH: reason" for anything else. Blocking I/O after.
int CreateRegularFile(const std::string& path, std::string& reason);
