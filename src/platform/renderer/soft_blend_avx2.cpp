// Eight pixels a step in AVX2's 256-bit vectors. Only this file is compiled
// for AVX2, and its kernels run only where the CPU has it (see ActiveKernels).
#if defined(__x86_64__)

#ifndef __AVX2__
#error "soft_blend_avx2.cpp is to be compiled with -mavx2"
#endif

#include <immintrin.h>

#include "platform/renderer/soft_blend_kernels.h"

namespace {

struct Avx2Vectors : VectorsOf<8> {
    static constexpr Ints kLanes{0, 1, 2, 3, 4, 5, 6, 7};

    template <typename Vector>
    static __m256i Raw(Vector v) {
        return reinterpret_cast<__m256i>(v);
    }

    static Lanes MultiplyHigh(Lanes x, uint16_t factor) {
        return reinterpret_cast<Lanes>(_mm256_mulhi_epu16(Raw(x), _mm256_set1_epi16(short(factor))));
    }

    static bool None(Ints mask) { return _mm256_testz_si256(Raw(mask), Raw(mask)); }

    // Eight loads measure faster than one vpgatherdd.
    static Pixels Gather(const uint32_t* base, Ints at) {
        return Pixels{base[at[0]], base[at[1]], base[at[2]], base[at[3]],
                      base[at[4]], base[at[5]], base[at[6]], base[at[7]]};
    }
};

}  // namespace

const BlendKernels kAvx2Kernels = MixKernels<Avx2Vectors>::kKernels;

#endif
