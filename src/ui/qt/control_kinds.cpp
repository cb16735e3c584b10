/*
 * Looks up each control kind's binding and applies stored properties to a control's widget.
 * KindBinding indexes a table by ControlKind. The common numbers (position, size, tag, visibility,
 * enabled state, mouse pointer) are handled here, and any other number goes to the kind's apply
 * function. PrepareControlWidget hides a new widget, sets its focus policy and accessible name,
 * then applies every stored property except visibility, which is left to the caller.
 */
#include "ui/qt/control_kinds.h"

#include <array>

#include "ui/qt/button.h"
#include "ui/qt/combo_box.h"
#include "ui/qt/edit_box.h"
#include "ui/qt/label.h"
#include "ui/qt/text.h"
#include "ui/qt/window.h"

namespace quorvel {

const ControlKindBinding& KindBinding(ControlKind kind) {
  // In the order of ControlKind.
  static constexpr std::array<const ControlKindBinding*, 5> kKinds = {
      &kWindowKind, &kEditBoxKind, &kComboBoxKind, &kButtonKind, &kLabelKind,
  };
  // at() throws std::out_of_range for a kind beyond the table.
  return *kKinds.at(static_cast<std::size_t>(kind));
}

QWidget* MakeControlWidget(const LoadedControl& control, QWidget* window,
                           const ClickReport& click) {
  const auto make = KindBinding(control.kind()).make;
  // A kind without a make function gives null, which CreateControl reports as failure.
  return make == nullptr ? nullptr : make(control, window, click);
}

void PrepareControlWidget(QWidget* widget, const LoadedControl& control) {
  // The widget stays hidden until it is shown on purpose.
  widget->hide();
  widget->setFocusPolicy(control.description->takes_focus ? Qt::StrongFocus : Qt::NoFocus);
  if (!control.description->accessible_name_gbk.empty()) {
    widget->setAccessibleName(FromGbk(control.description->accessible_name_gbk));
  }
  ApplyStoredProperties(widget, control);
}

void ApplyStoredProperties(QWidget* widget, const LoadedControl& control) {
  const auto count = static_cast<std::int32_t>(control.properties.size());
  // Kind properties come first, then the common ones. A combo box's font is therefore set before
  // kWidth or kHeight calls its Place, which measures that font.
  for (std::int32_t number = kFirstKindProperty; number < count; ++number) {
    ApplyProperty(widget, control, number);
  }
  for (std::int32_t number = 0; number < kFirstKindProperty; ++number) {
    // Visibility is skipped, so a control does not appear before it is shown.
    if (number != kVisible) ApplyProperty(widget, control, number);
  }
}

void ApplyProperty(QWidget* widget, const LoadedControl& control, std::int32_t number) {
  const ControlKindBinding& kind = KindBinding(control.kind());
  switch (number) {
    case kLeft:
    case kTop:
    case kWidth:
    case kHeight:
      kind.place(widget, control);
      return;
    case kTag:
      // The tag has no effect on the widget.
      return;
    case kVisible:
      widget->setVisible(control.Integer(number) != 0);
      return;
    case kDisabled:
      // A stored 0 means enabled, and any other value disables.
      widget->setEnabled(control.Integer(number) == 0);
      return;
    case kMousePointer:
      if (const auto shape = PointerShape(control.Integer(number))) {
        widget->setCursor(*shape);
      } else {
        // An unknown pointer number, such as 0, returns the widget to its inherited cursor.
        widget->unsetCursor();
      }
      return;
    default:
      kind.apply(widget, control, number);
      return;
  }
}

std::optional<PropertyValue> ReadLiveProperty(const QWidget* widget, const LoadedControl& control,
                                              std::int32_t number) {
  const auto read_live = KindBinding(control.kind()).read_live;
  // No value when the kind reads nothing live.
  if (read_live == nullptr) return std::nullopt;
  return read_live(widget, control, number);
}

QRect StoredRect(const LoadedControl& control) {
  return {control.Integer(kLeft), control.Integer(kTop), control.Integer(kWidth),
          control.Integer(kHeight)};
}

void PlaceAtStoredRect(QWidget* widget, const LoadedControl& control) {
  widget->setGeometry(StoredRect(control));
}

std::optional<Qt::CursorShape> PointerShape(std::int32_t pointer) {
  // 1 arrow, 2 cross, 3 I-beam, 4 pointing hand, 5 move, 6 to 9 the sizing arrows (NE-SW,
  // N-S, NW-SE, W-E), 10 up arrow, 11 wait, 12 busy, 13 help, 14 forbidden.
  static constexpr std::array<Qt::CursorShape, 14> kShapes = {
      Qt::ArrowCursor,     Qt::CrossCursor,     Qt::IBeamCursor,   Qt::PointingHandCursor,
      Qt::SizeAllCursor,   Qt::SizeBDiagCursor, Qt::SizeVerCursor, Qt::SizeFDiagCursor,
      Qt::SizeHorCursor,   Qt::UpArrowCursor,   Qt::WaitCursor,    Qt::BusyCursor,
      Qt::WhatsThisCursor, Qt::ForbiddenCursor,
  };
  if (pointer < 1 || pointer > static_cast<std::int32_t>(kShapes.size())) return std::nullopt;
  // Pointer numbers start at 1, so pointer 3 takes kShapes[2], the I-beam.
  return kShapes[static_cast<std::size_t>(pointer - 1)];
}

}  // namespace quorvel
