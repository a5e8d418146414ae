// One large PNG showing every generated image with its path, frame lines and frame numbers.
#pragma once

#include <string>
#include <vector>

#include "asset_sink.h"

// Remembers an image's grid so the sheet can draw its frame lines. Thread-safe.
void NoteGrid(const std::string& path, int columns, int rows);

bool WriteContactSheet(const std::vector<GeneratedFile>& files, const std::string& outFile);
