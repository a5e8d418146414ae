// Reading the game's data files: "data\..." paths looked up case-insensitively
// in the archive (when archives are in use) or in the loose data/ tree.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/archive.h"

// The bytes of a data file; nullopt with one line on stderr naming the file
// when it is missing or damaged. Safe to call from the loader's worker thread.
std::optional<std::vector<uint8_t>> ReadDataFile(const std::string& gamePath);

// Whether the data holds the file, without reading it or saying anything.
bool HasDataFile(const std::string& gamePath);

// A picture's size as the archive's index gives it, so that loading it needs
// no decoding; nullopt for the loose tree and for pictures the index does not
// describe. Safe to call from the loader's worker thread.
std::optional<PictureSize> IndexedPictureSize(const std::string& gamePath);

// Archive location override (default: data.<extension> in the working
// directory). The loose data/ tree used when there is no archive is looked
// for in the archive's folder. ResetPlatformForTests forgets the override.
void SetArchivePath(const std::string& path);
