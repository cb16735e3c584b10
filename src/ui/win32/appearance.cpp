#include "ui/win32/appearance.h"

#include <array>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>

#include "text/wide_text.h"
#include "ui/win32/dpi.h"
#include "ui/win32/gbk_fonts.h"
#include "ui/win32/gdi_handles.h"

namespace quorvel {
namespace {

OwnedFont MakeFont(const Font& stored, UINT dpi) {
  LOGFONTW wanted{};
  // A negative height asks for the character height, internal leading excluded.
  wanted.lfHeight = -Scaled(std::abs(stored.height), dpi);
  wanted.lfWeight = stored.weight;
  wanted.lfItalic = stored.italic ? TRUE : FALSE;
  wanted.lfUnderline = stored.underline ? TRUE : FALSE;
  wanted.lfStrikeOut = stored.strike_out ? TRUE : FALSE;
  wanted.lfOutPrecision = OUT_DEFAULT_PRECIS;
  wanted.lfClipPrecision = CLIP_DEFAULT_PRECIS;
  wanted.lfQuality = PROOF_QUALITY;
  wanted.lfPitchAndFamily = DEFAULT_PITCH;
  lstrcpynW(wanted.lfFaceName, GbkToWide(stored.face_gbk).c_str(), LF_FACESIZE);
  return MakeGbkFont(wanted);
}

int MeasureLineHeight(HFONT font) {
  const WindowDc screen(nullptr);
  const SelectedObject selected(screen.get(), font);
  TEXTMETRICW metrics{};
  GetTextMetricsW(screen.get(), &metrics);
  return metrics.tmHeight;
}

// The default GUI fonts made so far, with their line heights: every control that has no font
// of its own draws in one, and its height is asked for again and again as controls are made
// and placed. They live for the whole run, so neither goes stale.
struct DefaultFont {
  HFONT font;
  int line_height;
};

std::map<UINT, DefaultFont>& DefaultFonts() {
  static std::map<UINT, DefaultFont> made_for_dpi;
  return made_for_dpi;
}

}  // namespace

// The stock GUI font's size and weight with a face that shows GBK text (the stock font itself
// has no Chinese glyphs on a Western system). The stock font is made for the system's DPI; its
// height is scaled from there. Made once for each DPI and kept for the whole run.
HFONT DefaultGuiFont(UINT dpi) {
  std::map<UINT, DefaultFont>& made_for_dpi = DefaultFonts();
  const auto made = made_for_dpi.find(dpi);
  if (made != made_for_dpi.end()) return made->second.font;
  auto* stock = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  LOGFONTW wanted{};
  if (GetObjectW(stock, sizeof(wanted), &wanted) == 0) return stock;
  wanted.lfHeight = MulDiv(wanted.lfHeight, static_cast<int>(dpi), static_cast<int>(SystemDpi()));
  OwnedFont font = MakeGbkFont(wanted);
  if (!font) return stock;
  made_for_dpi.emplace(dpi, DefaultFont{font.get(), MeasureLineHeight(font.get())});
  return font.release();
}

HFONT ControlFont(HWND handle) {
  auto* font = reinterpret_cast<HFONT>(SendMessageW(handle, WM_GETFONT, 0, 0));
  return font != nullptr ? font : DefaultGuiFont(WindowDpi(handle));
}

int FontLineHeight(HFONT font) {
  for (const auto& [dpi, made] : DefaultFonts()) {
    if (made.font == font) return made.line_height;
  }
  return MeasureLineHeight(font);
}

void SetControlFont(NativeControl& control, const std::optional<Font>& stored, UINT dpi) {
  OwnedFont made = stored ? MakeFont(*stored, dpi) : nullptr;
  HFONT shown = made ? made.get() : DefaultGuiFont(dpi);
  if (control.look) {
    control.look->font = shown;
    InvalidateRect(control.handle, nullptr, TRUE);
  } else {
    SendMessageW(control.handle, WM_SETFONT, reinterpret_cast<WPARAM>(shown), TRUE);
  }
  control.font = std::move(made);  // the font it replaces is no longer in use
}

void SetControlColours(NativeControl& control, COLORREF text, COLORREF background) {
  OwnedBrush brush(CreateSolidBrush(background));
  if (!brush) return;
  control.colours = {.text = text, .background = background, .brush = std::move(brush)};
  InvalidateRect(control.handle, nullptr, TRUE);
}

HBRUSH AnswerColourMessage(const NativeControl& control, HDC dc) {
  // A disabled control keeps the platform's look for that state.
  if (!control.colours.brush || IsWindowEnabled(control.handle) == 0) return nullptr;
  SetTextColor(dc, control.colours.text);
  SetBkColor(dc, control.colours.background);
  return control.colours.brush.get();
}

DWORD HorizontalFlag(std::int32_t stored, const std::array<DWORD, 3>& flags) {
  return stored == kAlignCentre || stored == kAlignEnd ? flags.at(static_cast<std::size_t>(stored))
                                                       : flags[kAlignStart];
}

DWORD VerticalFlag(std::int32_t stored, const std::array<DWORD, 3>& flags) {
  return stored == kAlignStart || stored == kAlignEnd ? flags.at(static_cast<std::size_t>(stored))
                                                      : flags[kAlignCentre];
}

HCURSOR PointerCursor(std::int32_t pointer) {
  // 1 arrow, 2 cross, 3 I-beam, 4 pointing hand, 5 move, 6 to 9 the sizing arrows (NE-SW,
  // N-S, NW-SE, W-E), 10 up arrow, 11 wait, 12 busy, 13 help, 14 forbidden.
  static const std::array<const wchar_t*, 14> kCursors = {
      IDC_ARROW,    IDC_CROSS,  IDC_IBEAM,   IDC_HAND, IDC_SIZEALL,     IDC_SIZENESW, IDC_SIZENS,
      IDC_SIZENWSE, IDC_SIZEWE, IDC_UPARROW, IDC_WAIT, IDC_APPSTARTING, IDC_HELP,     IDC_NO,
  };
  if (pointer < 1 || pointer > static_cast<std::int32_t>(kCursors.size())) return nullptr;
  return LoadCursorW(nullptr, kCursors[static_cast<std::size_t>(pointer - 1)]);
}

void RefreshPointer(HWND handle) {
  POINT at{};
  if (GetCursorPos(&at) == 0) return;
  HWND under = WindowFromPoint(at);
  if (under == nullptr || (under != handle && IsChild(handle, under) == 0)) return;
  const LRESULT hit = SendMessageW(under, WM_NCHITTEST, 0, MAKELPARAM(at.x, at.y));
  SendMessageW(under, WM_SETCURSOR, reinterpret_cast<WPARAM>(under),
               MAKELPARAM(static_cast<WORD>(hit), WM_MOUSEMOVE));
}

}  // namespace quorvel
