// The mixing entry points hand over to the kernel set chosen for this CPU.
#include "platform/renderer/soft_blend.h"

#include "platform/renderer/soft_blend_dispatch.h"

const BlendKernels* Avx2Kernels() {
#if defined(__x86_64__)
    // The check below reads CPU data that this fills in, which matters if a call comes before the
    // runtime's constructors have run.
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") ? &kAvx2Kernels : nullptr;
#else
    return nullptr;
#endif
}

const BlendKernels& ActiveKernels() {
    // Chosen on the first call; C++ initialises a local static once even when several drawing
    // threads arrive together.
    static const BlendKernels& active = Avx2Kernels() ? *Avx2Kernels() : kPortableKernels;
    return active;
}

void BlendBlock(const PixelBlock& block, const RowBlend& blend) { ActiveKernels().block(block, blend); }

void BlendRow(uint32_t* target, const uint32_t* source, int count, const RowBlend& blend) {
    // With a height of 1 no second row is reached, so both strides can be 0.
    BlendBlock({target, 0, source, 0, count, 1}, blend);
}

void BlendWalk(uint32_t* target, int count, const uint32_t* frame, int stride, FixedWalk walk, const RowBlend& blend) {
    ActiveKernels().walk(target, count, frame, stride, walk, blend);
}
