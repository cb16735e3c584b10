// A small picture for window icons, held without any platform's image format: up to 16
// colours with transparency in a palette, and one palette index per pixel.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace quorvel {

struct Rgba {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  std::uint8_t alpha = 0;  // 0 transparent, 255 opaque

  bool operator==(const Rgba&) const = default;
};

struct IconImage {
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::array<Rgba, 16> palette{};
  // One hexadecimal digit ("0" to "9", "A" to "F") per pixel, naming its palette entry; the
  // rows follow each other from the top, each from the left.
  std::string_view pixels;
};

// The colour of the pixel at column `x` and row `y`, both inside the image.
constexpr Rgba IconPixel(const IconImage& image, std::int32_t x, std::int32_t y) {
  const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width)) +
                         static_cast<std::size_t>(x);
  const char digit = image.pixels[at];
  const int index = digit <= '9' ? digit - '0' : digit - 'A' + 10;
  return image.palette[static_cast<std::size_t>(index)];
}

// Whether the pixels fill the image exactly and each names a palette entry.
constexpr bool IconImageWellFormed(const IconImage& image) {
  if (image.width <= 0 || image.height <= 0) return false;
  if (image.pixels.size() !=
      static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height))
    return false;
  for (const char digit : image.pixels) {
    if ((digit < '0' || digit > '9') && (digit < 'A' || digit > 'F')) return false;
  }
  return true;
}

}  // namespace quorvel
