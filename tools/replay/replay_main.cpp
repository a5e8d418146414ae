// osterwyn-replay: runs the game headless and deterministic, frame by frame,
// with scripted input, and prints state dumps and screenshots.
#include <unistd.h>
#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/texts.h"
#include "monkey_input.h"
#include "platform/archive.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "platform/regular_file.h"
#include "platform/scripted_devices.h"
#include "platform/sound_capture.h"
#include "platform/window_events.h"
#include "replay_options.h"
#include "replay_script.h"
#include "shell/language_choice.h"
#include "shell/main_loop.h"
#include "shell/own_files.h"
#include "shell/recorded_run.h"
#include "shell/scratch_folder.h"
#include "state_dump/dump.h"
#include "wav_track.h"

namespace {

constexpr int kBadUsage = 2;
constexpr int kPlaybackStopped = 1;  // a recording that did not play to its end the same

int Fail(const std::string& message) {
    std::fprintf(stderr, "osterwyn-replay: %s\n", message.c_str());
    return kBadUsage;
}

void ApplyEvent(const ScriptEvent& event) {
    switch (event.kind) {
        case ScriptEvent::Mouse: HeadlessSetMouse(event.a, event.b); break;
        case ScriptEvent::KeyDown: HeadlessSetKey(event.a, true); break;
        case ScriptEvent::KeyUp: HeadlessSetKey(event.a, false); break;
        case ScriptEvent::ButtonDown: HeadlessSetMouseButton(event.a, true); break;
        case ScriptEvent::ButtonUp: HeadlessSetMouseButton(event.a, false); break;
        case ScriptEvent::Close: HeadlessClickClose(); break;
        case ScriptEvent::PadConnect: HeadlessSetPadConnected(true); break;
        case ScriptEvent::PadDisconnect: HeadlessSetPadConnected(false); break;
        case ScriptEvent::PadButton: HeadlessSetPadButton(event.a, event.b != 0); break;
        case ScriptEvent::PadAxis: HeadlessSetPadAxis(event.a, event.b); break;
    }
}

class Replay {
public:
    Replay(const ReplayOptions& options, std::vector<ScriptEvent> events)
        : options_(options), events_(std::move(events)) {}

    int Run() {
        HeadlessConfig config;
        config.seed = options_.seed;
        EnableHeadless(config);
        SetArchivePath(options_.dataFile);
        std::string error;
        if (!StartRecording(error)) return Fail(error);
        if (!StartSoundTrack(error)) return Fail(error);
        SetFrameHook([this](int frame) { AfterFrame(frame); });
        SetPixelWork(ScreenshotDue(1));
        ApplyEventsFor(1);
        const int result = RunUntilFramesAreDone();
        const std::string verdict = FinishRun();
        const bool trackWhole = FinishSoundTrack();
        std::fflush(stdout);
        if (result != 0) return Fail("the game could not start (is another copy running?)");
        if (DamagedEntriesRead() > 0) return Fail("the data archive " + options_.dataFile + " has damaged entries");
        if (EndSignalReceived()) {
            std::fprintf(stderr, "osterwyn-replay: stopped by a signal after frame %d\n", PresentedFrames());
            return kPlaybackStopped;
        }
        if (!verdict.empty()) {
            std::fprintf(stderr, "osterwyn-replay: %s\n", verdict.c_str());
            return kPlaybackStopped;
        }
        if (!trackWhole) return kPlaybackStopped;
        return screenshotFailed_ ? kBadUsage : 0;
    }

private:
    // --record or --play: the run's recording begins with its first frame.
    bool StartRecording(std::string& error) {
        if (!options_.playFile.empty()) return StartPlayingRun(options_.playFile, options_.dataFile, start_, error);
        return options_.recordFile.empty() || StartRecordingRun(options_.recordFile, options_.dataFile, start_, error);
    }

    // --audio: everything the mixer makes from the first frame on.
    bool StartSoundTrack(std::string& error) {
        if (options_.audioFile.empty()) return true;
        if (!IsFileOfItsOwn(options_.audioFile, options_.dataFile, "a sound track", error)) return false;
        if (!track_.Open(options_.audioFile, error)) return false;
        SetSoundSink([this](const float* stereo, int frames) { track_.Add(stereo, frames); });
        return true;
    }

    bool FinishSoundTrack() {
        std::string error;
        if (track_.Finish(error)) return true;
        std::fprintf(stderr, "osterwyn-replay: %s\n", error.c_str());
        return false;
    }

