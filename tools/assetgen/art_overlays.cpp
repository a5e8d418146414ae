// System overlays: the pause menu, the quit box, the start-up launcher panel
// and the two cursor images. Labels sit on the panels; the buttons drawn over
// them are translucent frames so the labels stay readable.
#include <cmath>
#include <string>

#include "art.h"
#include "canvas.h"
#include "pad_buttons.h"

namespace {

// Pause menu: buttons drawn at (24, 125 + 40i), 200 x 32, labels on the panel beneath.
constexpr int kButtonX = 24, kButtonY = 125, kButtonStep = 40, kButtonW = 200, kButtonH = 32;

// Makes both states of the shared pause button, 0 for idle and 1 for lit. The outline is inset by
// 1 so that even the lit state's 2-pixel stroke stays whole inside the canvas. Only the lit state
// gets the side bar and the arrow.
void MakePauseButtons(AssetSink& sink) {
    for (int lit = 0; lit < 2; ++lit) {
        Canvas canvas(kButtonW, kButtonH);
        cairo_t* cr = canvas.cr();
        ChamferPath(cr, 1, 1, kButtonW - 2, kButtonH - 2, 6);
        SetColour(cr, lit ? palette::kTeal : palette::kSlateLight, lit ? 0.22 : 0.12);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, lit ? 2 : 1);
        SetColour(cr, lit ? palette::kTeal : palette::kSteel, lit ? 1.0 : 0.6);
        cairo_stroke(cr);
        if (lit) {
            cairo_rectangle(cr, 1, 6, 4, kButtonH - 12);
            SetColour(cr, palette::kTeal);
            cairo_fill(cr);
            DrawText(cr, "▶", kButtonW - 16, 21, {10, palette::kTeal, false, 0, Align::Centre});
        }
        AddImage(sink, lit ? "data\\Image\\sys\\esc\\button01.png" : "data\\Image\\sys\\esc\\button00.png", canvas);
    }
}

// The way back to the battle sits above y 676, where the sensitivity read-out
// (x 40, y 680) may show while the menu is open.
constexpr double kResumeLineY = 650;

void MakePausePanel(AssetSink& sink, Prompts prompts) {
    Canvas canvas(246, 720);
    cairo_t* cr = canvas.cr();
    cairo_rectangle(cr, 0, 0, 246, 720);
    VerticalGradient(cr, 0, 720, {0.05, 0.06, 0.075, 0.94}, {0.03, 0.035, 0.045, 0.94});
    cairo_fill(cr);
    // The teal edge takes the last two columns, which is why the grid below is only 244 wide.
    cairo_rectangle(cr, 244, 0, 2, 720);
    SetColour(cr, palette::kTeal, 0.8);
    cairo_fill(cr);
    TechGrid(cr, 0, 0, 244, 720, 20, palette::kTeal.WithAlpha(0.03));
    GlowText(canvas, "PAUSE", 24, 64, {32, palette::kText, true, 8}, 6, 0.3);
    DrawText(cr, "ポーズメニュー", 26, 88, {13, palette::kTeal, false, 2});
    // The order must follow the menu's buttons from top to bottom, since each label is placed by
    // its index.
    const char* const labels[3][2] = {
        {"RETURN TO TITLE", "タイトルへ戻る"}, {"QUIT", "ゲーム終了"}, {"RESUME", "再開"}};
    for (int i = 0; i < 3; ++i) {
        // The same origin and step as the buttons, so each label pair falls inside its frame. Row
        // 2 starts at y 205 with baselines at 220 and 233, and its button ends at 237.
        const double y = kButtonY + i * kButtonStep;
        DrawText(cr, labels[i][0], kButtonX + 12, y + 15, {13, palette::kText, true, 1.5});
        DrawText(cr, labels[i][1], kButtonX + 12, y + 28, {10, palette::kTextMuted});
    }
    DrawPromptLine(cr, ForPrompts(prompts, "ESC  ―  RESUME", "{START}  ―  RESUME"), 24, kResumeLineY,
                   {11, palette::kTextMuted, true, 2});
    AddImage(sink, PromptsPath("data\\Image\\sys\\esc\\table.png", prompts), canvas);
}

