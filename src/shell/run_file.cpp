/*
 * Turns recordings into bytes and back. Writing, AppendRunFrame gathers frames, EncodeRunBlock
 * numbers and seals them, and EncodeRunHeader supplies what stands in front. Reading, Open or
 * OpenBytes must succeed first; each NextFrame call then hands out one frame, and when the current
 * block is used up NextBlock fetches and checks another through ReadBlock and ReadAt. The reader's
 * place is kept in at_, blockAt_ and framesRead_, and the first damage noted ends the stream for
 * good. ParseRunFile drives the same reader over bytes in memory.
 */
#include "shell/run_file.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>

#include "platform/picture_forms.h"
#include "platform/run_items.h"

namespace {

constexpr std::string_view kMagic{"OSTWRUN\x1a", 8};
constexpr size_t kBlockHead = 8;

uint32_t Crc(std::string_view bytes) {
    return static_cast<uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
}

std::string Block(std::string_view payload) {
    ItemWriter block;
    block.Word(static_cast<uint32_t>(payload.size()));
    block.Word(Crc(payload));
    block.Text().append(payload);
    return std::move(block.Text());
}

uint32_t WordAt(std::string_view bytes, size_t at) {
    ItemReader reader(bytes.substr(at, 4));
    return reader.Word();
}

// Blocks are written about twice a second, and a header holds at most a
// Save.dat the recorder would read; anything larger is no block of ours, and
// memory stays bounded whatever a file claims.
constexpr uint32_t kLargestBlock = 16u << 20;

// ReadOptions takes these back in the same order, so the two lists change together. The home is
// not among them: it comes last in the header, where older recordings simply end.
void WriteOptions(ItemWriter& out, const StartOptions& options) {
    out.Unsigned(static_cast<uint64_t>(options.start));
    for (int value : {options.stage, options.loadout, options.level, options.mode, options.sceneAfterLogos}) {
        out.Signed(value);
    }
}

// Every option must be one the game can be started with.
bool ReadOptions(ItemReader& in, StartOptions& options) {
    const uint64_t start = in.Unsigned();
    if (start > static_cast<uint64_t>(StartScene::Records)) return false;
    options.start = static_cast<StartScene>(start);
    for (int* value : {&options.stage, &options.loadout, &options.level, &options.mode, &options.sceneAfterLogos}) {
        const int64_t read = in.Signed();
        // Checked before narrowing: 4294967296 would otherwise become 0 as an int and could pass
        // for a real option.
        if (read < INT32_MIN || read > INT32_MAX) return false;
        *value = static_cast<int>(read);
    }
    return !in.Failed() && StartOptionsInRange(options);
}

// Recordings from before a session kept its home have none: the title.
int ReadHome(ItemReader& in) {
    const int64_t home = in.Signed();
    return home >= INT32_MIN && home <= INT32_MAX ? static_cast<int>(home) : -1;
}

// Takes the fields in the order EncodeRunHeader writes them. The last two are optional: where the
// payload ends early, the header keeps its defaults. Strings are copied, since a payload from a
// file lies in buffer_, which the next read overwrites.
bool ReadHeader(std::string_view payload, RunHeader& header) {
    ItemReader in(payload);
    header.gameVersion = std::string(in.Bytes());
    header.archiveChecksum = in.Word();
    header.seed = in.Unsigned();
    header.hadSave = in.Byte() == 1;
    header.saveBytes = std::string(in.Bytes());
    if (!ReadOptions(in, header.options)) return false;
    if (!in.AtEnd()) header.language = std::string(in.Bytes());
    if (!in.AtEnd()) header.options.home = ReadHome(in);
    // The options are checked a second time because the home was read after ReadOptions had
    // checked the others.
    return !in.Failed() && IsFormName(header.language) && StartOptionsInRange(header.options);
}

// Whether a block's frames are whole: each its items and an end byte, and
// nothing after the session's end.
bool FramesFitTogether(std::string_view frames) {
    ItemReader in(frames);
    bool ended = false;
    while (!in.AtEnd() && !ended) {
        in.Bytes();
        const uint8_t end = in.Byte();
        if (in.Failed() || (end != kItemFrameEnd && end != kItemSessionEnd)) return false;
        ended = end == kItemSessionEnd;
    }
    return in.AtEnd();
}

std::string FrameText(size_t frame) { return "frame " + std::to_string(frame); }

}  // namespace

