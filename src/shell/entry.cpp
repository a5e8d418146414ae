// The game's entry point: a few options, where the files are, then the program.
#include <cstdio>

#include "platform/file_locations.h"
#include "shell/command_line.h"
#include "shell/frame_stats.h"
#include "shell/main_loop.h"
#include "shell/recorded_run.h"
#include "shell/scratch_folder.h"

namespace {

// --record or --play, set up before the program starts; false after its line.
bool StartRecordedRun(const CommandLine& line, const FileLocations& where, ScratchFolder& scratch,
                      StartOptions& start) {
    std::string error;
    const bool ready = !line.playFile.empty()
                           ? scratch.Enter(error) && StartPlayingRun(line.playFile, where.archive, start, error)
                           : line.recordFile.empty() || StartRecordingRun(line.recordFile, where.archive, start, error);
    if (!ready) std::fprintf(stderr, "osterwyn: %s\n", error.c_str());
    return ready;
}

}  // namespace

int main(int argc, char** argv) {
    CommandLine line = ParseCommandLine(argc, argv);
    if (!line.error.empty()) {
        std::fprintf(stderr, "%s\n%s", line.error.c_str(), GameUsage().c_str());
        return 2;
    }
    if (line.showHelp) {
        std::printf("%s\n%s", GameUsage().c_str(), FileLocationsHelp().c_str());
        return 0;
    }
    if (line.showVersion) {
        std::printf("osterwyn %s\n", GameVersion());
        return 0;
    }
    line.recordFile = AbsolutePath(line.recordFile);
    line.playFile = AbsolutePath(line.playFile);
    // Before any window: a game without its data or a place for Save.dat cannot run.
    const FileLocations where = ChooseFileLocations(line.dataFile);
    if (!PrepareFileLocations(where) || !UseFileLocations(where)) return 1;
    ScratchFolder scratch;
    StartOptions start = line.start;
    if (!StartRecordedRun(line, where, scratch, start)) return 1;
    EnableFrameStats(line.stats);
    // A game that cannot start (no window, another copy running) ends with status 1.
    const int result = RunProgram(start);
    const std::string verdict = FinishRun();
    if (!verdict.empty()) std::fprintf(stderr, "osterwyn: %s\n", verdict.c_str());
    if (line.stats) PrintFrameStats(stdout);
    return result == 0 && verdict.empty() && !LastSaveFailed() ? 0 : 1;
}
