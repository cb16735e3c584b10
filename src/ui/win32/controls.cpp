/*
 * Carries out the window's and each control's stored properties on their native windows, choosing
 * by kind with switches: making a hidden child of the right class, placing it at the DPI, applying
 * stored properties and reading live ones back. MakeNativeControl records the control and calls
 * ApplyStoredProperties, which sends each number through ApplyNativeProperty; common numbers are
 * handled there, the window's own through ApplyWindow and the rest through ApplyKindProperty. When
 * a made-only style changes, RemakeWhenStyleDiffers makes a new window, moves stored and live
 * state to it and destroys the old one.
 */
#include "ui/win32/controls.h"

#include <oleacc.h>

#include <algorithm>

#include "text/wide_text.h"
#include "ui/win32/accessible_names.h"
#include "ui/win32/appearance.h"
#include "ui/win32/combo_box.h"
#include "ui/win32/dpi.h"
#include "ui/win32/edit_box.h"
#include "ui/win32/label.h"
#include "ui/win32/top_level.h"

namespace quorvel {
namespace {

// A drop-down combo box is at least this high with its list open (at 96 dpi).
constexpr int kLeastOpenComboHeight = 160;

// The stored place and size scaled to `dpi`, with the rules of the kind (see PlaceControl).
// Each edge is scaled, so that controls that touch at 96 dpi touch at every DPI.
RECT PlacedRect(HFONT font, const LoadedControl& control, UINT dpi) {
  const std::int32_t left = control.Integer(kLeft);
  const std::int32_t top = control.Integer(kTop);
  const RECT scaled = {Scaled(left, dpi), Scaled(top, dpi),
                       Scaled(left + control.Integer(kWidth), dpi),
                       Scaled(top + control.Integer(kHeight), dpi)};
  std::int32_t height = scaled.bottom - scaled.top;
  // An edit box is at least one line of its font plus its top and bottom edge: with a font line of
  // 16 and an edge of 2, a stored height of 12 becomes 20.
  if (control.kind() == ControlKind::kEditBox) {
    height = std::max(height, FontLineHeight(font) + (2 * SystemMetricAt(SM_CYEDGE, dpi)));
  } else if (control.kind() == ControlKind::kComboBox) {
    height = std::max(height, Scaled(kLeastOpenComboHeight, dpi));
  }
  return {scaled.left, scaled.top, scaled.right, scaled.top + height};
}

// A push button whose caption wraps when it is too long, aligned as stored.
DWORD ButtonStyle(const LoadedControl& control) {
  return BS_PUSHBUTTON | BS_MULTILINE |
         HorizontalFlag(control.Integer(kButtonHorizontalAlignment),
                        {BS_LEFT, BS_CENTER, BS_RIGHT}) |
         VerticalFlag(control.Integer(kButtonVerticalAlignment), {BS_TOP, BS_VCENTER, BS_BOTTOM});
}

// A button takes its alignment from its style each time it paints.
void ApplyButtonAlignment(HWND button, const LoadedControl& control) {
  // The mask spans BS_LEFT, BS_RIGHT, BS_TOP and BS_BOTTOM, so every alignment bit is cleared
  // before the wanted ones are set.
  constexpr DWORD kAlignment = BS_CENTER | BS_VCENTER;
  const auto style = static_cast<DWORD>(GetWindowLongPtrW(button, GWL_STYLE));
  const DWORD wanted = (style & ~kAlignment) | (ButtonStyle(control) & kAlignment);
  // An unchanged style needs no repaint.
  if (wanted == style) return;
  SetWindowLongPtrW(button, GWL_STYLE, static_cast<LONG_PTR>(wanted));
  InvalidateRect(button, nullptr, TRUE);
}

void ApplyButton(NativeControl& button, const LoadedControl& control, std::int32_t number,
                 UINT dpi) {
  switch (number) {
    case kButtonCaption:
      SetTextGbk(button.handle, control.Text(number));
      break;
    case kButtonHorizontalAlignment:
    case kButtonVerticalAlignment:
      ApplyButtonAlignment(button.handle, control);
      break;
    case kButtonFont:
      SetControlFont(button, control.FontAt(number), dpi);
      break;
    // The button's other numbers have no native effect.
    default:
      break;
  }
}

void ApplyWindow(NativeWindow& window, const LoadedControl& control, std::int32_t number) {
  switch (number) {
    case kWindowTitle:
      SetTextGbk(window.handle, control.Text(number));
      break;
    case kWindowBackgroundColour:
      // The old brush is deleted before its replacement is made; InvalidateRect with TRUE has the
      // background erased on the next paint.
      if (window.background != nullptr) DeleteObject(window.background);
      window.background = CreateSolidBrush(ToColorref(control.Integer(number)));
      InvalidateRect(window.handle, nullptr, TRUE);
      break;
    default:
      break;  // the frame's properties take effect when the window is made
  }
}

void ApplyKindProperty(NativeWindow& window, NativeControl& native, const LoadedControl& control,
                       std::int32_t number) {
  switch (control.kind()) {
    case ControlKind::kWindow:
      break;  // ApplyWindow, without a NativeControl
    case ControlKind::kEditBox:
      ApplyEditBoxProperty(window, native, control, number);
      break;
    case ControlKind::kComboBox:
      ApplyComboBoxProperty(window, native, control, number);
      break;
    case ControlKind::kButton:
      ApplyButton(native, control, number, window.dpi);
      break;
    case ControlKind::kLabel:
      ApplyLabelProperty(native, control, number, window.dpi);
      break;
  }
}

// A null control means the window itself, whose cursor is kept on the NativeWindow.
void ApplyPointer(NativeWindow& window, NativeControl* native, const LoadedControl& control) {
  HCURSOR cursor = PointerCursor(control.Integer(kMousePointer));
  if (native == nullptr) {
    window.cursor = cursor;
    RefreshPointer(window.handle);
  } else {
    native->cursor = cursor;
    RefreshPointer(native->handle);
  }
}

// The class name, styles and screen-reader role a control is made with.
struct ControlClass {
  const wchar_t* name;
  DWORD style;
  DWORD extended_style;
  LONG accessible_role;  // what a screen reader calls the kind (MSAA)
};

ControlClass ClassOf(const LoadedControl& control) {
  constexpr DWORD kChild = WS_CHILD | WS_CLIPSIBLINGS;
  const DWORD tab_stop = control.description->takes_focus ? WS_TABSTOP : 0;
  switch (control.kind()) {
    case ControlKind::kEditBox:
      return {L"EDIT", kChild | tab_stop | EditBoxStyle(control), WS_EX_CLIENTEDGE,
              ROLE_SYSTEM_TEXT};
    case ControlKind::kComboBox:
      // Drawn by the binding: only then does every platform keep the list's line height.
      return {L"COMBOBOX",
              kChild | tab_stop | WS_VSCROLL | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS |
                  ComboBoxStyle(control),
              0, ROLE_SYSTEM_COMBOBOX};
    case ControlKind::kButton:
      return {L"BUTTON", kChild | tab_stop | ButtonStyle(control), 0, ROLE_SYSTEM_PUSHBUTTON};
    // Labels, and the window should it reach here, use the label class with no extra style; a null
    // class name makes MakeHandle return null.
    case ControlKind::kLabel:
    case ControlKind::kWindow:
      break;
  }
  return {LabelClassName(), kChild, 0, ROLE_SYSTEM_STATICTEXT};
}

// The property that holds the kind's font.
std::int32_t FontProperty(ControlKind kind) {
  switch (kind) {
    case ControlKind::kEditBox:
      return kEditBoxFont;
    case ControlKind::kComboBox:
      return kComboBoxFont;
    case ControlKind::kButton:
      return kButtonFont;
    case ControlKind::kLabel:
      return kLabelFont;
    case ControlKind::kWindow:
      break;
  }
  // -1 means the window has no font property, so RelayControls skips the font.
  return -1;
}

DWORD MadeOnlyStyles(ControlKind kind) {
  switch (kind) {
    case ControlKind::kEditBox:
      return kEditBoxMadeOnlyStyles;
    case ControlKind::kComboBox:
      return kComboBoxMadeOnlyStyles;
    default:
      // Buttons, labels and the window have no style that forces a remake.
      return 0;
  }
}

// The control's window, hidden, at its place, in the default GUI font, with no stored
// property applied yet; null when Windows cannot make it.
HWND MakeHandle(const NativeWindow& window, const LoadedControl& control) {
  const ControlClass made_as = ClassOf(control);
  if (made_as.name == nullptr) return nullptr;
  // Made at its place: a combo box takes the height it is made with as its open height.
  const RECT place = PlacedRect(DefaultGuiFont(window.dpi), control, window.dpi);
  // WS_VISIBLE is absent, so the window starts hidden; its parent is the top-level window.
  HWND handle =
      CreateWindowExW(made_as.extended_style, made_as.name, L"", made_as.style, place.left,
                      place.top, place.right - place.left, place.bottom - place.top, window.handle,
                      nullptr, GetModuleHandleW(nullptr), nullptr);
  if (handle == nullptr) return nullptr;
  // Labels skip WM_SETFONT; MakeNativeControl gives their look the default font instead.
  if (control.kind() != ControlKind::kLabel) {
    SendMessageW(handle, WM_SETFONT, reinterpret_cast<WPARAM>(DefaultGuiFont(window.dpi)), FALSE);
  }
  AnnotateForScreenReaders(handle, GbkToWide(control.description->accessible_name_gbk),
                           made_as.accessible_role);
  return handle;
}

// What the user may have changed in a control, which its new window takes over.
struct LiveState {
  std::wstring text;
  DWORD selection_start = 0;
  DWORD selection_end = 0;
  LRESULT item = CB_ERR;  // a combo box's selected item
  bool editable = false;  // the text is the user's own, not an item's
};

// An edit box always counts as editable; a combo box does unless its type bits are exactly
// CBS_DROPDOWNLIST.
LiveState ReadLiveState(HWND handle, ControlKind kind) {
  LiveState state;
  state.text = WindowText(handle);
  const auto style = static_cast<DWORD>(GetWindowLongPtrW(handle, GWL_STYLE));
  if (kind == ControlKind::kEditBox) {
    state.editable = true;
    SendMessageW(handle, EM_GETSEL, reinterpret_cast<WPARAM>(&state.selection_start),
                 reinterpret_cast<LPARAM>(&state.selection_end));
  } else {
    state.item = SendMessageW(handle, CB_GETCURSEL, 0, 0);
    state.editable = (style & kComboBoxMadeOnlyStyles) != static_cast<DWORD>(CBS_DROPDOWNLIST);
    SendMessageW(handle, CB_GETEDITSEL, reinterpret_cast<WPARAM>(&state.selection_start),
                 reinterpret_cast<LPARAM>(&state.selection_end));
  }
  return state;
}

void RestoreLiveState(HWND handle, ControlKind kind, const LiveState& state) {
  if (kind == ControlKind::kEditBox) {
    SetWindowTextW(handle, state.text.c_str());
    // The selection is restored after the text it indexes.
    SendMessageW(handle, EM_SETSEL, state.selection_start,
                 static_cast<LPARAM>(state.selection_end));
    return;
  }
  // An item of CB_ERR (-1) leaves no item selected; the typed text set below then overrides what
  // selecting showed.
  SendMessageW(handle, CB_SETCURSEL, static_cast<WPARAM>(state.item), 0);
  const auto style = static_cast<DWORD>(GetWindowLongPtrW(handle, GWL_STYLE));
  const bool editable = (style & kComboBoxMadeOnlyStyles) != static_cast<DWORD>(CBS_DROPDOWNLIST);
  // The text moves only when both old and new box have an edit field; a drop-down list shows its
  // item's text. MAKELPARAM keeps 16 bits of each position.
  if (state.editable && editable) {
    SetWindowTextW(handle, state.text.c_str());
    SendMessageW(handle, CB_SETEDITSEL, 0,
                 MAKELPARAM(static_cast<WORD>(state.selection_start),
                            static_cast<WORD>(state.selection_end)));
  }
}

}  // namespace

void SetTextGbk(HWND handle, const std::string& text_gbk) {
  SetWindowTextW(handle, GbkToWide(text_gbk).c_str());
}

std::wstring WindowText(HWND handle) {
  // Room for the terminating null; the string is then cut to the count GetWindowTextW copied, 0 on
  // failure.
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(handle)) + 1, L'\0');
  text.resize(
      static_cast<std::size_t>(GetWindowTextW(handle, text.data(), static_cast<int>(text.size()))));
  return text;
}

