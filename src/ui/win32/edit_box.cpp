#include "ui/win32/edit_box.h"

#include <oleacc.h>

#include <algorithm>
#include <string>

#include "text/gbk_offsets.h"
#include "text/wide_text.h"
#include "ui/win32/accessible_names.h"
#include "ui/win32/appearance.h"
#include "ui/win32/dpi.h"
#include "ui/win32/remake_control.h"
#include "ui/win32/window_text.h"

namespace quorvel {
namespace {

// The style bits that Windows takes only when a box is made: alignment and whether the
// selection is kept in sight without the focus. A change to them makes the box anew.
constexpr DWORD kMadeOnlyStyles = ES_CENTER | ES_RIGHT | ES_NOHIDESEL;

// One line that scrolls sideways, aligned as stored.
DWORD EditStyle(const LoadedControl& control) {
  DWORD style = ES_AUTOHSCROLL |
                HorizontalFlag(control.Integer(kEditBoxAlignment), {ES_LEFT, ES_CENTER, ES_RIGHT});
  if (control.Integer(kEditBoxHideSelection) == 0) style |= ES_NOHIDESEL;
  return style;
}

// The text a screen reader reads, except a password box's, which the platform's object keeps
// to itself.
std::optional<std::wstring> AccessibleValueOf(HWND box) {
  if (SendMessageW(box, EM_GETPASSWORDCHAR, 0, 0) != 0) return std::nullopt;
  return WindowText(box);
}

ControlClass MadeAs(const LoadedControl& control) {
  return {L"EDIT", TabStop(control) | EditStyle(control), WS_EX_CLIENTEDGE, ROLE_SYSTEM_TEXT,
          AccessibleValueOf};
}

// A box is never lower than its font's text plus two edges.
int LeastHeight(HFONT font, UINT dpi) {
  return FontLineHeight(font) + (2 * SystemMetricAt(SM_CYEDGE, dpi));
}

// The character a password box shows for each one typed: the stored mask's first, "*"
// without one.
WPARAM MaskCharacter(const LoadedControl& control) {
  const std::wstring mask = GbkToWide(control.Text(kEditBoxMaskCharacter));
  return mask.empty() ? L'*' : mask.front();
}

void ApplyInputMode(HWND box, const LoadedControl& control) {
  const std::int32_t mode = control.Integer(kEditBoxInputMode);
  SendMessageW(box, EM_SETREADONLY, mode == kInputReadOnly ? TRUE : FALSE, 0);
  SendMessageW(box, EM_SETPASSWORDCHAR, mode == kInputPassword ? MaskCharacter(control) : 0, 0);
  InvalidateRect(box, nullptr, TRUE);
}

// Border 0 has no edge; every other border is the sunken one.
void ApplyBorder(HWND box, bool sunken) {
  const auto extended = static_cast<DWORD>(GetWindowLongPtrW(box, GWL_EXSTYLE));
  const DWORD wanted = sunken ? extended | WS_EX_CLIENTEDGE : extended & ~DWORD{WS_EX_CLIENTEDGE};
  if (wanted == extended) return;
  SetWindowLongPtrW(box, GWL_EXSTYLE, static_cast<LONG_PTR>(wanted));
  SetWindowPos(box, nullptr, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

// Selects `length` GBK bytes from byte `start` (see Utf16RangeOfGbkBytes).
void SelectGbkBytes(HWND box, std::int32_t start, std::int32_t length) {
  const std::wstring text = WindowText(box);
  const Utf16Range range = Utf16RangeOfGbkBytes(std::u16string(text.begin(), text.end()),
                                                WideToGbk(text), start, length);
  SendMessageW(box, EM_SETSEL, range.start, static_cast<LPARAM>(range.end));
}

void Apply(NativeWindow& window, NativeControl* native, const LoadedControl& control,
           std::int32_t number) {
  NativeControl& box = *native;
  HWND handle = box.handle;
  switch (number) {
    case kEditBoxContent:
      SetTextGbk(handle, control.Text(number));
      SendMessageW(handle, EM_SETSEL, 0, 0);
      // A result written into a box the user is not in is read out all the same.
      AnnounceValueChange(handle);
      break;
    case kEditBoxBorder:
      ApplyBorder(handle, control.Integer(number) != 0);
      break;
    case kEditBoxTextColour:
    case kEditBoxBackgroundColour:
      SetControlColours(box, ToColorref(control.Integer(kEditBoxTextColour)),
                        ToColorref(control.Integer(kEditBoxBackgroundColour)));
      break;
    case kEditBoxFont:
      SetControlFont(box, control.FontAt(number), window.dpi);
      PlaceControl(handle, control, window.dpi);  // the least height follows the font
      break;
    case kEditBoxHideSelection:
    case kEditBoxAlignment:
      RemakeWhenStyleDiffers(window, box, control);
      break;
    case kEditBoxMaximumLength: {
      // 0: no limit of the box's own, so the platform's limit applies. The first write comes
      // when the box is made, before anything changed the control's limit.
      if (box.platform_text_limit == 0) {
        box.platform_text_limit = SendMessageW(handle, EM_GETLIMITTEXT, 0, 0);
      }
      const std::int32_t limit = control.Integer(number);
      SendMessageW(
          handle, EM_LIMITTEXT,
          limit > 0 ? static_cast<WPARAM>(limit) : static_cast<WPARAM>(box.platform_text_limit), 0);
      break;
    }
    case kEditBoxInputMode:
      ApplyInputMode(handle, control);
      break;
    case kEditBoxMaskCharacter:
      if (control.Integer(kEditBoxInputMode) == kInputPassword) ApplyInputMode(handle, control);
      break;
    case kEditBoxSelectionStart:
    case kEditBoxSelectionLength:
      SelectGbkBytes(handle, control.Integer(kEditBoxSelectionStart),
                     control.Integer(kEditBoxSelectionLength));
      break;
    case kEditBoxSelectedText:
      // Replaces the selection, as typing would; undo takes it back.
      SendMessageW(handle, EM_REPLACESEL, TRUE,
                   reinterpret_cast<LPARAM>(GbkToWide(control.Text(number)).c_str()));
      break;
    default:
      break;
  }
}

// Positions count GBK bytes, as the system's texts do: the GBK form of the text before the
// selection and of the selection.
std::optional<PropertyValue> ReadLive(HWND box, std::int32_t number) {
  switch (number) {
    case kEditBoxContent:
      return WideToGbk(WindowText(box));
    case kEditBoxSelectionStart: {
      const EditSelection selection = ReadEditSelection(box);
      return static_cast<std::int32_t>(WideToGbk(selection.Before()).size());
    }
    case kEditBoxSelectionLength:
      return static_cast<std::int32_t>(WideToGbk(ReadEditSelection(box).Selected()).size());
    case kEditBoxSelectedText:
      return WideToGbk(ReadEditSelection(box).Selected());
    default:
      return std::nullopt;
  }
}

LiveState ReadLiveState(HWND box) {
  LiveState state;
  state.text = WindowText(box);
  SendMessageW(box, EM_GETSEL, reinterpret_cast<WPARAM>(&state.selection_start),
               reinterpret_cast<LPARAM>(&state.selection_end));
  return state;
}

void RestoreLiveState(HWND box, const LiveState& state) {
  SetWindowTextW(box, state.text.c_str());
  SendMessageW(box, EM_SETSEL, state.selection_start, static_cast<LPARAM>(state.selection_end));
}

}  // namespace

const ControlKindBinding kEditBoxKind = {
    .made_as = MadeAs,
    .prepare = UseDefaultGuiFont,
    .made_only_styles = kMadeOnlyStyles,
    .font_property = kEditBoxFont,
    .least_height = LeastHeight,
    .apply = Apply,
    .read_live = ReadLive,
    .read_live_state = ReadLiveState,
    .restore_live_state = RestoreLiveState,
};

EditSelection ReadEditSelection(HWND edit) {
  EditSelection selection;
  selection.text = WindowText(edit);
  DWORD start = 0;
  DWORD end = 0;
  SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  selection.start = std::min<std::size_t>(start, selection.text.size());
  selection.end = std::clamp<std::size_t>(end, selection.start, selection.text.size());
  return selection;
}

}  // namespace quorvel
