/*
 * Reaches each kind's functions through a table indexed by ControlKind and does what all kinds
 * share. MakeNativeControl makes a hidden child at its scaled place, records it, lets the kind
 * prepare it and calls ApplyStoredProperties, which sends each number through ApplyProperty.
 * ApplyProperty handles place, visibility, disabling, pointer and tag itself and hands every other
 * number to the kind's apply, with a null control for the window itself.
 */
#include "ui/win32/control_kinds.h"

#include <algorithm>
#include <array>

#include "text/wide_text.h"
#include "ui/win32/accessible_names.h"
#include "ui/win32/appearance.h"
#include "ui/win32/button.h"
#include "ui/win32/combo_box.h"
#include "ui/win32/dpi.h"
#include "ui/win32/edit_box.h"
#include "ui/win32/label.h"
#include "ui/win32/window.h"

namespace quorvel {
namespace {

// The stored place and size scaled to `dpi`, no lower than the kind's least height in `font`.
// Each edge is scaled, so that controls that touch at 96 dpi touch at every DPI.
RECT PlacedRect(HFONT font, const LoadedControl& control, UINT dpi) {
  const std::int32_t left = control.Integer(kLeft);
  const std::int32_t top = control.Integer(kTop);
  const RECT scaled = {Scaled(left, dpi), Scaled(top, dpi),
                       Scaled(left + control.Integer(kWidth), dpi),
                       Scaled(top + control.Integer(kHeight), dpi)};
  // At 192 dpi, where scaling doubles, left 10, top 20, width 50 and height 8 give edges 20, 40,
  // 120 and 56; a combo box then raises that height of 16 to its least height of 320.
  std::int32_t height = scaled.bottom - scaled.top;
  if (const auto least_height = KindBinding(control.kind()).least_height) {
    height = std::max(height, least_height(font, dpi));
  }
  return {scaled.left, scaled.top, scaled.right, scaled.top + height};
}

void ApplyPointer(NativeWindow& window, NativeControl* native, const LoadedControl& control) {
  HCURSOR cursor = PointerCursor(control.Integer(kMousePointer));
  // A null control means the window itself, whose cursor is kept on the NativeWindow.
  if (native == nullptr) {
    window.cursor = cursor;
    RefreshPointer(window.handle);
  } else {
    native->cursor = cursor;
    RefreshPointer(native->handle);
  }
}

}  // namespace

const ControlKindBinding& KindBinding(ControlKind kind) {
  // In the order of ControlKind.
  static constexpr std::array<const ControlKindBinding*, 5> kKinds = {
      &kWindowKind, &kEditBoxKind, &kComboBoxKind, &kButtonKind, &kLabelKind,
  };
  // at() throws std::out_of_range for a kind past the table's five entries.
  return *kKinds.at(static_cast<std::size_t>(kind));
}

DWORD TabStop(const LoadedControl& control) {
  return control.description->takes_focus ? WS_TABSTOP : 0;
}

void UseDefaultGuiFont(NativeControl& native, UINT dpi) {
  SendMessageW(native.handle, WM_SETFONT, reinterpret_cast<WPARAM>(DefaultGuiFont(dpi)), FALSE);
}

HWND MakeControlHandle(const NativeWindow& window, const LoadedControl& control) {
  const ControlClass made_as = KindBinding(control.kind()).made_as(control);
  if (made_as.name == nullptr) return nullptr;
  // Made at its place: a combo box takes the height it is made with as its open height.
  const RECT place = PlacedRect(DefaultGuiFont(window.dpi), control, window.dpi);
  // Without WS_VISIBLE the control starts hidden until its visible property is applied.
  HWND handle = CreateWindowExW(made_as.extended_style, made_as.name, L"",
                                WS_CHILD | WS_CLIPSIBLINGS | made_as.style, place.left, place.top,
                                place.right - place.left, place.bottom - place.top, window.handle,
                                nullptr, GetModuleHandleW(nullptr), nullptr);
  if (handle == nullptr) return nullptr;
  AnnotateForScreenReaders(handle, GbkToWide(control.description->accessible_name_gbk),
                           made_as.accessible_role, made_as.accessible_value);
  return handle;
}

bool MakeNativeControl(NativeWindow& window, const LoadedControl& control) {
  const ControlKindBinding& kind = KindBinding(control.kind());
  if (kind.made_as == nullptr || window.handle == nullptr) return false;
  HWND handle = MakeControlHandle(window, control);
  if (handle == nullptr) return false;
  // Recorded before prepare and the stored properties, because ApplyProperty finds the control
  // through window.Control(id) and does nothing for one not yet recorded.
  NativeControl& native = window.controls.emplace_back();
  native.id = control.id();
  native.kind = control.kind();
  native.handle = handle;
  kind.prepare(native, window.dpi);
  ApplyStoredProperties(window, control);
  return true;
}

void ApplyStoredProperties(NativeWindow& window, const LoadedControl& control) {
  const auto count = static_cast<std::int32_t>(control.properties.size());
  // Numbers below kFirstKindProperty are skipped, because the place came with creation and the
  // control stays hidden; the loop ends at the stored count.
  for (std::int32_t number = kFirstKindProperty; number < count; ++number) {
    ApplyProperty(window, control, number);
  }
  // The items come after the selection in number order; the selection picks among them.
  if (control.kind() == ControlKind::kComboBox) {
    ApplyProperty(window, control, kComboBoxSelection);
  }
  // Disabled and pointer lie below kFirstKindProperty, so they are applied here by number.
  ApplyProperty(window, control, kDisabled);
  ApplyProperty(window, control, kMousePointer);
}

void ApplyProperty(NativeWindow& window, const LoadedControl& control, std::int32_t number) {
  const bool is_window = control.kind() == ControlKind::kWindow;
  NativeControl* native = is_window ? nullptr : window.Control(control.id());
  HWND handle = is_window ? window.handle : (native != nullptr ? native->handle : nullptr);
  // Nothing to change while there is no native window; the stored value takes effect when it is
  // made.
  if (handle == nullptr) return;
  switch (number) {
    case kLeft:
    case kTop:
    case kWidth:
    // Any one of the four reapplies the whole place and size.
    case kHeight:
      if (is_window) {
        PlaceTopLevel(window, control);
      } else {
        PlaceControl(handle, control, window.dpi);
      }
      break;
    case kVisible:
      ShowWindow(handle, control.Integer(number) != 0 ? SW_SHOWNA : SW_HIDE);
      break;
    case kDisabled:
      // A nonzero stored value disables.
      EnableWindow(handle, control.Integer(number) == 0 ? TRUE : FALSE);
      break;
    case kMousePointer:
      ApplyPointer(window, native, control);
      break;
    // The tag has no native effect.
    case kTag:
      break;
    default:
      KindBinding(control.kind()).apply(window, native, control, number);
      break;
  }
}

std::optional<PropertyValue> ReadLiveProperty(NativeWindow& window, const LoadedControl& control,
                                              std::int32_t number) {
  const auto read_live = KindBinding(control.kind()).read_live;
  const NativeControl* native = window.Control(control.id());
  // Nothing when the kind keeps no live property or the control has no window.
  if (read_live == nullptr || native == nullptr || native->handle == nullptr) return std::nullopt;
  return read_live(native->handle, number);
}

void PlaceControl(HWND handle, const LoadedControl& control, UINT dpi) {
  // The least height is measured in the font the control draws in now.
  const RECT rect = PlacedRect(ControlFont(handle), control, dpi);
  SetWindowPos(handle, nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

void RelayControls(NativeWindow& window, const LoadedWindow& stored) {
  for (const LoadedControl& control : stored.controls) {
    const std::int32_t font = KindBinding(control.kind()).font_property;
    // The font comes first, since the least height is measured in the current font; -1 marks the
    // window, which has none.
    if (font >= 0) ApplyProperty(window, control, font);
    ApplyProperty(window, control, kLeft);  // the place and size, after the font
  }
}

}  // namespace quorvel
