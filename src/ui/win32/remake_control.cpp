#include "ui/win32/remake_control.h"

#include <utility>

#include "ui/win32/control_kinds.h"
#include "ui/win32/gdi_handles.h"

namespace quorvel {

void RemakeWhenStyleDiffers(NativeWindow& window, NativeControl& native,
                            const LoadedControl& control) {
  const ControlKindBinding& kind = KindBinding(control.kind());
  const DWORD made_only = kind.made_only_styles;
  const auto style = static_cast<DWORD>(GetWindowLongPtrW(native.handle, GWL_STYLE));
  if ((style & made_only) == (kind.made_as(control).style & made_only)) return;
  HWND old = native.handle;
  HWND made = MakeControlHandle(window, control);
  if (made == nullptr) return;  // the control stays as it was
  HWND focus = GetFocus();
  const bool had_focus = focus == old || IsChild(old, focus) != 0;
  const LiveState state = kind.read_live_state(old);
  // The old window draws with its font until it is destroyed, at the end; the new one is given
  // its own.
  const OwnedFont old_font = std::move(native.font);
  native.handle = made;
  kind.prepare(native, window.dpi);
  ApplyStoredProperties(window, control);
  kind.restore_live_state(made, state);
  // Made at its place; the stored size and the font decide the height as usual.
  PlaceControl(made, control, window.dpi);
  SetWindowPos(made, old, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  if ((style & WS_VISIBLE) != 0) ShowWindow(made, SW_SHOWNA);
  if (had_focus) SetFocus(made);
  if (window.remembered_focus == old) window.remembered_focus = made;
  DestroyWindow(old);
}

}  // namespace quorvel