std::string EncodeRunHeader(const RunHeader& header) {
    ItemWriter payload;
    payload.Bytes(header.gameVersion);
    payload.Word(header.archiveChecksum);
    payload.Unsigned(header.seed);
    payload.Byte(header.hadSave ? 1 : 0);
    payload.Bytes(header.saveBytes);
    WriteOptions(payload, header.options);
    payload.Bytes(header.language);
    // Only a session with a home of its own says so, so that a plain start's
    // recording stays as it always was.
    if (header.options.home != StartOptions{}.home) payload.Signed(header.options.home);
    ItemWriter out;
    out.Text().append(kMagic);
    // The version stands outside the block, so a reader can refuse another format before relying
    // on the block's layout.
    out.Word(header.formatVersion);
    out.Text().append(Block(payload.Text()));
    return std::move(out.Text());
}

// Frames count from 1: a reader that has handed out 60 accepts only a block whose firstFrame is
// 61.
std::string EncodeRunBlock(int firstFrame, std::string_view frames) {
    ItemWriter payload;
    payload.Unsigned(static_cast<uint64_t>(firstFrame));
    payload.Text().append(frames);
    return Block(payload.Text());
}

// The items carry their length, so they may hold bytes equal to an end byte without ending the
// frame early.
void AppendRunFrame(std::string& frames, std::string_view items, uint8_t endTag) {
    ItemWriter frame;
    frame.Bytes(items);
    frame.Byte(endTag);
    frames.append(frame.Text());
}

bool RunReader::Open(const std::string& path, std::string& error) {
    if (!file_.Open(path)) {
        error = "cannot read the recording " + path + ": " + file_.Problem();
        return false;
    }
    size_ = file_.Size();
    if (OpenHere(error)) return true;
    error = path + ": " + error;
    return false;
}

bool RunReader::OpenBytes(std::string_view bytes, std::string& error) {
    memory_ = bytes;
    inMemory_ = true;
    size_ = bytes.size();
    return OpenHere(error);
}

bool RunReader::ReadAt(uint64_t offset, size_t size, std::string_view& out) {
    // Compared by subtraction so that a huge size cannot wrap the sum: with size_ 100, offset 96
    // and size 8, 8 > 4 refuses the read.
    if (offset > size_ || size > size_ - offset) return false;
    if (inMemory_) {
        out = memory_.substr(offset, size);
        return true;
    }
    buffer_.resize(size);
    if (file_.ReadUpTo(offset, reinterpret_cast<uint8_t*>(buffer_.data()), size) != static_cast<long>(size))
        return false;
    out = buffer_;
    return true;
}

bool RunReader::OpenHere(std::string& error) {
    std::string_view start;
    if (!ReadAt(0, kMagic.size() + 4, start) || start.substr(0, kMagic.size()) != kMagic) {
        error = "not a recording of this game";
        return false;
    }
    header_.formatVersion = WordAt(start, kMagic.size());
    if (header_.formatVersion != kRunFormatVersion) {
        error = "recorded in format version " + std::to_string(header_.formatVersion) + ", this game plays version " +
                std::to_string(kRunFormatVersion);
        return false;
    }
    at_ = kMagic.size() + 4;
    std::string_view payload;
    if (ReadBlock(payload) != BlockState::Whole || !ReadHeader(payload, header_)) {
        error = "the recording's header is damaged";
        return false;
    }
    return true;
}

