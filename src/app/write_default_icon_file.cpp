// A tool for the build machine: writes DEFAULT_ICON as a Windows icon file (.ico) holding its
// 16, 32 and 48 pixel images, for the Windows program's resources (windres). Built with the
// build machine's own compiler while the program is cross-compiled.
//   write_default_icon_file OUTPUT.ico
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <span>
#include <string>

#include "app/default_icon.h"

namespace {

void PutWord(std::string& out, std::uint16_t value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>(value >> 8);
}

void PutLong(std::string& out, std::uint32_t value) {
  PutWord(out, static_cast<std::uint16_t>(value & 0xFFFF));
  PutWord(out, static_cast<std::uint16_t>(value >> 16));
}

// Bytes of each mask row: one bit a pixel, rows padded to 32 bits.
std::uint32_t MaskRowBytes(std::int32_t width) {
  return ((static_cast<std::uint32_t>(width) + 31) / 32) * 4;
}

// One image as an icon file holds it: a bitmap header (twice the height, for the colours and
// the mask), 32-bit BGRA rows from the bottom up, then the mask rows (1 = transparent).
std::string IconImageData(const quorvel::IconImage& image) {
  const auto width = static_cast<std::uint32_t>(image.width);
  const auto height = static_cast<std::uint32_t>(image.height);
  const std::uint32_t mask_row = MaskRowBytes(image.width);
  std::string data;
  PutLong(data, 40);
  PutLong(data, width);
  PutLong(data, height * 2);
  PutWord(data, 1);   // planes
  PutWord(data, 32);  // bits per pixel
  PutLong(data, 0);   // no compression
  PutLong(data, (width * height * 4) + (mask_row * height));
  for (int unused = 0; unused < 4; ++unused) PutLong(data, 0);
  for (std::int32_t y = image.height - 1; y >= 0; --y) {
    for (std::int32_t x = 0; x < image.width; ++x) {
      const quorvel::Rgba pixel = quorvel::IconPixel(image, x, y);
      data += static_cast<char>(pixel.blue);
      data += static_cast<char>(pixel.green);
      data += static_cast<char>(pixel.red);
      data += static_cast<char>(pixel.alpha);
    }
  }
  for (std::int32_t y = image.height - 1; y >= 0; --y) {
    std::string row(mask_row, '\0');
    for (std::int32_t x = 0; x < image.width; ++x) {
      if (quorvel::IconPixel(image, x, y).alpha == 0) {
        row[static_cast<std::size_t>(x / 8)] |= static_cast<char>(0x80 >> (x % 8));
      }
    }
    data += row;
  }
  return data;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: write_default_icon_file OUTPUT.ico\n", stderr);
    return 2;
  }
  const std::span<const quorvel::IconImage> images = quorvel::DefaultIcon();
  std::string header;
  PutWord(header, 0);
  PutWord(header, 1);  // an icon
  PutWord(header, static_cast<std::uint16_t>(images.size()));
  std::string bodies;
  auto offset = static_cast<std::uint32_t>(6 + (16 * images.size()));
  for (const quorvel::IconImage& image : images) {
    if (!quorvel::IconImageWellFormed(image) || image.width > 255 || image.height > 255) {
      std::fprintf(stderr, "write_default_icon_file: an image of DEFAULT_ICON is malformed\n");
      return 1;
    }
    const std::string data = IconImageData(image);
    header += static_cast<char>(image.width);
    header += static_cast<char>(image.height);
    header += '\0';  // no palette: 32 bits per pixel
    header += '\0';
    PutWord(header, 1);
    PutWord(header, 32);
    PutLong(header, static_cast<std::uint32_t>(data.size()));
    PutLong(header, offset);
    offset += static_cast<std::uint32_t>(data.size());
    bodies += data;
  }
  std::ofstream out(argv[1], std::ios::binary);
  out << header << bodies;
  out.close();
  if (!out) {
    std::fprintf(stderr, "write_default_icon_file: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
