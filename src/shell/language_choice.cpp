/*
 * Chooses which of the game's languages to use, from a requested code and the environment's
 * variables. The environment is read in one place and passed on as a value, so the choice depends
 * only on its arguments. The rest words the error and help texts for the command line.
 */
#include "shell/language_choice.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr const char* kFallback = "en";

// An unset variable gives a null pointer, which a std::string must not be built from; unset and
// empty thus count as the same.
std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

bool Known(std::string_view code, const std::vector<std::string>& catalogs) {
    return !code.empty() && std::find(catalogs.begin(), catalogs.end(), code) != catalogs.end();
}

}  // namespace

LanguageEnvironment ReadLanguageEnvironment() {
    return {Variable("LANGUAGE"), Variable("LC_ALL"), Variable("LC_MESSAGES"), Variable("LANG")};
}

// language[_TERRITORY][.codeset][@modifier]
std::string CatalogForLocale(std::string_view locale, const std::vector<std::string>& catalogs) {
    // ja_JP.UTF-8 is cut to ja_JP and, if there is no such catalog, to ja. The longer name goes
    // first so that a territory's own catalog wins.
    const std::string_view named = locale.substr(0, locale.find_first_of(".@"));
    if (Known(named, catalogs)) return std::string(named);
    const std::string_view language = named.substr(0, named.find('_'));
    return Known(language, catalogs) ? std::string(language) : "";
}

std::string ChooseLanguage(std::string_view requested, const LanguageEnvironment& environment,
                           const std::vector<std::string>& catalogs) {
    // An unknown request is no error here: the environment decides instead.
    if (Known(requested, catalogs)) return std::string(requested);
    std::string_view preferences = environment.language;
    while (!preferences.empty()) {
        const size_t colon = preferences.find(':');
        const std::string found = CatalogForLocale(preferences.substr(0, colon), catalogs);
        if (!found.empty()) return found;
        // Without a last colon the whole rest is removed; npos + 1 would wrap to 0, remove nothing
        // and loop for ever.
        preferences.remove_prefix(colon == std::string_view::npos ? preferences.size() : colon + 1);
    }
    for (const std::string* locale : {&environment.lcAll, &environment.lcMessages, &environment.lang}) {
        if (locale->empty()) continue;
        const std::string found = CatalogForLocale(*locale, catalogs);
        // The first variable that is set decides even when the game lacks its language: LC_ALL=C
        // with LANG=ja gives en.
        return found.empty() ? kFallback : found;
    }
    return kFallback;
}

std::string LanguageCodeProblem(std::string_view code, const std::vector<std::string>& catalogs) {
    if (Known(code, catalogs)) return "";
    return "no language '" + std::string(code) + "' (there are " + LanguageCodes(catalogs) + ")";
}

std::string LanguageCodes(const std::vector<std::string>& catalogs) {
    std::string codes;
    for (const std::string& catalog : catalogs) codes += (codes.empty() ? "" : ", ") + catalog;
    return codes;
}

const char* LanguageHelp() {
    return "                  without it, the environment's, read as gettext reads it: the first\n"
           "                  language of LANGUAGE (a list, as fr:ja) that the game has, else the\n"
           "                  first of LC_ALL, LC_MESSAGES and LANG that is set (ja_JP.UTF-8 or ja\n"
           "                  gives ja; C, POSIX, none or any other gives en)\n";
}
