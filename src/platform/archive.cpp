// The data archive: writing (for the packer) and checked reading (for the game).
// Every number read from the file is checked before it is used as an offset or
// a size, so a damaged or hostile archive yields a message, never a bad read.
#include "platform/archive.h"

#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <limits>

#include "platform/regular_file.h"

namespace {

// Packs named files into one archive and reads them back. The file holds a plain header, then the
// stored entries, then an index that alone passes through the keystream. WriteArchive builds all
// of it in memory before writing. ArchiveReader::Open has to succeed before Read can return
// anything; it checks and keeps the index, and Read then fetches one entry from the file at a
// time, inflating it if needed and checking its CRC. Failures go to stderr and come back as false
// or an empty optional.
constexpr char kMagic[4] = {'O', 'W', 'A', 'R'};
// Open accepts this number alone, so a changed header or index layout needs a new one.
constexpr uint32_t kVersion = 2;
// Four magic bytes and five u32 values: version, entry count, index offset, index size and index
// CRC, so 4 + 5 * 4 = 24.
constexpr size_t kHeaderSize = 24;
constexpr size_t kKeyLength = 12;
constexpr int kCompressionLevel = 9;
// Per entry: u16 path length, then four u32, a u8 and two u16 after the path.
constexpr size_t kIndexFixedBytes = 2 + 4 * 4 + 1 + 2 * 2;
// These values are written into the index, so renumbering them would make existing archives
// unreadable.
enum Storage : uint8_t { kAsItIs = 0, kZlib = 1 };
// Larger pictures are refused when decoded, so an index claiming one is not trusted.
constexpr uint32_t kMaxPictureSide = 16384;
constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr uInt kInflateChunk = 64 * 1024;

void Report(const std::string& file, const std::string& what) {
    std::fprintf(stderr, "archive %s: %s\n", file.c_str(), what.c_str());
}

// Entries are read on the loading workers too.
std::atomic<int> damagedEntriesRead_{0};

// Counts as well as reports. A missing entry or a reader that is not open goes through Report
// alone and leaves the count as it was.
void ReportDamagedEntry(const std::string& file, const std::string& what) {
    ++damagedEntriesRead_;
    Report(file, what);
}

// Low byte first, and anything above 16 bits is lost. Callers stay in range: path lengths are
// checked against 0xFFFF and picture sides against kMaxPictureSide.
void PutU16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

uint32_t GetU16(const uint8_t* p) { return p[0] | (uint32_t{p[1]} << 8); }

uint32_t GetU32(const uint8_t* p) {
    // Each byte is widened before its shift, since a byte of 0x80 or more shifted by 24 as an int
    // would run into the sign bit.
    return p[0] | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}

// PNG stores its numbers high byte first, unlike the archive's own fields.
uint32_t GetU32BigEndian(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

uint32_t Crc32(const uint8_t* data, size_t size) {
    uLong crc = crc32(0L, Z_NULL, 0);
    // zlib takes uInt lengths; feed in chunks so any size is covered.
    while (size > 0) {
        // A chunk of 1 << 30 bytes fits a 32-bit uInt, so the cast loses nothing.
        const uInt chunk = static_cast<uInt>(std::min<size_t>(size, 1u << 30));
        crc = crc32(crc, data, chunk);
        data += chunk;
        size -= chunk;
    }
    return static_cast<uint32_t>(crc);
}

}  // namespace

// XOR with a splitmix64 stream seeded from the key (FNV-1a), also mixed with
// the key byte at each position.
void ApplyArchiveKeystream(std::vector<uint8_t>& bytes, const std::string& key) {
    uint64_t state = 14695981039346656037ull;
    // The unsigned char matters: a signed one above 0x7F would spread its sign over the upper bits
    // of the state and give another stream.
    for (unsigned char c : key) state = (state ^ c) * 1099511628211ull;
    // The stream depends on the position, so the index has to be processed whole and from its
    // first byte. Running it twice with the same key restores the input, which is why writer and
    // reader share it.
    for (size_t i = 0; i < bytes.size(); ++i) {
        state += 0x9E3779B97F4A7C15ull;
        uint64_t z = state;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        // The key repeats along the data: with 12 characters, byte 12 uses key[0] again. An empty
        // key would divide by zero here, so callers run KeyIsValid first.
        bytes[i] ^= static_cast<uint8_t>(z >> 24) ^ static_cast<uint8_t>(key[i % key.size()]);
    }
}

namespace {

// A PNG's width and height from its header chunk; 0 x 0 for anything else.
std::pair<uint32_t, uint32_t> PngSize(const std::vector<uint8_t>& bytes) {
    constexpr size_t kHeaderEnd = 8 + 8 + 8;  // signature, IHDR length and type, width and height
    // The length test comes first, as the comparisons and the reads up to byte 23 rely on it.
    if (bytes.size() < kHeaderEnd || !std::equal(kPngSignature, kPngSignature + 8, bytes.begin()) ||
        !std::equal(bytes.begin() + 12, bytes.begin() + 16, "IHDR"))
        return {0, 0};
    const uint32_t width = GetU32BigEndian(&bytes[16]), height = GetU32BigEndian(&bytes[20]);
    // An oversized picture counts as having no known size; it is still packed, and both sides are
    // sure to fit the index's u16 fields.
    if (width == 0 || height == 0 || width > kMaxPictureSide || height > kMaxPictureSide) return {0, 0};
    return {width, height};
}

std::optional<std::vector<uint8_t>> Deflate(const std::vector<uint8_t>& bytes) {
    // compressBound gives the worst case, so the buffer has room even for data that grows.
    // compress2 then puts the real length in storedSize, and the resize trims to it.
    uLongf storedSize = compressBound(static_cast<uLong>(bytes.size()));
    std::vector<uint8_t> stored(storedSize);
    if (compress2(stored.data(), &storedSize, bytes.data(), static_cast<uLong>(bytes.size()), kCompressionLevel) !=
        Z_OK)
        return std::nullopt;
    stored.resize(storedSize);
    return stored;
}

// Inflates an entry that should give exactly `originalSize` bytes. Output grows
// only as real data arrives, so a lying size in the index cannot make us
// allocate more than the stream actually holds.
std::optional<std::vector<uint8_t>> Inflate(const uint8_t* stored, uint32_t storedSize, uint32_t originalSize) {
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) return std::nullopt;
    uint8_t empty = 0;
    // An empty entry may come with a null pointer, so zlib gets the address of a real byte with a
    // length of 0.
    stream.next_in = storedSize > 0 ? const_cast<Bytef*>(stored) : &empty;
    stream.avail_in = storedSize;
    std::vector<uint8_t> out;
    out.reserve(std::min<uint32_t>(originalSize, kInflateChunk));
    uint8_t chunk[kInflateChunk];
    int result = Z_OK;
    // Stops once the output passes originalSize, at most one chunk too far. If the index says 100
    // bytes and the stream holds a megabyte, the first round yields 65536 and the loop ends. A
    // stream cut short makes inflate return an error, which ends it too.
    while (result == Z_OK && out.size() <= originalSize) {
        stream.next_out = chunk;
        stream.avail_out = kInflateChunk;
        result = inflate(&stream, Z_NO_FLUSH);
        out.insert(out.end(), chunk, chunk + (kInflateChunk - stream.avail_out));
    }
    inflateEnd(&stream);
    // Both tests are needed: the stream must have reached its proper end, and its length must
    // match the index.
    if (result != Z_STREAM_END || out.size() != originalSize) return std::nullopt;
    return out;
}

bool KeyIsValid(const std::string& file, const std::string& key) {
    if (key.size() == kKeyLength) return true;
    Report(file, "the key must be 12 characters");
    return false;
}

bool WriteWholeFile(const std::string& file, const std::vector<uint8_t>& bytes) {
    // Write beside the target and rename, so a failed write never leaves half an archive.
    const std::string temp = file + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Flushing here brings out errors the stream's buffer would otherwise hide until it
        // closes, while the target is still untouched. The enclosing block then closes the file
        // before the rename.
        if (!out.flush()) {
            Report(file, "cannot write " + temp);
            std::remove(temp.c_str());
            return false;
        }
    }
    if (std::rename(temp.c_str(), file.c_str()) != 0) {
        Report(file, "cannot replace the file");
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

// The game keeps only the index in memory; entries are read when loaded.
std::optional<std::vector<uint8_t>> ReadFilePart(const std::string& file, uint64_t offset, uint64_t size) {
    // Each call opens the file for itself, so loading workers share no file position.
    RegularFile in;
    if (!in.Open(file)) return std::nullopt;
    std::vector<uint8_t> bytes(size);
    // A short read is a failure, so callers get the full size or nothing.
    if (in.ReadUpTo(offset, bytes.data(), bytes.size()) != static_cast<long>(size)) return std::nullopt;
    return bytes;
}

}  // namespace

// Writer and reader both go through this, so lookups ignore case and slash style: ".\Art\Hero.PNG"
// becomes "art/hero.png". Only ASCII letters are lowered, which keeps the result free of the
// locale. Repeated leading "./" are removed, but one further inside stays.
std::string NormaliseArchivePath(const std::string& path) {
    std::string out;
    out.reserve(path.size());
    for (char c : path) {
        if (c == '\\')
            c = '/';
        else if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        out.push_back(c);
    }
    while (out.compare(0, 2, "./") == 0) out.erase(0, 2);
    return out;
}

bool WriteArchive(const std::string& file, const std::vector<ArchiveInput>& entries, const std::string& key) {
    if (!KeyIsValid(file, key)) return false;
    if (entries.size() > std::numeric_limits<uint32_t>::max()) {
        Report(file, "too many entries");
        return false;
    }
    // Space for the header is reserved first, so out.size() is already the file offset of the next
    // entry. The first one lands at 24.
    std::vector<uint8_t> out(kHeaderSize, 0);
    std::vector<uint8_t> index;
    std::vector<std::string> seen;
    for (const ArchiveInput& entry : entries) {
        const std::string path = NormaliseArchivePath(entry.path);
        if (path.empty() || path.size() > 0xFFFF) {
            Report(file, "bad entry path \"" + entry.path + "\"");
            return false;
        }
        // Compared after normalising, so "A.png" and "a.png" clash here instead of one hiding the
        // other on lookup.
        if (std::find(seen.begin(), seen.end(), path) != seen.end()) {
            Report(file, "duplicate entry " + entry.path);
            return false;
        }
        seen.push_back(path);
        std::optional<std::vector<uint8_t>> stored = Deflate(entry.bytes);
        // Deflate only where it saves at least a sixteenth.
        const bool zlib = stored && stored->size() + stored->size() / 16 < entry.bytes.size();
        // For 1600 original bytes, 1500 deflated pass (1500 + 93 = 1593) but 1510 do not (1510 +
        // 94 = 1604). An empty entry is kept as it is, since deflating only makes it longer.
        if (!zlib) stored = entry.bytes;
        // Checked before the casts below, which would silently cut off a size or offset beyond 32
        // bits.
        if (entry.bytes.size() > std::numeric_limits<uint32_t>::max() ||
            out.size() + stored->size() > std::numeric_limits<uint32_t>::max()) {
            Report(file, "cannot store " + entry.path);
            return false;
        }
        const auto [width, height] = PngSize(entry.bytes);
        // Open reads these fields by fixed position, so their order and widths must change there
        // and in kIndexFixedBytes together.
        PutU16(index, static_cast<uint32_t>(path.size()));
        index.insert(index.end(), path.begin(), path.end());
        PutU32(index, static_cast<uint32_t>(out.size()));
        PutU32(index, static_cast<uint32_t>(stored->size()));
        PutU32(index, static_cast<uint32_t>(entry.bytes.size()));
        // Taken over the original bytes, not the stored ones, so Read can check it only after
        // inflating.
        PutU32(index, Crc32(entry.bytes.data(), entry.bytes.size()));
        index.push_back(zlib ? kZlib : kAsItIs);
        PutU16(index, width);
        PutU16(index, height);
        out.insert(out.end(), stored->begin(), stored->end());
    }
    if (out.size() + index.size() > std::numeric_limits<uint32_t>::max()) {
        Report(file, "archive too large");
        return false;
    }
    std::vector<uint8_t> header(kMagic, kMagic + 4);
    PutU32(header, kVersion);
    PutU32(header, static_cast<uint32_t>(entries.size()));
    PutU32(header, static_cast<uint32_t>(out.size()));
    PutU32(header, static_cast<uint32_t>(index.size()));
    // Taken before the keystream is applied, so a wrong key shows up in Open as a failed index
    // check.
    PutU32(header, Crc32(index.data(), index.size()));
    // Fills the 24 bytes reserved at the start, now that the index's offset, size and CRC are
    // known.
    std::copy(header.begin(), header.end(), out.begin());
    ApplyArchiveKeystream(index, key);
    out.insert(out.end(), index.begin(), index.end());
    return WriteWholeFile(file, out);
}

bool ArchiveReader::Open(const std::string& file, const std::string& key) {
    // State is reset before any check, so a failed Open leaves the reader closed and empty even if
    // it held another archive before.
    file_ = file;
    fileSize_ = 0;
    index_.clear();
    open_ = false;
    if (!KeyIsValid(file, key)) return false;

    RegularFile opened;
    if (!opened.Open(file)) {
        Report(file, opened.Problem());
        return false;
    }
    fileSize_ = opened.Size();
    opened.Close();
    // Asking for no more than the file holds lets a file under 24 bytes reach the header test
    // below instead of failing as a read error.
    std::optional<std::vector<uint8_t>> header = ReadFilePart(file, 0, std::min<uint64_t>(fileSize_, kHeaderSize));
    if (!header) {
        Report(file, "cannot read the file");
        return false;
    }
    if (header->size() < kHeaderSize || !std::equal(kMagic, kMagic + 4, header->begin())) {
        Report(file, "not an archive (bad header)");
        return false;
    }
    const uint32_t version = GetU32(header->data() + 4);
    const uint32_t count = GetU32(header->data() + 8);
    // Kept in 64 bits so that offset plus size cannot wrap: 0xFFFFFFF0 + 0x20 would come out as
    // 0x10 in 32 bits and pass the range test.
    const uint64_t indexOffset = GetU32(header->data() + 12);
    const uint64_t indexSize = GetU32(header->data() + 16);
    const uint32_t indexCrc = GetU32(header->data() + 20);
    if (version != kVersion) {
        Report(file, "unsupported version " + std::to_string(version));
        return false;
    }
    if (indexOffset < kHeaderSize || indexOffset + indexSize > fileSize_) {
        Report(file, "index lies outside the file (truncated or damaged)");
        return false;
    }
    // An entry takes at least 23 bytes even with an empty path, so 10 entries need an index of 230
    // or more. This also bounds the reserve further down, which trusts the count.
    if (uint64_t{count} * kIndexFixedBytes > indexSize) {
        Report(file, "entry count does not fit the index");
        return false;
    }
    std::optional<std::vector<uint8_t>> read = ReadFilePart(file, indexOffset, indexSize);
    if (!read) {
        Report(file, "cannot read the index");
        return false;
    }
    std::vector<uint8_t>& index = *read;
    ApplyArchiveKeystream(index, key);
    if (Crc32(index.data(), index.size()) != indexCrc) {
        Report(file, "index check failed (damaged archive or wrong key)");
        return false;
    }

    index_.reserve(count);
    size_t at = 0;
    for (uint32_t i = 0; i < count; ++i) {
        // at never passes index.size(), because each entry is checked whole before at moves on, so
        // the subtraction cannot wrap.
        if (index.size() - at < 2) break;
        const size_t pathLength = GetU16(&index[at]);
        if (index.size() - at < kIndexFixedBytes + pathLength) break;
        const uint8_t* p = &index[at + 2];
        std::string path(reinterpret_cast<const char*>(p), pathLength);
        p += pathLength;
        // After the path come offset, stored size, original size and CRC at 0, 4, 8 and 12, the
        // storage byte at 16, then width at 17 and height at 19.
        index_.push_back({NormaliseArchivePath(path),
                          Entry{GetU32(p), GetU32(p + 4), GetU32(p + 8), GetU32(p + 12), p[16],
                                static_cast<uint16_t>(GetU16(p + 17)), static_cast<uint16_t>(GetU16(p + 19))}});
        at += kIndexFixedBytes + pathLength;
    }
    // Catches a loop that broke off early as well as bytes left over after the last entry.
    if (index_.size() != count || at != index.size()) {
        Report(file, "index entries do not match the entry count");
        index_.clear();
        return false;
    }
    // Sorted for binary search; stable so the first of any duplicate wins.
    std::stable_sort(index_.begin(), index_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    open_ = true;
    return true;
}

bool ArchiveReader::IsOpen() const { return open_; }

const ArchiveReader::Entry* ArchiveReader::Find(const std::string& path) const {
    if (!open_) return nullptr;
    const std::string key = NormaliseArchivePath(path);
    const auto it = std::lower_bound(index_.begin(), index_.end(), key,
                                     [](const auto& entry, const std::string& k) { return entry.first < k; });
    // lower_bound gives the first path not below the key, which may be a different one, hence the
    // equality test. The pointer leads into index_ and is good only until the next Open.
    return it != index_.end() && it->first == key ? &it->second : nullptr;
}

bool ArchiveReader::Contains(const std::string& path) const { return Find(path) != nullptr; }

std::optional<PictureSize> ArchiveReader::PictureSizeOf(const std::string& path) const {
    const Entry* entry = Find(path);
    // A zero side is what the writer stores for anything without a usable PNG size. The upper
    // limit is tested again because these numbers come from the file.
    if (!entry || entry->pictureWidth == 0 || entry->pictureHeight == 0 || entry->pictureWidth > kMaxPictureSide ||
        entry->pictureHeight > kMaxPictureSide)
        return std::nullopt;
    return PictureSize{entry->pictureWidth, entry->pictureHeight};
}

std::optional<std::vector<uint8_t>> ArchiveReader::Read(const std::string& path) const {
    if (!open_) {
        Report(file_, "not open, cannot read " + path);
        return std::nullopt;
    }
    const Entry* found = Find(path);
    if (!found) {
        Report(file_, "no entry " + path);
        return std::nullopt;
    }
    const Entry& entry = *found;
    // The storage byte comes straight from the index and may hold any value, so it is checked
    // before it selects how to decode.
    if (entry.storage != kAsItIs && entry.storage != kZlib) {
        ReportDamagedEntry(file_, path + ": damaged entry (unknown storage)");
        return std::nullopt;
    }
    // Nothing is inflated for such an entry, so Inflate's length check would not notice the
    // mismatch.
    if (entry.storage == kAsItIs && entry.storedSize != entry.originalSize) {
        ReportDamagedEntry(file_, path + ": damaged entry (sizes differ)");
        return std::nullopt;
    }
    // The sum is made in 64 bits so it cannot wrap, and fileSize_ is the size seen by Open.
    if (entry.offset < kHeaderSize || uint64_t{entry.offset} + entry.storedSize > fileSize_) {
        ReportDamagedEntry(file_, path + ": entry lies outside the file");
        return std::nullopt;
    }
    std::optional<std::vector<uint8_t>> bytes = ReadFilePart(file_, entry.offset, entry.storedSize);
    if (!bytes) {
        ReportDamagedEntry(file_, path + ": cannot read the entry");
        return std::nullopt;
    }
    // A failed Inflate empties bytes, and the test after it reports that; an entry stored as it is
    // passes straight through.
    if (entry.storage == kZlib) bytes = Inflate(bytes->data(), entry.storedSize, entry.originalSize);
    if (!bytes) {
        ReportDamagedEntry(file_, path + ": damaged entry (bad compressed data or size)");
        return std::nullopt;
    }
    if (Crc32(bytes->data(), bytes->size()) != entry.crc) {
        ReportDamagedEntry(file_, path + ": damaged entry (CRC mismatch)");
        return std::nullopt;
    }
    return bytes;
}

// One total for all readers in the process, across threads.
int DamagedEntriesRead() { return damagedEntriesRead_; }

size_t ArchiveReader::IndexBytes() const {
    // Uses capacities rather than sizes, as reserved but unused room takes memory too.
    size_t bytes = index_.capacity() * sizeof(index_[0]);
    for (const auto& [path, entry] : index_) bytes += path.capacity();
    return bytes;
}

// Gives the normalised paths in sorted order, not as they were packed. The list is empty after a
// failed Open.
std::vector<std::string> ArchiveReader::Paths() const {
    std::vector<std::string> paths;
    paths.reserve(index_.size());
    for (const auto& entry : index_) paths.push_back(entry.first);
    return paths;
}
