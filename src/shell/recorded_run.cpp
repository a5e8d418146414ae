/*
 * Records a run into a file, or plays one back while checking that the game behaves the same.
 * StartRecordingRun and StartPlayingRun prepare the file and the source of outside answers, then
 * set a callback for the end of each frame: RecordFrame gathers items into blocks, PlayedFrame
 * compares and hands over the next frame. FinishRun has to follow at the end; it closes the
 * recording or judges the playing, and goes back to live answers. recorder_ and player_ hold the
 * run in progress, along with its first failure until FinishRun reports it.
 */
#include "shell/recorded_run.h"

#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>

#include "core/settings.h"
#include "platform/outside_answers.h"
#include "platform/platform.h"
#include "platform/regular_file.h"
#include "platform/single_instance.h"
#include "shell/command_line.h"
#include "shell/own_files.h"
#include "shell/program_stop.h"
#include "shell/run_file.h"
#include "state_dump/state_parts.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kSaveFile = "Save.dat";
constexpr int kFramesPerBlock = 30;  // about half a second of play
constexpr size_t kLargestSave = 1u << 20;

// fd turns -1 once a block could not be written. `written` counts the header and the whole blocks,
// which gives the length to cut the file back to.
struct Recorder {
    std::string path;
    int fd = -1;
    size_t written = 0;  // bytes in the file
    std::string frames;  // the block being filled
    int firstFrame = 1;
    std::string failure;
};

struct Player {
    RunReader reader;
    size_t given = 0;              // frames given to the seam
    bool sessionEndGiven = false;  // the last frame given closed the session
    std::string failure;
};

std::optional<Recorder> recorder_;
std::unique_ptr<Player> player_;

void AppendStateCheck(ItemWriter& items) {
    const std::vector<uint32_t> sums = StateChecksums();
    items.Byte(kItemStateCheck);
    items.Unsigned(sums.size());
    for (uint32_t sum : sums) items.Word(sum);
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        // write may take fewer bytes than asked, so the loop goes on with the rest. An interrupted
        // call is repeated, and a result of 0 counts as failure instead of looping forever.
        const ssize_t done = write(fd, bytes.data(), bytes.size());
        if (done < 0 && errno == EINTR) continue;
        if (done <= 0) return false;
        bytes.remove_prefix(static_cast<size_t>(done));
    }
    return true;
}

// Writes the frames gathered so far as one block; a failed write stops the
// recording and the game plays on; the end of the run says so, once.
void FlushBlock(Recorder& rec, int nextFrame) {
    if (rec.frames.empty() || rec.fd < 0) return;
    const std::string block = EncodeRunBlock(rec.firstFrame, rec.frames);
    if (WriteAll(rec.fd, block)) {
        rec.written += block.size();
    } else {
        // The message is built before ftruncate and close, which may change errno.
        rec.failure = "cannot write the recording " + rec.path + " (" + std::strerror(errno) +
                      "); it holds the frames before frame " + std::to_string(rec.firstFrame);
        // Whole blocks only: the file stays a recording that plays to where it stopped.
        if (ftruncate(rec.fd, static_cast<off_t>(rec.written)) != 0) rec.failure += ", and a part of the next";
        close(rec.fd);
        rec.fd = -1;
    }
    rec.frames.clear();
    rec.firstFrame = nextFrame;
}

void RecordFrame(int frame) {
    Recorder& rec = *recorder_;
    ItemWriter& items = RecordedFrameItems();
    // Frame 30 gets the checksums after its own items and closes the block of frames 1 to 30; the
    // next block starts at 31. The items are cleared on each frame, or they would be written again
    // with the next.
    if (frame % kFramesPerBlock == 0) AppendStateCheck(items);
    AppendRunFrame(rec.frames, items.Text(), kItemFrameEnd);
    items.Clear();
    if (frame % kFramesPerBlock == 0) FlushBlock(rec, frame + 1);
}

std::string FirstDifferingPart(const std::vector<uint32_t>& recorded) {
    const std::vector<uint32_t> now = StateChecksums();
    // With different counts the sums cannot be paired by index, so no single part is named.
    if (recorded.size() != now.size()) return "the state checksums (another game's parts)";
    for (size_t part = 0; part < now.size(); ++part) {
        if (recorded[part] != now[part]) return StatePartName(static_cast<int>(part));
    }
    return "";
}

void StopPlaying(Player& play, const std::string& failure) {
    // The first failure is kept, as later ones may merely follow from it. The loop sees the stop
    // when it next asks, so the current frame still finishes.
    if (play.failure.empty()) play.failure = failure;
    EndOfRecordedAnswers();
    RequestProgramStop();
}

