// The player's words: the game's own Japanese texts, shown in the language
// being played through the PO catalogs built into the game.
#pragma once

#include <string>
#include <vector>

// Marks one of the game's Japanese texts kept in a table and looked up where
// it is shown (xgettext finds the catalogs' texts by this name).
constexpr const char* Translatable(const char* japanese) { return japanese; }

// `japanese` in the game's language: in Japanese the very same text, in
// another language its catalog's words (the Japanese where it has none).
const char* PlayerWords(const char* japanese);
// A prompt: as PlayerWords, but naming the pad's buttons (the catalog's
// "pad" form) while the player's last input came from a pad.
const char* PromptWords(const char* japanese);

// Whether the game's texts are shown as they stand: their layout (lines cut
// by bytes, padded with full-width spaces) is made for them.
bool PlayingInJapanese();

// The languages the game has a catalog for ("en", "ja", ...).
std::vector<std::string> CatalogLanguages();

// The face a language other than Japanese is written in, a proportional
// sans, at `size` pixels in a CreateFont style; made on first use. Japanese
// keeps the game's own fonts.
int WordsFont(int size, int style);
// Start-up state: no such font made yet.
void ForgetWordsFonts();
