// Cross-correlation by FFT, for lining a capture up with its render.
#pragma once

#include <cstddef>
#include <vector>

namespace soundcheck {

// out[k] = sum over i of a[i] * b[i + k], for k in 0..b.size() - a.size().
// Needs b at least as long as a.
std::vector<double> CrossCorrelate(const std::vector<double>& a, const std::vector<double>& b);

}  // namespace soundcheck
