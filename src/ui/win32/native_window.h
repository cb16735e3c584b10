// What the Win32 binding keeps for each window it has made: the window's handle, its
// controls' handles and the resources each owns (fonts, brushes, icons), held by owners that
// free them when they are replaced and when the NativeWindow goes. The binding destroys the
// windows before their NativeWindow (Win32Binding::Release), and WM_NCDESTROY frees the
// resources of a window that Windows destroyed, once its controls are gone too: a font or
// brush never goes before the window that draws with it.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/services/icon_image.h"
#include "ui/services/platform_binding.h"
#include "ui/win32/dpi.h"
#include "ui/win32/gdi_handles.h"

namespace quorvel {

// How a label paints itself; the label's window holds a pointer to it.
struct LabelLook {
  std::wstring text;
  // The label's own font (NativeControl::font, which owns it) or the default GUI font.
  HFONT font = nullptr;
  COLORREF text_colour = 0;
  COLORREF background = 0;
  std::int32_t horizontal_alignment = kAlignStart;
  std::int32_t vertical_alignment = kAlignCentre;
  bool word_wrap = false;
};

// The colours an edit box or combo box is painted in: what its window answers to its
// WM_CTLCOLOR* messages, and what its drawn list lines use.
struct ControlColours {
  COLORREF text = 0;
  COLORREF background = 0;
  OwnedBrush brush;  // of `background`; null until the colours are applied
};

struct NativeControl {
  std::uint32_t id = 0;
  ControlKind kind = ControlKind::kLabel;
  HWND handle = nullptr;
  OwnedFont font;  // made from the stored font; null: the default GUI font
  ControlColours colours;
  HCURSOR cursor = nullptr;         // the stored mouse pointer; null: the kind's own
  std::unique_ptr<LabelLook> look;  // labels only
  // Edit boxes: the limit of characters the platform's control starts with, kept while no
  // maximum length is stored (0 for EM_LIMITTEXT would raise it to 2^31 - 2 instead).
  LRESULT platform_text_limit = 0;
};

struct NativeWindow {
  std::uint32_t id = 0;   // the window identifier
  HWND handle = nullptr;  // null once Windows has destroyed it
  // The DPI everything is scaled for: the window's screen's, since the window was made or
  // last moved to a screen of another DPI.
  UINT dpi = kStoredDpi;
  std::vector<NativeControl> controls;
  HWND remembered_focus = nullptr;
  OwnedBrush background;
  HCURSOR cursor = nullptr;            // the stored mouse pointer; null: the arrow
  std::vector<IconImage> icon_images;  // smallest first; the icons are made from them
  OwnedIcon big_icon;
  OwnedIcon small_icon;

  NativeControl* Control(std::uint32_t control_id);
  // The control whose window is `child` or holds it, or whose open list it is; null for none.
  NativeControl* ControlHolding(HWND child);
  // Frees the controls' fonts and brushes, the window's brush and icons, once the window and
  // its controls are gone.
  void FreeResources();
};

// A colour as stored (red in the low byte) for GDI; kNoColour gives the button-face colour.
COLORREF ToColorref(std::int32_t stored);

}  // namespace quorvel
