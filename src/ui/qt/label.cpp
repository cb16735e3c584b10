/*
 * Binds the label kind. Make creates a LabelWidget with the default caption font. Apply routes
 * each changed property number to the widget's text, font, colour or layout setter, and paintEvent
 * draws from the state those setters keep. The accessibility factory names each label by its text,
 * and SetText raises a name-change event so that screen readers follow it.
 */
#include "ui/qt/label.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPainter>

#include "ui/qt/appearance.h"
#include "ui/qt/fonts.h"
#include "ui/qt/text.h"
#include "ui/services/exception_guard.h"
#include "ui/services/property_numbers.h"

namespace quorvel {
namespace {

QWidget* Make(const LoadedControl& control, QWidget* window, const ClickReport& /*click*/) {
  auto* label = new LabelWidget(window);
  label->setFont(CaptionFont(DefaultGuiFont()));
  PrepareControlWidget(label, control);
  return label;
}

void Apply(QWidget* widget, const LoadedControl& control, std::int32_t number) {
  auto* label = static_cast<LabelWidget*>(widget);
  switch (number) {
    case kLabelText:
      label->SetText(FromGbk(control.Text(number)));
      break;
    case kLabelFont:
      label->setFont(CaptionFont(MakeFont(control.FontAt(number))));
      label->update();
      break;
    case kLabelTextColour:
    case kLabelBackgroundColour:
      // Both colours are read again whichever one changed, so setting one keeps the other as
      // stored.
      label->SetColours(MakeColour(control.Integer(kLabelTextColour)),
                        MakeColour(control.Integer(kLabelBackgroundColour)));
      break;
    case kLabelHorizontalAlignment:
    case kLabelWordWrap:
    case kLabelVerticalAlignment:
      // The three layout properties share one setter, so all of them are read again whenever any
      // one changes.
      label->SetLayout(control.Integer(kLabelHorizontalAlignment),
                       control.Integer(kLabelVerticalAlignment),
                       control.Integer(kLabelWordWrap) != 0);
      break;
    default:
      break;
  }
}

class LabelAccessible : public QAccessibleWidget {
 public:
  explicit LabelAccessible(LabelWidget* label)
      : QAccessibleWidget(label, QAccessible::StaticText) {}

  QString text(QAccessible::Text kind) const override {
    // The name is the painted text; every other kind of text falls to the base class.
    if (kind == QAccessible::Name) return static_cast<const LabelWidget*>(widget())->Text();
    return QAccessibleWidget::text(kind);
  }
};

}  // namespace

QAccessibleInterface* LabelAccessibility(const QString& /*class_name*/, QObject* object) {
  auto* label = dynamic_cast<LabelWidget*>(object);
  // Objects of any other class get no interface here, so Qt goes on to its other factories.
  return label != nullptr ? new LabelAccessible(label) : nullptr;
}

const ControlKindBinding kLabelKind = {Make, PlaceAtStoredRect, Apply, nullptr};

void LabelWidget::SetText(const QString& text) {
  text_ = text;
  update();
  // The event is built only while assistive technology is active, so setting the text costs no
  // accessibility work otherwise.
  if (QAccessible::isActive()) {
    QAccessibleEvent renamed(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&renamed);
  }
}

void LabelWidget::SetColours(const QColor& text, const QColor& background) {
  text_colour_ = text;
  background_ = background;
  update();
}

void LabelWidget::SetLayout(int horizontal, int vertical, bool word_wrap) {
  horizontal_ = horizontal;
  vertical_ = vertical;
  word_wrap_ = word_wrap;
  update();
}

int LabelWidget::TextFlags() const {
  const Qt::Alignment alignment = HorizontalAlignment(horizontal_) | VerticalAlignment(vertical_);
  // With word wrap off, TextSingleLine draws any line breaks in the text as spaces on one line.
  return static_cast<int>(alignment) | (word_wrap_ ? Qt::TextWordWrap : Qt::TextSingleLine);
}

void LabelWidget::paintEvent(QPaintEvent* /*event*/) {
  RunGuarded([this] {
    QPainter painter(this);
    painter.fillRect(rect(), background_);
    painter.setClipRect(rect());
    painter.setFont(font());
    painter.setPen(text_colour_);
    painter.drawText(rect(), TextFlags(), text_);
  });
}

}  // namespace quorvel
