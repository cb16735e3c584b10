/*
 * Turns stored alignment numbers into Qt alignment flags and writes colours into a widget's
 * palette. Each palette helper copies the widget's palette, changes it and sets it back, so roles
 * it does not name keep their values.
 */
#include "ui/qt/appearance.h"

#include <QApplication>

#include "ui/services/property_numbers.h"

namespace quorvel {

Qt::Alignment HorizontalAlignment(int stored) {
  switch (stored) {
    case kAlignCentre:
      return Qt::AlignHCenter;
    case kAlignEnd:
      return Qt::AlignRight;
    // Any value other than centre or end falls back to left, including an unknown one.
    default:
      return Qt::AlignLeft;
  }
}

Qt::Alignment VerticalAlignment(int stored) {
  switch (stored) {
    case kAlignStart:
      return Qt::AlignTop;
    case kAlignEnd:
      return Qt::AlignBottom;
    default:
      // A stored centred value, or any unknown one, lands here.
      return Qt::AlignVCenter;
  }
}

void SetColourRoles(QWidget* widget, std::initializer_list<QPalette::ColorRole> roles,
                    const QColor& colour) {
  QPalette palette = widget->palette();
  for (const QPalette::ColorRole role : roles) {
    // The Disabled group is not touched, so a disabled widget keeps its colours there.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
      palette.setColor(group, role, colour);
    }
  }
  widget->setPalette(palette);
}

void UseStandardWindowColour(QWidget* widget) {
  QPalette palette = widget->palette();
  palette.setBrush(QPalette::Window, QApplication::palette().window());
  widget->setPalette(palette);
}

}  // namespace quorvel
