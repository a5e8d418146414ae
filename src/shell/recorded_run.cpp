#include "shell/recorded_run.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

#include "platform/outside_answers.h"
#include "platform/regular_file.h"
#include "shell/command_line.h"
#include "shell/run_file.h"
#include "state_dump/state_parts.h"

namespace {

constexpr const char* kSaveFile = "Save.dat";
constexpr int kFramesPerBlock = 30;  // about half a second of play
constexpr size_t kLargestRecording = 1u << 30;
constexpr size_t kLargestSave = 1u << 20;

struct Recorder {
    int fd = -1;
    std::string frames;  // the block being filled
    int firstFrame = 1;
    std::string failure;
};

struct Player {
    std::string bytes;  // the file; the frames are views into it
    RunFile run;
    size_t given = 0;  // frames given to the seam
    std::string failure;
};

std::optional<Recorder> recorder_;
std::optional<Player> player_;

void AppendStateCheck(ItemWriter& items) {
    const std::vector<uint32_t> sums = StateChecksums();
    items.Byte(kItemStateCheck);
    items.Unsigned(sums.size());
    for (uint32_t sum : sums) items.Word(sum);
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t done = write(fd, bytes.data(), bytes.size());
        if (done < 0 && errno == EINTR) continue;
        if (done <= 0) return false;
        bytes.remove_prefix(static_cast<size_t>(done));
    }
    return true;
}

// Writes the frames gathered so far as one block; a failed write stops the
// recording (once, with a line) and the game plays on.
void FlushBlock(Recorder& rec, int nextFrame) {
    if (rec.frames.empty() || rec.fd < 0) return;
    if (!WriteAll(rec.fd, EncodeRunBlock(rec.firstFrame, rec.frames))) {
        rec.failure = std::string("cannot write the recording: ") + std::strerror(errno);
        std::fprintf(stderr, "osterwyn: %s\n", rec.failure.c_str());
        close(rec.fd);
        rec.fd = -1;
    }
    rec.frames.clear();
    rec.firstFrame = nextFrame;
}

void RecordFrame(int frame) {
    Recorder& rec = *recorder_;
    ItemWriter& items = RecordedFrameItems();
    if (frame % kFramesPerBlock == 0) AppendStateCheck(items);
    AppendRunFrame(rec.frames, items.Text(), kItemFrameEnd);
    items.Clear();
    if (frame % kFramesPerBlock == 0) FlushBlock(rec, frame + 1);
}

std::string FirstDifferingPart(const std::vector<uint32_t>& recorded) {
    const std::vector<uint32_t> now = StateChecksums();
    if (recorded.size() != now.size()) return "the state checksums (another game's parts)";
    for (size_t part = 0; part < now.size(); ++part) {
        if (recorded[part] != now[part]) return StatePartName(static_cast<int>(part));
    }
    return "";
}

void StopPlaying(Player& play, const std::string& failure) {
    if (play.failure.empty()) play.failure = failure;
    EndOfRecordedAnswers();
    RequestProgramStop();
}

// Checks the frame just played, then hands the seam the next one.
void PlayedFrame(int frame) {
    Player& play = *player_;
    if (!play.failure.empty()) return;
    const std::string at = "frame " + std::to_string(frame) + ": ";
    if (!AnswerMismatch().empty()) return StopPlaying(play, at + AnswerMismatch());
    if (const std::vector<uint32_t>* recorded = RecordedStateCheck()) {
        const std::string part = FirstDifferingPart(*recorded);
        if (!part.empty())
            return StopPlaying(play, at + "the game's state differs from the recording in \"" + part + "\"");
    }
    if (play.given >= play.run.frames.size()) {
        return StopPlaying(play, "the recording " + play.run.damage + "; stopped after frame " + std::to_string(frame));
    }
    std::string reason;
    if (!GiveFrameItems(play.run.frames[play.given], reason)) {
        return StopPlaying(play, "damaged at frame " + std::to_string(play.given + 1) + " (" + reason + ")");
    }
    ++play.given;
    // The session ended during this last frame: the game ends with it.
    if (play.given == play.run.frames.size() && play.run.sessionEnded) RequestProgramStop();
}

bool ReadSaveFile(RunHeader& header, std::string& error) {
    std::string reason;
    header.hadSave = access(kSaveFile, F_OK) == 0;
    if (header.hadSave && !ReadRegularFile(kSaveFile, header.saveBytes, reason, kLargestSave)) {
        error = "cannot read " + reason;
        return false;
    }
    return true;
}

