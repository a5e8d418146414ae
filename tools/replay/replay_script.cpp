/*
 * Reads a replay script into a list of input events in frame order, and holds the names that
 * scripts use for keys, pad buttons and pad axes. ParseScript splits each line into words, reads
 * the frame and passes the words to ParseEvent, which leaves pad lines to ParsePadEvent. A line
 * fails by filling `reason`, and the first failure ends the parse with its line number. The key
 * table also serves the random input, through ScriptKeyCodes.
 */
#include "replay_script.h"

#include <algorithm>
#include <charconv>
#include <sstream>
#include <string_view>

#include "platform/pad.h"
#include "platform/platform.h"

namespace {

struct KeyName {
    std::string_view name;
    int code;
};

// The random input draws from this table by position, so adding, removing or moving a key changes
// what a given seed plays. Codes must stay within 0..255, because Monkey uses them as indexes into
// an array of 256.
constexpr KeyName kKeys[] = {
    {"escape", KEY_ESCAPE},
    {"1", KEY_1},
    {"2", KEY_2},
    {"backspace", KEY_BACKSPACE},
    {"w", KEY_W},
    {"a", KEY_A},
    {"s", KEY_S},
    {"d", KEY_D},
    {"r", KEY_R},
    {"y", KEY_Y},
    {"lbracket", KEY_LBRACKET},
    {"rbracket", KEY_RBRACKET},
    {"return", KEY_RETURN},
    {"lshift", KEY_LSHIFT},
    {"c", KEY_C},
    {"n", KEY_N},
    {"space", KEY_SPACE},
};

// A name's position is the button number put into the event: "a" is 0, "dpup" is 11. Each button
// needs its entry, since a shorter list would leave null pointers for IndexOf to compare.
constexpr const char* kPadButtonNames[PAD_BUTTON_COUNT] = {
    "a",
    "b",
    "x",
    "y",
    "back",
    "guide",
    "start",
    "leftstick",
    "rightstick",
    "leftshoulder",
    "rightshoulder",
    "dpup",
    "dpdown",
    "dpleft",
    "dpright",
};
// Position is the axis number here too, so "lefttrigger" is 4.
constexpr const char* kPadAxisNames[PAD_AXIS_COUNT] = {
    "leftx", "lefty", "rightx", "righty", "lefttrigger", "righttrigger",
};

template <size_t N>
int IndexOf(const char* const (&names)[N], std::string_view name) {
    for (size_t i = 0; i < N; ++i) {
        if (name == names[i]) return static_cast<int>(i);
    }
    return -1;
}

int KeyCodeOf(std::string_view name) {
    for (const KeyName& key : kKeys) {
        if (key.name == name) return key.code;
    }
    return -1;
}

// Takes a minus sign, which mouse positions and pad axes need, but no plus sign, fraction or
// trailing text; a number too large for int fails.
bool ParseInt(const std::string& text, int& value) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end && !text.empty();
}

int ButtonOf(std::string_view name) { return name == "left" ? 0 : name == "right" ? 1 : -1; }

// pad connect | disconnect | button NAME down|up | axis NAME VALUE
bool ParsePadEvent(int frame, const std::vector<std::string>& words, std::vector<ScriptEvent>& events,
                   std::string& reason) {
    // Words 0 and 1 are the frame and "pad", so arguments count from word 3: "40 pad axis leftx
    // -32768" has five words and two arguments.
    const std::string what = words.size() > 2 ? words[2] : "";
    const size_t argCount = words.size() > 3 ? words.size() - 3 : 0;
    if ((what == "connect" || what == "disconnect") && words.size() == 3) {
        events.push_back({what == "connect" ? ScriptEvent::PadConnect : ScriptEvent::PadDisconnect, frame});
        return true;
    }
    if (what == "button" && argCount == 2) {
        const int button = IndexOf(kPadButtonNames, words[3]);
        if (button < 0) {
            reason = "unknown pad button '" + words[3] + "'";
        } else if (words[4] != "down" && words[4] != "up") {
            reason = "pad button takes down or up";
        } else {
            events.push_back({ScriptEvent::PadButton, frame, button, words[4] == "down" ? 1 : 0});
        }
        // `reason` arrives empty for each line, so it is still empty exactly when the event was
        // added.
        return reason.empty();
    }
    if (what == "axis" && argCount == 2) {
        const int axis = IndexOf(kPadAxisNames, words[3]);
        int value = 0;
        if (axis < 0) {
            reason = "unknown pad axis '" + words[3] + "'";
        } else if (!ParseInt(words[4], value) || value < -32768 || value > 32767) {
            reason = "pad axis takes a whole number from -32768 to 32767";
        } else {
            events.push_back({ScriptEvent::PadAxis, frame, axis, value});
        }
        return reason.empty();
    }
    reason = "pad takes connect, disconnect, button NAME down|up or axis NAME VALUE";
    return false;
}

