// The real window's picture decoding off the main thread: one worker that
// decodes one picture at a time, asked for and collected by the picture cache
// on the main thread.
#pragma once

#include <optional>
#include <string>

#include "platform/image_pixels.h"

// Whether the worker may be given a picture (nothing asked, or its result taken).
bool PictureDecoderIdle();
void DecodePictureInBackground(const std::string& path, int colourDepth);
// The worker's result once it is done (the inner nullopt: the picture could
// not be read, said on stderr); nullopt while it is still decoding or idle.
std::optional<std::optional<DecodedImage>> TakeDecodedPicture();
// Waits for the picture being decoded and takes its result (nullopt: it could
// not be read, or nothing was being decoded).
std::optional<DecodedImage> AwaitDecodedPicture();
// Waits for the picture being decoded, if any, and drops it.
void StopPictureDecoder();
