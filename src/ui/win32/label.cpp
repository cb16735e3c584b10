/*
 * Implements the label kind, whose window procedure paints text itself from a LabelLook. Prepare
 * gives each label a look owned by its NativeControl and stores the look's address in the window's
 * GWLP_USERDATA. Apply writes properties into that look and repaints; the procedure reads it back
 * for WM_GETFONT and WM_PAINT. Prepare must come before Apply, which dereferences the look
 * unchecked.
 */
#include "ui/win32/label.h"

#include <oleacc.h>

#include <memory>
#include <string>

#include "text/wide_text.h"
#include "ui/win32/appearance.h"
#include "ui/win32/gdi_handles.h"
#include "ui/win32/native_window.h"
#include "ui/win32/window_class.h"

namespace quorvel {
namespace {

LRESULT CALLBACK LabelProcedure(HWND label, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_ERASEBKGND:
      return 1;  // WM_PAINT fills the whole rectangle
    case WM_GETFONT: {
      const auto* look =
          reinterpret_cast<const LabelLook*>(GetWindowLongPtrW(label, GWLP_USERDATA));
      return look != nullptr ? reinterpret_cast<LRESULT>(look->font) : 0;
    }
    case WM_PAINT: {
      const PaintDc dc(label);
      PaintLabel(label, dc.get());
      return 0;
    }
    default:
      return DefWindowProcW(label, message, wparam, lparam);
  }
}

// The class of the labels, registered on first use.
const wchar_t* LabelClassName() {
  // The static makes registration happen once, at the first call.
  static const wchar_t* const kName = RegisterWindowClass(L"QuorvelLabel", Guarded<LabelProcedure>);
  return kName;
}

ControlClass MadeAs(const LoadedControl& /*control*/) {
  return {LabelClassName(), 0, 0, ROLE_SYSTEM_STATICTEXT};
}

// The label's window paints from its look, which starts in the default GUI font.
void Prepare(NativeControl& label, UINT dpi) {
  // The window keeps only this look's address, so the look must stay in place as long as the
  // window; a new look would have to be stored again.
  label.look = std::make_unique<LabelLook>();
  label.look->font = DefaultGuiFont(dpi);
  SetWindowLongPtrW(label.handle, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(label.look.get()));
}

// Its text, font, colours and text layout.
void Apply(NativeWindow& window, NativeControl* native, const LoadedControl& control,
           std::int32_t number) {
  NativeControl& label = *native;
  LabelLook& look = *label.look;
  switch (number) {
    case kLabelText:
      look.text = GbkToWide(control.Text(number));
      // The window carries the text too, for what reads windows rather than their pictures
      // (screen readers, automation).
      SetWindowTextW(label.handle, look.text.c_str());
      break;
    case kLabelFont:
      SetControlFont(label, control.FontAt(number), window.dpi);
      break;
    case kLabelTextColour:
      look.text_colour = ToColorref(control.Integer(number));
      break;
    case kLabelBackgroundColour:
      look.background = ToColorref(control.Integer(number));
      break;
    case kLabelHorizontalAlignment:
      look.horizontal_alignment = control.Integer(number);
      break;
    case kLabelWordWrap:
      look.word_wrap = control.Integer(number) != 0;
      break;
    case kLabelVerticalAlignment:
      look.vertical_alignment = control.Integer(number);
      break;
    default:
      // Numbers not listed change nothing and cause no repaint.
      return;
  }
  // Erasing is requested, but WM_ERASEBKGND does nothing, so the whole picture comes from
  // PaintLabel.
  InvalidateRect(label.handle, nullptr, TRUE);
}

}  // namespace

// made_only_styles 0 makes RemakeWhenStyleDiffers return at its first comparison for labels, so
// the null live-state functions are never reached there.
const ControlKindBinding kLabelKind = {
    .made_as = MadeAs,
    .prepare = Prepare,
    .made_only_styles = 0,
    .font_property = kLabelFont,
    .least_height = nullptr,
    .apply = Apply,
    .read_live = nullptr,
    .read_live_state = nullptr,
    .restore_live_state = nullptr,
};

void PaintLabel(HWND label, HDC dc) {
  const auto* look = reinterpret_cast<const LabelLook*>(GetWindowLongPtrW(label, GWLP_USERDATA));
  RECT area;
  GetClientRect(label, &area);
  // Without a look nothing is painted, not even the background.
  if (look == nullptr) return;
  const OwnedBrush background(CreateSolidBrush(look->background));
  FillRect(dc, &area, background.get());
  const SelectedObject font(dc, look->font);
  SetTextColor(dc, look->text_colour);
  SetBkMode(dc, TRANSPARENT);
  std::wstring text = look->text;
  UINT format = DT_NOPREFIX | static_cast<UINT>(HorizontalFlag(look->horizontal_alignment,
                                                               {DT_LEFT, DT_CENTER, DT_RIGHT}));
  RECT text_area = area;
  if (look->word_wrap) {
    // DrawText centres only single lines itself: the wrapped text's height places it.
    format |= DT_WORDBREAK;
    RECT measured = area;
    // DT_CALCRECT only measures: `measured` gets the wrapped text's height at the label's width.
    DrawTextW(dc, text.data(), static_cast<int>(text.size()), &measured, format | DT_CALCRECT);
    // A 40-pixel label holding two 15-pixel lines leaves room 10: end alignment moves the text
    // down 10, centring 5, start 0. Text taller than the label gives a negative room and moves up.
    const LONG room = (area.bottom - area.top) - (measured.bottom - measured.top);
    if (look->vertical_alignment == kAlignEnd) {
      text_area.top += room;
    } else if (look->vertical_alignment != kAlignStart) {
      text_area.top += room / 2;
    }
  } else {
    // Single lines let DrawText align vertically itself, choosing DT_TOP, DT_VCENTER or DT_BOTTOM
    // by the stored alignment.
    format |= DT_SINGLELINE | static_cast<UINT>(VerticalFlag(look->vertical_alignment,
                                                             {DT_TOP, DT_VCENTER, DT_BOTTOM}));
  }
  DrawTextW(dc, text.data(), static_cast<int>(text.size()), &text_area, format);
}

}  // namespace quorvel
