/*
 * Parses PO text into a catalog and answers lookups in it. The parser gathers one entry at a time
 * and closes it at the next entry, at a comment after its msgstr or at the end of the text. The
 * first error stops the reading, and the caller then gets no catalog instead of a partial one.
 * Closed entries go into a list in file order, but only usable translations also enter the tables
 * that lookups search; the header's text is held apart.
 */
#include "platform/catalog.h"

#include <set>
#include <utility>

// Reads a PO file line by line: a keyword line starts a field, a line that
// is only a quoted string continues the last one, comments carry the flags
// of the entry that follows.
class CatalogParser {
public:
    explicit CatalogParser(std::string& error) : error_(error) {}

    std::optional<Catalog> Read(std::string_view text) {
        if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // a byte-order mark some editors write
        while (!text.empty() && error_.empty()) {
            const size_t end = text.find('\n');
            ReadLine(Trimmed(text.substr(0, end)));
            text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
            ++lineNumber_;
        }
        // The last entry has no line after it to close it, so it is closed here.
        if (error_.empty()) FinishEntry();
        if (!error_.empty()) return std::nullopt;
        return std::move(catalog_);
    }

private:
    enum class Part { None, Context, Id, Plural, Text, OtherForm };

    static std::string_view Trimmed(std::string_view line) {
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
        while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r'))
            line.remove_suffix(1);
        return line;
    }

    void Fail(const std::string& why) {
        // The first reason is kept. A refused duplicate leaves part_ as it was, so the order check
        // in StartField fails as well, and must not replace the message.
        if (error_.empty()) error_ = "line " + std::to_string(lineNumber_) + ": " + why;
    }

    void ReadLine(std::string_view line) {
        if (line.empty()) return;
        if (line.front() == '#') return ReadComment(line);
        if (line.front() == '"') {
            if (field_ == nullptr) return Fail("a string that continues nothing");
            return AppendString(line, *field_);
        }
        const size_t space = line.find_first_of(" \t");
        const std::string_view keyword = line.substr(0, space);
        const std::string_view rest = space == std::string_view::npos ? "" : Trimmed(line.substr(space));
        if (keyword == "msgctxt") return StartField(Part::Context, rest);
        if (keyword == "msgid") return StartField(Part::Id, rest);
        if (keyword == "msgid_plural") return StartField(Part::Plural, rest);
        // Tested before the prefix below, so that msgstr[0] is kept as the text and only the
        // further forms are ignored.
        if (keyword == "msgstr" || keyword == "msgstr[0]") return StartField(Part::Text, rest);
        if (keyword.starts_with("msgstr[")) return StartField(Part::OtherForm, rest);
        Fail("unknown keyword '" + std::string(keyword) + "'");
    }

    // A comment after a translation belongs to the next entry; "#~" keeps an obsolete one, which is not read.
    void ReadComment(std::string_view line) {
        // Closing the entry clears fuzzy_, so it has to come before the flag is read; otherwise
        // the next entry's flag would mark this one and then be lost.
        if (part_ == Part::Text || part_ == Part::OtherForm) FinishEntry();
        if (line.starts_with("#,") && line.find("fuzzy") != std::string_view::npos) fuzzy_ = true;
    }

    void StartField(Part part, std::string_view rest) {
        const bool entryDone = part_ == Part::Text || part_ == Part::OtherForm;
        // InOrder lets a msgctxt or msgid begin an entry only from Part::None, so a finished entry
        // is closed first.
        if ((part == Part::Context || part == Part::Id) && entryDone) FinishEntry();
        if (!InOrder(part)) return Fail("msgctxt, msgid, msgid_plural and msgstr out of order");
        part_ = part;
        if (part == Part::Id) entry_.line = lineNumber_;
        // Plural and further forms still need a target, so that their continuation lines are
        // accepted; they go to ignored_.
        field_ = part == Part::Context ? &entry_.context
                 : part == Part::Id    ? &entry_.id
                 : part == Part::Text  ? &entry_.text
                                       : &ignored_;
        if (part == Part::Context) entry_.hasContext = true;
        if (rest.empty() || rest.front() != '"') return Fail("a keyword without its string");
        // Appended, not assigned: a msgid of "" followed by the lines "ab" and "cd" becomes abcd.
        AppendString(rest, *field_);
    }

    bool InOrder(Part next) const {
        switch (next) {
            case Part::Context: return part_ == Part::None;
            case Part::Id: return part_ == Part::None || part_ == Part::Context;
            case Part::Plural: return part_ == Part::Id;
            case Part::Text: return part_ == Part::Id || part_ == Part::Plural;
            case Part::OtherForm: return part_ == Part::Plural || part_ == Part::Text || part_ == Part::OtherForm;
            case Part::None: return false;
        }
        return false;
    }