// Hands the seam the recording's next frame; false, with the playing
// stopped, when there is none or it is damaged.
bool GiveNextFrame(Player& play) {
    std::string_view items;
    if (!play.reader.NextFrame(items, play.sessionEndGiven)) {
        const std::string after =
            play.given == 0 ? "nothing to play" : "stopped after frame " + std::to_string(play.given);
        StopPlaying(play, "the recording " + play.reader.Damage() + "; " + after);
        return false;
    }
    std::string reason;
    if (!GiveFrameItems(items, reason)) {
        // `given` counts the frames already accepted, so the refused one is the next: after 41
        // good frames the message names 42.
        StopPlaying(play, "damaged at frame " + std::to_string(play.given + 1) + " (" + reason + ")");
        return false;
    }
    ++play.given;
    return true;
}

// Checks the frame just played, then hands the seam the next one.
void PlayedFrame(int frame) {
    Player& play = *player_;
    if (!play.failure.empty()) return;
    // Damage and mismatched answers are looked at before the state, because either could also make
    // the state differ and would then be reported as the wrong cause.
    if (!RecordedDamage().empty())
        return StopPlaying(play, "damaged at frame " + std::to_string(frame) + " (" + RecordedDamage() + ")");
    const std::string at = "frame " + std::to_string(frame) + ": ";
    if (!AnswerMismatch().empty()) return StopPlaying(play, at + AnswerMismatch());
    // Null when the frame carries no checksums; RecordFrame adds them on every 30th.
    if (const std::vector<uint32_t>* recorded = RecordedStateCheck()) {
        const std::string part = FirstDifferingPart(*recorded);
        if (!part.empty())
            return StopPlaying(play, at + "the game's state differs from the recording in \"" + part + "\"");
    }
    if (!GiveNextFrame(play)) return;
    // The session ended during this last frame: the game ends with it.
    if (play.sessionEndGiven) RequestProgramStop();
}

// How a playing ended: "" when the whole recording played the same.
std::string PlayingVerdict(Player& play) {
    if (!play.failure.empty()) return play.failure;
    std::string_view items;
    bool sessionEnd = false;
    // A frame left in the file means the game stopped early. Once the session end has been given
    // the reader is not asked again, and the check below compares the sums FinishRun stored in
    // that closing frame.
    if (!play.sessionEndGiven && play.reader.NextFrame(items, sessionEnd)) {
        return "the game ended at frame " + std::to_string(play.given) + ", before the recording's end";
    }
    if (RecordedStateCheck()) {
        const std::string part = FirstDifferingPart(*RecordedStateCheck());
        if (!part.empty()) return "at the end: the game's state differs from the recording in \"" + part + "\"";
    }
    return play.reader.Damage().empty() ? "" : "the recording " + play.reader.Damage();
}

// The player's Save.dat as the game would read it (the same rules for links
// and sizes), so that a recording never holds a file the game would not read.
bool ReadSaveFile(RunHeader& header, std::string& error) {
    const PlayerFileRead read = ReadPlayerFile(kSaveFile, kLargestSave);
    header.hadSave = !read.missing;
    // A missing save is noted as such and is no error, so that playing can start without one too.
    if (read.missing) return true;
    if (!read.problem.empty()) {
        error = std::string("cannot read ") + kSaveFile + ": it " + read.problem;
        return false;
    }
    header.saveBytes.assign(read.bytes.begin(), read.bytes.end());
    return true;
}

bool PutSaveFile(const RunHeader& header, std::string& error) {
    // The recorded run began without a save, so a present one is removed; ENOENT means there was
    // none to remove.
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

// The recording's file, emptied and locked for this game alone, so that two
// games never write into one file.
int OpenRecordingFile(const std::string& path, std::string& error) {
    RegularFile file;
    // Opened without O_TRUNC and emptied below, once the lock is held. Otherwise a second copy
    // would wipe the first one's recording before finding it locked.
    if (!file.Open(path, O_WRONLY | O_CREAT, 0644)) {
        error = "cannot record into " + path + ": it " + file.Problem();
        return -1;
    }
    if (flock(file.Descriptor(), LOCK_EX | LOCK_NB) != 0) {
        error = errno == EWOULDBLOCK
                    ? "cannot record into " + path + ": another copy of the game is recording into it"
                    : "cannot record into " + path + ": it cannot be locked (" + std::strerror(errno) + ")";
        return -1;
    }
    if (ftruncate(file.Descriptor(), 0) != 0) {
        error = "cannot record into " + path + ": it cannot be emptied (" + std::strerror(errno) + ")";
        return -1;
    }
    // The caller takes over the descriptor, and the lock lasts until it is closed.
    return file.Release();
}

std::string ChecksumText(uint32_t checksum) {
    char text[16];
    std::snprintf(text, sizeof text, "%08x", checksum);
    return text;
}

}  // namespace

