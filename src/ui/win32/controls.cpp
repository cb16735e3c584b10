#include "ui/win32/controls.h"

#include <algorithm>
#include <cstdlib>
#include <cwchar>
#include <string>

#include "ui/win32/label.h"
#include "ui/win32/wide_text.h"

namespace quorvel {
namespace {

// A drop-down combo box is at least this high with its list open.
constexpr int kLeastOpenComboHeight = 160;
constexpr std::int32_t kDropDownList = 2;

HFONT DefaultGuiFont() { return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)); }

HFONT ControlFont(HWND handle) {
  auto* font = reinterpret_cast<HFONT>(SendMessageW(handle, WM_GETFONT, 0, 0));
  return font != nullptr ? font : DefaultGuiFont();
}

// A stored font as a GDI font owned by the window; the default GUI font when none is stored.
HFONT MakeFont(NativeWindow& window, const std::optional<Font>& stored) {
  if (!stored) return DefaultGuiFont();
  const std::wstring face = GbkToWide(stored->face_gbk);
  // A negative height asks for the character height, internal leading excluded.
  HFONT font = CreateFontW(-std::abs(stored->height), 0, 0, 0, stored->weight,
                           stored->italic ? TRUE : FALSE, stored->underline ? TRUE : FALSE,
                           stored->strike_out ? TRUE : FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                           CLIP_DEFAULT_PRECIS, PROOF_QUALITY, DEFAULT_PITCH, face.c_str());
  if (font == nullptr) return DefaultGuiFont();
  window.fonts.push_back(font);
  return font;
}

int ClampSelection(std::int32_t index, int item_count) {
  if (index < -1) return -1;
  return std::min(index, item_count - 1);
}

void SetText(HWND handle, const std::string& text_gbk) {
  SetWindowTextW(handle, GbkToWide(text_gbk).c_str());
}

std::wstring WindowText(HWND handle) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(handle)) + 1, L'\0');
  text.resize(
      static_cast<std::size_t>(GetWindowTextW(handle, text.data(), static_cast<int>(text.size()))));
  return text;
}

// The stored place and size, with the rules of the kind: an edit box is never lower than its
// font's text plus two edges, a combo box's height covers its open list.
RECT PlacedRect(HFONT font, const LoadedControl& control) {
  const std::int32_t left = control.Integer(kLeft);
  const std::int32_t top = control.Integer(kTop);
  std::int32_t height = control.Integer(kHeight);
  if (control.kind() == ControlKind::kEditBox) {
    height = std::max(height, FontLineHeight(font) + (2 * GetSystemMetrics(SM_CYEDGE)));
  } else if (control.kind() == ControlKind::kComboBox) {
    height = std::max(height, kLeastOpenComboHeight);
  }
  return {left, top, left + control.Integer(kWidth), top + height};
}

