// Scripted input: one event a line, "FRAME EVENT ARGS", '#' starts a comment.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct ScriptEvent {
    enum Kind {
        Mouse,
        KeyDown,
        KeyUp,
        ButtonDown,
        ButtonUp,
        Close,
        PadConnect,
        PadDisconnect,
        PadButton,
        PadAxis
    } kind;
    int frame;  // applied before this frame samples input
    int a = 0;  // x, key code, button (0 left, 1 right), pad button or pad axis
    int b = 0;  // y, pad button down (1) or up (0), pad axis value
};

// Events in the order they apply (press and click already split into down
// and up); nullopt with "line N: reason" in `error`.
std::optional<std::vector<ScriptEvent>> ParseScript(const std::string& text, std::string& error);

// The key codes a script can name, in the order of their names.
std::vector<int> ScriptKeyCodes();
// SDL's names of the pad's buttons and axes, by PadButton and PadAxis.
const char* PadButtonName(int button);
const char* PadAxisName(int axis);
// Orders events by frame, keeping the order of events of one frame.
void SortByFrame(std::vector<ScriptEvent>& events);
