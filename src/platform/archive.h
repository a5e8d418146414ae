// The data archive format shared by the asset packer and the game.
//
// Layout (all integers little-endian):
//   header  : "OWAR" magic, u32 version (2), u32 entry count, u32 index offset,
//             u32 index size, u32 CRC-32 of the plain index
//   entries : one per file, as it is or as a zlib stream
//   index   : per entry u16 path length, path bytes (lower case, '/' separated,
//             e.g. "data/image/sys/black.png"), u32 offset, u32 stored size,
//             u32 original size, u32 CRC-32 of the original bytes, u8 storage
//             (0 as it is, 1 zlib), u16 picture width, u16 picture height (a
//             PNG's size, so that loading needs no decoding to know it; 0 x 0
//             for other files); obfuscated with a keystream derived from the
//             12-character key
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct PictureSize {
    int width = 0, height = 0;
};

struct ArchiveInput {
    std::string path;  // as the game names it, e.g. "data\\Image\\sys\\Black.png"
    std::vector<uint8_t> bytes;
};

// Lower case, '\\' -> '/', no leading "./".
std::string NormaliseArchivePath(const std::string& path);

// The index's obfuscation (not security), its own inverse; for tools that
// look into or repair an index.
void ApplyArchiveKeystream(std::vector<uint8_t>& bytes, const std::string& key);

// Writes entries in the given order; reproducible byte for byte. Files that
// are compressed already (PNG, Ogg) are stored as they are: a second deflate
// gains next to nothing and costs every load an inflate.
bool WriteArchive(const std::string& file, const std::vector<ArchiveInput>& entries, const std::string& key);

// How many entries were found damaged (or unreadable) when read, since the program started.
int DamagedEntriesRead();

class ArchiveReader {
public:
    // Reads and checks the header and index; false (with one line on stderr) if damaged.
    // Only the index stays in memory: entries are read from the file when asked for.
    bool Open(const std::string& file, const std::string& key);
    bool IsOpen() const;
    bool Contains(const std::string& path) const;
    // The entry's bytes, checked against size and CRC; nullopt (one line on stderr) if damaged or absent.
    std::optional<std::vector<uint8_t>> Read(const std::string& path) const;
    // A PNG entry's size as the index gives it (nullopt for other files, and
    // for sizes no real picture has). Decoding must still confirm it.
    std::optional<PictureSize> PictureSizeOf(const std::string& path) const;
    std::vector<std::string> Paths() const;
    size_t IndexBytes() const;  // what the reader keeps in memory

private:
    struct Entry {
        uint32_t offset, storedSize, originalSize, crc;
        uint8_t storage;
        uint16_t pictureWidth, pictureHeight;
    };
    const Entry* Find(const std::string& path) const;
    std::string file_;
    uint64_t fileSize_ = 0;
    std::vector<std::pair<std::string, Entry>> index_;
    bool open_ = false;
};
