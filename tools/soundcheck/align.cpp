#include "align.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "fft.h"

namespace soundcheck {
namespace {

constexpr int kDecimation = 4;    // the coarse search runs at a quarter of the rate
constexpr int kRefineFrames = 6;  // then the exact lag is sought this far either side
constexpr double kWindowSeconds = 0.05;
constexpr double kSameFit = 0.99;       // a window this alike at the running lag keeps it
constexpr double kMatchFloor = 0.5;     // a window matched nowhere better than this tells nothing
constexpr double kFitTolerance = 0.01;  // steady tones fit at many lags: keep the running one

// A windowed-sinc low-pass at a little under the new Nyquist frequency, then
// every kDecimation-th sample.
std::vector<double> Decimate(const std::vector<double>& signal) {
    constexpr int kHalfTaps = 8 * kDecimation;
    constexpr double kCutoff = 0.9 / kDecimation;  // of the old Nyquist frequency
    std::vector<double> taps(2 * kHalfTaps + 1);
    for (int k = -kHalfTaps; k <= kHalfTaps; ++k) {
        const double x = M_PI * kCutoff * k;
        const double sinc = k == 0 ? 1.0 : std::sin(x) / x;
        const double hann = 0.5 + 0.5 * std::cos(M_PI * k / (kHalfTaps + 1));
        taps[k + kHalfTaps] = kCutoff * sinc * hann;
    }
    std::vector<double> out(signal.size() / kDecimation);
    const long size = long(signal.size());
    for (size_t j = 0; j < out.size(); ++j) {
        double value = 0;
        for (int k = -kHalfTaps; k <= kHalfTaps; ++k) {
            const long at = long(j) * kDecimation + k;
            if (at >= 0 && at < size) value += taps[k + kHalfTaps] * signal[at];
        }
        out[j] = value;
    }
    return out;
}

double Dot(const std::vector<double>& a, const std::vector<double>& b, size_t offset) {
    double sum = 0;
    for (size_t i = 0; i < a.size(); ++i) sum += a[i] * b[i + offset];
    return sum;
}

double Energy(const std::vector<double>& signal, size_t from, size_t count) {
    double sum = 0;
    for (size_t i = from; i < from + count; ++i) sum += signal[i] * signal[i];
    return sum;
}

double Normalised(double dot, double energyA, double energyB) {
    return energyA > 0 && energyB > 0 ? dot / std::sqrt(energyA * energyB) : 0.0;
}

// The offset into `b` (a segment of the capture) where `a` fits best, as a
// normalised correlation so that loud and quiet offsets compare fairly.
struct Fit {
    long offset = 0;
    double score = 0;
};

Fit BestFit(const std::vector<double>& a, const std::vector<double>& b) {
    const std::vector<double> dots = CrossCorrelate(a, b);
    const double energyA = Energy(a, 0, a.size());
    double energyB = Energy(b, 0, a.size());
    Fit best;
    for (size_t k = 0; k < dots.size(); ++k) {
        if (k > 0) energyB += b[k + a.size() - 1] * b[k + a.size() - 1] - b[k - 1] * b[k - 1];
        const double score = Normalised(dots[k], energyA, std::max(energyB, 0.0));
        if (score > best.score) best = {long(k), score};
    }
    return best;
}

double FitAt(const std::vector<double>& window, const Sound& capture, long start) {
    const std::vector<double> part = Mono(capture, start, start + long(window.size()));
    return Normalised(Dot(window, part, 0), Energy(window, 0, window.size()), Energy(part, 0, part.size()));
}

// The lag at which a window starting at render frame `start` fits: the
// running one while it still fits, else the best within +-one window of the
// overall lag; none where nothing fits.
std::optional<long> LagOfWindow(const std::vector<double>& window, const Sound& capture, long start, long running,
                                long lag) {
    const double runningFit = FitAt(window, capture, start + running);
    if (runningFit >= kSameFit) return running;
    const long width = long(window.size());
    const Fit best = BestFit(window, Mono(capture, start + lag - width, start + lag + 2 * width));
    if (best.score < kMatchFloor) return std::nullopt;
    if (runningFit >= best.score - kFitTolerance) return running;
    return lag - width + best.offset;
}

}  // namespace

std::vector<double> Mono(const Sound& sound, long first, long last) {
    std::vector<double> out(size_t(std::max(last - first, 0L)), 0.0);
    const long begin = std::max(first, 0L), end = std::min(last, long(sound.Frames()));
    for (long frame = begin; frame < end; ++frame) {
        double sum = 0;
        for (int channel = 0; channel < sound.channels; ++channel) sum += sound.At(size_t(frame), channel);
        out[size_t(frame - first)] = sum;
    }
    return out;
}

long FindLag(const Sound& render, const Sound& capture, long first, long last, long maxLag) {
    const std::vector<double> renderPart = Mono(render, first, last);
    const std::vector<double> capturePart = Mono(capture, first - maxLag, last + maxLag);
    const std::vector<double> coarse = CrossCorrelate(Decimate(renderPart), Decimate(capturePart));
    const long coarseOffset =
        coarse.empty() ? maxLag : long(std::max_element(coarse.begin(), coarse.end()) - coarse.begin()) * kDecimation;
    long bestOffset = maxLag;
    double best = -INFINITY;
    for (long offset = std::max(coarseOffset - kRefineFrames, 0L);
         offset <= std::min(coarseOffset + kRefineFrames, 2 * maxLag); ++offset) {
        const double dot = Dot(renderPart, capturePart, size_t(offset));
        if (dot > best) {
            best = dot;
            bestOffset = offset;
        }
    }
    // A silent capture matches nowhere: no lag rather than a random one.
    return best > 0 ? bestOffset - maxLag : 0;
}

long LagTrack::LagAt(long renderFrame) const {
    long lag = startLag;
    for (const WindowLag& change : changes) {
        if (change.renderFrame <= renderFrame) lag = change.lag;
    }
    return lag;
}

LagTrack TrackLag(const Sound& render, const Sound& capture, long first, long last, long lag) {
    const long width = std::max(1L, std::lround(kWindowSeconds * render.rate));
    LagTrack track{lag, {}};
    long running = lag;
    bool started = false;
    for (long start = first; start + width <= last; start += width) {
        if (!HasSoundAbove(render, start, start + width, kSoundFloor)) continue;
        const std::vector<double> window = Mono(render, start, start + width);
        const std::optional<long> found = LagOfWindow(window, capture, start, running, lag);
        if (!found) continue;
        if (!started) track.startLag = *found;
        if (started && std::labs(*found - running) > 1) track.changes.push_back({start, *found});
        running = *found;
        started = true;
    }
    return track;
}

}  // namespace soundcheck
