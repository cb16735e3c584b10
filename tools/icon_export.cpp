// Writes one of DEFAULT_ICON's images as the PNG that the desktop's icon theme wants, so the
// installed launcher icon is the very image the window shows.
// Usage: quorvel_icon_export <output.png> <size>
#include <QImage>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/default_icon.h"
#include "ui/qt/icon_images.h"

namespace {

int Fail(const std::string& message) {
  std::fprintf(stderr, "quorvel_icon_export: %s\n", message.c_str());
  return EXIT_FAILURE;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return Fail("usage: quorvel_icon_export <output.png> <size>");
  const std::string output = argv[1];
  const int size = std::atoi(argv[2]);

  // The install puts the file under <size>x<size>; a picture of another size there would be
  // scaled by every desktop and look blurred, so a missing size stops the build.
  for (const quorvel::IconImage& image : quorvel::DefaultIcon()) {
    if (image.width != size || image.height != size) continue;
    if (!quorvel::ToQImage(image).save(QString::fromLocal8Bit(output.c_str()), "png")) {
      return Fail("cannot write " + output);
    }
    return EXIT_SUCCESS;
  }
  return Fail("DEFAULT_ICON has no " + std::to_string(size) + "x" + std::to_string(size) +
              " image");
}
