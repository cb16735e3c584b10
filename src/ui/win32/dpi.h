// Screens of more or fewer than 96 dots per inch. The program declares itself aware of each
// screen's DPI (its manifest), so Windows does not stretch its window as a picture: the
// binding scales every stored length itself (the window, the controls' places, the fonts, the
// icons) by the window's DPI / 96. The stored properties keep their 96-dpi values.
//
// The functions that tell a window's own DPI came with later versions of Windows; they are
// looked up when the program runs, so that it still starts where they are missing, and the
// screen's DPI stands in for them there.
#pragma once

#include <windows.h>

#include <cstdint>

namespace quorvel {

// The DPI that the stored lengths are meant for.
inline constexpr UINT kStoredDpi = 96;

// The DPI of the system: what the screen's device context reports, and what a window starts
// with on the primary screen.
UINT SystemDpi();

// The DPI of the screen the window is on; the system's where Windows cannot tell it.
UINT WindowDpi(HWND window);

// A stored length (96 dpi) in pixels at `dpi`, rounded to the nearest pixel.
std::int32_t Scaled(std::int32_t stored, UINT dpi);

// A length in pixels at `dpi` as a stored length (96 dpi), rounded to the nearest pixel.
std::int32_t Unscaled(std::int32_t pixels, UINT dpi);

// GetSystemMetrics for a window at `dpi`; where Windows has no metrics for a DPI of the
// window's own, the system's metric scaled from the system's DPI.
int SystemMetricAt(int index, UINT dpi);

}  // namespace quorvel
