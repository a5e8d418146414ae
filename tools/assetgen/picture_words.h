// The languages the pictures are drawn in. Japanese is the design's own; each
// other catalog in po/ gives every picture with words of its own a form in its
// language, of the same size and layout, packed beside it as "<stem>.<lang>.png".
// Words that stand beside their English (a label and its Japanese subtitle)
// are the same in every form; only the words a picture says in Japanese alone
// go through the catalogs, as msgctxt "picture" with the Japanese as msgid.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "canvas.h"
#include "pad_buttons.h"

class Catalog;

struct PictureLanguage {
    std::string code;                        // "ja", "en", ...
    std::shared_ptr<const Catalog> catalog;  // none for Japanese
    bool Japanese() const { return !catalog; }
};

// Reads the catalogs po/<lang>.po; ja.po lists every picture's words. False,
// with a line on stderr, when one cannot be read.
bool LoadPictureLanguages(const std::string& poFolder);

// A picture's size and frame grid, the same in every form.
struct PictureShape {
    int width, height, columns = 1, rows = 1;
};

// Draws a picture with words of its own once per language, Japanese first, then
// the others by code, and adds each form: path itself in Japanese,
// "<stem>.<lang>.png" in any other language; for the pad's prompts each with
// ".pad" after it ("<stem>.pad.png", "<stem>.<lang>.pad.png").
void AddPictureForms(AssetSink& sink, const std::string& path, PictureShape shape,
                     const std::function<void(Canvas& canvas, const PictureLanguage& language)>& draw,
                     Prompts prompts = Prompts::Keys);

// The Japanese words as the language says them (the Japanese where its catalog has none).
std::string PictureWords(const PictureLanguage& language, const std::string& japanese);

// Draws the words: the Japanese in style as it stands; a translation in the
// proportional face without the Japanese letter spacing, made smaller if it
// would be wider than maxWidth.
double DrawWords(cairo_t* cr, const PictureLanguage& language, const std::string& japanese, double x, double y,
                 TextStyle style, double maxWidth);

// Whether a picture drew words that ja.po does not list (each said on stderr):
// they would stay Japanese in every other language.
bool UnlistedPictureWords();
