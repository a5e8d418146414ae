// A gettext PO catalog: one language's words for the game's texts, looked up
// by the Japanese text (msgid) and an optional context (msgctxt, "pad" for a
// prompt's gamepad form). Shared by the game, which reads the catalogs built
// into it, and the asset generator, which draws the words into pictures.
//
// Read as msgfmt reads it: comments, msgctxt, msgid, msgid_plural, msgstr
// and msgstr[N] (the first form kept), strings continued over several lines,
// C escapes; fuzzy entries and empty translations are left out, as gettext
// leaves them untranslated.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct CatalogEntry {
    std::string context;  // empty when the entry has no msgctxt
    std::string id;
    std::string text;
    bool hasContext = false;
    bool fuzzy = false;  // "#, fuzzy": a guess waiting for a translator, not used
    int line = 0;        // where its msgid stands, for messages
};

class Catalog {
public:
    // The catalog in `text`, or nullopt with a one-line reason ("line N: ...") in `error`.
    static std::optional<Catalog> Parse(std::string_view text, std::string& error);

    // The translation, or nullptr when the catalog has none.
    const char* Find(std::string_view id) const;
    const char* Find(std::string_view context, std::string_view id) const;

    // A field of the header entry (the translation of ""), such as "Language"; empty when absent.
    std::string HeaderField(std::string_view name) const;
    // Every entry in file order, the header left out; Find uses those translated and not fuzzy.
    const std::vector<CatalogEntry>& Entries() const { return entries_; }

private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
    };
    using Table = std::unordered_map<std::string, std::string, Hash, std::equal_to<>>;

    friend class CatalogParser;
    void Add(CatalogEntry entry);

    std::string header_;
    std::vector<CatalogEntry> entries_;
    Table plain_;                                                             // entries without a context
    std::unordered_map<std::string, Table, Hash, std::equal_to<>> contexts_;  // by context
};
