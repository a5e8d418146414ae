// The file of a recorded run.
//
//   "OSTWRUN\x1a", format version (4 bytes, little end first),
//   then blocks: payload length (4 bytes), CRC-32 of the payload (4 bytes), payload.
//
// The first block is the header; every later one holds the frames that were
// written together (about half a second of play, flushed as it went): the
// number of its first frame, then each frame as its items (run_items.h, with
// their length first) and one end byte, kItemFrameEnd or, for the last
// frame of the session, kItemSessionEnd. A block cut short or failing its
// CRC ends what can be played.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/main_loop.h"

constexpr uint32_t kRunFormatVersion = 1;

struct RunHeader {
    uint32_t formatVersion = kRunFormatVersion;
    std::string gameVersion;
    uint32_t archiveChecksum = 0;  // CRC-32 of the data archive's file
    uint64_t seed = 0;             // the chance seed
    bool hadSave = false;          // a Save.dat was there at the start
    std::string saveBytes;         // its bytes
    StartOptions options;          // what the game was started with
};

// The magic, the version and the header block.
std::string EncodeRunHeader(const RunHeader& header);
// One block of frames, each given as its items and its end byte.
std::string EncodeRunBlock(int firstFrame, std::string_view frames);
// One frame inside a block's frames.
void AppendRunFrame(std::string& frames, std::string_view items, uint8_t endTag);

struct RunFile {
    RunHeader header;
    std::vector<std::string_view> frames;  // each frame's items, frame 1 first (views into the file's bytes)
    bool sessionEnded = false;             // the last frame closed the session
    std::string damage;                    // how the frames stop early ("is damaged at frame 61"; "" when whole)
};

// A recording's frames as far as they are whole; nullopt with one line when
// the bytes are no recording, another format version or a damaged header.
std::optional<RunFile> ParseRunFile(std::string_view bytes, std::string& error);

// CRC-32 of a whole file, to tell data archives apart; false when unreadable.
bool FileChecksum(const std::string& path, uint32_t& checksum);
