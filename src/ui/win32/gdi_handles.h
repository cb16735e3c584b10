// Owners of GDI objects and icons, and scopes for device contexts: each frees what it holds
// (DeleteObject, DestroyIcon, DeleteDC, ReleaseDC, EndPaint) or selects again what it replaced
// (SelectObject) when it goes, on every path. The owners are move-only: a structure that holds
// one moves (a NativeControl in its window's vector) without freeing it, and a moved-from
// owner holds nothing.
#pragma once

#include <windows.h>

#include <memory>
#include <type_traits>

namespace quorvel {

struct DeleteGdiObject {
  void operator()(HGDIOBJ object) const { DeleteObject(object); }
};

struct DestroyIconHandle {
  void operator()(HICON icon) const { DestroyIcon(icon); }
};

struct DeleteMemoryDc {
  void operator()(HDC dc) const { DeleteDC(dc); }
};

// A font, brush or bitmap (`Handle` is HFONT, HBRUSH, HBITMAP), deleted with its owner.
template <typename Handle>
using GdiObject = std::unique_ptr<std::remove_pointer_t<Handle>, DeleteGdiObject>;

using OwnedFont = GdiObject<HFONT>;
using OwnedBrush = GdiObject<HBRUSH>;
using OwnedBitmap = GdiObject<HBITMAP>;

// An icon made by the program (not one loaded shared), destroyed with its owner.
using OwnedIcon = std::unique_ptr<std::remove_pointer_t<HICON>, DestroyIconHandle>;

// A memory device context (CreateCompatibleDC), deleted with its owner.
using OwnedMemoryDc = std::unique_ptr<std::remove_pointer_t<HDC>, DeleteMemoryDc>;

// The device context of a window's client area, or of the screen for a null window (GetDC),
// released when the scope ends. Null when Windows gives none.
class WindowDc {
 public:
  explicit WindowDc(HWND window) : window_(window), dc_(GetDC(window)) {}
  ~WindowDc() {
    if (dc_ != nullptr) ReleaseDC(window_, dc_);
  }
  WindowDc(const WindowDc&) = delete;
  WindowDc& operator=(const WindowDc&) = delete;

  HDC get() const { return dc_; }

 private:
  HWND window_;
  HDC dc_;
};

// The device context BeginPaint gives for a window's WM_PAINT, ended with EndPaint when the
// scope ends, so that the window's update region is validated on every path.
class PaintDc {
 public:
  explicit PaintDc(HWND window) : window_(window), dc_(BeginPaint(window, &paint_)) {}
  ~PaintDc() { EndPaint(window_, &paint_); }
  PaintDc(const PaintDc&) = delete;
  PaintDc& operator=(const PaintDc&) = delete;

  HDC get() const { return dc_; }

 private:
  HWND window_;
  PAINTSTRUCT paint_{};
  HDC dc_;
};

// `object` selected into `dc` for the scope; the object it replaced is selected again when the
// scope ends, so that `dc` never keeps an object that is about to be deleted.
class SelectedObject {
 public:
  SelectedObject(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
  ~SelectedObject() {
    if (previous_ != nullptr) SelectObject(dc_, previous_);
  }
  SelectedObject(const SelectedObject&) = delete;
  SelectedObject& operator=(const SelectedObject&) = delete;

 private:
  HDC dc_;
  HGDIOBJ previous_;
};

}  // namespace quorvel
