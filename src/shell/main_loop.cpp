/*
 * Starts the game, runs its frames and ends it. StartUp resets the shared state, reads the
 * settings, brings up the platform and queues the assets before EnterStartScene picks the first
 * screen; RunMainLoop then repeats RunFrame until the platform, a stop request or quitRequested
 * ends it. A frame samples the input, runs the loading screen or the scene named by SceneId, and
 * lays the fade and the overlays over it. Scenes and menus share globals such as FadeLevel,
 * pauseMenuOpen and quitConfirmOpen, so the order of steps decides who sees a change first.
 */
#include "shell/main_loop.h"

#include "arena/battle_state.h"
#include "battle/player.h"
#include "battle/weapons.h"
#include "core/app_state.h"
#include "core/assets.h"
#include "core/input.h"
#include "core/pad_input.h"
#include "core/prompt_device.h"
#include "core/rumble.h"
#include "core/settings.h"
#include "core/sound_control.h"
#include "core/texts.h"
#include "enemy/enemy_types.h"
#include "platform/platform.h"
#include "shell/asset_loading.h"
#include "shell/frame_stats.h"
#include "shell/launcher.h"
#include "shell/loading_screen.h"
#include "shell/pad_context.h"
#include "shell/pause_menu.h"
#include "ui/battle_scene.h"
#include "ui/front_end.h"
#include "ui/story_screens.h"
#include "ui/widgets.h"

