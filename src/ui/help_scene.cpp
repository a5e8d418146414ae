// The controls help screen.
#include "core/app_state.h"
#include "core/assets.h"
#include "core/sound_control.h"
#include "platform/platform.h"
#include "ui/front_end.h"
#include "ui/widgets.h"

void RunHelpScene() {
    if (FadeInStep()) RequestMusicIfNotPlaying(2);
    DrawImage(0, 0, assets.HelpScreen, 1);
    DrawBackButton();
    DrawMenuPointer();
    // A back request during the fade-in does nothing; zeroing FadeLevel on leaving makes the next
    // scene start its own fade from the beginning.
    if (FadeLevel == 255 && BackRequested()) {
        RequestSound(kSoundBack);
        FadeLevel = 0;
        SceneId = SCENE_TITLE;
    }
}
