/*
 * Packs numbers and byte runs into a growing string and reads them back in the order written.
 * Signed values and lengths go through the unsigned coding, which is built on Byte. Nothing here
 * clears failed_, so after one failure every read but Byte gives 0 or an empty view.
 */
#include "platform/run_items.h"

void ItemWriter::Unsigned(uint64_t value) {
    // Low seven bits go first, the top bit saying more follow: 300 becomes 0xAC, 0x02.
    while (value >= 0x80) {
        Byte(static_cast<uint8_t>(value | 0x80));
        value >>= 7;
    }
    Byte(static_cast<uint8_t>(value));
}

void ItemWriter::Signed(int64_t value) {
    // The sign ends up in the lowest bit: -3 gives 5, 3 gives 6.
    Unsigned((static_cast<uint64_t>(value) << 1) ^ static_cast<uint64_t>(value >> 63));
}

void ItemWriter::Word(uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) Byte(static_cast<uint8_t>(value >> shift));
}

void ItemWriter::Bytes(std::string_view bytes) {
    Unsigned(bytes.size());
    bytes_.append(bytes);
}

uint8_t ItemReader::Byte() {
    if (position_ >= bytes_.size()) {
        failed_ = true;
        return 0;
    }
    return static_cast<uint8_t>(bytes_[position_++]);
}

uint64_t ItemReader::Unsigned() {
    uint64_t value = 0;
    for (int shift = 0; shift < 64; shift += 7) {
        const uint8_t byte = Byte();
        if (failed_) return 0;
        value |= uint64_t(byte & 0x7F) << shift;
        if (!(byte & 0x80)) return value;
    }
    failed_ = true;
    return 0;
}

int64_t ItemReader::Signed() {
    const uint64_t coded = Unsigned();
    return static_cast<int64_t>((coded >> 1) ^ (0 - (coded & 1)));
}

uint32_t ItemReader::Word() {
    uint32_t value = 0;
    for (int shift = 0; shift < 32; shift += 8) value |= uint32_t(Byte()) << shift;
    return failed_ ? 0 : value;
}

std::string_view ItemReader::Bytes() {
    const uint64_t length = Unsigned();
    // Subtracting cannot wrap, as position_ never passes the size; position_ + length could.
    if (failed_ || length > bytes_.size() - position_) {
        failed_ = true;
        return {};
    }
    const std::string_view bytes = bytes_.substr(position_, length);
    position_ += length;
    return bytes;
}
