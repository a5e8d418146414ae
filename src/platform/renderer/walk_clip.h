// The transformed blit's per-row clipping: which steps of a screen row's
// walk through the source lie inside the frame. Every row of every turned
// draw asks this twice, so the divisions by the (per-draw) step are done by
// multiplying with its inverse, with answers that stay exactly those of
// the plain divisions.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

// Built into the blit's own row loop (and so into each of its CPU-specific copies).
#define WALK_CLIP_INLINE [[gnu::always_inline]] inline
#define WALK_CLIP_LAMBDA __attribute__((always_inline))

// The steps t = 0, 1, ... of start + step * t (floats) that lie in
// [0, limit), as a range [first, last) within [0, count). Widened by one
// step each way: the exact test per pixel (or per row, FixedSteps) still
// decides, this only skips what is surely outside. The range is what the
// float quotients (0 - start) / step and (limit - start) / step give.
class FloatSteps {
public:
    FloatSteps(float step, float limit) : step_(step), limit_(limit), inverse_(step == 0 ? 0 : 1.0 / step) {}

    WALK_CLIP_INLINE void Narrow(float start, int count, int& first, int& last) const {
        if (step_ == 0.0f) {
            if (start < 0 || start >= limit_) first = last = 0;
            return;
        }
        // Rounding keeps the order of the quotients, so the sign of the step says which one enters.
        const float enter = step_ > 0 ? 0.0f - start : limit_ - start,
                    leave = step_ > 0 ? limit_ - start : 0.0f - start;
        first = std::max(first, int(std::max(0.0f, Floor(enter) - 1)));
        last = std::min(last, int(std::min(float(count), Ceil(leave) + 1)));
    }

private:
    // The estimate n * (1 / step) is within 2^-52 of n / step, the float
    // quotient within 2^-24: clearly between two whole numbers, both lie
    // between the same two. Otherwise (near a whole number, or far off) divide.
    WALK_CLIP_INLINE bool Clear(double quotient, double below) const {
        const double margin = std::fabs(quotient) * 0x1p-20 + 0x1p-60;
        return quotient - below > margin && below + 1 - quotient > margin;
    }
    WALK_CLIP_INLINE float Floor(float numerator) const {
        const double quotient = numerator * inverse_, below = std::floor(quotient);
        return Clear(quotient, below) ? float(below) : std::floor(numerator / step_);
    }
    WALK_CLIP_INLINE float Ceil(float numerator) const {
        const double quotient = numerator * inverse_, below = std::floor(quotient);
        return Clear(quotient, below) ? float(below + 1) : std::ceil(numerator / step_);
    }

    float step_, limit_;
    double inverse_;
};

// The steps j of start + step * j (16.16 fixed point) with
// low <= start + step * j < high, narrowing a range [begin, end); none
// left when begin >= end. Both ends are worked out side by side (they do
// not wait for each other), so narrowing twice, once per coordinate, and
// taking the overlap is as quick as narrowing once.
class FixedSteps {
public:
    FixedSteps(int64_t step, int64_t low, int64_t high)
        : step_(step), low_(low), high_(high), inverse_(step == 0 ? 0 : 1.0 / double(step < 0 ? -step : step)) {}

    WALK_CLIP_INLINE void Narrow(int64_t start, int& begin, int& end) const {
        if (step_ == 0) {
            if (start < low_ || start >= high_) end = begin;
            return;
        }
        // Walking down, start - |step| * j < high  <=>  -start + |step| * j >= 1 - high.
        const int64_t offset = step_ > 0 ? start : -start, stride = step_ > 0 ? step_ : -step_;
        const int64_t enter = step_ > 0 ? low_ : 1 - high_, leave = step_ > 0 ? high_ : 1 - low_;
        const int first = FirstReaching(offset, stride, enter, begin, end);
        end = FirstReaching(offset, stride, leave, begin, end);
        begin = first;
    }

private:
    // The smallest j in [lo, hi] with offset + stride * j >= bound (hi when
    // none): estimated, then settled exactly in whole numbers.
    WALK_CLIP_INLINE int FirstReaching(int64_t offset, int64_t stride, int64_t bound, int lo, int hi) const {
        const double estimate = std::ceil(double(bound - offset) * inverse_);
        int j = int(std::clamp(estimate, double(lo), double(hi)));
        while (j > lo && offset + stride * (j - 1) >= bound) --j;
        while (j < hi && offset + stride * j < bound) ++j;
        return j;
    }

    int64_t step_, low_, high_;
    double inverse_;
};
