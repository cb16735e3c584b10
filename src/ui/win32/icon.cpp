/*
 * Turns platform-free icon images into Windows icons and gives a window its big and small icons.
 * SetWindowIcons asks IconImageNear for the image nearest each icon size, builds it with MakeIcon,
 * and sends it to the window before the owner held in the NativeWindow frees the previous icon.
 */
#include "ui/win32/icon.h"

#include <cstdint>
#include <cstdlib>
#include <utility>

namespace quorvel {

OwnedIcon MakeIcon(const IconImage& image) {
  // Null when IconImageWellFormed rejects the image, before any GDI object is made.
  if (!IconImageWellFormed(image)) return nullptr;
  BITMAPV5HEADER header{};
  header.bV5Size = sizeof(header);
  header.bV5Width = image.width;
  header.bV5Height = -image.height;  // top row first
  header.bV5Planes = 1;
  header.bV5BitCount = 32;
  header.bV5Compression = BI_BITFIELDS;
  header.bV5RedMask = 0x00FF0000;
  header.bV5GreenMask = 0x0000FF00;
  header.bV5BlueMask = 0x000000FF;
  header.bV5AlphaMask = 0xFF000000;

  void* bits = nullptr;
  const OwnedBitmap colour(CreateDIBSection(WindowDc(nullptr).get(),
                                            reinterpret_cast<const BITMAPINFO*>(&header),
                                            DIB_RGB_COLORS, &bits, nullptr, 0));
  // Null when CreateDIBSection fails; otherwise `bits` points at the section's pixels, which live
  // as long as `colour`.
  if (!colour) return nullptr;
  auto* pixels = static_cast<std::uint32_t*>(bits);
  for (std::int32_t y = 0; y < image.height; ++y) {
    for (std::int32_t x = 0; x < image.width; ++x) {
      const Rgba pixel = IconPixel(image, x, y);
      // Row y starts at y * width because the height is negative; alpha 0xFF, red 0x12, green
      // 0x34, blue 0x56 is stored as 0xFF123456, matching the masks above.
      pixels[(y * image.width) + x] = (static_cast<std::uint32_t>(pixel.alpha) << 24) |
                                      (static_cast<std::uint32_t>(pixel.red) << 16) |
                                      (static_cast<std::uint32_t>(pixel.green) << 8) | pixel.blue;
    }
  }
  // The alpha channel decides; the mask is only there because an icon must have one. The icon
  // takes copies of both bitmaps.
  const OwnedBitmap mask(CreateBitmap(image.width, image.height, 1, 1, nullptr));
  if (!mask) return nullptr;
  ICONINFO info{};
  info.fIcon = TRUE;
  info.hbmMask = mask.get();
  info.hbmColor = colour.get();
  return OwnedIcon(CreateIconIndirect(&info));
}

const IconImage* IconImageNear(std::span<const IconImage> images, int size) {
  const IconImage* nearest = nullptr;
  for (const IconImage& image : images) {
    // `<=` lets a later, equally close image win, so with images smallest first the larger is
    // kept: for size 24, widths 16 and 32 are both 8 off and 32 wins. An empty span leaves null.
    if (nearest == nullptr || std::abs(image.width - size) <= std::abs(nearest->width - size)) {
      nearest = &image;
    }
  }
  return nearest;
}

namespace {

OwnedIcon IconOfSize(const NativeWindow& window, int size) {
  const IconImage* image = IconImageNear(window.icon_images, size);
  // With no images, or when MakeIcon fails, null is sent to the window and held.
  return image != nullptr ? MakeIcon(*image) : nullptr;
}

// The window shows `made` before the icon it replaces is destroyed.
void ReplaceIcon(HWND handle, WPARAM which, OwnedIcon& held, OwnedIcon made) {
  SendMessageW(handle, WM_SETICON, which, reinterpret_cast<LPARAM>(made.get()));
  held = std::move(made);
}

}  // namespace

void SetWindowIcons(NativeWindow& window) {
  ReplaceIcon(window.handle, ICON_BIG, window.big_icon,
              IconOfSize(window, SystemMetricAt(SM_CXICON, window.dpi)));
  ReplaceIcon(window.handle, ICON_SMALL, window.small_icon,
              IconOfSize(window, SystemMetricAt(SM_CXSMICON, window.dpi)));
}

}  // namespace quorvel
