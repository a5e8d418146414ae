// The device the prompts name, as the shell's sampling leaves it after a
// sequence of frames: keys and mouse at the start, the pad once a button goes
// down or a stick or trigger leaves its rest, keys and mouse again after a key,
// a click, a real motion of the mouse or the pad pulled out. What is only held
// changes nothing, nor does the pad moving the cursor itself.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app_test_support.h"
#include "core/pad_input.h"
#include "core/prompt_device.h"
#include "platform/scripted_devices.h"
#include "shell/pad_context.h"

namespace {

constexpr int kFull = 32767;

int PadButtonCode(const std::string& name) {
    const char* const kNames[] = {"a", "b", "x", "y", "back", "guide", "start", "ls", "rs", "lb", "rb"};
    for (int button = 0; button < int(std::size(kNames)); ++button) {
        if (name == kNames[button]) return button;
    }
    ADD_FAILURE() << "no pad button " << name;
    return PAD_A;
}

int AxisCode(const std::string& name) {
    const char* const kNames[] = {"leftx", "lefty", "rightx", "righty", "lt", "rt"};
    for (int axis = 0; axis < PAD_AXIS_COUNT; ++axis) {
        if (name == kNames[axis]) return axis;
    }
    ADD_FAILURE() << "no axis " << name;
    return PAD_LEFTX;
}

int KeyCode(const std::string& name) {
    if (name == "w") return KEY_W;
    if (name == "lbracket") return KEY_LBRACKET;
    if (name == "escape") return KEY_ESCAPE;
    ADD_FAILURE() << "no key " << name;
    return KEY_W;
}

// One event: "pad a" (down), "pad a up", "axis leftx 20000", "key w", "key w up",
// "mouse X Y", "left", "left up", "right", "right up", "connect", "disconnect".
void Apply(const std::string& event) {
    std::istringstream words(event);
    std::string what, name, value;
    words >> what >> name >> value;
    if (what == "pad") {
        HeadlessSetPadButton(PadButtonCode(name), value != "up");
    } else if (what == "axis") {
        HeadlessSetPadAxis(AxisCode(name), std::stoi(value));
    } else if (what == "key") {
        HeadlessSetKey(KeyCode(name), value != "up");
    } else if (what == "mouse") {
        HeadlessSetMouse(std::stoi(name), std::stoi(value));
    } else if (what == "left" || what == "right") {
        HeadlessSetMouseButton(what == "left" ? 0 : 1, name != "up");
    } else if (what == "connect" || what == "disconnect") {
        HeadlessSetPadConnected(what == "connect");
    } else {
        ADD_FAILURE() << "no event " << event;
    }
}

class PromptDeviceTest : public app_test::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        ResetPad();
        ResetPromptHands();
        loadingActive = 0;
        SceneId = SCENE_TITLE;
        HeadlessSetMouse(640, 360);
        Frame();  // the cursor taken where it is
    }

    void TearDown() override {
        HeadlessSetPadConnected(false);
        ResetPad();
        AppTest::TearDown();
    }

    // One frame's sampling as the main loop does it, the cursor put back at its end.
    static void Frame() {
        SamplePad();
        FilterCursor();
        SampleInput();
        SampleKeys();
        SetMousePosition(input.mouseX, input.mouseY);
    }

    // Frames separated by '|', each with its events separated by ';'.
    static int DeviceAfter(const std::string& frames) {
        std::istringstream byFrame(frames);
        for (std::string frame; std::getline(byFrame, frame, '|');) {
            std::istringstream byEvent(frame);
            for (std::string event; std::getline(byEvent, event, ';');) {
                if (event.find_first_not_of(' ') != std::string::npos) Apply(event);
            }
            Frame();
        }
        return GetPromptDevice();
    }
};

TEST_F(PromptDeviceTest, TheLastHandThatActedIsTheOneThePromptsName) {
    const std::string kStickFull = std::to_string(kFull);
    const struct {
        const char* hands;
        std::string frames;
        int device;
    } cases[] = {
        {"nothing yet", "|", PROMPT_KEYS},
        {"a pad plugged in", "connect | |", PROMPT_KEYS},
        {"A pressed", "connect | pad a", PROMPT_PAD},
        {"Start pressed", "connect | pad start", PROMPT_PAD},
        {"the left stick pushed", "connect | axis leftx " + kStickFull, PROMPT_PAD},
        {"the right stick pushed up", "connect | axis righty -20000", PROMPT_PAD},
        {"a stick inside its dead zone", "connect | axis leftx 5000 | axis lefty 5000", PROMPT_KEYS},
        {"the right trigger pulled", "connect | axis rt " + kStickFull, PROMPT_PAD},
        {"a trigger only touched", "connect | axis lt 9000", PROMPT_KEYS},
        {"A, then a key", "connect | pad a | key w", PROMPT_KEYS},
        {"A, then [ for the sensitivity", "connect | pad a | key lbracket", PROMPT_KEYS},
        {"A, then the mouse moved", "connect | pad a | mouse 700 400", PROMPT_KEYS},
        {"A, then a left click", "connect | pad a | left", PROMPT_KEYS},
        {"A, then a right click", "connect | pad a | right", PROMPT_KEYS},
        {"A, then the pad pulled out", "connect | pad a | disconnect", PROMPT_KEYS},
        {"a key, then A", "connect | key w | pad a", PROMPT_PAD},
        {"a click, then the stick", "connect | left | left up | axis leftx -20000", PROMPT_PAD},
        {"a key and A in one frame", "connect | key w; pad a", PROMPT_KEYS},
        {"A held while a key is pressed", "connect | pad a | key w | key w up | |", PROMPT_KEYS},
        {"a key held while A is pressed", "connect | key w | pad a | |", PROMPT_PAD},
        {"the stick held on after a click", "connect | axis leftx 30000 | left | | ", PROMPT_KEYS},
        {"a mouse button held while the stick is pushed", "connect | left | axis leftx 30000 | |", PROMPT_PAD},
        {"the stick moving the cursor for frames", "connect | axis leftx 30000 | | | | axis leftx 0 | |", PROMPT_PAD},
        {"the stick let go and pushed again after a key",
         "connect | axis leftx 30000 | axis leftx 0 | key w | axis leftx -30000", PROMPT_PAD},
        {"a stick swinging within its push after a key", "connect | axis leftx 30000 | key w | axis leftx -30000",
         PROMPT_KEYS},
        {"A, then B (the pad again)", "connect | pad a | pad a up; pad b", PROMPT_PAD},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hands);
        HeadlessSetPadConnected(false);
        ResetScriptedInput();
        HeadlessSetMouse(input.mouseX, input.mouseY);
        ResetPad();
        ResetPromptHands();
        Frame();
        EXPECT_EQ(DeviceAfter(c.frames), c.device) << c.frames;
    }
}

}  // namespace