void Place(HWND handle, const LoadedControl& control) {
  const RECT rect = PlacedRect(ControlFont(handle), control);
  SetWindowPos(handle, nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

void ApplyWindow(NativeWindow& window, const LoadedControl& control, std::int32_t number) {
  switch (number) {
    case kWindowTitle:
      SetText(window.handle, control.Text(number));
      break;
    case kWindowBackgroundColour:
      if (window.background != nullptr) DeleteObject(window.background);
      window.background = CreateSolidBrush(ToColorref(control.Integer(number)));
      InvalidateRect(window.handle, nullptr, TRUE);
      break;
    default:
      break;
  }
}

void ApplyEditBox(HWND box, const LoadedControl& control, std::int32_t number) {
  switch (number) {
    case kEditBoxContent:
      SetText(box, control.Text(number));
      SendMessageW(box, EM_SETSEL, 0, 0);
      break;
    case kEditBoxMaximumLength:
      // 0 leaves the platform's limit.
      SendMessageW(box, EM_LIMITTEXT, static_cast<WPARAM>(std::max(0, control.Integer(number))), 0);
      break;
    case kEditBoxInputMode:
      SendMessageW(box, EM_SETREADONLY, control.Integer(number) == 1 ? TRUE : FALSE, 0);
      break;
    case kEditBoxSelectionStart:
    case kEditBoxSelectionLength: {
      const std::int32_t start = control.Integer(kEditBoxSelectionStart);
      SendMessageW(box, EM_SETSEL, static_cast<WPARAM>(start),
                   static_cast<LPARAM>(start) + control.Integer(kEditBoxSelectionLength));
      break;
    }
    default:
      break;
  }
}

void ApplyComboBox(HWND box, const LoadedControl& control, std::int32_t number) {
  switch (number) {
    case kComboBoxLineSpacing:
      SendMessageW(box, CB_SETITEMHEIGHT, 0,
                   FontLineHeight(ControlFont(box)) + control.Integer(number));
      break;
    case kComboBoxSelection: {
      const auto count = static_cast<int>(SendMessageW(box, CB_GETCOUNT, 0, 0));
      SendMessageW(box, CB_SETCURSEL,
                   static_cast<WPARAM>(ClampSelection(control.Integer(number), count)), 0);
      break;
    }
    case kComboBoxItems: {
      const auto selection = static_cast<std::int32_t>(SendMessageW(box, CB_GETCURSEL, 0, 0));
      SendMessageW(box, CB_RESETCONTENT, 0, 0);
      for (const std::string& item : control.Items(number)) {
        SendMessageW(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(GbkToWide(item).c_str()));
      }
      const auto count = static_cast<int>(SendMessageW(box, CB_GETCOUNT, 0, 0));
      SendMessageW(box, CB_SETCURSEL, static_cast<WPARAM>(ClampSelection(selection, count)), 0);
      break;
    }
    default:
      break;
  }
}

void ApplyLabel(NativeWindow& window, NativeControl& label, const LoadedControl& control,
                std::int32_t number) {
  LabelLook& look = *label.look;
  switch (number) {
    case kLabelText:
      look.text = GbkToWide(control.Text(number));
      break;
    case kLabelFont:
      look.font = MakeFont(window, control.FontAt(number));
      break;
    case kLabelTextColour:
      look.text_colour = ToColorref(control.Integer(number));
      break;
    case kLabelBackgroundColour:
      look.background = ToColorref(control.Integer(number));
      break;
    default:
      return;
  }
  InvalidateRect(label.handle, nullptr, TRUE);
}

void ApplyKindProperty(NativeWindow& window, NativeControl& native, const LoadedControl& control,
                       std::int32_t number) {
  switch (control.kind()) {
    case ControlKind::kWindow:
      ApplyWindow(window, control, number);
      break;
    case ControlKind::kEditBox:
      ApplyEditBox(native.handle, control, number);
      break;
    case ControlKind::kComboBox:
      ApplyComboBox(native.handle, control, number);
      break;
    case ControlKind::kButton:
      if (number == kButtonCaption) SetText(native.handle, control.Text(number));
      break;
    case ControlKind::kLabel:
      ApplyLabel(window, native, control, number);
      break;
  }
}

struct ControlClass {
  const wchar_t* name;
  DWORD style;
  DWORD extended_style;
};

ControlClass ClassOf(const LoadedControl& control) {
  constexpr DWORD kChild = WS_CHILD | WS_CLIPSIBLINGS;
  const DWORD tab_stop = control.description->takes_focus ? WS_TABSTOP : 0;
  switch (control.kind()) {
    case ControlKind::kEditBox:
      return {L"EDIT", kChild | tab_stop | ES_AUTOHSCROLL | ES_LEFT, WS_EX_CLIENTEDGE};
    case ControlKind::kComboBox: {
      const DWORD type =
          control.Integer(kComboBoxType) == kDropDownList ? CBS_DROPDOWNLIST : CBS_DROPDOWN;
      // Drawn by the binding: only then does every platform keep the list's line height.
      return {L"COMBOBOX",
              kChild | tab_stop | WS_VSCROLL | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | type, 0};
    }
    case ControlKind::kButton:
      return {L"BUTTON", kChild | tab_stop | BS_PUSHBUTTON | BS_CENTER | BS_VCENTER | BS_MULTILINE,
              0};
    case ControlKind::kLabel:
    case ControlKind::kWindow:
      break;
  }
  return {LabelClassName(), kChild, 0};
}

}  // namespace

int FontLineHeight(HFONT font) {
  HDC dc = GetDC(nullptr);
  HGDIOBJ previous = SelectObject(dc, font);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, previous);
  ReleaseDC(nullptr, dc);
  return metrics.tmHeight;
}

bool MakeNativeControl(NativeWindow& window, const LoadedControl& control) {
  if (control.kind() == ControlKind::kWindow || window.handle == nullptr) return false;
  const ControlClass made_as = ClassOf(control);
  // Made at its place: a combo box takes the height it is made with as its open height.
  const RECT place = PlacedRect(DefaultGuiFont(), control);
  HWND handle =
      CreateWindowExW(made_as.extended_style, made_as.name, L"", made_as.style, place.left,
                      place.top, place.right - place.left, place.bottom - place.top, window.handle,
                      nullptr, GetModuleHandleW(nullptr), nullptr);
  if (handle == nullptr) return false;
  NativeControl& native = window.controls.emplace_back();
  native.id = control.id();
  native.kind = control.kind();
  native.handle = handle;
  if (control.kind() == ControlKind::kLabel) {
    native.look = std::make_unique<LabelLook>();
    native.look->font = DefaultGuiFont();
    SetWindowLongPtrW(handle, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(native.look.get()));
  } else {
    SendMessageW(handle, WM_SETFONT, reinterpret_cast<WPARAM>(DefaultGuiFont()), FALSE);
  }
  ApplyStoredProperties(window, control);
  return true;
}

