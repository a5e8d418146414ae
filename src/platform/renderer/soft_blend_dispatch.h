// The pixel kernels behind BlendBlock and BlendWalk: portable ones, four
// pixels a step, that every CPU runs, and on x86-64 CPUs with AVX2 ones that
// go eight pixels a step. Both sets give the same pixels, bit for bit; the
// renderer picks one on first use and keeps it.
#pragma once

#include "platform/renderer/soft_blend.h"

struct BlendKernels {
    void (*block)(const PixelBlock& block, const RowBlend& blend);
    void (*walk)(uint32_t* target, int count, const uint32_t* frame, int stride, FixedWalk walk, const RowBlend& blend);
};

extern const BlendKernels kPortableKernels;
#if defined(__x86_64__)
extern const BlendKernels kAvx2Kernels;  // only to be run where the CPU has AVX2
#endif

// The AVX2 kernels, or null where the CPU (or the build's target) lacks them.
const BlendKernels* Avx2Kernels();

// The set the renderer draws with: the AVX2 one where there is one.
const BlendKernels& ActiveKernels();
