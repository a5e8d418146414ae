/*
 * Holds the one PlatformState object that the accessors below read from.
 */
#include "platform/platform_state.h"

namespace {

PlatformState platform_;

}  // namespace

PlatformState& Platform() { return platform_; }

const WindowRecord& RecordedWindow() { return platform_.asked; }

int PresentedFrames() { return platform_.presentedFrames; }
