#include "ui/win32/label.h"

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
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(label, &paint);
      PaintLabel(label, dc);
      EndPaint(label, &paint);
      return 0;
    }
    default:
      return DefWindowProcW(label, message, wparam, lparam);
  }
}

}  // namespace

const wchar_t* LabelClassName() {
  static const wchar_t* const kName = RegisterWindowClass(L"QuorvelLabel", LabelProcedure);
  return kName;
}

void PaintLabel(HWND label, HDC dc) {
  const auto* look = reinterpret_cast<const LabelLook*>(GetWindowLongPtrW(label, GWLP_USERDATA));
  RECT area;
  GetClientRect(label, &area);
  if (look == nullptr) return;
  HBRUSH background = CreateSolidBrush(look->background);
  FillRect(dc, &area, background);
  DeleteObject(background);
  HGDIOBJ previous_font = SelectObject(dc, look->font);
  SetTextColor(dc, look->text_colour);
  SetBkMode(dc, TRANSPARENT);
  std::wstring text = look->text;
  DrawTextW(dc, text.data(), static_cast<int>(text.size()), &area,
            DT_SINGLELINE | DT_LEFT | DT_VCENTER | DT_NOPREFIX);
  SelectObject(dc, previous_font);
}

}  // namespace quorvel
