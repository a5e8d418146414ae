/*
 * Draws gamepad buttons as cairo shapes and sets them inside lines of text. A line is cut into
 * text and button pieces, each piece is measured, and drawing moves x on by those same widths, so
 * measuring and drawing must agree for the alignment to come out right. The text size gives the
 * button height, and the shapes take their proportions from that. Buttons are placed by their
 * vertical middle and text by its baseline, with one shared ratio converting between the two.
 */
#include "pad_buttons.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/archive.h"

namespace {

constexpr double kButtonToText = 1.5;      // a button's height for the text's size
// Cairo's y grows downwards, so this is added to a middle to find the baseline and subtracted from
// a baseline to find the middle: 14 * 0.36 = 5.04 px for 14 px text.
constexpr double kMiddleAboveLine = 0.36;  // the middle of capitals, above the baseline, for the text's size
constexpr double kGap = 0.12;              // space either side of a button, for its height

const Rgba kBlueX{0.42, 0.68, 1.0};

struct Named {
    const char* name;
    PadButtonPicture button;
};

constexpr Named kNames[] = {
    {"A", PadButtonPicture::A},
    {"B", PadButtonPicture::B},
    {"X", PadButtonPicture::X},
    {"Y", PadButtonPicture::Y},
    {"LB", PadButtonPicture::LB},
    {"RB", PadButtonPicture::RB},
    {"LT", PadButtonPicture::LT},
    {"RT", PadButtonPicture::RT},
    {"START", PadButtonPicture::Start},
    {"LS", PadButtonPicture::LeftStick},
    {"RS", PadButtonPicture::RightStick},
    {"DPAD", PadButtonPicture::DPad},
    {"DPAD-LR", PadButtonPicture::DPadSides},
};

// A rectangle whose four corners round each by their own radius, clockwise from the top left.
void CornersPath(cairo_t* cr, double x, double y, double w, double h, const double radius[4]) {
    // Without this cairo would join the first arc to the current point left by earlier drawing.
    // Each later arc is joined to the one before it by a straight side, and since y points down,
    // rising angles run clockwise.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - radius[1], y + radius[1], radius[1], -M_PI / 2, 0);
    cairo_arc(cr, x + w - radius[2], y + h - radius[2], radius[2], 0, M_PI / 2);
    cairo_arc(cr, x + radius[3], y + h - radius[3], radius[3], M_PI / 2, M_PI);
    cairo_arc(cr, x + radius[0], y + radius[0], radius[0], M_PI, 1.5 * M_PI);
    cairo_close_path(cr);
}

// Dark inside, a clean edge: every button's body.
void FillAndEdge(cairo_t* cr, const Rgba& edge, double width) {
    // Both fills keep the path so that the stroke can still use it; the stroke then clears it,
    // leaving the caller an empty path. The faint second fill tints the dark body with the edge's
    // colour.
    SetColour(cr, palette::kVoid, 0.92);
    cairo_fill_preserve(cr);
    SetColour(cr, edge, 0.16);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, width);
    SetColour(cr, edge);
    cairo_stroke(cr);
}

void Letters(cairo_t* cr, const char* text, double centreX, double middleY, double size, const Rgba& colour) {
    DrawText(cr, text, centreX, middleY + size * kMiddleAboveLine, {size, colour, true, 0, Align::Centre});
}

// A fourteenth of the height, so 1.5 px at 21 px; below 16.8 px the floor of 1.2 px takes over.
double Edge(double height) { return std::max(1.2, height / 14); }

void FaceButton(cairo_t* cr, const char* letter, const Rgba& colour, double x, double middleY, double height) {
    // Half the edge's line falls outside the path. At 21 px that is 0.75 px, so the 9.75 px radius
    // brings the outer rim exactly to the button's height.
    const double radius = height / 2 - 0.75;
    cairo_new_path(cr);
    cairo_arc(cr, x + height / 2, middleY, radius, 0, 2 * M_PI);
    FillAndEdge(cr, colour, Edge(height));
    Letters(cr, letter, x + height / 2, middleY, height * 0.6, colour);
}

// Shoulders are low and round off on the outside; triggers stand taller with a round top.
void ShoulderOrTrigger(cairo_t* cr, const char* label, bool left, bool trigger, double x, double middleY,
                       double height) {
    // These two factors are repeated in PadButtonWidth; change both together, or the text after
    // the button will be misplaced.
    const double w = height * (trigger ? 1.45 : 1.8);
    const double h = height * (trigger ? 1.0 : 0.78);
    const double round = h * (trigger ? 0.42 : 0.5), square = h * 0.16;
    // Ordered clockwise from the top left as CornersPath reads them, so LB rounds its top left
    // corner and RB its top right.
    const double shoulder[4] = {left ? round : square, left ? square : round, square, square};
    const double triggerTop[4] = {round, round, square, square};
    CornersPath(cr, x + 0.75, middleY - h / 2 + 0.75, w - 1.5, h - 1.5, trigger ? triggerTop : shoulder);
    FillAndEdge(cr, palette::kTeal, Edge(height));
    Letters(cr, label, x + w / 2, middleY + (trigger ? h * 0.06 : 0), height * 0.42, palette::kText);
}

