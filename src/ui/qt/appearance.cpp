#include "ui/qt/appearance.h"

#include <QApplication>

namespace quorvel {

Qt::Alignment HorizontalAlignment(int stored) {
  switch (stored) {
    case 1:
      return Qt::AlignHCenter;
    case 2:
      return Qt::AlignRight;
    default:
      return Qt::AlignLeft;
  }
}

Qt::Alignment VerticalAlignment(int stored) {
  switch (stored) {
    case 0:
      return Qt::AlignTop;
    case 2:
      return Qt::AlignBottom;
    default:
      return Qt::AlignVCenter;
  }
}

void SetColourRoles(QWidget* widget, std::initializer_list<QPalette::ColorRole> roles,
                    const QColor& colour) {
  QPalette palette = widget->palette();
  for (const QPalette::ColorRole role : roles) {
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