// The least height is measured in the control's current font; position and size change without
// touching z-order or activation.
void PlaceControl(HWND handle, const LoadedControl& control, UINT dpi) {
  const RECT rect = PlacedRect(ControlFont(handle), control, dpi);
  SetWindowPos(handle, nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

bool MakeNativeControl(NativeWindow& window, const LoadedControl& control) {
  if (control.kind() == ControlKind::kWindow || window.handle == nullptr) return false;
  HWND handle = MakeHandle(window, control);
  if (handle == nullptr) return false;
  // Recorded before ApplyStoredProperties, which finds the control through window.Control(id).
  NativeControl& native = window.controls.emplace_back();
  native.id = control.id();
  native.kind = control.kind();
  native.handle = handle;
  // The look is owned by the NativeControl and its address is kept in the window's user data; its
  // font starts as the default GUI font at the window's DPI.
  if (control.kind() == ControlKind::kLabel) {
    native.look = std::make_unique<LabelLook>();
    native.look->font = DefaultGuiFont(window.dpi);
    SetWindowLongPtrW(handle, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(native.look.get()));
  }
  ApplyStoredProperties(window, control);
  return true;
}

void RemakeWhenStyleDiffers(NativeWindow& window, NativeControl& native,
                            const LoadedControl& control) {
  const DWORD made_only = MadeOnlyStyles(control.kind());
  const auto style = static_cast<DWORD>(GetWindowLongPtrW(native.handle, GWL_STYLE));
  // Only the made-only bits are compared; when they match, nothing is remade.
  if ((style & made_only) == (ClassOf(control).style & made_only)) return;
  HWND old = native.handle;
  HWND made = MakeHandle(window, control);
  if (made == nullptr) return;  // the control stays as it was
  // Focus and live state are read from the old window before the swap.
  HWND focus = GetFocus();
  const bool had_focus = focus == old || IsChild(old, focus) != 0;
  const LiveState state = ReadLiveState(old, control.kind());
  // Swapped before the stored properties, because ApplyNativeProperty reaches the window through
  // native.handle.
  native.handle = made;
  ApplyStoredProperties(window, control);
  // Live state after the stored properties, so the user's text, selection and item win over the
  // stored ones.
  RestoreLiveState(made, control.kind(), state);
  // Made at its place; the stored size and the font decide the height as usual.
  PlaceControl(made, control, window.dpi);
  // Inserted just after the old window in z-order, so it keeps that place among its siblings once
  // the old one is gone.
  SetWindowPos(made, old, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  // Shown only if the old one was visible, since it was made hidden.
  if ((style & WS_VISIBLE) != 0) ShowWindow(made, SW_SHOWNA);
  if (had_focus) SetFocus(made);
  // The remembered focus moves too, so it never names the destroyed window.
  if (window.remembered_focus == old) window.remembered_focus = made;
  // Destroyed last, once nothing refers to it.
  DestroyWindow(old);
}

void RelayControls(NativeWindow& window, const LoadedWindow& stored) {
  for (const LoadedControl& control : stored.controls) {
    const std::int32_t font = FontProperty(control.kind());
    // Font before place, since an edit box's least height is measured in its font.
    if (font >= 0) ApplyNativeProperty(window, control, font);
    ApplyNativeProperty(window, control, kLeft);  // the place and size, after the font
  }
}

void ApplyStoredProperties(NativeWindow& window, const LoadedControl& control) {
  const auto count = static_cast<std::int32_t>(control.properties.size());
  // Numbers from kFirstKindProperty up to the stored count; the place came with creation and the
  // control stays hidden.
  for (std::int32_t number = kFirstKindProperty; number < count; ++number) {
    ApplyNativeProperty(window, control, number);
  }
  // The items come after the selection in number order; the selection picks among them.
  if (control.kind() == ControlKind::kComboBox) {
    ApplyNativeProperty(window, control, kComboBoxSelection);
  }
  // Disabled and pointer lie below kFirstKindProperty, so the loop skips them.
  ApplyNativeProperty(window, control, kDisabled);
  ApplyNativeProperty(window, control, kMousePointer);
}

void ApplyNativeProperty(NativeWindow& window, const LoadedControl& control, std::int32_t number) {
  const bool is_window = control.kind() == ControlKind::kWindow;
  NativeControl* native = is_window ? nullptr : window.Control(control.id());
  HWND handle = is_window ? window.handle : (native != nullptr ? native->handle : nullptr);
  // No native window yet, so nothing to change.
  if (handle == nullptr) return;
  switch (number) {
    case kLeft:
    case kTop:
    case kWidth:
    case kHeight:
      if (is_window) {
        PlaceTopLevel(window, control);
      } else {
        PlaceControl(handle, control, window.dpi);
      }
      break;
    case kVisible:
      // Nonzero shows without activating; zero hides.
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
      // The window has no NativeControl, so its own properties go to ApplyWindow.
      if (is_window) {
        ApplyWindow(window, control, number);
      } else {
        ApplyKindProperty(window, *native, control, number);
      }
      break;
  }
}

std::optional<PropertyValue> ReadNativeProperty(NativeWindow& window, const LoadedControl& control,
                                                std::int32_t number) {
  const NativeControl* native = window.Control(control.id());
  // Nothing for a control not yet made, so the caller uses the stored value.
  if (native == nullptr || native->handle == nullptr) return std::nullopt;
  switch (control.kind()) {
    case ControlKind::kEditBox:
      return ReadEditBoxProperty(native->handle, number);
    case ControlKind::kComboBox:
      return ReadComboBoxProperty(native->handle, number);
    // Buttons, labels and the window keep no live property.
    default:
      return std::nullopt;
  }
}

}  // namespace quorvel