// The cap is not fitted to its text: the caller picks a width wide enough for the key's name, such
// as 110 for "R-CLICK / 1 2".
void KeyCap(cairo_t* cr, double x, double y, double w, const std::string& key) {
    RoundedRectPath(cr, x, y, w, 26, 4);
    SetColour(cr, palette::kSlate);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1);
    SetColour(cr, palette::kTeal, 0.8);
    cairo_stroke(cr);
    DrawText(cr, key, x + w / 2, y + 18, {12, palette::kText, true, 0, Align::Centre});
}

// One control described for both prompt sets, so the keyboard and pad cards come from the same
// rows and keep the same order.
struct ControlRow {
    const char* key;
    // Width of the drawn key cap in pixels; with pad prompts the drawn line's own width replaces
    // it.
    double width;
    const char* action;
    const char* buttons;
    const char* padAction;  // nullptr: the same as with keys
};

const TextStyle kCardButtons{14, palette::kText, true};

// A key cap, or the pad's buttons, followed by what they do.
void Control(cairo_t* cr, double x, double y, const ControlRow& row, Prompts prompts) {
    // Holds the width of whatever is drawn on the left, so the action text starts 10 beyond it.
    // SHIFT at x 30 with its cap of 80 puts the text at 120; for the pad, DrawPromptLine returns
    // the width.
    double width = row.width;
    if (prompts == Prompts::Keys) {
        KeyCap(cr, x, y, width, row.key);
    } else {
        width = DrawPromptLine(cr, row.buttons, x, y + 18, kCardButtons);
    }
    // The pad's own wording applies only with pad prompts and a non-null padAction; otherwise both
    // sets share the action text.
    const char* action = prompts == Prompts::Pad && row.padAction ? row.padAction : row.action;
    DrawText(cr, action, x + width + 10, y + 18, {12, palette::kTextMuted});
}

// The controls, as a compact card beside the pause panel.
void MakeControlsCard(AssetSink& sink, Prompts prompts) {
    Canvas canvas(520, 290);
    cairo_t* cr = canvas.cr();
    Panel(cr, 10, 10, 500, 270, 14, palette::kTealDim, 0.92);
    DrawText(cr, "CONTROLS  操作方法", 30, 42, {15, palette::kTeal, true, 3});
    // The pad has no sensitivity of its own: its last row is the pause.
    const ControlRow rows[] = {
        {"W A S D", 80, "move / 移動", "{LS}", nullptr},
        {"SHIFT", 80, "walk / 歩き", "{LT}", nullptr},
        {"MOUSE", 80, "aim / 照準", "{RS}", nullptr},
        {"L-CLICK", 80, "fire / 射撃", "{RT}", nullptr},
        {"SPACE / R", 80, "reload / リロード", "{X}", nullptr},
        {"R-CLICK / 1 2", 110, "switch / 武器切替", "{Y} {RB} {DPAD-LR}", nullptr},
        {"C", 40, "position skill / スキル", "{LB} {A}", nullptr},
        {"[  ]", 50, "sensitivity / 感度", "{START}", "pause / ポーズ"},
    };
    // Fills the left column first, four rows to each: row 5 goes to x 270, y 112. The 8 is written
    // out and must follow the number of entries in rows.
    for (int i = 0; i < 8; ++i) Control(cr, 30 + (i / 4) * 240, 62 + (i % 4) * 50, rows[i], prompts);
    AddImage(sink, PromptsPath("data\\Image\\bg\\HelpScreen_s.png", prompts), canvas);
}

