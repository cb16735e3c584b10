// The label kind (标签): drawn by the layer itself.
#pragma once

#include <QAccessibleInterface>
#include <QColor>
#include <QString>
#include <QWidget>

#include "ui/qt/control_kinds.h"

namespace quorvel {

extern const ControlKindBinding kLabelKind;

// A label painted by the layer itself: filled with its background colour, then its text in
// its text colour on one line (unless word wrap is on), aligned as stored and clipped to its
// rectangle; "&" is an ordinary character.
class LabelWidget : public QWidget {
 public:
  explicit LabelWidget(QWidget* parent) : QWidget(parent) {}

  void SetText(const QString& text);
  const QString& Text() const { return text_; }
  void SetColours(const QColor& text, const QColor& background);
  void SetLayout(int horizontal, int vertical, bool word_wrap);
  int TextFlags() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString text_;
  QColor text_colour_;
  QColor background_;
  int horizontal_ = 0;
  int vertical_ = 1;
  bool word_wrap_ = false;
};

// What a screen reader finds of a painted label: static text named by the label's text. Made
// for every LabelWidget once installed with QAccessible::installFactory.
QAccessibleInterface* LabelAccessibility(const QString& class_name, QObject* object);

}  // namespace quorvel
