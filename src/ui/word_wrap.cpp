/*
 * Lays text out greedily: WrapWords cuts it at line breaks and hands the pieces to one Wrapper,
 * which fills line_ word by word and copies it to the caller's lines. Paragraph asks Fits before
 * it appends a word, and Fits measures the would-be line in candidate_ without touching line_. A
 * word too wide for a line goes through BreakWord piece by piece.
 */
#include "ui/word_wrap.h"

#include <cstring>

#include "platform/platform.h"

namespace {

class Wrapper {
public:
    Wrapper(int width, int font, WrappedLines& lines) : width_(width), font_(font), lines_(lines) {}

    void Paragraph(const char* begin, const char* end) {
        const char* p = begin;
        while (p < end && *p == ' ') Append(p++, 1);
        bool lineHasWords = false;
        while (p < end) {
            const char* word = p;
            while (p < end && *p != ' ') ++p;
            if (!Fits(word, p - word, lineHasWords)) {
                if (lineHasWords) NewLine();
                while (!Fits(word, p - word, false)) word = BreakWord(word, p);
                // The word, or what is left of it, now opens a line, so no space goes before it.
                lineHasWords = false;
            }
            if (lineHasWords) Append(" ", 1);
            Append(word, p - word);
            lineHasWords = true;
            while (p < end && *p == ' ') ++p;
        }
        NewLine();
    }

private:
    // Whether the line with (a space and) the word is within the width.
    bool Fits(const char* word, size_t length, bool space) {
        const size_t extra = length + (space ? 1 : 0);
        // One byte is kept for the terminator: more than 160 bytes counts as too wide whatever the
        // pixels, so Append has room for what Fits accepted.
        if (used_ + extra + 1 > sizeof candidate_) return false;
        std::memcpy(candidate_, line_, used_);
        if (space) candidate_[used_] = ' ';
        std::memcpy(candidate_ + used_ + (space ? 1 : 0), word, length);
        candidate_[used_ + extra] = '\0';
        return TextWidth(candidate_, font_) <= width_;
    }

    // Puts as many whole characters of a too wide word as fit (one at least)
    // on a line of their own; returns where the rest starts.
    const char* BreakWord(const char* word, const char* end) {
        // The first character is taken unmeasured, so the loop in Paragraph moves on even when no
        // character fits the width.
        const char* cut = NextCharacter(word, end);
        while (cut < end && Fits(word, NextCharacter(cut, end) - word, false)) cut = NextCharacter(cut, end);
        Append(word, cut - word);
        NewLine();
        return cut;
    }

    static const char* NextCharacter(const char* p, const char* end) {
        do ++p;
        while (p < end && (static_cast<unsigned char>(*p) & 0xC0) == 0x80);
        return p;
    }

    void Append(const char* text, size_t length) {
        if (used_ + length + 1 > sizeof line_) return;
        std::memcpy(line_ + used_, text, length);
        used_ += length;
    }

    void NewLine() {
        // Past the eighth line the text is dropped, but used_ still returns to 0.
        if (lines_.count < kMaxWrappedLines) {
            std::memcpy(lines_.text[lines_.count], line_, used_);
            lines_.text[lines_.count][used_] = '\0';
            ++lines_.count;
        }
        used_ = 0;
    }

    int width_, font_;
    WrappedLines& lines_;
    char line_[kMaxWrappedBytes] = {};
    char candidate_[kMaxWrappedBytes] = {};
    size_t used_ = 0;
};

}  // namespace

void WrapWords(const char* text, int width, int font, WrappedLines& lines) {
    lines.count = 0;
    Wrapper wrapper(width, font, lines);
    for (const char* p = text;;) {
        const char* end = std::strchr(p, '\n');
        if (end == nullptr) end = p + std::strlen(p);
        // An empty stretch still ends in NewLine, so "a\n\nb" gives three lines, the middle one
        // empty.
        wrapper.Paragraph(p, end);
        if (*end == '\0') return;
        p = end + 1;
    }
}