RunReader::BlockState RunReader::ReadBlock(std::string_view& payload) {
    if (at_ >= size_) return BlockState::Missing;
    std::string_view head;
    if (!ReadAt(at_, kBlockHead, head)) return BlockState::CutShort;
    // Both words are taken before the payload is fetched, because from a file that fetch refills
    // buffer_, which head looks into.
    const uint32_t length = WordAt(head, 0);
    const uint32_t crc = WordAt(head, 4);
    // The head was read, so the subtraction cannot go below zero. A length past the end counts as
    // cut short even if it is also over kLargestBlock.
    if (length > size_ - at_ - kBlockHead) return BlockState::CutShort;
    // The size limit is tested first so that ReadAt does not grow buffer_ to whatever length the
    // head claims.
    if (length > kLargestBlock || !ReadAt(at_ + kBlockHead, length, payload)) return BlockState::Damaged;
    if (Crc(payload) != crc) return BlockState::Damaged;
    at_ += kBlockHead + length;
    return BlockState::Whole;
}

// The next block of frames, checked whole; false (with the damage noted) when there is none.
bool RunReader::NextBlock() {
    std::string_view payload;
    const BlockState state = ReadBlock(payload);
    if (state == BlockState::Missing) {
        NoteDamage("ends without its end mark after " + FrameText(framesRead_) +
                   " (the game was stopped or the file cut short)");
        return false;
    }
    ItemReader in(payload);
    const uint64_t first = state == BlockState::Whole ? in.Unsigned() : 0;
    // substr throws when it starts past the end; the clamp rules that out, also when the block was
    // not whole and payload may be empty.
    const std::string_view frames = payload.substr(std::min(in.Position(), payload.size()));
    if (state != BlockState::Whole || in.Failed() || first != framesRead_ + 1 || !FramesFitTogether(frames)) {
        NoteDamage((state == BlockState::CutShort ? "is cut short at " : "is damaged at ") +
                   FrameText(framesRead_ + 1));
        return false;
    }
    block_ = frames;
    blockAt_ = 0;
    return true;
}

void RunReader::NoteDamage(std::string what) {
    if (damage_.empty()) damage_ = std::move(what);
}

bool RunReader::NextFrame(std::string_view& items, bool& sessionEnd) {
    if (sessionEnded_ || !damage_.empty()) return false;
    if (blockAt_ >= block_.size() && !NextBlock()) return false;
    ItemReader in(block_.substr(blockAt_));
    items = in.Bytes();
    sessionEnd = in.Byte() == kItemSessionEnd;
    // The reader started at blockAt_, so its position is added, not assigned: a frame of 11 bytes
    // at 20 moves it to 31.
    blockAt_ += in.Position();
    sessionEnded_ = sessionEnd;
    ++framesRead_;
    return true;
}

std::optional<RunFile> ParseRunFile(std::string_view bytes, std::string& error) {
    RunReader reader;
    if (!reader.OpenBytes(bytes, error)) return std::nullopt;
    RunFile run;
    run.header = reader.Header();
    std::string_view items;
    bool sessionEnd = false;
    while (reader.NextFrame(items, sessionEnd)) {
        // The views point into the caller's bytes, not into the reader, so they outlast it.
        run.frames.push_back(items);
        run.sessionEnded = sessionEnd;
    }
    // Damage after a good header is no failure here: the frames read before it are kept.
    run.damage = reader.Damage();
    return run;
}

bool FileChecksum(const std::string& path, uint32_t& checksum) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!file) return false;
    uLong crc = crc32(0, nullptr, 0);
    unsigned char buffer[1 << 16];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0)
        crc = crc32(crc, buffer, static_cast<uInt>(got));
    checksum = static_cast<uint32_t>(crc);
    // fread gives 0 both at the end and on an error; ferror tells them apart. The checksum has
    // been set either way, so it counts only when this is true.
    return !std::ferror(file.get());
}
