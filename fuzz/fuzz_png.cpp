// PNG decoding on hostile files, and the colour reduction of what decodes.
#include <cstdint>
#include <vector>

#include "platform/image_pixels.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::optional<DecodedImage> image = DecodePng(std::vector<uint8_t>(data, data + size), "fuzz.png");
    if (!image) return 0;
    ReduceToRgb565(*image);
    return 0;
}