void ApplyStoredProperties(NativeWindow& window, const LoadedControl& control) {
  const auto count = static_cast<std::int32_t>(control.properties.size());
  for (std::int32_t number = kFirstKindProperty; number < count; ++number) {
    ApplyNativeProperty(window, control, number);
  }
  // The items come after the selection in number order; the selection picks among them.
  if (control.kind() == ControlKind::kComboBox) {
    ApplyNativeProperty(window, control, kComboBoxSelection);
  }
  ApplyNativeProperty(window, control, kDisabled);
}

void DrawComboItem(const DRAWITEMSTRUCT& item) {
  if (item.itemID == static_cast<UINT>(-1) && (item.itemState & ODS_FOCUS) == 0) {
    FillRect(item.hDC, &item.rcItem, GetSysColorBrush(COLOR_WINDOW));
    return;
  }
  const bool selected = (item.itemState & ODS_SELECTED) != 0;
  const bool disabled = (item.itemState & ODS_DISABLED) != 0;
  FillRect(item.hDC, &item.rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  if (item.itemID != static_cast<UINT>(-1)) {
    std::wstring text(static_cast<std::size_t>(std::max<LRESULT>(
                          0, SendMessageW(item.hwndItem, CB_GETLBTEXTLEN, item.itemID, 0))) +
                          1,
                      L'\0');
    SendMessageW(item.hwndItem, CB_GETLBTEXT, item.itemID, reinterpret_cast<LPARAM>(text.data()));
    text.resize(std::wcslen(text.c_str()));
    COLORREF colour = GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
    if (disabled) colour = GetSysColor(COLOR_GRAYTEXT);
    HGDIOBJ previous_font = SelectObject(item.hDC, ControlFont(item.hwndItem));
    SetTextColor(item.hDC, colour);
    SetBkMode(item.hDC, TRANSPARENT);
    RECT text_area = item.rcItem;
    text_area.left += 2;
    DrawTextW(item.hDC, text.data(), static_cast<int>(text.size()), &text_area,
              DT_SINGLELINE | DT_LEFT | DT_VCENTER | DT_NOPREFIX);
    SelectObject(item.hDC, previous_font);
  }
  if ((item.itemState & ODS_FOCUS) != 0) DrawFocusRect(item.hDC, &item.rcItem);
}

void ApplyNativeProperty(NativeWindow& window, const LoadedControl& control, std::int32_t number) {
  const bool is_window = control.kind() == ControlKind::kWindow;
  NativeControl window_itself;
  window_itself.id = control.id();
  window_itself.kind = control.kind();
  window_itself.handle = window.handle;
  NativeControl* native = is_window ? &window_itself : window.Control(control.id());
  if (native == nullptr || native->handle == nullptr) return;
  switch (number) {
    case kLeft:
    case kTop:
    case kWidth:
    case kHeight:
      if (is_window) {
        SetWindowPos(native->handle, nullptr, control.Integer(kLeft), control.Integer(kTop),
                     control.Integer(kWidth), control.Integer(kHeight),
                     SWP_NOZORDER | SWP_NOACTIVATE);
      } else {
        Place(native->handle, control);
      }
      break;
    case kVisible:
      ShowWindow(native->handle, control.Integer(number) != 0 ? SW_SHOWNA : SW_HIDE);
      break;
    case kDisabled:
      EnableWindow(native->handle, control.Integer(number) == 0 ? TRUE : FALSE);
      break;
    case kTag:
    case kMousePointer:
      break;
    default:
      ApplyKindProperty(window, *native, control, number);
      break;
  }
}

std::optional<PropertyValue> ReadNativeProperty(NativeWindow& window, const LoadedControl& control,
                                                std::int32_t number) {
  const NativeControl* native = window.Control(control.id());
  if (native == nullptr || native->handle == nullptr) return std::nullopt;
  if (control.kind() == ControlKind::kEditBox && number == kEditBoxContent) {
    return WideToGbk(WindowText(native->handle));
  }
  if (control.kind() == ControlKind::kComboBox && number == kComboBoxSelection) {
    return static_cast<std::int32_t>(SendMessageW(native->handle, CB_GETCURSEL, 0, 0));
  }
  return std::nullopt;
}

}  // namespace quorvel
