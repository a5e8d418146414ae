// A picture file of the game's data, decoded as the images use it.
#pragma once

#include <optional>
#include <string>

#include "platform/image_pixels.h"

// A file's picture as the images use it (16-bit reduced when asked);
// nullopt, with one line on stderr, when it is missing or not a usable PNG.
// Safe on any thread.
std::optional<DecodedImage> ReadPicture(const std::string& path, int colourDepth);
