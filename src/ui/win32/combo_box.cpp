#include "ui/win32/combo_box.h"

#include <oleacc.h>

#include <algorithm>
#include <cwchar>
#include <string>

#include "text/wide_text.h"
#include "ui/win32/accessible_names.h"
#include "ui/win32/appearance.h"
#include "ui/win32/dpi.h"
#include "ui/win32/edit_box.h"
#include "ui/win32/gdi_handles.h"
#include "ui/win32/remake_control.h"
#include "ui/win32/window_text.h"

namespace quorvel {
namespace {

// The type bits, which Windows takes only when a box is made: a change of type makes the box
// anew.
constexpr DWORD kMadeOnlyStyles = CBS_SIMPLE | CBS_DROPDOWN | CBS_DROPDOWNLIST;
// A drop-down combo box is at least this high with its list open (at 96 dpi).
constexpr int kLeastOpenHeight = 160;
// CB_SETITEMHEIGHT's index for the closed box's field rather than the list's lines.
constexpr WPARAM kSelectionField = static_cast<WPARAM>(-1);

int ClampSelection(std::int32_t index, int item_count) {
  if (index < -1) return -1;
  return std::min(index, item_count - 1);
}

bool Editable(HWND box) {
  return (static_cast<DWORD>(GetWindowLongPtrW(box, GWL_STYLE)) & kMadeOnlyStyles) !=
         static_cast<DWORD>(CBS_DROPDOWNLIST);
}

HWND EditField(HWND box) {
  COMBOBOXINFO parts{};
  parts.cbSize = sizeof(parts);
  return GetComboBoxInfo(box, &parts) != 0 ? parts.hwndItem : nullptr;
}

std::wstring ItemText(HWND box, WPARAM index) {
  std::wstring text(
      static_cast<std::size_t>(std::max<LRESULT>(0, SendMessageW(box, CB_GETLBTEXTLEN, index, 0))) +
          1,
      L'\0');
  SendMessageW(box, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text.data()));
  text.resize(std::wcslen(text.c_str()));
  return text;
}

// What the closed box shows: the typed text of an editable box, the selected item's text of a
// drop-down list (none without a selection).
std::wstring ShownText(HWND box) {
  if (Editable(box)) {
    HWND field = EditField(box);
    return WindowText(field != nullptr ? field : box);
  }
  const LRESULT selection = SendMessageW(box, CB_GETCURSEL, 0, 0);
  return selection == CB_ERR ? std::wstring() : ItemText(box, static_cast<WPARAM>(selection));
}

// The operator a screen reader reads: what the closed box shows.
std::optional<std::wstring> AccessibleValueOf(HWND box) { return ShownText(box); }

void SetListLineHeight(HWND box, const LoadedControl& control, UINT dpi) {
  SendMessageW(
      box, CB_SETITEMHEIGHT, 0,
      FontLineHeight(ControlFont(box)) + Scaled(control.Integer(kComboBoxLineSpacing), dpi));
}

// The lines are drawn by the binding, so Windows does not size them for a new font: the list's
// lines follow the font with the line spacing, the closed box's field keeps its margin around
// the font's line.
void ApplyFont(NativeControl& box, const LoadedControl& control, UINT dpi) {
  const auto field =
      static_cast<int>(SendMessageW(box.handle, CB_GETITEMHEIGHT, kSelectionField, 0));
  const int margin = field - FontLineHeight(ControlFont(box.handle));
  SetControlFont(box, control.FontAt(kComboBoxFont), dpi);
  SendMessageW(box.handle, CB_SETITEMHEIGHT, kSelectionField,
               FontLineHeight(ControlFont(box.handle)) + margin);
  SetListLineHeight(box.handle, control, dpi);
}

void ApplyColours(NativeControl& box, const LoadedControl& control) {
  SetControlColours(box, ToColorref(control.Integer(kComboBoxTextColour)),
                    ToColorref(control.Integer(kComboBoxBackgroundColour)));
  COMBOBOXINFO parts{};
  parts.cbSize = sizeof(parts);
  if (GetComboBoxInfo(box.handle, &parts) == 0) return;
  if (parts.hwndItem != nullptr) InvalidateRect(parts.hwndItem, nullptr, TRUE);
  if (parts.hwndList != nullptr) InvalidateRect(parts.hwndList, nullptr, TRUE);
}

void ApplyItems(HWND box, const LoadedControl& control) {
  const auto selection = static_cast<std::int32_t>(SendMessageW(box, CB_GETCURSEL, 0, 0));
  SendMessageW(box, CB_RESETCONTENT, 0, 0);
  for (const std::string& item : control.Items(kComboBoxItems)) {
    SendMessageW(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(GbkToWide(item).c_str()));
  }
  const auto count = static_cast<int>(SendMessageW(box, CB_GETCOUNT, 0, 0));
  SendMessageW(box, CB_SETCURSEL, static_cast<WPARAM>(ClampSelection(selection, count)), 0);
}

// Type 2 a drop-down list, every other type a drop-down box with an edit field that scrolls
// sideways as text is typed.
DWORD TypeStyle(const LoadedControl& control) {
  // Without CBS_AUTOHSCROLL the edit field takes no more text than its width shows.
  return control.Integer(kComboBoxType) == kComboDropDownList ? CBS_DROPDOWNLIST
                                                              : CBS_DROPDOWN | CBS_AUTOHSCROLL;
}

ControlClass MadeAs(const LoadedControl& control) {
  // Drawn by the binding: only then does every platform keep the list's line height.
  return {L"COMBOBOX",
          TabStop(control) | WS_VSCROLL | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | TypeStyle(control),
          0, ROLE_SYSTEM_COMBOBOX, AccessibleValueOf};
}

// The stored height covers the open list.
int LeastHeight(HFONT /*font*/, UINT dpi) { return Scaled(kLeastOpenHeight, dpi); }

void Apply(NativeWindow& window, NativeControl* native, const LoadedControl& control,
           std::int32_t number) {
  NativeControl& box = *native;
  HWND handle = box.handle;
  switch (number) {
    case kComboBoxType:
      RemakeWhenStyleDiffers(window, box, control);
      break;
    case kComboBoxContent:
      if (Editable(handle)) SetTextGbk(handle, control.Text(number));
      break;
    case kComboBoxSelectedText:
      if (HWND field = Editable(handle) ? EditField(handle) : nullptr) {
        SendMessageW(field, EM_REPLACESEL, TRUE,
                     reinterpret_cast<LPARAM>(GbkToWide(control.Text(number)).c_str()));
      }
      break;
    case kComboBoxLineSpacing:
      SetListLineHeight(handle, control, window.dpi);
      break;
    case kComboBoxTextColour:
    case kComboBoxBackgroundColour:
      ApplyColours(box, control);
      break;
    case kComboBoxFont:
      ApplyFont(box, control, window.dpi);
      break;
    case kComboBoxSelection: {
      const auto count = static_cast<int>(SendMessageW(handle, CB_GETCOUNT, 0, 0));
      SendMessageW(handle, CB_SETCURSEL,
                   static_cast<WPARAM>(ClampSelection(control.Integer(number), count)), 0);
      AnnounceValueChange(handle);  // the box sends no CBN_SELCHANGE for CB_SETCURSEL
      break;
    }
    case kComboBoxItems:
      ApplyItems(handle, control);
      AnnounceValueChange(handle);
      break;
    default:
      break;
  }
}

std::optional<PropertyValue> ReadLive(HWND box, std::int32_t number) {
  switch (number) {
    case kComboBoxSelection:
      return static_cast<std::int32_t>(SendMessageW(box, CB_GETCURSEL, 0, 0));
    case kComboBoxContent:
      return WideToGbk(ShownText(box));
    case kComboBoxSelectedText: {
      HWND field = Editable(box) ? EditField(box) : nullptr;
      return field != nullptr ? WideToGbk(ReadEditSelection(field).Selected()) : std::string();
    }
    default:
      return std::nullopt;
  }
}

LiveState ReadLiveState(HWND box) {
  LiveState state;
  state.text = WindowText(box);
  state.item = SendMessageW(box, CB_GETCURSEL, 0, 0);
  state.editable = Editable(box);
  SendMessageW(box, CB_GETEDITSEL, reinterpret_cast<WPARAM>(&state.selection_start),
               reinterpret_cast<LPARAM>(&state.selection_end));
  return state;
}

// The selected item, and the typed text while both boxes have an edit field.
void RestoreLiveState(HWND box, const LiveState& state) {
  SendMessageW(box, CB_SETCURSEL, static_cast<WPARAM>(state.item), 0);
  if (state.editable && Editable(box)) {
    SetWindowTextW(box, state.text.c_str());
    SendMessageW(box, CB_SETEDITSEL, 0,
                 MAKELPARAM(static_cast<WORD>(state.selection_start),
                            static_cast<WORD>(state.selection_end)));
  }
}

}  // namespace

