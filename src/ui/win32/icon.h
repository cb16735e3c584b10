// Window icons from the platform-free icon images.
#pragma once

#include <windows.h>

#include <span>

#include "ui/services/icon_image.h"
#include "ui/win32/gdi_handles.h"
#include "ui/win32/native_window.h"

namespace quorvel {

// An icon of the image's size: its colours with their transparency. Null when Windows cannot
// make it.
OwnedIcon MakeIcon(const IconImage& image);

// The image of `images` (smallest first) that is closest to `size` pixels square, the larger
// of two as close (made smaller, it loses less than the smaller one made larger); null when
// there is none.
const IconImage* IconImageNear(std::span<const IconImage> images, int size);

// Gives the window its big and small icons from its icon images, each the image nearest to the
// icon size at the window's DPI; the icons it had before are freed.
void SetWindowIcons(NativeWindow& window);

}  // namespace quorvel
