// DEFAULT_ICON, the program's own icon: images of 16, 32 and 48 pixels in 16 colours,
// smallest first. The window shows them and packaging turns them into the launcher's PNGs.
#pragma once

#include <span>

#include "ui/services/icon_image.h"

namespace quorvel {

std::span<const IconImage> DefaultIcon();

}  // namespace quorvel