const ControlKindBinding kComboBoxKind = {
    .made_as = MadeAs,
    .prepare = UseDefaultGuiFont,
    .made_only_styles = kMadeOnlyStyles,
    .font_property = kComboBoxFont,
    .least_height = LeastHeight,
    .apply = Apply,
    .read_live = ReadLive,
    .read_live_state = ReadLiveState,
    .restore_live_state = RestoreLiveState,
};

void DrawComboItem(const DRAWITEMSTRUCT& item, const ControlColours& colours, UINT dpi) {
  const bool own_colours = colours.brush != nullptr;
  HBRUSH background = own_colours ? colours.brush.get() : GetSysColorBrush(COLOR_WINDOW);
  if (item.itemID == static_cast<UINT>(-1) && (item.itemState & ODS_FOCUS) == 0) {
    FillRect(item.hDC, &item.rcItem, background);
    return;
  }
  const bool selected = (item.itemState & ODS_SELECTED) != 0;
  const bool disabled = (item.itemState & ODS_DISABLED) != 0;
  FillRect(item.hDC, &item.rcItem, selected ? GetSysColorBrush(COLOR_HIGHLIGHT) : background);
  if (item.itemID != static_cast<UINT>(-1)) {
    const std::wstring text = ItemText(item.hwndItem, item.itemID);
    COLORREF colour = own_colours ? colours.text : GetSysColor(COLOR_WINDOWTEXT);
    if (selected) colour = GetSysColor(COLOR_HIGHLIGHTTEXT);
    if (disabled) colour = GetSysColor(COLOR_GRAYTEXT);
    const SelectedObject font(item.hDC, ControlFont(item.hwndItem));
    SetTextColor(item.hDC, colour);
    SetBkMode(item.hDC, TRANSPARENT);
    RECT text_area = item.rcItem;
    text_area.left += Scaled(2, dpi);
    DrawTextW(item.hDC, text.data(), static_cast<int>(text.size()), &text_area,
              DT_SINGLELINE | DT_LEFT | DT_VCENTER | DT_NOPREFIX);
  }
  if ((item.itemState & ODS_FOCUS) != 0) DrawFocusRect(item.hDC, &item.rcItem);
}

}  // namespace quorvel
