/*
 * Copies icon images pixel by pixel into 32-bit ARGB QImages and gathers them as pixmaps of one
 * QIcon, which picks among the sizes when it is drawn.
 */
#include "ui/qt/icon_images.h"

#include <QPixmap>

namespace quorvel {

QImage ToQImage(const IconImage& image) {
  QImage converted(image.width, image.height, QImage::Format_ARGB32);
  for (std::int32_t y = 0; y < image.height; ++y) {
    for (std::int32_t x = 0; x < image.width; ++x) {
      const Rgba colour = IconPixel(image, x, y);
      // qRgba takes unpremultiplied components, which matches Format_ARGB32.
      converted.setPixel(x, y, qRgba(colour.red, colour.green, colour.blue, colour.alpha));
    }
  }
  return converted;
}

QIcon ToQIcon(std::span<const IconImage> images) {
  QIcon icon;
  for (const IconImage& image : images) icon.addPixmap(QPixmap::fromImage(ToQImage(image)));
  return icon;
}

}  // namespace quorvel