void MakePauseCaption(AssetSink& sink) {
    Canvas canvas(480, 120);
    cairo_t* cr = canvas.cr();
    cairo_rectangle(cr, 0, 24, 480, 72);
    // A dark band that fades in over the first quarter of the width and out over the last. Its
    // alpha stays at 0.8 between x 120 and 360, behind the centred text.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 480, 0);
    cairo_pattern_add_color_stop_rgba(g, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(g, 0.25, 0.02, 0.03, 0.04, 0.8);
    cairo_pattern_add_color_stop_rgba(g, 0.75, 0.02, 0.03, 0.04, 0.8);
    cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 0, 0);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    // cairo_set_source took its own reference, so this releases only the one held here. Without it
    // the pattern would leak.
    cairo_pattern_destroy(g);
    GlowText(canvas, "PAUSED", 240, 72, {44, palette::kText, true, 12, Align::Centre}, 8, 0.4);
    DrawText(cr, "一 時 停 止 中", 240, 92, {13, palette::kTeal, false, 4, Align::Centre});
    AddImage(sink, "data\\Image\\sys\\esc\\pause.png", canvas);
}

// The translucent fill and the outline share one path and one accent. The label is centred, with
// its baseline 5 below the middle to balance the letters' height.
void ChoiceBox(cairo_t* cr, double x, double y, double w, double h, const std::string& label, const Rgba& accent) {
    ChamferPath(cr, x, y, w, h, 5);
    SetColour(cr, accent, 0.15);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.5);
    SetColour(cr, accent);
    cairo_stroke(cr);
    DrawText(cr, label, x + w / 2, y + h / 2 + 5, {14, palette::kText, true, 3, Align::Centre});
}

// Drawn at (512, 296): yes at (548, 371), no at (644, 371), 88 x 32 each.
void MakeQuitBox(AssetSink& sink) {
    Canvas canvas(256, 128);
    // The shadow goes down before the panel and its shape is 2 smaller on each side, so what shows
    // is only the part that spreads past the panel's edge.
    SoftShadow(
        canvas,
        [](cairo_t* lc) {
            ChamferPath(lc, 6, 6, 244, 116, 12);
            cairo_fill(lc);
        },
        {0, 0, 0, 0.8}, 6);
    cairo_t* cr = canvas.cr();
    Panel(cr, 4, 4, 248, 120, 12, palette::kAmber, 0.97);
    DrawText(cr, "QUIT THE GAME?", 128, 36, {16, palette::kAmber, true, 3, Align::Centre});
    DrawText(cr, "ゲームを終了しますか？", 128, 58, {13, palette::kText, false, 0, Align::Centre});
    // Offsets within the box: adding its screen position of (512, 296) gives (548, 371) for YES
    // and (644, 371) for NO. Moving either choice here must go along with the game's click areas.
    ChoiceBox(cr, 36, 75, 88, 32, "YES", palette::kRed);
    ChoiceBox(cr, 132, 75, 88, 32, "NO", palette::kTeal);
    AddImage(sink, "data\\Image\\sys\\pop\\pop_01.png", canvas);
}

// The launcher window is cleared to white and its panel drawn opaque, check marks over the boxes.
const Rgba kBoxInside{0.06, 0.07, 0.09};

void LauncherBox(cairo_t* cr, double x, double y, const std::string& label) {
    // The 1-pixel outline occupies the outer ring of a 14 x 14 square, leaving 12 x 12 inside. The
    // check mark is exactly that size and fits when drawn at (x + 1, y + 1), as (66, 56) does for
    // the box at (65, 55).
    cairo_rectangle(cr, x + 0.5, y + 0.5, 13, 13);
    SetColour(cr, kBoxInside);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1);
    SetColour(cr, palette::kTeal);
    cairo_stroke(cr);
    DrawText(cr, label, x + 22, y + 11, {11, palette::kText, true});
}

