// The archive reader on hostile files: open, then read every entry. Each input
// is tried as it is and once more with its index checksum made right, so that
// mutations reach the index entries (storage, sizes, picture sizes) and the
// data behind them.
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "little_endian.h"
#include "memory_file.h"
#include "platform/archive.h"

namespace {

constexpr size_t kHeaderSize = 24;

// The header's checksum of the plain index, recomputed where the index lies inside the file.
void SealIndex(std::vector<uint8_t>& bytes) {
    if (bytes.size() < kHeaderSize) return;
    const uint64_t offset = Get32(&bytes[12]);
    const uint64_t size = Get32(&bytes[16]);
    if (offset + size > bytes.size()) return;
    std::vector<uint8_t> index(bytes.begin() + static_cast<long>(offset),
                               bytes.begin() + static_cast<long>(offset + size));
    ApplyArchiveKeystream(index, OSTERWYN_ARCHIVE_KEY);
    Put32(&bytes[20], static_cast<uint32_t>(crc32(0, index.data(), static_cast<uInt>(index.size()))));
}

void OpenAndReadAll(const std::vector<uint8_t>& bytes) {
    static MemoryFile file;
    file.Fill(bytes.data(), bytes.size());
    ArchiveReader reader;
    if (!reader.Open(file.Path(), OSTERWYN_ARCHIVE_KEY)) return;
    for (const std::string& path : reader.Paths()) {
        reader.PictureSizeOf(path);
        reader.Read(path);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> bytes(data, data + size);
    OpenAndReadAll(bytes);
    SealIndex(bytes);
    OpenAndReadAll(bytes);
    return 0;
}
