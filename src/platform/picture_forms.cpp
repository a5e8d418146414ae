/*
 * Chooses which picture file to read for the game's language, falling back to the given path.
 */
#include "platform/picture_forms.h"

#include <algorithm>

#include "platform/archive.h"
#include "platform/data_files.h"
#include "platform/platform.h"

bool IsFormName(std::string_view form) {
    return !form.empty() && std::all_of(form.begin(), form.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

std::string LanguageFormOf(const std::string& path) {
    const std::string language = GameLanguage();
    // Checked before the name enters a path: a code such as "../x" yields the plain path.
    if (language == "ja" || !IsFormName(language)) return path;
    const std::string form = PictureFormPath(path, language);
    return HasDataFile(form) ? form : path;
}
