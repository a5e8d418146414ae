// The game's catalogs in po/: the template lists every text, each catalog
// translates every one of them, English holds no Japanese, Japanese gives
// the game's own texts back, and the game carries every catalog as it is.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "core/catalog_files.h"
#include "core/texts.h"
#include "platform/catalog.h"
#include "ui/mission_names.h"
#include "ui/tutorial_messages.h"

namespace {

namespace fs = std::filesystem;

const fs::path kPoFolder = fs::path(OSTERWYN_SOURCE_DIR) / "po";

std::string FileText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

Catalog ReadCatalog(const fs::path& file) {
    std::string error;
    std::optional<Catalog> catalog = Catalog::Parse(FileText(file), error);
    EXPECT_TRUE(catalog.has_value()) << file << ": " << error;
    return catalog ? std::move(*catalog) : Catalog{};
}

// The PO files by language: po/en.po is "en".
std::map<std::string, fs::path> PoFiles() {
    std::map<std::string, fs::path> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(kPoFolder)) {
        if (entry.path().extension() == ".po") files[entry.path().stem().string()] = entry.path();
    }
    return files;
}

using Key = std::pair<std::string, std::string>;  // context ("" for none), msgid

std::set<Key> Keys(const Catalog& catalog) {
    std::set<Key> keys;
    for (const CatalogEntry& entry : catalog.Entries()) keys.insert({entry.context, entry.id});
    return keys;
}

// Kana, kanji, full-width forms and the ideographic space.
bool HasJapanese(const std::string& utf8) {
    for (size_t i = 0; i < utf8.size(); ++i) {
        const unsigned char lead = utf8[i];
        if (lead != 0xE3 && lead != 0xE4 && lead != 0xE5 && lead != 0xE6 && lead != 0xE7 && lead != 0xE8 &&
            lead != 0xE9 && lead != 0xEF)
            continue;
        if (i + 2 >= utf8.size()) return false;
        const int code = ((lead & 0x0F) << 12) | ((utf8[i + 1] & 0x3F) << 6) | (utf8[i + 2] & 0x3F);
        if ((code >= 0x3000 && code <= 0x30FF) || (code >= 0x4E00 && code <= 0x9FFF) ||
            (code >= 0xFF00 && code <= 0xFFEF))
            return true;
    }
    return false;
}

int Cp932Bytes(const std::string& utf8) {
    int bytes = 0;
    for (unsigned char c : utf8) bytes += c < 0x80 ? 1 : (c & 0xC0) != 0x80 ? 2 : 0;
    return bytes;
}

TEST(CatalogsTest, EveryCatalogTranslatesEveryTextOfTheTemplate) {
    const std::set<Key> texts = Keys(ReadCatalog(kPoFolder / "osterwyn.pot"));
    ASSERT_FALSE(texts.empty());
    const std::map<std::string, fs::path> files = PoFiles();
    ASSERT_TRUE(files.contains("ja") && files.contains("en"));
    for (const auto& [language, file] : files) {
        SCOPED_TRACE(file.filename().string());
        const Catalog catalog = ReadCatalog(file);
        EXPECT_EQ(Keys(catalog), texts);
        for (const CatalogEntry& entry : catalog.Entries()) {
            EXPECT_FALSE(entry.text.empty()) << "line " << entry.line << ": no translation";
            EXPECT_FALSE(entry.fuzzy) << "line " << entry.line << ": a fuzzy translation";
        }
        EXPECT_EQ(catalog.HeaderField("Language"), language);
        EXPECT_EQ(catalog.HeaderField("Content-Type"), "text/plain; charset=UTF-8");
        EXPECT_NE(catalog.HeaderField("Plural-Forms"), "");
    }
}

// Texts kept in tables reach the catalogs through Translatable; every one of them is in the template.
TEST(CatalogsTest, TheTemplateHoldsTheTablesTexts) {
    const Catalog texts = ReadCatalog(kPoFolder / "osterwyn.pot");
    const std::set<Key> keys = Keys(texts);
    for (const TutorialMessage& message : tutorialMessages) EXPECT_TRUE(keys.contains({"", message.text}));
    for (const MissionName& name : kMissionNames) EXPECT_TRUE(keys.contains({"", name.japanese})) << name.english;
}

TEST(CatalogsTest, EnglishHoldsNoJapanese) {
    const Catalog english = ReadCatalog(kPoFolder / "en.po");
    for (const CatalogEntry& entry : english.Entries()) {
        EXPECT_FALSE(HasJapanese(entry.text)) << "line " << entry.line << ": " << entry.text;
    }
}

// The game's own texts are the Japanese words; a pad's form of a tutorial
// message is laid out as the messages are, 20 full-width characters a line.
TEST(CatalogsTest, JapaneseGivesTheGamesOwnTextsAndLaysOutItsPadForms) {
    std::set<std::string> messages;
    for (const TutorialMessage& message : tutorialMessages) messages.insert(message.text);
    const Catalog japanese = ReadCatalog(kPoFolder / "ja.po");
    for (const CatalogEntry& entry : japanese.Entries()) {
        SCOPED_TRACE(testing::Message() << "line " << entry.line);
        if (!entry.hasContext) {
            EXPECT_EQ(entry.text, entry.id);
            continue;
        }
        if (entry.context != "pad") continue;
        EXPECT_NE(entry.text, entry.id);
        if (!messages.contains(entry.id)) continue;
        EXPECT_EQ(Cp932Bytes(entry.text) % 40, 0) << entry.text;
        EXPECT_LE(Cp932Bytes(entry.text), 160) << entry.text;
    }
}

// What the game carries is po/*.po byte for byte, one catalog a file.
TEST(CatalogsTest, TheGameCarriesEveryCatalogAsItIs) {
    const std::map<std::string, fs::path> files = PoFiles();
    std::set<std::string> carried;
    for (const CatalogFile& file : CatalogFiles()) {
        carried.insert(std::string(file.language));
        ASSERT_TRUE(files.contains(std::string(file.language))) << file.language;
        EXPECT_EQ(file.text, FileText(files.at(std::string(file.language)))) << file.language;
    }
    std::set<std::string> languages;
    for (const std::string& language : CatalogLanguages()) languages.insert(language);
    EXPECT_EQ(carried, languages);
    EXPECT_EQ(carried.size(), files.size());
}

}  // namespace
