// The platform's memory by part, for `--stats` and the benchmarks.
#include <sys/resource.h>

#include <SDL.h>

#include "platform/captured_frame.h"
#include "platform/picture_cache.h"
#include "platform/platform.h"
#include "platform/platform_state.h"
#include "platform/renderer/turned_cache.h"

namespace {

size_t PeakResidentBytes() {
    rusage usage{};
    // Linux counts ru_maxrss in kilobytes, hence the 1024; a failed call reports 0.
    return getrusage(RUSAGE_SELF, &usage) == 0 ? size_t(usage.ru_maxrss) * 1024 : 0;
}

size_t BackBufferBytes() {
    const SDL_Surface* backBuffer = Platform().offscreen;
    // pitch is a row's bytes with padding; with no offscreen surface only the presented copy
    // counts.
    return (backBuffer ? size_t(backBuffer->h) * backBuffer->pitch : 0) + PresentedCopyBytes();
}

}  // namespace

MemoryUse PlatformMemoryUse() {
    // Values are matched by position, so their order must follow MemoryUse's.
    return {PictureBytes(), MostPictureBytes(), MostResampledBytes(), TextBytes(),
            SoundBytes(),   BackBufferBytes(),  ArchiveIndexBytes(),  PeakResidentBytes()};
}
