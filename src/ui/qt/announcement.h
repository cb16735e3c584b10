// Announcements: a text a screen reader speaks without the focus moving, such as a result the
// program writes into a box the user is not in.
//
// Qt 6.4 has no announcement event of its own (QAccessibleAnnouncementEvent came with Qt 6.8),
// and Orca 43 speaks a text change only in the object that has the focus. What it does speak
// wherever it happens is a notification being shown: each announcement shows an invisible,
// empty widget of the window in the notification role, named by the text.
#pragma once

#include <QAccessibleInterface>
#include <QString>
#include <QWidget>

namespace quorvel {

// Has screen readers speak `text`, from `widget`'s window; nothing when none is listening.
void Announce(QWidget* widget, const QString& text);

// The accessible side of an announcement's widget: a notification named by its text. Made
// once installed with QAccessible::installFactory.
QAccessibleInterface* AnnouncementAccessibility(const QString& class_name, QObject* object);

}  // namespace quorvel
