// How a headless run presents a frame: the picture is copied for the driver
// to look at, and the driver's hook is called.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The picture of the last presented frame (0xAARRGGBB, 1280 x 720, row by row).
const std::vector<uint32_t>& PresentedPixels();
bool WritePresentedPng(const std::string& path);

// Called by FlipScreen after the frame is presented, with the count of frames
// presented so far (the first frame is 1).
void SetFrameHook(std::function<void(int frame)> hook);

// FlipScreen's part in a headless run: the copy (when the frame's pixels were
// drawn), then the hook.
void CapturePresentedFrame();
void RunFrameHook();

size_t PresentedCopyBytes();
void ResetCapturedFrame();
