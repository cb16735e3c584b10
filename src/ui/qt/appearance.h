// Stored alignments and colours as Qt takes them, for the kinds that share them.
#pragma once

#include <QColor>
#include <QPalette>
#include <QWidget>
#include <initializer_list>

namespace quorvel {

// 0 left, 1 centred, 2 right.
Qt::Alignment HorizontalAlignment(int stored);

// 0 top, 1 centred, 2 bottom.
Qt::Alignment VerticalAlignment(int stored);

// Gives `colour` to each of `roles` in the widget's palette, active and inactive alike.
void SetColourRoles(QWidget* widget, std::initializer_list<QPalette::ColorRole> roles,
                    const QColor& colour);

// Gives the widget the application's window colour in every colour group. The style tints a
// control's outline from the window colour, which the controls would otherwise take from
// their window's background; the platform draws its controls in its own colours whatever the
// window's background.
void UseStandardWindowColour(QWidget* widget);

}  // namespace quorvel