void MakeLauncherPanel(AssetSink& sink, Prompts prompts) {
    Canvas canvas(212, 202);
    cairo_t* cr = canvas.cr();
    VerticalGradient(cr, 0, 202, palette::kSlate, palette::kGunmetal);
    // Painting the entire canvas leaves no gap for the window's white to show through.
    cairo_paint(cr);
    cairo_rectangle(cr, 0.5, 0.5, 211, 201);
    cairo_set_line_width(cr, 1);
    SetColour(cr, palette::kTealDim);
    cairo_stroke(cr);
    DrawText(cr, "DISPLAY  画面モード", 10, 22, {11, palette::kTeal, true, 1});
    LauncherBox(cr, 65, 35, "FULL SCREEN");
    // The mark for this choice is drawn at (66, 56), so its box sits there.
    LauncherBox(cr, 65, 55, "WINDOWED");
    DrawText(cr, "COLOUR DEPTH  色深度", 10, 106, {11, palette::kTeal, true, 1});
    LauncherBox(cr, 65, 119, "16-BIT");
    LauncherBox(cr, 65, 139, "32-BIT");
    // The frame's middle is 116.5 + 43.5 = 160, the x on which the OK label is centred.
    ChamferPath(cr, 116.5, 170.5, 87, 23, 4);
    SetColour(cr, palette::kTeal, 0.2);
    cairo_fill_preserve(cr);
    SetColour(cr, palette::kTeal);
    cairo_stroke(cr);
    DrawText(cr, "OK", 160, 187, {12, palette::kText, true, 2, Align::Centre});
    DrawPromptLine(cr, ForPrompts(prompts, "Y / ENTER", "{A}"), 10, 187, {9, palette::kTextMuted, true});
    AddImage(sink, PromptsPath("data\\Image\\sys\\pop\\pop_00.png", prompts), canvas);
}

void MakeCheckMark(AssetSink& sink) {
    Canvas check(12, 12);
    // The mark carries the box's inside colour as its ground, so its square edge does not show
    // against the box.
    SetColour(check.cr(), kBoxInside);
    cairo_paint(check.cr());
    cairo_set_line_width(check.cr(), 2.2);
    // Round caps add half the line width, 1.1, beyond each end. The stroke then reaches x 11.1 at
    // most and stays within the 12 pixels.
    cairo_set_line_cap(check.cr(), CAIRO_LINE_CAP_ROUND);
    SetColour(check.cr(), palette::kTeal);
    cairo_move_to(check.cr(), 2.5, 6.5);
    cairo_line_to(check.cr(), 5, 9.5);
    cairo_line_to(check.cr(), 10, 2.5);
    cairo_stroke(check.cr());
    AddImage(sink, "data\\Image\\sys\\pop\\check.png", check);
}

void MakeCursors(AssetSink& sink) {
    for (int over = 0; over < 2; ++over) {
        Canvas canvas(32, 32);
        const Rgba colour = over ? palette::kAmber : palette::kText;
        // Used twice, first for the shadow and then for the cursor itself, so the two always have
        // the same shape.
        auto draw = [&](cairo_t* cr) {
            cairo_set_line_width(cr, 2);
            SetColour(cr, colour);
            cairo_arc(cr, 16, 16, over ? 9 : 7, 0, 2 * M_PI);
            cairo_stroke(cr);
            // The ticks run from radius 11 to 15, clear of the larger ring's outer edge at 10 and
            // within the half canvas of 16.
            for (int k = 0; k < 4; ++k) {
                const double a = k * M_PI / 2;
                cairo_move_to(cr, 16 + std::cos(a) * 11, 16 + std::sin(a) * 11);
                cairo_line_to(cr, 16 + std::cos(a) * 15, 16 + std::sin(a) * 15);
            }
            // Stroking empties the path. If the ticks were still in it, cairo_arc would join the
            // last one to the centre dot with a line.
            cairo_stroke(cr);
            cairo_arc(cr, 16, 16, 1.8, 0, 2 * M_PI);
            cairo_fill(cr);
        };
        SoftShadow(canvas, draw, {0, 0, 0, 0.9}, 2);
        draw(canvas.cr());
        AddImage(sink, over ? "data\\Image\\sys\\Cursor01.png" : "data\\Image\\sys\\Cursor00.png", canvas);
    }
}

}  // namespace

// Images that name keys or pad buttons are made once for each entry of kEveryPrompts; those
// without such hints are made once.
void GenerateOverlayImages(AssetSink& sink) {
    MakePauseButtons(sink);
    for (Prompts prompts : kEveryPrompts) MakePausePanel(sink, prompts);
    for (Prompts prompts : kEveryPrompts) MakeControlsCard(sink, prompts);
    MakePauseCaption(sink);
    MakeQuitBox(sink);
    for (Prompts prompts : kEveryPrompts) MakeLauncherPanel(sink, prompts);
    MakeCheckMark(sink);
    MakeCursors(sink);
}
