// The desktop icons: the game's emblem at the usual sizes of the hicolor icon
// theme, and once as scalable SVG.
#pragma once

#include <string>

// Writes FOLDER/hicolor/NxN/apps/osterwyn.png for every size and
// FOLDER/hicolor/scalable/apps/osterwyn.svg; false (with a line) when one cannot be written.
bool WriteAppIcons(const std::string& folder);
