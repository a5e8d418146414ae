/*
 * Reads a data file, decodes it as PNG and, for depth 16 only, reduces the pixels to RGB565.
 */
#include "platform/picture_file.h"

#include "platform/data_files.h"

std::optional<DecodedImage> ReadPicture(const std::string& path, int colourDepth) {
    std::optional<std::vector<uint8_t>> bytes = ReadDataFile(path);
    if (!bytes) return std::nullopt;
    std::optional<DecodedImage> image = DecodePng(*bytes, path);
    if (image && colourDepth == 16) ReduceToRgb565(*image);
    return image;
}
