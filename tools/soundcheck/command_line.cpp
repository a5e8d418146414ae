/*
 * Turns a command line into one measurement and prints its results as text. RunCommand picks a
 * handler by the first word; the handler parses its arguments, loads or records sound, calls the
 * measuring code and writes `key value` lines. Any bad input on the way is thrown as BadInput and
 * caught in RunCommand, which makes it one error line and an exit status. The handlers share no
 * state, and they print only after everything that can throw BadInput has passed, so a rejected
 * command leaves standard output empty.
 */
#include "command_line.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "capture.h"
#include "compare.h"
#include "loudness.h"
#include "wav_file.h"

namespace soundcheck {
namespace {

// Printed as it stands. The option names and defaults in it are repeated in the handlers (5 s for
// --max-lag, 44100 and 2 for capture), so change both together.
constexpr const char* kHelp = R"(usage: osterwyn-soundcheck COMMAND ...
Measures the game's sound for its tests. Every command prints `key value`
lines on standard output and exits 0; bad input gives one line on standard
error and exit status 2. WAV files may be 16-bit PCM or 32-bit float, mono or
stereo, at any rate. Seconds count from the start of the file; --to past
the end means the end.

  loudness FILE.wav [--from SECONDS] [--to SECONDS]
      integrated_lufs X     ITU-R BS.1770-4 / EBU R 128 integrated loudness:
                            K-weighted, 400 ms blocks every 100 ms, gated at
                            -70 LUFS and 10 LU under the gated mean; -inf when
                            every block is gated out (silence, or under 0.4 s;
                            ffmpeg's ebur128 shows -70.0 there)
      true_peak_dbtp X      peak of the signal upsampled 4x (windowed sinc)
      sample_peak_dbfs X    largest sample
      rms_dbfs X            RMS of all samples (a full-scale sine is -3.01)
      seconds X             length of the measured stretch

  compare RENDER.wav CAPTURE.wav [--from SECONDS] [--to SECONDS]
          [--max-lag SECONDS]
      Lines CAPTURE up with the stretch of RENDER (capture frame = render
      frame + lag, |lag| <= max-lag, default 5 s) and prints
      lag_samples N
      correlation R         Pearson's r, both channels, after alignment
      level_difference_db D capture RMS minus render RMS over the stretch
      lag_changes K         places where a 50 ms window with sound fits best
                            at a lag (searched +-50 ms) more than one frame
                            from the window before: a lost, inserted or
                            repeated block
      lag_change AT LAG     each of them: render seconds, the new lag
      silent_gaps K         runs of >= 5 ms of exact digital silence in the
                            capture where the render has sound
      silent_gap AT LENGTH  each of them: render seconds, seconds long

  capture OUT.wav [--rate 44100] [--channels 2]
      Reads raw 32-bit float little-endian interleaved frames from standard
      input (parec --raw --format=float32le) until end of input, SIGTERM or
      SIGINT, and writes them to OUT.wav (32-bit float), flushed every 0.1 s
      so a killed capture leaves a readable file. Prints, and keeps in
      OUT.wav.time as it goes:
      first_frame_monotonic T  CLOCK_MONOTONIC seconds by which frame 0 had
                               arrived: the least over all reads of (read
                               time - frames so far / rate); none if no frame
      frames N
      A render played from monotonic time ORIGIN and captured at lag LAG
      (from compare) reached the sink after at most
      first_frame_monotonic + LAG / rate - ORIGIN seconds. parec's
      --latency-msec=10 keeps its reads small, and so the stamp tight.

  --help    this text
)";

struct BadInput {
    std::string message;
};

// Infinity is spelled out because printf may write it as "inf" or "infinity", and silence does
// yield -inf. Otherwise the value is rounded: -3.0103 with 2 decimals gives "-3.01".
std::string Number(double value, int decimals) {
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// Positional arguments, then `--name value` options from `allowed`.
struct Arguments {
    std::vector<std::string> positional;
    std::map<std::string, std::string> options;
};

// args[0] is the command's name, used in messages, so reading starts at 1. Options and file names
// may mix: `compare a.wav --from 2 b.wav` gives two positionals and from = "2". Throws BadInput
// for an unknown option, a missing value or a wrong number of files.
Arguments Parse(const std::vector<std::string>& args, size_t positionals, const std::vector<std::string>& allowed) {
    Arguments parsed;
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Only a leading "--" makes an option; an argument such as "-x" counts as a file name.
        if (arg.rfind("--", 0) != 0) {
            parsed.positional.push_back(arg);
            continue;
        }
        bool known = false;
        // The whole argument must match, so "--from=2" is unknown; the value has to be the next
        // argument.
        for (const std::string& name : allowed) known = known || arg == "--" + name;
        if (!known) throw BadInput{args[0] + ": unknown option " + arg};
        if (i + 1 >= args.size()) throw BadInput{arg + " needs a value"};
        // The key loses its two dashes, and ++i steps over the value so that it isn't taken for a
        // file name. A repeated option keeps its last value.
        parsed.options[arg.substr(2)] = args[++i];
    }
    if (parsed.positional.size() != positionals) {
        throw BadInput{args[0] + " takes " + std::to_string(positionals) + " file name(s); see --help"};
    }
    return parsed;
}

// The fallback is returned unchecked; only text the user gave is tested.
double OptionValue(const Arguments& parsed, const std::string& name, double fallback) {
    const auto found = parsed.options.find(name);
    if (found == parsed.options.end()) return fallback;
    char* end = nullptr;
    const double value = std::strtod(found->second.c_str(), &end);
    // strtod stops at the first character it can't use, so "2s" leaves end on the "s". Empty text
    // needs its own test, as end would then sit on the terminator and the value would pass as 0.
    // isfinite refuses "nan", "inf" and overflowing numbers such as "1e999".
    if (found->second.empty() || *end != '\0' || !std::isfinite(value) || value < 0) {
        throw BadInput{"--" + name + " needs a number of at least 0, not \"" + found->second + "\""};
    }
    return value;
}

// Turns ReadWav's false and message into BadInput, so callers need no check of their own.
Sound Load(const std::string& path) {
    Sound sound;
    std::string error;
    if (!ReadWav(path, sound, error)) throw BadInput{error};
    return sound;
}

// Frame numbers, with `last` just past the end, so an equal pair is empty.
struct Stretch {
    long first, last;
};

// --from and --to as frames of the sound; --to past the end means the end.
Stretch ChosenStretch(const Arguments& parsed, const Sound& sound) {
    const Stretch stretch{long(FrameAt(sound, OptionValue(parsed, "from", 0))),
                          long(FrameAt(sound, OptionValue(parsed, "to", sound.Seconds())))};
    // Also catches a --from that lies at or after --to.
    if (stretch.last <= stretch.first) throw BadInput{"the chosen stretch holds no sound"};
    return stretch;
}

void Loudness(const std::vector<std::string>& args, std::ostream& out) {
    const Arguments parsed = Parse(args, 1, {"from", "to"});
    const Sound sound = Load(parsed.positional[0]);
    const Stretch stretch = ChosenStretch(parsed, sound);
    // Only the excerpt is measured, so --from and --to bound every figure below.
    const LoudnessReport report = MeasureLoudness(Excerpt(sound, size_t(stretch.first), size_t(stretch.last)));
    out << "integrated_lufs " << Number(report.integratedLufs, 2) << "\n"
        << "true_peak_dbtp " << Number(report.truePeakDbtp, 2) << "\n"
        << "sample_peak_dbfs " << Number(report.samplePeakDbfs, 2) << "\n"
        << "rms_dbfs " << Number(report.rmsDbfs, 2) << "\n"
        << "seconds " << Number(report.seconds, 3) << "\n";
}

void Compare(const std::vector<std::string>& args, std::ostream& out) {
    const Arguments parsed = Parse(args, 2, {"from", "to", "max-lag"});
    const Sound render = Load(parsed.positional[0]);
    const Sound capture = Load(parsed.positional[1]);
    // Lags are counted in frames and samples are compared channel by channel, so neither rate nor
    // channel count may differ.
    if (render.rate != capture.rate || render.channels != capture.channels) {
        throw BadInput{"the render and the capture differ in rate or channels"};
    }
    // The stretch is chosen in the render's time; the capture's matching part follows from the
    // lag.
    const Stretch stretch = ChosenStretch(parsed, render);
    // No lag can reach further than both files together.
    const double longest = render.Seconds() + capture.Seconds();
    // The cap also keeps a huge --max-lag within what a long can hold. With files of 10 s and 12 s
    // at 44100 Hz, 60 is cut to 22 s, or 970200 frames.
    const long maxLag = std::lround(std::min(OptionValue(parsed, "max-lag", 5.0), longest) * render.rate);
    const Comparison result = CompareSounds(render, capture, stretch.first, stretch.last, maxLag);
    // A double, so that frames divide into fractions of a second: frame 22050 at 44100 Hz prints
    // as 0.500, where whole-number division would give 0.
    const double rate = render.rate;
    out << "lag_samples " << result.lag << "\n"
        << "correlation " << Number(result.correlation, 6) << "\n"
        << "level_difference_db " << Number(result.levelDifferenceDb, 3) << "\n"
        << "lag_changes " << result.track.changes.size() << "\n";
    // The count is printed before the entries, so a reader knows how many lines follow.
    for (const WindowLag& change : result.track.changes) {
        out << "lag_change " << Number(change.renderFrame / rate, 3) << " " << change.lag << "\n";
    }
    out << "silent_gaps " << result.silentGaps.size() << "\n";
    for (const SilentGap& gap : result.silentGaps) {
        out << "silent_gap " << Number(gap.renderFrame / rate, 3) << " " << Number(gap.frames / rate, 3) << "\n";
    }
}

void CaptureCommand(const std::vector<std::string>& args, std::ostream& out, int inputFd) {
    const Arguments parsed = Parse(args, 1, {"rate", "channels"});
    // Both stay doubles until they are checked, because converting an out-of-range double to int
    // is undefined.
    const double rate = OptionValue(parsed, "rate", 44100);
    const double channels = OptionValue(parsed, "channels", 2);
    // The floor test refuses fractions such as 44100.5, which the cast would silently cut.
    if (rate < 8000 || rate > 384000 || rate != std::floor(rate)) throw BadInput{"--rate must be 8000..384000"};
    if (channels != 1 && channels != 2) throw BadInput{"--channels must be 1 or 2"};
    CaptureStamp stamp;
    std::string error;
    // Blocks until the input ends or a stop signal comes. Either is a normal finish, so a stopped
    // capture still prints its stamp and exits with 0.
    if (!Capture(inputFd, parsed.positional[0], int(rate), int(channels), stamp, error)) throw BadInput{error};
    out << StampText(stamp);
}

}  // namespace

int RunCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, int inputFd) {
    try {
        // The program's own name is not in args. An empty list becomes an empty command, which
        // matches no branch and gets its own message below.
        const std::string command = args.empty() ? "" : args[0];
        if (command == "--help" || command == "-h" || command == "help") {
            out << kHelp;
        } else if (command == "loudness") {
            Loudness(args, out);
        } else if (command == "compare") {
            Compare(args, out);
        } else if (command == "capture") {
            CaptureCommand(args, out, inputFd);
        } else {
            throw BadInput{command.empty() ? "no command given; see --help" : "unknown command " + command};
        }
    } catch (const BadInput& bad) {
        err << "osterwyn-soundcheck: " << bad.message << "\n";
        return kBadInput;
    }
    return 0;
}

}  // namespace soundcheck