// Parses the words after FRAME; false with a reason.
bool ParseEvent(int frame, const std::vector<std::string>& words, std::vector<ScriptEvent>& events,
                std::string& reason) {
    // The caller has made sure that there are at least two words.
    const std::string& name = words[1];
    if (name == "pad") return ParsePadEvent(frame, words, events, reason);
    const size_t argCount = words.size() - 2;
    // Checks the number of words after the event's name and words the complaint itself, so callers
    // can simply return false. It has to come before words[2] or words[3] is read.
    auto expect = [&](size_t count) {
        if (argCount != count) reason = "'" + name + "' takes " + std::to_string(count) + " argument(s)";
        return argCount == count;
    };
    if (name == "mouse") {
        int x = 0;
        int y = 0;
        if (!expect(2)) return false;
        if (!ParseInt(words[2], x) || !ParseInt(words[3], y)) {
            reason = "mouse needs whole numbers X Y";
            return false;
        }
        events.push_back({ScriptEvent::Mouse, frame, x, y});
        return true;
    }
    if (name == "close") {
        if (!expect(0)) return false;
        events.push_back({ScriptEvent::Close, frame});
        return true;
    }
    if (!expect(1)) return false;
    const std::string& arg = words[2];
    if (name == "down" || name == "up" || name == "press") {
        const int code = KeyCodeOf(arg);
        if (code < 0) {
            reason = "unknown key '" + arg + "'";
            return false;
        }
        // "10 press space" gives a KeyDown at frame 10 and a KeyUp at 11. The replay applies all
        // events of a frame before that frame runs, so with both at 10 the key would be up again
        // before the game looked.
        if (name != "up") events.push_back({ScriptEvent::KeyDown, frame, code});
        if (name != "down") events.push_back({ScriptEvent::KeyUp, name == "press" ? frame + 1 : frame, code});
        return true;
    }
    if (name == "lmb" || name == "rmb") {
        if (arg != "down" && arg != "up") {
            reason = name + " takes down or up";
            return false;
        }
        const int button = name == "lmb" ? 0 : 1;
        events.push_back({arg == "down" ? ScriptEvent::ButtonDown : ScriptEvent::ButtonUp, frame, button});
        return true;
    }
    if (name == "click") {
        const int button = ButtonOf(arg);
        if (button < 0) {
            reason = "click takes left or right";
            return false;
        }
        // Held for one frame, for the same reason as a key press.
        events.push_back({ScriptEvent::ButtonDown, frame, button});
        events.push_back({ScriptEvent::ButtonUp, frame + 1, button});
        return true;
    }
    reason = "unknown event '" + name + "'";
    return false;
}

// Cuts the line at the first '#'; without one, find gives npos and the whole line is kept. A blank
// or comment-only line yields no words, and ParseScript skips it.
std::vector<std::string> Words(const std::string& line) {
    std::istringstream stream(line.substr(0, line.find('#')));
    std::vector<std::string> words;
    for (std::string word; stream >> word;) words.push_back(word);
    return words;
}

}  // namespace

std::vector<int> ScriptKeyCodes() {
    std::vector<int> codes;
    for (const KeyName& key : kKeys) codes.push_back(key.code);
    return codes;
}

// The way back from number to script name; a number out of range gives an empty string, not null.
const char* PadButtonName(int button) {
    return button >= 0 && button < PAD_BUTTON_COUNT ? kPadButtonNames[button] : "";
}

const char* PadAxisName(int axis) { return axis >= 0 && axis < PAD_AXIS_COUNT ? kPadAxisNames[axis] : ""; }

// Stable, because events of one frame are applied one after another: a down and an up of the same
// key must keep their order. Where main has appended random events, the script's own come first
// within a frame.
void SortByFrame(std::vector<ScriptEvent>& events) {
    std::stable_sort(events.begin(), events.end(),
                     [](const ScriptEvent& x, const ScriptEvent& y) { return x.frame < y.frame; });
}

std::optional<std::vector<ScriptEvent>> ParseScript(const std::string& text, std::string& error) {
    std::vector<ScriptEvent> events;
    std::istringstream lines(text);
    int lineNumber = 0;
    for (std::string line; std::getline(lines, line);) {
        // Counted before blank lines are skipped, so the number in an error matches the line in
        // the file.
        ++lineNumber;
        const std::vector<std::string> words = Words(line);
        if (words.empty()) continue;
        int frame = 0;
        std::string reason;
        if (words.size() < 2 || !ParseInt(words[0], frame) || frame < 1) {
            reason = "expected FRAME EVENT ARGS with FRAME from 1";
        } else {
            ParseEvent(frame, words, events, reason);
        }
        if (!reason.empty()) {
            error = "line " + std::to_string(lineNumber) + ": " + reason;
            return std::nullopt;
        }
    }
    // Needed even for a script written in order: press and click put their release one frame
    // ahead, possibly before the next line's event. The replay stops at the first event of a later
    // frame, so an unsorted one behind it would come late.
    SortByFrame(events);
    return events;
}
