// Four pixels a step in the compiler's generic 128-bit vectors: SSE2 on
// x86-64, NEON on ARM, plain code elsewhere. The kernels every CPU can run.
#include "platform/renderer/soft_blend_kernels.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

struct PortableVectors : VectorsOf<4> {
    using Halves = uint64_t __attribute__((vector_size(16)));
    static constexpr Ints kLanes{0, 1, 2, 3};

    static Lanes MultiplyHigh(Lanes x, uint16_t factor) {
#ifdef __SSE2__
        return reinterpret_cast<Lanes>(_mm_mulhi_epu16(reinterpret_cast<__m128i>(x), _mm_set1_epi16(short(factor))));
#else
        Lanes high;
        for (int i = 0; i < 8; ++i) high[i] = uint16_t((uint32_t(x[i]) * factor) >> 16);
        return high;
#endif
    }

    static bool None(Ints mask) {
        const Halves halves = reinterpret_cast<Halves>(mask);
        return (halves[0] | halves[1]) == 0;
    }

    static Pixels Gather(const uint32_t* base, Ints at) {
        return Pixels{base[at[0]], base[at[1]], base[at[2]], base[at[3]]};
    }
};

}  // namespace

const BlendKernels kPortableKernels = MixKernels<PortableVectors>::kKernels;
