// Window icons from the platform-free icon images.
#pragma once

#include <windows.h>

#include <span>

#include "ui/services/icon_image.h"

namespace quorvel {

// An icon of the image's size: its colours with their transparency. Null when Windows cannot
// make it. The caller destroys it with DestroyIcon.
HICON MakeIcon(const IconImage& image);

// The image of `images` (smallest first) that is closest to `size` pixels square; null when
// there is none.
const IconImage* IconImageNear(std::span<const IconImage> images, int size);

}  // namespace quorvel
