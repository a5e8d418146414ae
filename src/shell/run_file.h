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

#include "platform/regular_file.h"
#include "shell/main_loop.h"

constexpr uint32_t kRunFormatVersion = 1;

struct RunHeader {
    uint32_t formatVersion = kRunFormatVersion;
    std::string gameVersion;
    uint32_t archiveChecksum = 0;  // CRC-32 of the data archive's file
    uint64_t seed = 0;             // the chance seed
    bool hadSave = false;          // a Save.dat was there at the start
    std::string saveBytes;         // its bytes
    StartOptions options;          // what the game was started with (older recordings: no home, the title)
    std::string language = "ja";   // the language of the player's words (older recordings: none, Japanese)
};

// The magic, the version and the header block.
std::string EncodeRunHeader(const RunHeader& header);
// One block of frames, each given as its items and its end byte.
std::string EncodeRunBlock(int firstFrame, std::string_view frames);
// One frame inside a block's frames.
void AppendRunFrame(std::string& frames, std::string_view items, uint8_t endTag);

// A recording read as a stream: the header when it opens, then one block of
// frames at a time, so that memory stays small whatever the file's size. A
// block is checked whole (its CRC, its frames' lengths and end bytes) before
// any of its frames is handed out.
class RunReader {
public:
    RunReader() = default;
    RunReader(const RunReader&) = delete;
    RunReader& operator=(const RunReader&) = delete;

    // Reads PATH's header: false with one line in `error`, naming PATH, when
    // the file cannot be read or holds no recording, another format version
    // or a damaged header.
    bool Open(const std::string& path, std::string& error);
    // The same over bytes in memory, which must outlive the reader (the line
    // names no file); frames are views into them.
    bool OpenBytes(std::string_view bytes, std::string& error);

    const RunHeader& Header() const { return header_; }
    // The next frame's items (valid until the next call) and whether the
    // session ended in it. False when no whole frame is left; Damage() then
    // says why, "" when the session ended whole.
    bool NextFrame(std::string_view& items, bool& sessionEnd);
    // How the frames stop early ("is damaged at frame 61"; "" while whole).
    const std::string& Damage() const { return damage_; }
    size_t FramesRead() const { return framesRead_; }

private:
    enum class BlockState { Whole, Missing, CutShort, Damaged };

    BlockState ReadBlock(std::string_view& payload);
    bool ReadAt(uint64_t offset, size_t size, std::string_view& out);
    bool OpenHere(std::string& error);
    bool NextBlock();
    void NoteDamage(std::string what);

    RegularFile file_;
    std::string_view memory_;  // OpenBytes: the whole recording
    bool inMemory_ = false;
    uint64_t size_ = 0;
    uint64_t at_ = 0;         // the next block's offset
    std::string buffer_;      // a block read from the file
    std::string_view block_;  // the frames of the block being handed out
    size_t blockAt_ = 0;
    RunHeader header_;
    size_t framesRead_ = 0;
    bool sessionEnded_ = false;
    std::string damage_;
};

// A whole recording in memory, frame by frame (views into `bytes`).
struct RunFile {
    RunHeader header;
    std::vector<std::string_view> frames;  // each frame's items, frame 1 first
    bool sessionEnded = false;             // the last frame closed the session
    std::string damage;                    // as RunReader::Damage()
};

// A recording's frames as far as they are whole; nullopt with one line when
// the bytes are no recording, another format version or a damaged header.
std::optional<RunFile> ParseRunFile(std::string_view bytes, std::string& error);

// CRC-32 of a whole file, to tell data archives apart; false when unreadable.
bool FileChecksum(const std::string& path, uint32_t& checksum);
