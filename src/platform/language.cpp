// The language of the player's words and the device the prompts name: set by
// the shell (the command line, the environment, the last input) and read by
// the game's texts and by the platform when it picks a picture's form.
#include <string>

#include "platform/platform.h"

namespace {

std::string language_ = "ja";
int promptDevice_ = PROMPT_KEYS;

}  // namespace

void SetGameLanguage(const char* code) { language_ = code && *code ? code : "ja"; }

const char* GameLanguage() { return language_.c_str(); }

void SetPromptDevice(int device) { promptDevice_ = device == PROMPT_PAD ? PROMPT_PAD : PROMPT_KEYS; }

int GetPromptDevice() { return promptDevice_; }