const char* const kStartLabel = "START";

TextStyle StartLabel(double height) { return {height * 0.4, palette::kText, true, 0.5, Align::Centre}; }

// The one button whose width depends on its lettering, which is why measuring needs a cairo
// context. The 0.7 of the height leaves 0.35 on either side of the centred word.
double StartWidth(cairo_t* cr, double height) { return TextWidth(cr, kStartLabel, StartLabel(height)) + height * 0.7; }

void StartButton(cairo_t* cr, double x, double middleY, double height) {
    const double w = StartWidth(cr, height), h = height * 0.76;
    RoundedRectPath(cr, x + 0.75, middleY - h / 2 + 0.75, w - 1.5, h - 1.5, h / 2);
    FillAndEdge(cr, palette::kTeal, Edge(height));
    const TextStyle label = StartLabel(height);
    DrawText(cr, kStartLabel, x + w / 2, middleY + label.size * kMiddleAboveLine, label);
}

// A stick seen from above: its well and the cap in it, with its side's letter.
void Stick(cairo_t* cr, const char* letter, double x, double middleY, double height) {
    const double cx = x + height / 2, radius = height / 2 - 0.75;
    cairo_new_path(cr);
    cairo_arc(cr, cx, middleY, radius, 0, 2 * M_PI);
    FillAndEdge(cr, palette::kSteel, Edge(height) * 0.8);
    cairo_arc(cr, cx, middleY, radius * 0.7, 0, 2 * M_PI);
    SetColour(cr, palette::kSlateLight);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, Edge(height));
    SetColour(cr, palette::kTeal);
    cairo_stroke(cr);
    Letters(cr, letter, cx, middleY, height * 0.42, palette::kText);
}

// A cross; with `sidesLit` its left and right arms are lit.
void DPad(cairo_t* cr, bool sidesLit, double x, double middleY, double height) {
    // `half` reaches from the centre to the tip of an arm and `arm` is half an arm's thickness:
    // 9.75 and 3.99 px at a height of 21.
    const double cx = x + height / 2, half = height / 2 - 0.75, arm = height * 0.19;
    cairo_new_path(cr);
    cairo_move_to(cr, cx - arm, middleY - half);
    cairo_line_to(cr, cx + arm, middleY - half);
    cairo_line_to(cr, cx + arm, middleY - arm);
    cairo_line_to(cr, cx + half, middleY - arm);
    cairo_line_to(cr, cx + half, middleY + arm);
    cairo_line_to(cr, cx + arm, middleY + arm);
    cairo_line_to(cr, cx + arm, middleY + half);
    cairo_line_to(cr, cx - arm, middleY + half);
    cairo_line_to(cr, cx - arm, middleY + arm);
    cairo_line_to(cr, cx - half, middleY + arm);
    cairo_line_to(cr, cx - half, middleY - arm);
    cairo_line_to(cr, cx - arm, middleY - arm);
    cairo_close_path(cr);
    FillAndEdge(cr, palette::kTeal, Edge(height) * 0.9);
    if (!sidesLit) return;
    const double inset = Edge(height);
    for (double side : {-1.0, 1.0}) {
        // At a height of 21 the lit part runs from 4.74 to 8.25 px out from the centre. On the
        // left that makes outer the smaller x, on the right inner, hence the min and abs for the
        // rectangle.
        const double outer = cx + side * (half - inset), inner = cx + side * (arm + inset * 0.5);
        cairo_rectangle(cr, std::min(outer, inner), middleY - arm + inset, std::abs(outer - inner), 2 * (arm - inset));
    }
    SetColour(cr, palette::kTeal, 0.85);
    cairo_fill(cr);
}

struct Piece {
    bool isButton = false;
    std::string text;
    PadButtonPicture button = PadButtonPicture::A;
};

// Text and buttons in turn; a brace that names no button is kept as text.
std::vector<Piece> Pieces(const std::string& line) {
    std::vector<Piece> pieces;
    size_t at = 0;
    while (at < line.size()) {
        const size_t open = line.find('{', at);
        // With no opening brace left, close becomes npos too, so one test below covers both plain
        // text and a brace that never closes.
        const size_t close = open == std::string::npos ? open : line.find('}', open);
        PadButtonPicture button = PadButtonPicture::A;
        if (close == std::string::npos || !PadButtonNamed(line.substr(open + 1, close - open - 1), &button)) {
            if (close != std::string::npos) std::fprintf(stderr, "assetgen: no pad button %s\n", line.c_str());
            // Everything from `at` to the end goes in as one text piece and the splitting stops
            // there.
            pieces.push_back({false, line.substr(at), button});
            break;
        }
        // Skips empty text before a button that opens the line or directly follows another. "{A}
        // BACK" gives the button A and then " BACK", its space kept.
        if (open > at) pieces.push_back({false, line.substr(at, open - at), button});
        pieces.push_back({true, "", button});
        at = close + 1;
    }
    return pieces;
}

