/*
 * Makes and updates the button kind's widgets and draws their captions. Make builds a
 * CaptionButton, connects its clicks to the click report and applies the stored properties. Apply
 * handles only the caption, alignment and font numbers. The button paints its caption itself,
 * after the style has drawn the bevel with an empty caption, so the stored alignment and word
 * wrapping take effect.
 */
#include "ui/qt/button.h"

#include <QStyleOptionButton>
#include <QStylePainter>

#include "ui/qt/appearance.h"
#include "ui/qt/fonts.h"
#include "ui/qt/text.h"
#include "ui/services/exception_guard.h"
#include "ui/services/property_numbers.h"

namespace quorvel {
namespace {

QWidget* Make(const LoadedControl& control, QWidget* window, const ClickReport& click) {
  auto* button = new CaptionButton(window);
  button->setFont(CaptionFont(DefaultGuiFont()));
  UseStandardWindowColour(button);
  // Enter never presses a button of the window; only a click or Space does.
  button->setAutoDefault(false);
  button->setDefault(false);
  QObject::connect(button, &QPushButton::clicked,
                   [click, id = control.id()] { RunGuarded([&] { click(id); }); });
  PrepareControlWidget(button, control);
  return button;
}

void Apply(QWidget* widget, const LoadedControl& control, std::int32_t number) {
  auto* button = static_cast<CaptionButton*>(widget);
  switch (number) {
    case kButtonCaption:
      button->setText(FromGbk(control.Text(number)));
      break;
    case kButtonHorizontalAlignment:
    case kButtonVerticalAlignment:
      // Either alignment number re-reads both stored values, since the button keeps them as one
      // pair.
      button->SetAlignment(control.Integer(kButtonHorizontalAlignment),
                           control.Integer(kButtonVerticalAlignment));
      break;
    case kButtonFont:
      button->setFont(CaptionFont(MakeFont(control.FontAt(number))));
      break;
    default:
      break;
  }
}

}  // namespace

// The read-back entry is null: nothing of a button is read live.
const ControlKindBinding kButtonKind = {Make, PlaceAtStoredRect, Apply, nullptr};

void CaptionButton::SetAlignment(int horizontal, int vertical) {
  horizontal_ = horizontal;
  vertical_ = vertical;
  update();
}

int CaptionButton::CaptionFlags() const {
  const Qt::Alignment alignment = HorizontalAlignment(horizontal_) | VerticalAlignment(vertical_);
  // With 1 and 1 stored, the flags are AlignHCenter | AlignVCenter plus word wrap and mnemonics,
  // so an "&" in the caption underlines the letter after it.
  return static_cast<int>(alignment) | Qt::TextWordWrap | Qt::TextShowMnemonic;
}

void CaptionButton::paintEvent(QPaintEvent* /*event*/) {
  RunGuarded([this] { PaintCaption(); });
}

void CaptionButton::PaintCaption() {
  QStylePainter painter(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  const QString caption = option.text;
  option.text.clear();  // the bevel and focus frame come from the style, the caption from here
  painter.drawControl(QStyle::CE_PushButton, option);
  QRect area = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
  // While the button is pressed, the caption moves by the style's button shift, as the style's own
  // caption would.
  if (isDown()) {
    area.translate(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this),
                   style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this));
  }
  style()->drawItemText(&painter, area, CaptionFlags(), option.palette, isEnabled(), caption,
                        QPalette::ButtonText);
}

}  // namespace quorvel
