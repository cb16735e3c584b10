#include "ui/win32/icon.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace quorvel {

HICON MakeIcon(const IconImage& image) {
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
  HDC screen = GetDC(nullptr);
  HBITMAP colour = CreateDIBSection(screen, reinterpret_cast<const BITMAPINFO*>(&header),
                                    DIB_RGB_COLORS, &bits, nullptr, 0);
  ReleaseDC(nullptr, screen);
  if (colour == nullptr) return nullptr;
  auto* pixels = static_cast<std::uint32_t*>(bits);
  for (std::int32_t y = 0; y < image.height; ++y) {
    for (std::int32_t x = 0; x < image.width; ++x) {
      const Rgba pixel = IconPixel(image, x, y);
      pixels[(y * image.width) + x] = (static_cast<std::uint32_t>(pixel.alpha) << 24) |
                                      (static_cast<std::uint32_t>(pixel.red) << 16) |
                                      (static_cast<std::uint32_t>(pixel.green) << 8) | pixel.blue;
    }
  }
  // The alpha channel decides; the mask is only there because an icon must have one.
  HBITMAP mask = CreateBitmap(image.width, image.height, 1, 1, nullptr);
  ICONINFO info{};
  info.fIcon = TRUE;
  info.hbmMask = mask;
  info.hbmColor = colour;
  HICON icon = mask != nullptr ? CreateIconIndirect(&info) : nullptr;
  DeleteObject(colour);
  if (mask != nullptr) DeleteObject(mask);
  return icon;
}

const IconImage* IconImageNear(std::span<const IconImage> images, int size) {
  const IconImage* nearest = nullptr;
  for (const IconImage& image : images) {
    if (nearest == nullptr || std::abs(image.width - size) <= std::abs(nearest->width - size)) {
      nearest = &image;
    }
  }
  return nearest;
}

namespace {

HICON IconOfSize(const NativeWindow& window, int size) {
  const IconImage* image = IconImageNear(window.icon_images, size);
  return image != nullptr ? MakeIcon(*image) : nullptr;
}

void ReplaceIcon(HWND handle, WPARAM which, HICON& held, HICON made) {
  SendMessageW(handle, WM_SETICON, which, reinterpret_cast<LPARAM>(made));
  if (held != nullptr) DestroyIcon(held);
  held = made;
}

}  // namespace

void SetWindowIcons(NativeWindow& window) {
  ReplaceIcon(window.handle, ICON_BIG, window.big_icon,
              IconOfSize(window, SystemMetricAt(SM_CXICON, window.dpi)));
  ReplaceIcon(window.handle, ICON_SMALL, window.small_icon,
              IconOfSize(window, SystemMetricAt(SM_CXSMICON, window.dpi)));
}

}  // namespace quorvel
