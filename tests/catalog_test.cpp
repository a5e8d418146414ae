// The PO catalog reader: what msgfmt reads, read the same; what it refuses,
// refused with the line.
#include <gtest/gtest.h>

#include <string>

#include "platform/catalog.h"

namespace {

// Feeds PO text held in string literals to Catalog::Parse and checks either the lookups on the
// resulting catalog or the exact error. Texts meant to be valid go through Read, which reports a
// parse failure and hands back an empty catalog; texts meant to fail call Parse directly, to see
// the message.
Catalog Read(const std::string& text) {
    std::string error;
    std::optional<Catalog> catalog = Catalog::Parse(text, error);
    EXPECT_TRUE(catalog.has_value()) << error;
    // EXPECT_TRUE lets the test go on after a failure, so an empty optional must not be
    // dereferenced here.
    return catalog ? std::move(*catalog) : Catalog{};
}

constexpr const char* kSample = R"po(# A translator's comment
#. An extracted comment
msgid ""
msgstr ""
"Project-Id-Version: sample\n"
"Language: en\n"
"Content-Type: text/plain; charset=UTF-8\n"

#: src/ui/tutorial_messages.cpp
msgid "移動"
msgstr "Move"

msgctxt "pad"
msgid "移動"
msgstr "Move with the stick"

msgid ""
"二行の"
"テキスト"
msgstr ""
"Two lines "
"of text"

msgid "エスケープ"
msgstr "tab\tquote\" backslash\\ newline\n octal\101 hex\x42"

#, fuzzy
msgid "推測"
msgstr "A guess"

#, c-format
msgid "未訳 %d"
msgstr ""

msgid "一つ"
msgid_plural "複数"
msgstr[0] "one"
msgstr[1] "many"

#~ msgid "古い"
#~ msgstr "Old"
)po";

TEST(CatalogTest, ReadsEntriesContextsContinuedStringsAndEscapes) {
    const Catalog catalog = Read(kSample);
    EXPECT_STREQ(catalog.Find("移動"), "Move");
    EXPECT_STREQ(catalog.Find("pad", "移動"), "Move with the stick");
    EXPECT_STREQ(catalog.Find("二行のテキスト"), "Two lines of text");
    // Octal 101 is 65, the letter A, and hex 42 is 66, the letter B.
    EXPECT_STREQ(catalog.Find("エスケープ"), "tab\tquote\" backslash\\ newline\n octalA hexB");
    EXPECT_STREQ(catalog.Find("一つ"), "one");
    EXPECT_EQ(catalog.HeaderField("Language"), "en");
    EXPECT_EQ(catalog.HeaderField("Content-Type"), "text/plain; charset=UTF-8");
    EXPECT_EQ(catalog.HeaderField("Plural-Forms"), "");
}

// As gettext: a fuzzy or empty translation leaves the text as it is, and so
// does a context the catalog does not have; obsolete entries are comments.
TEST(CatalogTest, LeavesFuzzyEmptyAndUnknownEntriesUntranslated) {
    const Catalog catalog = Read(kSample);
    EXPECT_EQ(catalog.Find("推測"), nullptr);
    EXPECT_EQ(catalog.Find("未訳 %d"), nullptr);
    EXPECT_EQ(catalog.Find("古い"), nullptr);
    EXPECT_EQ(catalog.Find("pad", "二行のテキスト"), nullptr);
    EXPECT_EQ(catalog.Find("keys", "移動"), nullptr);
    // The header has the empty msgid, yet it is reached through HeaderField and not as a
    // translation.
    EXPECT_EQ(catalog.Find(""), nullptr);
    // The fuzzy and the untranslated entry are counted though Find passes them over; the header
    // and the obsolete entry are not.
    ASSERT_EQ(catalog.Entries().size(), 7u);
    EXPECT_TRUE(catalog.Entries()[4].fuzzy);
    EXPECT_EQ(catalog.Entries()[1].context, "pad");
    EXPECT_TRUE(catalog.Entries()[1].hasContext);
    EXPECT_EQ(catalog.Entries()[0].line, 10);
}

TEST(CatalogTest, AcceptsCarriageReturnsAByteOrderMarkAndNoFinalNewline) {
    // The byte order mark's last hex escape ends only because m is no hex digit; a letter from a
    // to f there would be read into it. The first entry ends its lines with CR LF, the second with
    // LF alone.
    const Catalog catalog = Read("\xEF\xBB\xBFmsgid \"一\"\r\nmsgstr \"one\"\r\n\r\nmsgid \"二\"\nmsgstr \"two\"");
    EXPECT_STREQ(catalog.Find("一"), "one");
    EXPECT_STREQ(catalog.Find("二"), "two");
}

TEST(CatalogTest, RefusesWhatMsgfmtRefusesNamingTheLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"msgid \"a\"\nmsgstr \"b\nmsgid \"c\"\nmsgstr \"d\"\n", "line 2: a string without its closing quote"},
        {"msgid \"a\"\nmsgstr \"b\" x\n", "line 2: text after a string"},
        {"msgid \"a\"\nmsgstr \"\\q\"\n", "line 2: a bad escape in a string"},
        {"msgid \"a\"\n", "line 2: an entry without its msgstr"},
        {"msgid \"a\"\nmsgid \"b\"\nmsgstr \"c\"\n", "line 2: msgctxt, msgid, msgid_plural and msgstr out of order"},
        {"msgstr \"a\"\n", "line 1: msgctxt, msgid, msgid_plural and msgstr out of order"},
        {"msgid \"a\"\nmsgstr \"b\"\n\nmsgid \"a\"\nmsgstr \"c\"\n", "line 4: a second entry for the same msgid"},
        {"\"stray\"\n", "line 1: a string that continues nothing"},
        {"msgid\nmsgstr \"a\"\n", "line 1: a keyword without its string"},
        {"msgkey \"a\"\n", "line 1: unknown keyword 'msgkey'"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Catalog::Parse(c.text, error).has_value()) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

// The same id with and without a context, or in two contexts, is two entries.
TEST(CatalogTest, ContextsKeepEntriesApart) {
    const Catalog catalog = Read(
        "msgid \"a\"\nmsgstr \"plain\"\n\nmsgctxt \"pad\"\nmsgid \"a\"\nmsgstr \"pad\"\n\n"
        "msgctxt \"menu\"\nmsgid \"a\"\nmsgstr \"menu\"\n");
    EXPECT_STREQ(catalog.Find("a"), "plain");
    EXPECT_STREQ(catalog.Find("pad", "a"), "pad");
    EXPECT_STREQ(catalog.Find("menu", "a"), "menu");
}

}  // namespace
