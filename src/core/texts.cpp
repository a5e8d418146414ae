// The player's words. The catalogs are read from the copies built into the
// game the first time a language is asked for, and kept for the run: the
// language can change once a played recording names its own.
#include "core/texts.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <string_view>

#include "core/catalog_files.h"
#include "platform/catalog.h"
#include "platform/platform.h"

namespace {

constexpr const char* kJapanese = "ja";
constexpr const char* kPadContext = "pad";
// A proportional sans from the same font package as the default face.
constexpr const char* kWordsFace = "IPAPGothic";

struct WordsFontKey {
    int size, style;
    auto operator<=>(const WordsFontKey&) const = default;
};

std::map<WordsFontKey, int> wordsFonts_;

// The catalog of the language being played; an empty one where the game has
// none (or a broken one, named once on standard error).
const Catalog& CurrentCatalog() {
    static std::map<std::string, Catalog, std::less<>> catalogs;
    const std::string_view language = GameLanguage();
    const auto known = catalogs.find(language);
    if (known != catalogs.end()) return known->second;
    Catalog& catalog = catalogs[std::string(language)];
    for (const CatalogFile& file : CatalogFiles()) {
        if (file.language != language) continue;
        std::string error;
        if (std::optional<Catalog> read = Catalog::Parse(file.text, error)) {
            catalog = std::move(*read);
        } else {
            std::fprintf(stderr, "catalog po/%s.po: %s\n", GameLanguage(), error.c_str());
        }
    }
    return catalog;
}

}  // namespace

bool PlayingInJapanese() { return std::strcmp(GameLanguage(), kJapanese) == 0; }

const char* PlayerWords(const char* japanese) {
    if (PlayingInJapanese()) return japanese;
    const char* words = CurrentCatalog().Find(japanese);
    return words ? words : japanese;
}

const char* PromptWords(const char* japanese) {
    if (GetPromptDevice() == PROMPT_PAD) {
        if (const char* words = CurrentCatalog().Find(kPadContext, japanese)) return words;
    }
    return PlayerWords(japanese);
}

std::vector<std::string> CatalogLanguages() {
    std::vector<std::string> languages;
    for (const CatalogFile& file : CatalogFiles()) languages.emplace_back(file.language);
    return languages;
}

int WordsFont(int size, int style) {
    const auto [found, made] = wordsFonts_.try_emplace(WordsFontKey{size, style}, -1);
    if (made) found->second = CreateFont(kWordsFace, size, 0, style);
    return found->second;
}

void ForgetWordsFonts() { wordsFonts_.clear(); }