bool StartRecordingRun(const std::string& path, const std::string& archivePath, const StartOptions& options,
                       std::string& error) {
    if (!IsFileOfItsOwn(path, archivePath, "a recording", error)) return false;
    RunHeader header;
    header.gameVersion = GameVersion();
    header.seed = ChanceSeed();
    header.options = options;
    header.language = GameLanguage();
    // The archive and the save are read before the recording's file is opened, so a failure here
    // leaves an older recording at that path whole.
    if (!FileChecksum(archivePath, header.archiveChecksum)) {
        error = "cannot read the data archive " + archivePath;
        return false;
    }
    if (!ReadSaveFile(header, error)) return false;
    Recorder rec;
    rec.path = path;
    rec.fd = OpenRecordingFile(path, error);
    if (rec.fd < 0) return false;
    const std::string headerBytes = EncodeRunHeader(header);
    if (!WriteAll(rec.fd, headerBytes)) {
        error = "cannot record into " + path + ": " + std::strerror(errno);
        // The name is removed while the lock is still held, so no other copy can have begun
        // recording into this file.
        unlink(path.c_str());  // nothing of it could be played
        close(rec.fd);
        return false;
    }
    rec.written = headerBytes.size();
    // RecordFrame dereferences recorder_, so it has to be filled before the callback is set.
    recorder_ = std::move(rec);
    RecordOutsideAnswers();
    SetAnswerFrameEnd(RecordFrame);
    return true;
}

bool StartPlayingRun(const std::string& path, const std::string& archivePath, StartOptions& options,
                     std::string& error) {
    if (!IsFileOfItsOwn(path, archivePath, "a recording", error)) return false;
    auto play = std::make_unique<Player>();
    if (!play->reader.Open(path, error)) return false;
    const RunHeader& header = play->reader.Header();
    uint32_t archiveChecksum = 0;
    if (!FileChecksum(archivePath, archiveChecksum)) {
        error = "cannot read the data archive " + archivePath;
        return false;
    }
    // Compared before PutSaveFile, so that a recording made with another archive leaves the
    // present Save.dat untouched.
    if (archiveChecksum != header.archiveChecksum) {
        error = path + ": recorded with another data archive (checksum " + ChecksumText(header.archiveChecksum) +
                ", this one's is " + ChecksumText(archiveChecksum) + ")";
        return false;
    }
    if (!PutSaveFile(header, error)) return false;
    SaveFileIsFromRecording(true);
    options = header.options;
    SetGameLanguage(header.language.c_str());  // shown in the words it was played in
    SeedChance(header.seed);
    player_ = std::move(play);
    PlayOutsideAnswers();
    SetAnswerFrameEnd(PlayedFrame);
    // PlayedFrame hands over a frame after one has been played, so the first has to be given here.
    // On failure StopPlaying has also requested a program stop, which is taken back below along
    // with the callback and the recorded answers.
    if (!GiveNextFrame(*player_)) {
        error = path + ": " + player_->failure;
        player_.reset();
        SaveFileIsFromRecording(false);
        SetAnswerFrameEnd(nullptr);
        LiveOutsideAnswers();
        ResetProgramStop();
        return false;
    }
    return true;
}

std::string FinishRun() {
    std::string verdict;
    if (recorder_) {
        ItemWriter& items = RecordedFrameItems();
        // What came after the last frame's end becomes a closing frame with the final checksums. A
        // run that ends after frame 45 writes frames 31 to 45 and this one as its last block.
        AppendStateCheck(items);
        AppendRunFrame(recorder_->frames, items.Text(), kItemSessionEnd);
        items.Clear();
        FlushBlock(*recorder_, recorder_->firstFrame);
        if (recorder_->fd >= 0) close(recorder_->fd);
        verdict = recorder_->failure;
        recorder_.reset();
    }
    if (player_) {
        verdict = PlayingVerdict(*player_);
        player_.reset();
        SaveFileIsFromRecording(false);
    }
    // The callbacks dereference recorder_ or player_, which are empty by now, so none may stay
    // set.
    SetAnswerFrameEnd(nullptr);
    LiveOutsideAnswers();
    return verdict;
}
