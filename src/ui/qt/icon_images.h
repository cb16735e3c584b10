// The program's icon images as Qt images, for the window and for the launcher's PNG files.
#pragma once

#include <QIcon>
#include <QImage>
#include <span>

#include "ui/services/icon_image.h"

namespace quorvel {

// An image in 32-bit ARGB, transparent where the palette entry is.
QImage ToQImage(const IconImage& image);

// One icon holding every size.
QIcon ToQIcon(std::span<const IconImage> images);

}  // namespace quorvel
