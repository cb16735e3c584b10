/*
 * Binds the button kind: a push button made in the BUTTON class with wrapping text and its stored
 * alignment. Only its caption, alignment and font are set on the live window; its other own
 * properties have no effect here. Nothing is read back live, and no style forces the button to be
 * made anew.
 */
#include "ui/win32/button.h"

#include <oleacc.h>

#include "ui/win32/appearance.h"
#include "ui/win32/window_text.h"

namespace quorvel {
namespace {

// A push button whose caption wraps when it is too long, aligned as stored.
DWORD ButtonStyle(const LoadedControl& control) {
  return BS_PUSHBUTTON | BS_MULTILINE |
         HorizontalFlag(control.Integer(kButtonHorizontalAlignment),
                        {BS_LEFT, BS_CENTER, BS_RIGHT}) |
         VerticalFlag(control.Integer(kButtonVerticalAlignment), {BS_TOP, BS_VCENTER, BS_BOTTOM});
}

ControlClass MadeAs(const LoadedControl& control) {
  return {L"BUTTON", TabStop(control) | ButtonStyle(control), 0, ROLE_SYSTEM_PUSHBUTTON};
}

// A button takes its alignment from its style each time it paints.
void ApplyAlignment(HWND button, const LoadedControl& control) {
  // BS_CENTER spans BS_LEFT and BS_RIGHT and BS_VCENTER spans BS_TOP and BS_BOTTOM, so this mask
  // clears every alignment bit: a left button turned right loses BS_LEFT and gains BS_RIGHT.
  constexpr DWORD kAlignment = BS_CENTER | BS_VCENTER;
  const auto style = static_cast<DWORD>(GetWindowLongPtrW(button, GWL_STYLE));
  const DWORD wanted = (style & ~kAlignment) | (ButtonStyle(control) & kAlignment);
  // An unchanged style skips the repaint.
  if (wanted == style) return;
  SetWindowLongPtrW(button, GWL_STYLE, static_cast<LONG_PTR>(wanted));
  InvalidateRect(button, nullptr, TRUE);
}

void Apply(NativeWindow& window, NativeControl* native, const LoadedControl& control,
           std::int32_t number) {
  // Never null here: ApplyProperty returns before the kind's apply when the control has no window.
  NativeControl& button = *native;
  switch (number) {
    case kButtonCaption:
      SetTextGbk(button.handle, control.Text(number));
      break;
    case kButtonHorizontalAlignment:
    case kButtonVerticalAlignment:
      ApplyAlignment(button.handle, control);
      break;
    case kButtonFont:
      SetControlFont(button, control.FontAt(number), window.dpi);
      break;
    default:
      break;
  }
}

}  // namespace

const ControlKindBinding kButtonKind = {
    .made_as = MadeAs,
    .prepare = UseDefaultGuiFont,
    .made_only_styles = 0,
    .font_property = kButtonFont,
    .least_height = nullptr,
    .apply = Apply,
    .read_live = nullptr,
    .read_live_state = nullptr,
    .restore_live_state = nullptr,
};

}  // namespace quorvel
