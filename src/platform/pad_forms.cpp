#include "platform/pad_forms.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "platform/archive.h"
#include "platform/data_files.h"
#include "platform/loader.h"
#include "platform/picture_file.h"
#include "platform/platform.h"
#include "platform/platform_state.h"

namespace {

bool SameSize(const Picture& picture, const std::string& path, PictureSize size) {
    if (size.width == picture.width && size.height == picture.height) return true;
    std::fprintf(stderr, "image %s: %d x %d is not the size of %s, not drawn\n", path.c_str(), size.width, size.height,
                 picture.path.c_str());
    return false;
}

// Described by the archive's index, it waits for its first draw to be
// decoded like any picture; from the loose tree it is decoded at once.
std::shared_ptr<Picture> FindPadForm(const Picture& picture) {
    const std::string path = PictureFormPath(picture.path, kPadForm);
    if (!HasDataFile(path)) return nullptr;
    if (const std::optional<PictureSize> size = IndexedPictureSize(path)) {
        if (!SameSize(picture, path, *size)) return nullptr;
        return DescribePicture(path, picture.colourDepth, *size, picture.frames);
    }
    std::optional<DecodedImage> image = ReadPicture(path, picture.colourDepth);
    if (!image || !SameSize(picture, path, PictureSize{image->width, image->height})) return nullptr;
    return KeepPicture(std::move(*image), path, picture.colourDepth, picture.frames);
}

// The real window never decodes inside a frame: a form without its pixels
// yet is asked for, and the picture is shown until they come.
bool Ready(Picture& form) {
    if (form.lost) return false;
    if (!DecodesOnWorkers() || !form.pixels.empty()) return true;
    PreparePicture(form);
    return false;
}

}  // namespace

Picture& PictureForPrompts(Picture& picture) {
    if (GetPromptDevice() != PROMPT_PAD) return picture;
    if (!picture.padFormSought) {
        picture.padFormSought = true;
        picture.padForm = FindPadForm(picture);
    }
    if (!picture.padForm || !Ready(*picture.padForm)) return picture;
    // Kept as if drawn too, so that a key pressed shows it again at once.
    picture.lastDrawn = std::max(PresentedFrames(), 0);
    return *picture.padForm;
}
