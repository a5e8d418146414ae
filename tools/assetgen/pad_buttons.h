// The pad's buttons as our prompts show them: face buttons in their colours,
// shoulders, triggers, Start, the sticks and the D-pad, drawn as crisp shapes
// in the interface's palette, and lines of text that carry them in braces:
// "{A} BACK TO TITLE".
#pragma once

#include <cairo.h>

#include <string>

#include "canvas.h"

// Which hand a picture's prompts name: keys and mouse (the picture itself) or
// the pad (its form "x.pad.png", drawn in its place while the pad is played).
enum class Prompts { Keys, Pad };
constexpr Prompts kEveryPrompts[] = {Prompts::Keys, Prompts::Pad};
std::string PromptsPath(const std::string& path, Prompts prompts);
inline const char* ForPrompts(Prompts prompts, const char* keys, const char* pad) {
    return prompts == Prompts::Keys ? keys : pad;
}

enum class PadButtonPicture { A, B, X, Y, LB, RB, LT, RT, Start, LeftStick, RightStick, DPad, DPadSides };

// `height` px tall, its left edge at x and its middle at middleY; returns its width.
double DrawPadButton(cairo_t* cr, PadButtonPicture button, double x, double middleY, double height);
double PadButtonWidth(cairo_t* cr, PadButtonPicture button, double height);

// The buttons by the names the lines use: A B X Y LB RB LT RT START LS RS DPAD DPAD-LR.
// False for a name that is none of them.
bool PadButtonNamed(const std::string& name, PadButtonPicture* button);

// A line with buttons in it, the text in `style` and each button a little
// taller than its letters. Baseline at y, aligned as the style says; returns
// its width.
double DrawPromptLine(cairo_t* cr, const std::string& line, double x, double y, const TextStyle& style);
double PromptLineWidth(cairo_t* cr, const std::string& line, const TextStyle& style);

// KeyPrompt's layout with buttons for the key: "{A} BACK TO TITLE", right-aligned
// at x, with the Japanese under it.
void PadPrompt(cairo_t* cr, const char* buttons, double x, double y, const char* english, const char* japanese);
