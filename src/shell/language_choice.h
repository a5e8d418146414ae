// The language of the player's words, chosen as programs that use gettext
// choose theirs, from the environment alone: no locale of the system needs
// to be generated for it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The variables gettext reads, in its order; one that is not set is empty.
struct LanguageEnvironment {
    std::string language;    // LANGUAGE: languages by preference, colon-separated
    std::string lcAll;       // LC_ALL
    std::string lcMessages;  // LC_MESSAGES
    std::string lang;        // LANG
};

LanguageEnvironment ReadLanguageEnvironment();

// The catalog language for `requested` (--language; empty when not given),
// else the first entry of LANGUAGE that names a catalog, else the locale (the
// first of LC_ALL, LC_MESSAGES and LANG that is set) when it names one;
// English for C, POSIX, nothing set or a language without a catalog.
std::string ChooseLanguage(std::string_view requested, const LanguageEnvironment& environment,
                           const std::vector<std::string>& catalogs);

// The catalog a locale or language name asks for ("ja_JP.UTF-8", "ja_JP" and
// "ja" give "ja"; a catalog for the country, "pt_BR", goes before "pt"), or
// empty when there is none.
std::string CatalogForLocale(std::string_view locale, const std::vector<std::string>& catalogs);

// Empty when `code` (of --language) names a catalog, else why not, in a few words.
std::string LanguageCodeProblem(std::string_view code, const std::vector<std::string>& catalogs);

// "en, ja": the codes for --help and messages.
std::string LanguageCodes(const std::vector<std::string>& catalogs);
// The lines of --help that say where the language comes from without --language.
const char* LanguageHelp();