namespace {

constexpr const char* kWindowTitle = Translatable(" KRVD -Osterwyn- 体験版");
constexpr int kIconResource = 101;
constexpr int kNormalFrameMs = 17;
constexpr int kSlowSkillFrameMs = 25;
constexpr int kReadoutX = 40;
constexpr int kReadoutY = 680;

void SetLauncherWindowOptions() {
    SetWindowTitle(PlayerWords(kWindowTitle));
    SetWindowIcon(kIconResource);
    SetScreenMode(212, 202, 32, 60);
    SetWindowed(1);
    SetBackgroundColour(255, 255, 255);
    SetWaitForVSync(0);
    SetLogOutput(0);
    SetCursorConfined(0);
    SetSingleInstance(1);
    SetWindowStyle(2);
    SetCloseButtonRaisesFlag(1);
}

// Every shell concern back to its start-up values, so a second run in the
// same process (tests, benchmarks) starts clean.
void ResetShellState() {
    ResetAppState();
    ResetInput();
    ResetPad();
    ResetPromptHands();
    ResetRumble();
    ResetFrontEnd();
    ResetStoryScreens();
    ResetWidgets();
    // This also drops a stop requested before StartUp, so a request that is to count must come
    // later.
    ResetProgramStop();
}

void ReadStoredSettings() {
    mouseSensitivity = -1.0f;
    ReadSettingsFile();
    TakeSettingsWorkingCopies();
}

void UseDataArchives() {
    SetDrawTarget(DRAW_TARGET_BACK);
    UseArchives(1);
    SetArchiveExtension("VUZOdE");
    SetArchiveKey(OSTERWYN_ARCHIVE_KEY);
}

// A direct start loads everything before its first frame, so that frame 1
// already runs the chosen scene.
void QueueAllAssets(bool inBackground) {
    // The switch goes off again after queueing, so that later loads do not inherit it. The total
    // is taken right then, as LoadingPercent measures the pending loads against it.
    SetAsyncLoading(inBackground ? 1 : 0);
    MarkLoadingQueued();
    QueueImages();
    QueueSounds();
    SetAsyncLoading(0);
    totalLoads = PendingLoads();
}

// The scene a direct start enters at FadeLevel 0.
int32_t DirectStartScene(StartScene start) {
    switch (start) {
        case StartScene::Setup: return SCENE_BATTLE_SETUP;
        case StartScene::Missions: return SCENE_MISSION_SELECT;
        case StartScene::Records: return SCENE_RECORD_BOARD;
        case StartScene::Tutorial:
        case StartScene::Battle: return SCENE_BATTLE;
        default: return SCENE_TITLE;
    }
}

void EnterStartScene(const StartOptions& options) {
    sceneAfterLogos = options.sceneAfterLogos;
    homeScene = options.home;
    // A launcher start leaves loadingActive, FadeLevel and SceneId as they are. The other starts
    // skip the loading screen, so the volumes that FinishLoading would apply are applied here.
    if (options.start == StartScene::Launcher) return;
    loadingActive = 0;
    ApplyVolumes();
    if (options.start == StartScene::Tutorial) {
        StartTutorialBattle();
    } else if (options.start == StartScene::Battle) {
        StartBattle(options.stage, options.loadout, options.level, options.mode, 50 * (options.level + 1), 30);
    }
    FadeLevel = 0;
    SceneId = DirectStartScene(options.start);
}

void HandleWindowCloseAndEscape() {
    // The close button raises both flags, but the scene or the loading step may clear them before
    // RunOverlays looks: on the title just the quit box stays, and on the logos or while loading
    // neither does.
    if (UserRequestedClose() == 1) {
        pauseMenuOpen = 1;
        quitConfirmOpen = 1;
    }
    if (KeyPressed(KEY_ESCAPE) && pauseMenuOpen == 0) {
        pauseMenuOpen = 1;
        // Sample again so the same press is no edge for the pause menu below.
        SampleInput();
        SampleKeys();
    }
}

void RunScene() {
    // The battle is the one listed scene that leaves pauseMenuOpen alone, so Escape opens the
    // pause menu there and not on the others. A new scene without a pause menu needs the same
    // reset.
    switch (SceneId) {
        case SCENE_LOGO:
            pauseMenuOpen = 0;
            quitConfirmOpen = 0;
            RunLogoScene();
            break;
        case SCENE_BATTLE: RunBattleFrame(); break;
        case SCENE_TITLE:
            pauseMenuOpen = 0;
            RunTitleScene();
            break;
        case SCENE_CONFIG:
            pauseMenuOpen = 0;
            RunConfigScene();
            break;
        case SCENE_BATTLE_SETUP:
            pauseMenuOpen = 0;
            RunBattleSetup();
            break;
        case SCENE_MISSION_SELECT:
            pauseMenuOpen = 0;
            RunMissionSelect();
            break;
        case SCENE_BRIEFING:
            pauseMenuOpen = 0;
            RunBriefing(0);
            break;
        case SCENE_DEBRIEFING:
            pauseMenuOpen = 0;
            RunBriefing(1);
            break;
        case SCENE_HELP:
            pauseMenuOpen = 0;
            RunHelpScene();
            break;
        case SCENE_RECORD_BOARD:
            pauseMenuOpen = 0;
            RunRecordBoard();
            break;
        default: break;
    }
    RunSoundDispatcher();
}

void RunLoadingOrScene() {
    if (loadingActive) {
        RunLoadingStep();
        pauseMenuOpen = 0;
        quitConfirmOpen = 0;
    } else {
        RunScene();
    }
}

void RunOverlays() {
    // The quit box runs second so that it lies on top, and a click on the pause menu's quit button
    // shows it in the same frame.
    if (pauseMenuOpen == 1) RunPauseMenu();
    if (quitConfirmOpen == 1) RunQuitConfirm();
}

void PaceFrame() {
    // The sleep covers what the frame's work left over: 12 ms of work at a 17 ms pace leaves 5,
    // and 20 ms leaves 0.
    const int sleepMs = FrameSleepMs(NowMilliseconds() - frameStartMs, MinimumFrameMs());
    if (sleepMs > 0) SleepMilliseconds(sleepMs);
}

}  // namespace

bool StartOptionsInRange(const StartOptions& options) {
    const auto within = [](int value, int high) { return value >= 0 && value <= high; };
    const auto homeLike = [](int scene) {
        return scene == SCENE_TITLE || scene == SCENE_BATTLE_SETUP || scene == SCENE_MISSION_SELECT ||
               scene == SCENE_RECORD_BOARD;
    };
    return within(options.stage, 6) && within(options.loadout, 11) && within(options.level, 3) &&
           within(options.mode, 2) && homeLike(options.sceneAfterLogos) && homeLike(options.home);
}

