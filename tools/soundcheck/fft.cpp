#include "fft.h"

#include <cmath>
#include <complex>
#include <utility>

namespace soundcheck {
namespace {

using Complex = std::complex<double>;

// In-place iterative radix-2 transform; the size is a power of two.
void Transform(std::vector<Complex>& data, bool inverse) {
    const size_t n = data.size();
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(data[i], data[j]);
    }
    for (size_t length = 2; length <= n; length <<= 1) {
        const double angle = (inverse ? 2 : -2) * M_PI / double(length);
        const Complex step(std::cos(angle), std::sin(angle));
        for (size_t start = 0; start < n; start += length) {
            Complex twiddle(1, 0);
            for (size_t k = 0; k < length / 2; ++k) {
                const Complex even = data[start + k];
                const Complex odd = data[start + k + length / 2] * twiddle;
                data[start + k] = even + odd;
                data[start + k + length / 2] = even - odd;
                twiddle *= step;
            }
        }
    }
}

}  // namespace

std::vector<double> CrossCorrelate(const std::vector<double>& a, const std::vector<double>& b) {
    if (a.empty() || b.size() < a.size()) return {};
    size_t n = 1;
    while (n < b.size()) n <<= 1;
    // Both real signals ride in one complex transform: a as the real part, b
    // as the imaginary part, separated again by the transform's symmetry.
    std::vector<Complex> both(n);
    for (size_t i = 0; i < a.size(); ++i) both[i].real(a[i]);
    for (size_t i = 0; i < b.size(); ++i) both[i].imag(b[i]);
    Transform(both, false);
    std::vector<Complex> product(n);
    for (size_t k = 0; k < n; ++k) {
        const Complex mirrored = std::conj(both[(n - k) % n]);
        const Complex spectrumA = (both[k] + mirrored) * 0.5;
        const Complex spectrumB = (both[k] - mirrored) * Complex(0, -0.5);
        product[k] = std::conj(spectrumA) * spectrumB;
    }
    Transform(product, true);
    // Circular, but b's length keeps the lags we return clear of the wrap.
    std::vector<double> out(b.size() - a.size() + 1);
    for (size_t k = 0; k < out.size(); ++k) out[k] = product[k].real() / double(n);
    return out;
}

}  // namespace soundcheck