double PieceWidth(cairo_t* cr, const Piece& piece, const TextStyle& style) {
    const double height = style.size * kButtonToText;
    if (!piece.isButton) return TextWidth(cr, piece.text, style);
    // The gap is counted on both sides: a 21 px face button takes 21 + 2 * 2.52 = 26.04 px of the
    // line.
    return PadButtonWidth(cr, piece.button, height) + 2 * kGap * height;
}

}  // namespace

std::string PromptsPath(const std::string& path, Prompts prompts) {
    return prompts == Prompts::Keys ? path : PictureFormPath(path, kPadForm);
}

bool PadButtonNamed(const std::string& name, PadButtonPicture* button) {
    for (const Named& named : kNames) {
        if (name == named.name) {
            *button = named.button;
            return true;
        }
    }
    return false;
}

double PadButtonWidth(cairo_t* cr, PadButtonPicture button, double height) {
    switch (button) {
        case PadButtonPicture::LB:
        case PadButtonPicture::RB: return height * 1.8;
        case PadButtonPicture::LT:
        case PadButtonPicture::RT: return height * 1.45;
        case PadButtonPicture::Start: return StartWidth(cr, height);
        // Face buttons, sticks and both D-pads are as wide as they are tall.
        default: return height;
    }
}

double DrawPadButton(cairo_t* cr, PadButtonPicture button, double x, double middleY, double height) {
    // The shapes change the colour and line width; restoring the saved state gives the caller its
    // own back.
    cairo_save(cr);
    switch (button) {
        case PadButtonPicture::A: FaceButton(cr, "A", palette::kTeal, x, middleY, height); break;
        case PadButtonPicture::B: FaceButton(cr, "B", palette::kRed, x, middleY, height); break;
        case PadButtonPicture::X: FaceButton(cr, "X", kBlueX, x, middleY, height); break;
        case PadButtonPicture::Y: FaceButton(cr, "Y", palette::kAmber, x, middleY, height); break;
        case PadButtonPicture::LB: ShoulderOrTrigger(cr, "LB", true, false, x, middleY, height); break;
        case PadButtonPicture::RB: ShoulderOrTrigger(cr, "RB", false, false, x, middleY, height); break;
        case PadButtonPicture::LT: ShoulderOrTrigger(cr, "LT", true, true, x, middleY, height); break;
        case PadButtonPicture::RT: ShoulderOrTrigger(cr, "RT", false, true, x, middleY, height); break;
        case PadButtonPicture::Start: StartButton(cr, x, middleY, height); break;
        case PadButtonPicture::LeftStick: Stick(cr, "L", x, middleY, height); break;
        case PadButtonPicture::RightStick: Stick(cr, "R", x, middleY, height); break;
        case PadButtonPicture::DPad: DPad(cr, false, x, middleY, height); break;
        case PadButtonPicture::DPadSides: DPad(cr, true, x, middleY, height); break;
    }
    cairo_restore(cr);
    return PadButtonWidth(cr, button, height);
}

double PromptLineWidth(cairo_t* cr, const std::string& line, const TextStyle& style) {
    double width = 0;
    for (const Piece& piece : Pieces(line)) width += PieceWidth(cr, piece, style);
    return width;
}

double DrawPromptLine(cairo_t* cr, const std::string& line, double x, double y, const TextStyle& style) {
    const double width = PromptLineWidth(cr, line, style);
    // Alignment is settled once for the whole line; the pieces are then drawn left-aligned from x,
    // since each aligning itself would shift it by its own width.
    if (style.align == Align::Centre) x -= width / 2;
    if (style.align == Align::Right) x -= width;
    TextStyle left = style;
    left.align = Align::Left;
    const double height = style.size * kButtonToText;
    for (const Piece& piece : Pieces(line)) {
        if (piece.isButton) {
            DrawPadButton(cr, piece.button, x + kGap * height, y - style.size * kMiddleAboveLine, height);
        } else {
            DrawText(cr, piece.text, x, y, left);
        }
        x += PieceWidth(cr, piece, style);
    }
    return width;
}

void PadPrompt(cairo_t* cr, const char* buttons, double x, double y, const char* english, const char* japanese) {
    const TextStyle label{14, palette::kText, true, 3, Align::Right};
    const TextStyle pad{14, palette::kText, true, 0, Align::Right};
    // Measured in the same style it is drawn in, so the buttons end 12 px left of the English
    // whatever its length.
    const double labelW = TextWidth(cr, english, label);
    DrawPromptLine(cr, buttons, x - labelW - 12, y - 1, pad);
    DrawText(cr, english, x, y - 1, label);
    DrawPromptLine(cr, japanese, x, y + 19, {11, palette::kTextMuted, false, 2, Align::Right});
}