int MinimumFrameMs() {
    // This is asked on every screen, so skillRunning has to be cleared when a battle is abandoned,
    // or the slower pace would go on.
    return player.skillRunning == 1 && player.positionClass == 1 ? kSlowSkillFrameMs : kNormalFrameMs;
}

int FrameSleepMs(int elapsedMs, int minimumMs) { return elapsedMs < minimumMs ? minimumMs - elapsedMs : 0; }

void DrawFadeOverlay() {
    if (FadeLevel == 255) return;
    // FadeLevel works as brightness: 155 lays black over the picture at alpha 100, and 0 covers it
    // fully.
    SetBlendMode(BLEND_ALPHA, 255 - FadeLevel);
    DrawImage(0, 0, assets.Black, 0);
    SetBlendMode(BLEND_NONE, 0);
}

void DrawSensitivityReadout() {
    if (sensitivityReadoutTimer <= 0 || SceneId == SCENE_CONFIG) return;
    if (sensitivityPercent >= 200) {
        DrawTextFormat(kReadoutX, kReadoutY, colourRed, assets.fontSmall, PlayerWords("Sensitivity %d MAXIMUM "),
                       sensitivityPercent);
    } else if (sensitivityPercent > 10) {
        DrawTextFormat(kReadoutX, kReadoutY, colourGrey, assets.fontSmall, PlayerWords("Sensitivity %d "),
                       sensitivityPercent);
    } else {
        DrawTextFormat(kReadoutX, kReadoutY, colourBlue, assets.fontSmall, PlayerWords("Sensitivity %d MINIMUM "),
                       sensitivityPercent);
    }
}

// The pad is read before the cursor filter and the key sampling because it adds to the mouse and
// the keyboard. The fade is drawn before the overlays, so the menus keep their full brightness and
// the FadeLevel they set shows from the next frame on. MarkFrameEnd precedes PaceFrame, which
// keeps the sleep out of the marked time.
void RunFrame() {
    MarkFrameStart();
    frameStartMs = NowMilliseconds();
    ClearSoundLog();
    SamplePad();
    FilterCursor();
    SampleInput();
    SampleKeys();
    ClearScreen();
    HandleWindowCloseAndEscape();
    RunLoadingOrScene();
    DrawFadeOverlay();
    RunOverlays();
    DrawSensitivityReadout();
    SetMousePosition(input.mouseX, input.mouseY);
    ServeRumble();
    FlipScreen();
    MarkFrameEnd();
    PaceFrame();
}

// Settings are read after the reset and before the launcher, whose boxes start from them. A
// launcher that was closed returns like a confirmed one and StartUp carries on to 0; the stop it
// requested then keeps RunMainLoop from running a frame.
int StartUp(const StartOptions& options) {
    SetLauncherWindowOptions();
    BuildColours();
    ResetShellState();
    ReadStoredSettings();
    if (PlatformInit() == -1) return -1;
    RemoveLeftoverSaveFiles();  // only now: a copy already running may be saving
    UseDataArchives();
    if (options.start == StartScene::Launcher) {
        RunLauncher();
    } else {
        ConfirmLauncherChoices(settings.windowedMode, settings.imageColourDepth);
    }
    ShowMouseCursor(0);
    LoadScreenAssets();
    QueueAllAssets(options.start == StartScene::Launcher);
    PrepareImagesNow(&assets.Black, 1);  // the fade over the loading screen, from its first frame
    InitEnemyTypes();
    InitWeaponTable();
    EnterStartScene(options);
    return 0;
}

void RunMainLoop() {
    while (ProcessMessages() == 0 && !ProgramStopRequested()) {
        RunFrame();
        // Checked after the frame, so the one in which the player says yes is still finished.
        if (quitRequested == 1) break;
    }
}

int RunProgram(const StartOptions& options) {
    if (StartUp(options) == -1) return -1;
    RunMainLoop();
    NoteMemoryUse();
    PlatformEnd();
    return 0;
}
