// Scripted input: one event a line, "FRAME EVENT ARGS", '#' starts a comment.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct ScriptEvent {
    enum Kind { Mouse, KeyDown, KeyUp, ButtonDown, ButtonUp, Close } kind;
    int frame;  // applied before this frame samples input
    int a = 0;  // x, key code or button (0 left, 1 right)
    int b = 0;  // y
};

// Events in the order they apply (press and click already split into down
// and up); nullopt with "line N: reason" in `error`.
std::optional<std::vector<ScriptEvent>> ParseScript(const std::string& text, std::string& error);

// The key codes a script can name, in the order of their names.
std::vector<int> ScriptKeyCodes();
// Orders events by frame, keeping the order of events of one frame.
void SortByFrame(std::vector<ScriptEvent>& events);
