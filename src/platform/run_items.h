// The items of a recorded run: one frame is a list of tagged items ending in
// kItemFrameEnd. Numbers are LEB128 varints, signed ones zigzag-coded, so the
// usual small changes take a byte. A new kind of device adds new tags; a
// reader meeting a tag it does not know stops there and says so.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

enum RunItem : uint8_t {
    kItemFrameEnd = 0x00,      // the frame was presented
    kItemKeyDown = 0x01,       // key code: down at this frame's input snapshot
    kItemKeyUp = 0x02,         // key code: up again
    kItemMouse = 0x03,         // signed dx, dy: the hand's motion since the cursor was last put
    kItemButtons = 0x04,       // mouse buttons (bit 0 left, bit 1 right)
    kItemClose = 0x05,         // the window's close button was clicked
    kItemPadConnected = 0x06,  // 1 a pad is plugged in, 0 none is
    kItemPadButtons = 0x07,    // the pad's buttons (bit n: PadButton n)
    kItemPadAxis = 0x08,       // PadAxis, signed change of its value
    kItemAnswer = 0x10,        // + AnswerKind: calls skipped, signed difference from the expected answer
    kItemStateCheck = 0x20,    // part count, then one 32-bit checksum a part
    kItemSessionEnd = 0x30,    // the session ended in this frame (instead of kItemFrameEnd)
};

class ItemWriter {
public:
    void Byte(uint8_t value) { bytes_.push_back(static_cast<char>(value)); }
    void Unsigned(uint64_t value);
    void Signed(int64_t value);
    void Word(uint32_t value);           // four bytes, little end first
    void Bytes(std::string_view bytes);  // length, then the bytes

    std::string& Text() { return bytes_; }
    void Clear() { bytes_.clear(); }

private:
    std::string bytes_;
};

// Reads what ItemWriter wrote. A read past the end or an overlong number
// leaves the reader failed and returns 0; check Failed() after a record.
class ItemReader {
public:
    explicit ItemReader(std::string_view bytes) : bytes_(bytes) {}

    uint8_t Byte();
    uint64_t Unsigned();
    int64_t Signed();
    uint32_t Word();
    std::string_view Bytes();

    bool AtEnd() const { return position_ >= bytes_.size(); }
    bool Failed() const { return failed_; }
    size_t Position() const { return position_; }

private:
    std::string_view bytes_;
    size_t position_ = 0;
    bool failed_ = false;
};