    // `quoted` starts with '"'; its text, escapes undone, goes onto `field`.
    void AppendString(std::string_view quoted, std::string& field) {
        size_t i = 1;
        for (; i < quoted.size() && quoted[i] != '"'; ++i) {
            if (quoted[i] != '\\') {
                field += quoted[i];
            } else if (!AppendEscape(quoted, ++i, field)) {
                return Fail("a bad escape in a string");
            }
        }
        if (i >= quoted.size()) return Fail("a string without its closing quote");
        if (!Trimmed(quoted.substr(i + 1)).empty()) Fail("text after a string");
    }

    // The escape whose letter is at quoted[i]; i is left on its last character.
    static bool AppendEscape(std::string_view quoted, size_t& i, std::string& field) {
        if (i >= quoted.size()) return false;
        // A letter and its meaning stand at the same index in the two strings.
        constexpr std::string_view kLetters = "ntr\"\\abfv?'", kMeanings = "\n\t\r\"\\\a\b\f\v?'";
        const size_t letter = kLetters.find(quoted[i]);
        if (letter != std::string_view::npos) {
            field += kMeanings[letter];
            return true;
        }
        // Up to two hex digits after an x, or up to three octal ones: \x41 is 4 * 16 + 1 = 65 and
        // \101 is 64 + 1 = 65, both 'A'. The first character that is no digit of the base ends the
        // number.
        const bool hex = quoted[i] == 'x';
        const int base = hex ? 16 : 8, maxDigits = hex ? 2 : 3;
        const size_t first = hex ? i + 1 : i;
        int value = 0, digits = 0;
        for (size_t j = first; j < quoted.size() && digits < maxDigits; ++j, ++digits) {
            const int digit = DigitValue(quoted[j]);
            if (digit < 0 || digit >= base) break;
            value = value * base + digit;
        }
        // An unknown letter such as q ends up here too, as an octal number without digits.
        if (digits == 0) return false;
        field += static_cast<char>(value);
        // With the x at index 2, \x41 leaves i at 3 + 2 - 1 = 4, the last digit; the caller's loop
        // then steps past it.
        i = first + digits - 1;
        return true;
    }

    static int DigitValue(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }

    void FinishEntry() {
        if (part_ == Part::None) return;
        // Only the end of the text can bring an unfinished entry here; the other callers check for
        // a msgstr first.
        if (part_ != Part::Text && part_ != Part::OtherForm) return Fail("an entry without its msgstr");
        entry_.fuzzy = fuzzy_;
        if (!entry_.hasContext && entry_.id.empty()) {
            catalog_.header_ = entry_.text;
        } else if (!seen_.emplace(entry_.hasContext ? "\x04" + entry_.context : "", entry_.id).second) {
            // The duplicate shows only when the entry is closed, lines later, so the message is
            // pointed back at its msgid.
            lineNumber_ = entry_.line;
            return Fail("a second entry for the same msgid");
        } else {
            catalog_.Add(std::move(entry_));
        }
        entry_ = CatalogEntry{};
        ignored_.clear();
        fuzzy_ = false;
        part_ = Part::None;
        field_ = nullptr;
    }

    std::string& error_;
    Catalog catalog_;
    CatalogEntry entry_;
    std::string ignored_;  // the plural forms past the first
    // Points into entry_ or ignored_, or is null between entries, when a bare string has nothing
    // to continue.
    std::string* field_ = nullptr;
    Part part_ = Part::None;
    bool fuzzy_ = false;
    int lineNumber_ = 1;
    // Context and msgid of the entries so far. The "\x04" put before a context keeps an empty
    // msgctxt apart from none at all.
    std::set<std::pair<std::string, std::string>> seen_;
};

std::optional<Catalog> Catalog::Parse(std::string_view text, std::string& error) {
    // The parser takes a non-empty error as a failure, so a message left from an earlier call
    // would stop it before the first line.
    error.clear();
    return CatalogParser(error).Read(text);
}

void Catalog::Add(CatalogEntry entry) {
    if (!entry.fuzzy && !entry.text.empty()) {
        Table& table = entry.hasContext ? contexts_[entry.context] : plain_;
        table.emplace(entry.id, entry.text);
    }
    entries_.push_back(std::move(entry));
}

const char* Catalog::Find(std::string_view id) const {
    const auto found = plain_.find(id);
    // The pointer is into the table's own string, so it must not outlive the catalog.
    return found == plain_.end() ? nullptr : found->second.c_str();
}

const char* Catalog::Find(std::string_view context, std::string_view id) const {
    const auto table = contexts_.find(context);
    // An unknown context gives nullptr; the entry without a context is not tried instead.
    if (table == contexts_.end()) return nullptr;
    const auto found = table->second.find(id);
    return found == table->second.end() ? nullptr : found->second.c_str();
}

// Header lines are "Name: value\n".
std::string Catalog::HeaderField(std::string_view name) const {
    std::string_view rest = header_;
    while (!rest.empty()) {
        const size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        // The colon must follow the name directly, so "Language" does not match a "Language-Team:"
        // line; the size test keeps that index inside the line.
        if (line.size() > name.size() && line.starts_with(name) && line[name.size()] == ':') {
            std::string_view value = line.substr(name.size() + 1);
            while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
            return std::string(value);
        }
    }
    return {};
}
