// A picture's language forms: beside "<stem>.png" the data may hold the same
// picture with its words in another language, "<stem>.<lang>.png", of the same
// size and frame grid, so that every position the game uses stays right.
#pragma once

#include <string>
#include <string_view>

// A form's name (a language code such as "en" or "pt_BR") becomes part of a
// file name: letters, digits, '_' and '-' only, so that none can lead a path elsewhere.
bool IsFormName(std::string_view form);

// The file a load of path reads: the form in the game's language when that is
// not Japanese (the design's own pictures) and the data holds it, else path.
std::string LanguageFormOf(const std::string& path);
