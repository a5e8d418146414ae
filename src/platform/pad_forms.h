// A picture's pad form: "<stem>.pad.png" beside it in the data (beside the
// form in the game's language, "<stem>.<lang>.pad.png"), the same size
// and layout, with the pad's buttons where the picture names keys. While the
// prompts name the pad it is drawn in the picture's place. It is found and
// decoded when first wanted, as a form of the same picture: no load of its
// own, and nothing changes for a picture without one or for keys and mouse.
#pragma once

#include "platform/picture_cache.h"

// What a draw of `picture` shows now: its pad form while the prompts name the
// pad and the form is ready (the real window decodes it ahead and shows the
// picture itself meanwhile), else the picture.
Picture& PictureForPrompts(Picture& picture);