    // Random input quits the game now and then: the soak plays on from the
    // start until its frames are done (unless a start shows no frame at all).
    int RunUntilFramesAreDone() {
        for (;;) {
            const int framesBefore = PresentedFrames();
            const int result = RunProgram(start_);
            const bool again = options_.monkeyFrames > 0 && !ProgramStopRequested() && !EndSignalReceived() &&
                               PresentedFrames() > framesBefore;
            if (result != 0 || !again) return result;
        }
    }

    void ApplyEventsFor(int frame) {
        while (nextEvent_ < events_.size() && events_[nextEvent_].frame <= frame) ApplyEvent(events_[nextEvent_++]);
    }

    // Frames without a screenshot are not drawn into pixels at all.
    bool ScreenshotDue(int frame) const {
        return std::any_of(options_.screenshots.begin(), options_.screenshots.end(),
                           [frame](const ScreenshotRequest& shot) { return shot.frame == frame; });
    }

    bool DumpWanted(int frame) const {
        const bool every = options_.dumpEvery > 0 && frame % options_.dumpEvery == 0;
        return every || std::find(options_.dumpAt.begin(), options_.dumpAt.end(), frame) != options_.dumpAt.end();
    }

    void AfterFrame(int frame) {
        if (DumpWanted(frame)) {
            const std::string& line = DumpLine(frame);
            std::fwrite(line.data(), 1, line.size(), stdout);
            std::fputc('\n', stdout);
        }
        for (const ScreenshotRequest& shot : options_.screenshots) {
            if (shot.frame == frame && !WritePresentedPng(shot.file)) {
                std::fprintf(stderr, "osterwyn-replay: cannot write %s\n", shot.file.c_str());
                screenshotFailed_ = true;
            }
        }
        ApplyEventsFor(frame + 1);
        SetPixelWork(ScreenshotDue(frame + 1));
        if (frame >= options_.frames || EndSignalReceived()) RequestProgramStop();
    }

    const ReplayOptions& options_;
    StartOptions start_ = options_.start;
    std::vector<ScriptEvent> events_;
    size_t nextEvent_ = 0;
    bool screenshotFailed_ = false;
    WavTrack track_;
};

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    std::optional<ReplayOptions> parsed = ParseReplayOptions(argc, argv, error);
    if (!parsed) return Fail(error);
    ReplayOptions& options = *parsed;
    if (options.help) {
        std::fputs(ReplayUsage().c_str(), stdout);
        return 0;
    }

    std::vector<ScriptEvent> events;
    if (!options.scriptFile.empty()) {
        std::string problem;
        const std::optional<std::vector<uint8_t>> bytes = ReadRegularFile(options.scriptFile, problem);
        if (!bytes) return Fail("script " + options.scriptFile + " " + problem);
        std::optional<std::vector<ScriptEvent>> script = ParseScript(std::string(bytes->begin(), bytes->end()), error);
        if (!script) return Fail(options.scriptFile + ": " + error);
        events = std::move(*script);
    }
    if (options.monkeyFrames > 0) {
        const std::vector<ScriptEvent> random = MonkeyEvents(options.seed, options.monkeyFrames);
        events.insert(events.end(), random.begin(), random.end());
        SortByFrame(events);
    }

    // Relative paths name files in the folder the driver was started from,
    // even after --workdir moves the game elsewhere.
    options.dataFile = AbsolutePath(options.dataFile.empty() ? OSTERWYN_DEFAULT_DATA : options.dataFile);
    options.recordFile = AbsolutePath(options.recordFile);
    options.playFile = AbsolutePath(options.playFile);
    options.audioFile = AbsolutePath(options.audioFile);
    if (!options.playFile.empty() && !options.framesGiven) options.frames = INT_MAX;
    // Checked whole before the run: a run on a broken archive would only
    // report each file it misses and pass. The reader names the fault.
    if (!ArchiveReader().Open(options.dataFile, OSTERWYN_ARCHIVE_KEY)) return kBadUsage;
    for (ScreenshotRequest& shot : options.screenshots) shot.file = AbsolutePath(shot.file);
    if (!options.workdir.empty() && chdir(options.workdir.c_str()) != 0) {
        return Fail("cannot enter working folder " + options.workdir);
    }
    // Before the recording: a played one then names its own.
    SetGameLanguage(ChooseLanguage(options.language, ReadLanguageEnvironment(), CatalogLanguages()).c_str());
    // Stopped by a signal, the run ends as at its last frame, so the scratch folder goes too.
    InstallEndSignals();
    ScratchFolder scratch;  // a recording's Save.dat goes nowhere it was not asked to
    if (!options.playFile.empty() && options.workdir.empty() && !scratch.Enter(error)) return Fail(error);

    return Replay(options, std::move(events)).Run();
}
