// What the Win32 binding keeps for each window it has made: the window's handle, its
// controls' handles and the resources it owns (fonts, brushes, icons), which it frees when
// the binding is released.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/services/platform_binding.h"

namespace quorvel {

// How a label paints itself; the label's window holds a pointer to it.
struct LabelLook {
  std::wstring text;
  HFONT font = nullptr;  // owned by the NativeWindow's fonts
  COLORREF text_colour = 0;
  COLORREF background = 0;
};

struct NativeControl {
  std::uint32_t id = 0;
  ControlKind kind = ControlKind::kLabel;
  HWND handle = nullptr;
  std::unique_ptr<LabelLook> look;  // labels only
};

struct NativeWindow {
  std::uint32_t id = 0;   // the window identifier
  HWND handle = nullptr;  // null once Windows has destroyed it
  std::vector<NativeControl> controls;
  HWND remembered_focus = nullptr;
  HBRUSH background = nullptr;
  std::vector<HFONT> fonts;
  HICON big_icon = nullptr;
  HICON small_icon = nullptr;

  NativeControl* Control(std::uint32_t control_id);
  // The control whose window is `child` or holds it; null for none.
  NativeControl* ControlHolding(HWND child);
  // Frees the fonts, brush and icons (after the window is gone).
  void FreeResources();
};

// A colour as stored (red in the low byte) for GDI; kNoColour gives the button-face colour.
COLORREF ToColorref(std::int32_t stored);

}  // namespace quorvel
