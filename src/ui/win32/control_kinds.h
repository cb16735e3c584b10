// The kinds of the Win32 binding: each kind (edit box, combo box, button, label and the window
// itself) gives its own functions in its own file, and this table reaches them by kind. The
// properties common to all kinds (0 to 7) are handled here, once, for all of them, as is the
// making of a control's window.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>

#include "ui/services/platform_binding.h"
#include "ui/win32/accessible_names.h"
#include "ui/win32/native_window.h"

namespace quorvel {

// The window class a control is made of, its styles and what a screen reader calls its kind.
struct ControlClass {
  const wchar_t* name = nullptr;  // null when the class could not be registered
  DWORD style = 0;  // the kind's own bits; every control is also a child that clips its siblings
  DWORD extended_style = 0;
  LONG accessible_role = 0;                    // an MSAA ROLE_SYSTEM_* value
  AccessibleValue accessible_value = nullptr;  // null: the platform's object answers
};

// What the user may have changed in an edit box or combo box, which its new window takes over
// when it is made anew.
struct LiveState {
  std::wstring text;
  DWORD selection_start = 0;
  DWORD selection_end = 0;
  LRESULT item = CB_ERR;  // a combo box's selected item
  bool editable = false;  // a combo box whose text is the user's own, not an item's
};

struct ControlKindBinding {
  // The class a control of the kind is made of, from its stored properties. Null for the
  // window, which the binding makes itself (MakeTopLevel).
  ControlClass (*made_as)(const LoadedControl& control);
  // Readies a new window of the kind, before any stored property is applied: it draws in the
  // default GUI font at `dpi` (a label through the look it is given here).
  void (*prepare)(NativeControl& native, UINT dpi);
  // The style bits that Windows takes only when a control is made: a change to them makes the
  // control anew (RemakeWhenStyleDiffers). 0 when the kind has none.
  DWORD made_only_styles;
  // The property that holds the kind's font; -1 for the window, which has none.
  std::int32_t font_property;
  // The least height of a control of the kind in `font`, in pixels at `dpi`; null when the
  // stored height holds as it is.
  int (*least_height)(HFONT font, UINT dpi);
  // Makes one of the kind's own properties (8 and above) take effect; `native` is the control,
  // null for the window itself.
  void (*apply)(NativeWindow& window, NativeControl* native, const LoadedControl& control,
                std::int32_t number);
  // The value of a property that lives in the control's window, or nothing to use the stored
  // one. Null when no property of the kind lives there.
  std::optional<PropertyValue> (*read_live)(HWND handle, std::int32_t number);
  // What the user may have changed in a control, read from its old window and given to the
  // new one when it is made anew. Null when the kind has no made-only styles.
  LiveState (*read_live_state)(HWND handle);
  void (*restore_live_state)(HWND handle, const LiveState& state);
};

// The functions of `kind`.
const ControlKindBinding& KindBinding(ControlKind kind);

// WS_TABSTOP for a control that takes the focus, 0 for one that does not.
DWORD TabStop(const LoadedControl& control);

// The preparation of the platform's controls: the default GUI font at `dpi`.
void UseDefaultGuiFont(NativeControl& native, UINT dpi);

// The control's window as its kind makes it, hidden, at its place, in the default GUI font,
// named for screen readers, with no stored property applied yet; null when Windows cannot make
// it.
HWND MakeControlHandle(const NativeWindow& window, const LoadedControl& control);

// Makes the control as a hidden child of the window, with every stored property but
// visibility applied; false when Windows cannot make it.
bool MakeNativeControl(NativeWindow& window, const LoadedControl& control);

// The stored properties of the window or a control that creation has not already given it:
// the kind's own, whether it is disabled and its mouse pointer (it is made at its place, and
// hidden).
void ApplyStoredProperties(NativeWindow& window, const LoadedControl& control);

// Makes property `number` of `control` (a control or the window itself) take effect.
void ApplyProperty(NativeWindow& window, const LoadedControl& control, std::int32_t number);

// The value of a property that lives in the native control, or nothing to use the stored one.
std::optional<PropertyValue> ReadLiveProperty(NativeWindow& window, const LoadedControl& control,
                                              std::int32_t number);

// Puts a control at its stored place and size scaled to `dpi`, no lower than its kind's least
// height in its font: an edit box's text plus two edges, a combo box's open list.
void PlaceControl(HWND handle, const LoadedControl& control, UINT dpi);

// Makes every control's font and place follow the window's DPI after it changed.
void RelayControls(NativeWindow& window, const LoadedWindow& stored);

}  // namespace quorvel
