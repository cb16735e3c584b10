#include "ui/qt/announcement.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace quorvel {
namespace {

// The name by which a window's announcement widget is found.
constexpr QLatin1String kAnnouncementName("quorvel-announcement");

// Draws nothing, takes no room, no focus and no input.
class AnnouncementWidget : public QWidget {
 public:
  explicit AnnouncementWidget(QWidget* window) : QWidget(window) {
    setObjectName(kAnnouncementName);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 0, 0);
  }
};

class AnnouncementAccessible : public QAccessibleWidget {
 public:
  explicit AnnouncementAccessible(QWidget* widget)
      : QAccessibleWidget(widget, QAccessible::Notification) {}
};

}  // namespace

void Announce(QWidget* widget, const QString& text) {
  if (!QAccessible::isActive()) return;
  QWidget* window = widget->window();
  // Without a meta-object of its own, the widget is found by its name.
  auto* announcement = dynamic_cast<AnnouncementWidget*>(
      window->findChild<QWidget*>(kAnnouncementName, Qt::FindDirectChildrenOnly));
  if (announcement == nullptr) announcement = new AnnouncementWidget(window);
  // Shown anew each time: being shown is what the screen reader speaks.
  announcement->hide();
  announcement->setAccessibleName(text);
  announcement->show();
}

QAccessibleInterface* AnnouncementAccessibility(const QString& /*class_name*/, QObject* object) {
  auto* widget = dynamic_cast<AnnouncementWidget*>(object);
  return widget != nullptr ? new AnnouncementAccessible(widget) : nullptr;
}

}  // namespace quorvel
