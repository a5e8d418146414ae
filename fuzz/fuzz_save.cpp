// Save.dat read and written again: whatever was read, 158 bytes go out, and a
// file written and read again keeps its bytes.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "core/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ResetSettingsBeforeRead();
    DecodeSettings(data, size);
    uint8_t written[kSettingsFileSize + 1];
    written[kSettingsFileSize] = 0xA5;
    EncodeSettings(written);
    if (written[kSettingsFileSize] != 0xA5) std::abort();  // more than 158 bytes went out

    ResetSettingsBeforeRead();
    DecodeSettings(written, kSettingsFileSize);
    uint8_t again[kSettingsFileSize];
    EncodeSettings(again);
    if (std::memcmp(written, again, kSettingsFileSize) != 0) std::abort();
    return 0;
}
