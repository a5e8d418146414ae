#include "shell/run_file.h"

#include <zlib.h>

#include <cstdio>
#include <memory>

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

enum class BlockState { Whole, Missing, CutShort, Damaged };

// The block at `at`, its payload in `payload`.
BlockState ReadBlock(std::string_view bytes, size_t& at, std::string_view& payload) {
    if (at >= bytes.size()) return BlockState::Missing;
    if (bytes.size() - at < kBlockHead) return BlockState::CutShort;
    const uint32_t length = WordAt(bytes, at);
    const uint32_t crc = WordAt(bytes, at + 4);
    if (length > bytes.size() - at - kBlockHead) return BlockState::CutShort;
    payload = bytes.substr(at + kBlockHead, length);
    if (Crc(payload) != crc) return BlockState::Damaged;
    at += kBlockHead + length;
    return BlockState::Whole;
}

void WriteOptions(ItemWriter& out, const StartOptions& options) {
    out.Unsigned(static_cast<uint64_t>(options.start));
    for (int value : {options.stage, options.loadout, options.level, options.mode, options.sceneAfterLogos}) {
        out.Signed(value);
    }
}

bool ReadOptions(ItemReader& in, StartOptions& options) {
    const uint64_t start = in.Unsigned();
    if (start > static_cast<uint64_t>(StartScene::Records)) return false;
    options.start = static_cast<StartScene>(start);
    for (int* value : {&options.stage, &options.loadout, &options.level, &options.mode, &options.sceneAfterLogos}) {
        *value = static_cast<int>(in.Signed());
    }
    return !in.Failed();
}

bool ReadHeader(std::string_view payload, RunHeader& header) {
    ItemReader in(payload);
    header.gameVersion = std::string(in.Bytes());
    header.archiveChecksum = in.Word();
    header.seed = in.Unsigned();
    header.hadSave = in.Byte() == 1;
    header.saveBytes = std::string(in.Bytes());
    return ReadOptions(in, header.options) && !in.Failed();
}

// The frames of one block; false when its frames do not fit together.
bool ReadFrames(std::string_view payload, RunFile& run) {
    ItemReader in(payload);
    const uint64_t first = in.Unsigned();
    if (in.Failed() || first != run.frames.size() + 1) return false;
    while (!in.AtEnd() && !run.sessionEnded) {
        const std::string_view items = in.Bytes();
        const uint8_t end = in.Byte();
        if (in.Failed() || (end != kItemFrameEnd && end != kItemSessionEnd)) return false;
        run.frames.push_back(items);
        run.sessionEnded = end == kItemSessionEnd;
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
    ItemWriter out;
    out.Text().append(kMagic);
    out.Word(header.formatVersion);
    out.Text().append(Block(payload.Text()));
    return std::move(out.Text());
}

std::string EncodeRunBlock(int firstFrame, std::string_view frames) {
    ItemWriter payload;
    payload.Unsigned(static_cast<uint64_t>(firstFrame));
    payload.Text().append(frames);
    return Block(payload.Text());
}

void AppendRunFrame(std::string& frames, std::string_view items, uint8_t endTag) {
    ItemWriter frame;
    frame.Bytes(items);
    frame.Byte(endTag);
    frames.append(frame.Text());
}

std::optional<RunFile> ParseRunFile(std::string_view bytes, std::string& error) {
    if (bytes.size() < kMagic.size() + 4 || bytes.substr(0, kMagic.size()) != kMagic) {
        error = "not a recording of this game";
        return std::nullopt;
    }
    RunFile run;
    run.header.formatVersion = WordAt(bytes, kMagic.size());
    if (run.header.formatVersion != kRunFormatVersion) {
        error = "recorded in format version " + std::to_string(run.header.formatVersion) +
                ", this game plays version " + std::to_string(kRunFormatVersion);
        return std::nullopt;
    }
    size_t at = kMagic.size() + 4;
    std::string_view payload;
    if (ReadBlock(bytes, at, payload) != BlockState::Whole || !ReadHeader(payload, run.header)) {
        error = "the recording's header is damaged";
        return std::nullopt;
    }
    while (!run.sessionEnded) {
        const size_t framesBefore = run.frames.size();
        const BlockState state = ReadBlock(bytes, at, payload);
        if (state == BlockState::Missing) break;
        if (state == BlockState::Whole && ReadFrames(payload, run)) continue;
        run.frames.resize(framesBefore);
        run.sessionEnded = false;
        run.damage =
            (state == BlockState::CutShort ? "is cut short at " : "is damaged at ") + FrameText(framesBefore + 1);
        break;
    }
    if (run.damage.empty() && !run.sessionEnded) {
        run.damage = "ends without its end mark after " + FrameText(run.frames.size()) +
                     " (the game was stopped or the file cut short)";
    }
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
    return !std::ferror(file.get());
}
