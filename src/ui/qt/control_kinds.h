// The kinds of the Qt binding: each kind (edit box, combo box, button, label and the window
// itself) gives its own functions in its own file, and this table reaches them by kind. The
// properties common to all kinds (0 to 7) are handled here, once, for all of them.
#pragma once

#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>

#include "ui/services/platform_binding.h"
#include "ui/services/property_numbers.h"

namespace quorvel {

// Raised with the control's identifier when a button is clicked.
using ClickReport = std::function<void(std::uint32_t control_id)>;

struct ControlKindBinding {
  // Makes the widget of a control of the kind as a hidden child of `window`, with every
  // stored property but visibility applied (through PrepareControlWidget). Null for the
  // window, which the binding makes itself.
  QWidget* (*make)(const LoadedControl& control, QWidget* window, const ClickReport& click);
  // Puts the widget at its stored position and size (properties 0 to 3).
  void (*place)(QWidget* widget, const LoadedControl& control);
  // Makes one of the kind's own properties (8 and above) take effect on the widget.
  void (*apply)(QWidget* widget, const LoadedControl& control, std::int32_t number);
  // The value of a property that lives in the widget, or nothing to use the stored one. Null
  // when no property of the kind lives in the widget.
  std::optional<PropertyValue> (*read_live)(const QWidget* widget, const LoadedControl& control,
                                            std::int32_t number);
};

// The functions of `kind`.
const ControlKindBinding& KindBinding(ControlKind kind);

// Makes the widget of `control` through its kind; null for the window kind.
QWidget* MakeControlWidget(const LoadedControl& control, QWidget* window, const ClickReport& click);

// What every kind's make does once its widget exists: hides it, sets whether it takes the
// focus and applies every stored property but visibility, which the window services turn on
// after stacking.
void PrepareControlWidget(QWidget* widget, const LoadedControl& control);

// Every stored property of `control` but visibility, the kind's own first, so that the font
// is set before the geometry depends on it.
void ApplyStoredProperties(QWidget* widget, const LoadedControl& control);

// Makes property `number` of `control` (a control or the window) take effect on its widget.
void ApplyProperty(QWidget* widget, const LoadedControl& control, std::int32_t number);

// The value of property `number` that lives in the widget, or nothing to use the stored one.
std::optional<PropertyValue> ReadLiveProperty(const QWidget* widget, const LoadedControl& control,
                                              std::int32_t number);

// The stored position and size (properties 0 to 3) as a rectangle.
QRect StoredRect(const LoadedControl& control);

// Puts a widget at its stored position and size as they stand; for kinds without a rule of
// their own.
void PlaceAtStoredRect(QWidget* widget, const LoadedControl& control);

// The cursor shape of a stored mouse pointer number; 0 (and an unknown number) gives the
// kind's usual pointer, reported as nothing.
std::optional<Qt::CursorShape> PointerShape(std::int32_t pointer);

}  // namespace quorvel