bool PutSaveFile(const RunHeader& header, std::string& error) {
    if (!header.hadSave) {
        if (unlink(kSaveFile) == 0 || errno == ENOENT) return true;
        error = std::string("cannot remove Save.dat: ") + std::strerror(errno);
        return false;
    }
    std::string reason;
    const int fd = CreateRegularFile(kSaveFile, reason);
    const bool written = fd >= 0 && WriteAll(fd, header.saveBytes);
    if (fd >= 0) close(fd);
    if (!written) error = "cannot write the recorded Save.dat: " + (reason.empty() ? std::strerror(errno) : reason);
    return written;
}

std::string ChecksumText(uint32_t checksum) {
    char text[16];
    std::snprintf(text, sizeof text, "%08x", checksum);
    return text;
}

}  // namespace

bool StartRecordingRun(const std::string& path, const std::string& archivePath, const StartOptions& options,
                       std::string& error) {
    RunHeader header;
    header.gameVersion = GameVersion();
    header.seed = ChanceSeed();
    header.options = options;
    if (!FileChecksum(archivePath, header.archiveChecksum)) {
        error = "cannot read the data archive " + archivePath;
        return false;
    }
    if (!ReadSaveFile(header, error)) return false;
    std::string reason;
    Recorder rec;
    rec.fd = CreateRegularFile(path, reason);
    if (rec.fd < 0 || !WriteAll(rec.fd, EncodeRunHeader(header))) {
        error = "cannot record into " + (reason.empty() ? path + ": " + std::strerror(errno) : reason);
        if (rec.fd >= 0) close(rec.fd);
        return false;
    }
    recorder_ = std::move(rec);
    RecordOutsideAnswers();
    SetAnswerFrameEnd(RecordFrame);
    return true;
}

bool StartPlayingRun(const std::string& path, const std::string& archivePath, StartOptions& options,
                     std::string& error) {
    Player play;
    std::string reason;
    if (!ReadRegularFile(path, play.bytes, reason, kLargestRecording)) {
        error = "cannot read the recording " + reason;
        return false;
    }
    std::optional<RunFile> run = ParseRunFile(play.bytes, error);
    if (!run) {
        error = path + ": " + error;
        return false;
    }
    uint32_t archiveChecksum = 0;
    if (!FileChecksum(archivePath, archiveChecksum)) {
        error = "cannot read the data archive " + archivePath;
        return false;
    }
    if (archiveChecksum != run->header.archiveChecksum) {
        error = path + ": recorded with another data archive (checksum " + ChecksumText(run->header.archiveChecksum) +
                ", this one's is " + ChecksumText(archiveChecksum) + ")";
        return false;
    }
    if (run->frames.empty()) {
        error = path + ": the recording " + run->damage + "; nothing to play";
        return false;
    }
    if (!PutSaveFile(run->header, error)) return false;
    play.run = std::move(*run);
    options = play.run.header.options;
    SeedChance(play.run.header.seed);
    player_ = std::move(play);
    PlayOutsideAnswers();
    SetAnswerFrameEnd(PlayedFrame);
    Player& playing = *player_;
    if (!GiveFrameItems(playing.run.frames[0], reason)) {
        error = path + ": damaged at frame 1 (" + reason + ")";
        player_.reset();
        LiveOutsideAnswers();
        return false;
    }
    playing.given = 1;
    return true;
}

std::string FinishRun() {
    std::string verdict;
    if (recorder_) {
        ItemWriter& items = RecordedFrameItems();
        AppendStateCheck(items);
        AppendRunFrame(recorder_->frames, items.Text(), kItemSessionEnd);
        items.Clear();
        FlushBlock(*recorder_, recorder_->firstFrame);
        if (recorder_->fd >= 0) close(recorder_->fd);
        verdict = recorder_->failure;
        recorder_.reset();
    }
    if (player_) {
        Player& play = *player_;
        if (play.failure.empty() && play.given < play.run.frames.size()) {
            play.failure = "the game ended at frame " + std::to_string(play.given) + ", before the recording's end";
        }
        if (play.failure.empty() && RecordedStateCheck()) {
            const std::string part = FirstDifferingPart(*RecordedStateCheck());
            if (!part.empty())
                play.failure = "at the end: the game's state differs from the recording in \"" + part + "\"";
        }
        if (play.failure.empty() && !play.run.damage.empty()) play.failure = "the recording " + play.run.damage;
        verdict = play.failure;
        player_.reset();
    }
    SetAnswerFrameEnd(nullptr);
    LiveOutsideAnswers();
    return verdict;
}
