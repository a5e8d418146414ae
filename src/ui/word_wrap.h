// Lines of words wrapped to a width by measuring them, for the languages
// whose lines are not cut by a count of characters.
#pragma once

constexpr int kMaxWrappedLines = 8;
constexpr int kMaxWrappedBytes = 161;

struct WrappedLines {
    int count = 0;
    char text[kMaxWrappedLines][kMaxWrappedBytes] = {};
};

// Breaks `text` into lines at most `width` pixels wide drawn in `font`: at
// "\n", at the spaces between words, and inside a word only where the word
// alone is wider (as in a language written without spaces). The spaces that
// open a line after "\n" stay, as an indent. Lines past the last are left out.
void WrapWords(const char* text, int width, int font, WrappedLines& lines);
