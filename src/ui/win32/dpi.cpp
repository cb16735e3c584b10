#include "ui/win32/dpi.h"

#include "ui/win32/gdi_handles.h"

namespace quorvel {
namespace {

using GetDpiForSystemFunction = UINT(WINAPI*)();
using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
using GetSystemMetricsForDpiFunction = int(WINAPI*)(int, UINT);

// A function of user32 (which the program imports, so it is loaded) by name; null on a
// Windows that does not have it.
template <typename Function>
Function User32Function(const char* name) {
  HMODULE user32 = GetModuleHandleW(L"user32.dll");
  if (user32 == nullptr) return nullptr;
  // GetProcAddress returns every function as one type; the name says which it is.
  return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(user32, name)));
}

UINT ScreenDeviceDpi() {
  const WindowDc screen(nullptr);
  const int dpi = screen.get() != nullptr ? GetDeviceCaps(screen.get(), LOGPIXELSX) : 0;
  return dpi > 0 ? static_cast<UINT>(dpi) : kStoredDpi;
}

}  // namespace

UINT SystemDpi() {
  // Windows 10 1607 and later.
  static const auto get_dpi_for_system = User32Function<GetDpiForSystemFunction>("GetDpiForSystem");
  const UINT dpi = get_dpi_for_system != nullptr ? get_dpi_for_system() : 0;
  return dpi != 0 ? dpi : ScreenDeviceDpi();
}

UINT WindowDpi(HWND window) {
  // Windows 10 1607 and later.
  static const auto get_dpi_for_window = User32Function<GetDpiForWindowFunction>("GetDpiForWindow");
  const UINT dpi = get_dpi_for_window != nullptr ? get_dpi_for_window(window) : 0;
  return dpi != 0 ? dpi : SystemDpi();
}

std::int32_t Scaled(std::int32_t stored, UINT dpi) {
  return MulDiv(stored, static_cast<int>(dpi), static_cast<int>(kStoredDpi));
}

std::int32_t Unscaled(std::int32_t pixels, UINT dpi) {
  return MulDiv(pixels, static_cast<int>(kStoredDpi), static_cast<int>(dpi));
}

int SystemMetricAt(int index, UINT dpi) {
  // Windows 10 1607 and later.
  static const auto get_system_metrics_for_dpi =
      User32Function<GetSystemMetricsForDpiFunction>("GetSystemMetricsForDpi");
  if (get_system_metrics_for_dpi != nullptr) return get_system_metrics_for_dpi(index, dpi);
  return MulDiv(GetSystemMetrics(index), static_cast<int>(dpi), static_cast<int>(SystemDpi()));
}

}  // namespace quorvel
