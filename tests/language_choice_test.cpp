// The language of the player's words: --language, else the environment in
// gettext's order, English where nothing names a language the game has.
#include <gtest/gtest.h>
#include <unistd.h>

#include <clocale>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "replay_run_support.h"
#include "shell/command_line.h"
#include "shell/language_choice.h"
#include "shell/run_file.h"

namespace {

// The first tests give the language functions plain strings and a catalog list, so no environment
// variable of the test process has a part in them. The command-line test then checks that a
// refused code reaches the player as a one-line error. The last test joins the parts: it starts
// the replay program with a prepared environment, lets it record two frames and reads the language
// back from the header of that recording. The order of this list matters, because the error text
// names the catalogs as "en, ja".
const std::vector<std::string> kCatalogs = {"en", "ja"};

TEST(LanguageChoiceTest, CommandLineThenLanguageThenLcAllThenLcMessagesThenLang) {
    struct Case {
        const char* requested;
        LanguageEnvironment environment;  // LANGUAGE, LC_ALL, LC_MESSAGES, LANG
        const char* chosen;
    };
    // A locale variable that is set ends the search even when it names no catalog: LC_ALL=C with
    // LANG=ja_JP.UTF-8 gives English. LANGUAGE is a list and behaves differently. In
    // "fr:de_AT:ja_JP:en" the entries fr and de_AT are passed over and ja_JP gives ja before en is
    // reached, while "fr:de" has no match and leaves the choice to LANG. LANGUAGE counts here even
    // with the three locale variables empty.
    const Case cases[] = {
        {"", {"", "", "", ""}, "en"},                                       // nothing set
        {"", {"", "", "", "C"}, "en"},                                      // the C locale
        {"", {"", "", "", "POSIX"}, "en"},                                  //
        {"", {"", "", "", "C.UTF-8"}, "en"},                                //
        {"", {"", "", "", "ja_JP.UTF-8"}, "ja"},                            // a Japanese locale
        {"", {"", "", "", "ja"}, "ja"},                                     //
        {"", {"", "", "", "ja_JP.eucJP@dict"}, "ja"},                       //
        {"", {"", "", "", "de_DE.UTF-8"}, "en"},                            // a language without a catalog
        {"", {"", "", "", "en_GB.UTF-8"}, "en"},                            //
        {"", {"", "", "ja_JP.UTF-8", "en_US.UTF-8"}, "ja"},                 // LC_MESSAGES over LANG
        {"", {"", "", "C", "ja_JP.UTF-8"}, "en"},                           //
        {"", {"", "ja_JP.UTF-8", "en_US.UTF-8", "en_US.UTF-8"}, "ja"},      // LC_ALL over LC_MESSAGES
        {"", {"", "C", "ja_JP.UTF-8", "ja_JP.UTF-8"}, "en"},                //
        {"", {"ja", "en_US.UTF-8", "", ""}, "ja"},                          // LANGUAGE over LC_ALL
        {"", {"en", "ja_JP.UTF-8", "", "ja_JP.UTF-8"}, "en"},               //
        {"", {"fr:de_AT:ja_JP:en", "", "", ""}, "ja"},                      // its first entry the game has
        {"", {"fr:de", "", "", "ja_JP.UTF-8"}, "ja"},                       // none: the locale decides
        {"", {"fr::", "", "", "C"}, "en"},                                  //
        {"en", {"ja", "ja_JP.UTF-8", "ja_JP.UTF-8", "ja_JP.UTF-8"}, "en"},  // --language over all
        {"ja", {"en", "C", "C", "C"}, "ja"},                                //
    };
    for (const Case& c : cases) {
        const LanguageEnvironment& e = c.environment;
        EXPECT_EQ(ChooseLanguage(c.requested, e, kCatalogs), c.chosen)
            << "--language '" << c.requested << "' LANGUAGE='" << e.language << "' LC_ALL='" << e.lcAll
            << "' LC_MESSAGES='" << e.lcMessages << "' LANG='" << e.lang << "'";
    }
}

// A catalog for the country goes before the language's; a third catalog
// needs nothing but its file.
TEST(LanguageChoiceTest, LocalesFindTheirCatalogs) {
    // Both pt and pt_BR are present, so a lookup that cut the country off first would wrongly give
    // pt for pt_BR.UTF-8.
    const std::vector<std::string> catalogs = {"en", "ja", "pt", "pt_BR"};
    struct Case {
        const char* locale;
        const char* catalog;
    };
    // An empty answer means that the locale names no catalog. CatalogForLocale does not fall back
    // to English itself; ChooseLanguage does that. "_JP" has a country but no language before it,
    // so it finds nothing.
    for (const Case& c : {Case{"pt_BR.UTF-8", "pt_BR"}, Case{"pt_PT.UTF-8", "pt"}, Case{"pt", "pt"},
                          Case{"ja_JP", "ja"}, Case{"C", ""}, Case{"", ""}, Case{"_JP", ""}}) {
        EXPECT_EQ(CatalogForLocale(c.locale, catalogs), c.catalog) << c.locale;
    }
    EXPECT_EQ(ChooseLanguage("", {"", "", "", "pt_BR.UTF-8"}, catalogs), "pt_BR");
}

// Nothing of the system's locales is needed: this machine may have no
// Japanese locale generated, and LANG=ja_JP.UTF-8 still gives Japanese.
TEST(LanguageChoiceTest, NeedsNoGeneratedLocale) {
    // setlocale returns null when the system cannot select the locale. The result goes only into
    // the failure message and decides nothing.
    const bool generated = std::setlocale(LC_MESSAGES, "ja_JP.UTF-8") != nullptr;
    // The probe above may have switched the whole process to Japanese. Going back to C shows that
    // the answer comes from the LANG string passed in, and keeps later tests unaffected.
    std::setlocale(LC_MESSAGES, "C");
    EXPECT_EQ(ChooseLanguage("", {"", "", "", "ja_JP.UTF-8"}, kCatalogs), "ja")
        << "ja_JP.UTF-8 is " << (generated ? "" : "not ") << "generated here";
}

TEST(LanguageChoiceTest, UnknownCodesAreNamedWithTheKnownOnes) {
    // An empty text means that the code is accepted.
    EXPECT_EQ(LanguageCodeProblem("ja", kCatalogs), "");
    EXPECT_EQ(LanguageCodeProblem("fr", kCatalogs), "no language 'fr' (there are en, ja)");
    // A code must be the exact name of a catalog. The encoding and country are not cut off here as
    // they are for a locale from the environment.
    EXPECT_NE(LanguageCodeProblem("ja_JP.UTF-8", kCatalogs), "");
    EXPECT_NE(LanguageCodeProblem("", kCatalogs), "");
}

TEST(LanguageChoiceTest, GameTakesAKnownLanguageCodeOnly) {
    struct Case {
        std::vector<const char*> argv;
        const char* language;
        const char* error;  // a part of the line, empty when none
    };
    const Case cases[] = {
        {{"osterwyn", "--language", "en"}, "en", ""},
        {{"osterwyn", "--story", "--language", "ja"}, "ja", ""},
        {{"osterwyn", "--language", "fr"}, "fr", "--language: no language 'fr' (there are en, ja)"},
        {{"osterwyn", "--language", "ja_JP.UTF-8"}, "ja_JP.UTF-8", "no language 'ja_JP.UTF-8'"},
        {{"osterwyn", "--language"}, "", "--language needs a language code"},
    };
    for (const Case& c : cases) {
        // The vector holds no null pointer after the last argument, as main's argv would, so the
        // parser has to stop by the count.
        const CommandLine line = ParseCommandLine(static_cast<int>(c.argv.size()), c.argv.data());
        // The code is kept as typed even when it is refused: "fr" stays in the field beside its
        // error.
        EXPECT_EQ(line.language, c.language);
        // An empty part would be found at position 0 of whatever text there is, so a row without
        // an error needs the exact comparison.
        if (*c.error == '\0') {
            EXPECT_EQ(line.error, "");
        } else {
            EXPECT_NE(line.error.find(c.error), std::string::npos) << line.error;
            EXPECT_EQ(line.error.find('\n'), std::string::npos) << line.error;
        }
    }
}

// osterwyn-replay chooses as the game does; a recording keeps what it chose.
TEST(LanguageChoiceTest, ReplayFollowsTheEnvironmentUnlessTold) {
    namespace fs = std::filesystem;
    if (!fs::exists(OSTERWYN_TEST_DATA)) GTEST_SKIP() << "no data archive at " << OSTERWYN_TEST_DATA;
    // The process id keeps test processes running at the same time out of each other's folder.
    const fs::path folder = fs::temp_directory_path() / ("osterwyn_language_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    struct Case {
        const char* environment;
        const char* options;
        const char* language;
    };
    const Case cases[] = {
        {"LANG=ja_JP.UTF-8", "", "ja"},
        {"LANG=C", "", "en"},
        {"", "", "en"},
        {"LANGUAGE=en LANG=ja_JP.UTF-8", "", "en"},
        {"LC_ALL=ja_JP.UTF-8 LANG=C", "", "ja"},
        {"LANG=C", "--language ja", "ja"},
        {"LANGUAGE=ja", "--language en", "en"},
    };
    for (const Case& c : cases) {
        const fs::path recording = folder / "run.osr";
        // Without this, a run that wrote no recording would be judged by the file of the case
        // before.
        fs::remove(recording);
        // The four variables are removed first, so that the settings of the machine running the
        // test cannot leak in; the row's own assignments follow. The row with an empty environment
        // therefore really has none of them set.
        const std::string command = std::string("env -u LANGUAGE -u LC_ALL -u LC_MESSAGES -u LANG ") + c.environment +
                                    " " + OSTERWYN_REPLAY_BIN + " --data " + OSTERWYN_TEST_DATA + " --workdir " +
                                    folder.string() + " --frames 2 --record " + recording.string() + " " + c.options;
        std::string out;
        ASSERT_EQ(replay_run::CaptureCommand(command, out), 0) << command;
        std::ifstream file(recording, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        std::string error;
        const std::optional<RunFile> run = ParseRunFile(bytes, error);
        ASSERT_TRUE(run.has_value()) << error;
        EXPECT_EQ(run->header.language, c.language) << c.environment << " " << c.options;
    }
    fs::remove_all(folder);
}

}  // namespace
