// MainWindow on the Win32 binding, checked through the Win32 API itself: runs under Wine on
// a virtual screen. With --raise-run-time-error, --throw-under-click or
// --fail-allocation-reading-a-box the program instead ends through a run-time error, for the
// tests that watch its error box from outside.
#include <windows.h>
// After windows.h:
#include <oleacc.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "app/control_ids.h"
#include "app/default_icon.h"
#include "app/floating_point_environment.h"
#include "app/main_window.h"
#include "runtime/value_memory.h"
#include "tests/text/failing_allocation.h"
#include "tests/ui/services/gbk_selection_cases.h"
#include "ui/services/property_words.h"
#include "ui/services/window_layer.h"
#include "ui/services/window_services.h"
#include "ui/win32/appearance.h"
#include "ui/win32/dpi.h"
#include "ui/win32/gbk_fonts.h"
#include "ui/win32/gdi_handles.h"
#include "ui/win32/label.h"
#include "ui/win32/platform.h"

namespace quorvel {
namespace {

constexpr std::string_view kRaiseRunTimeError = "--raise-run-time-error";
constexpr std::string_view kThrowUnderClick = "--throw-under-click";
constexpr std::string_view kFailAllocationReadingABox = "--fail-allocation-reading-a-box";

Win32Platform& Platform() {
  static Win32Platform platform;
  return platform;
}

std::wstring TextOf(HWND handle) {
  std::array<wchar_t, 256> text{};
  GetWindowTextW(handle, text.data(), static_cast<int>(text.size()));
  return text.data();
}

std::wstring ClassOf(HWND handle) {
  std::array<wchar_t, 64> name{};
  GetClassNameW(handle, name.data(), static_cast<int>(name.size()));
  return name.data();
}

// Everything waiting in the queue, through the binding's pre-translation as the loop does it.
void Pump() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE) != 0) {
    if (message.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(message.wParam));  // left for the loop
      return;
    }
    if (Platform().binding().PreTranslate(message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

// A key pressed in the control that has the focus, with Shift held or not.
void PressKey(WPARAM key, bool shift = false) {
  std::array<BYTE, 256> keys{};
  GetKeyboardState(keys.data());
  keys[VK_SHIFT] = shift ? 0x80 : 0;
  SetKeyboardState(keys.data());
  PostMessageW(GetFocus(), WM_KEYDOWN, key, 1);
  PostMessageW(GetFocus(), WM_KEYUP, key, static_cast<LPARAM>(0xC0000001U));
  Pump();
  keys[VK_SHIFT] = 0;
  SetKeyboardState(keys.data());
}

// The screen's DPI the run set up (QUORVEL_DPI, the prefix's LogPixels; 96 without it).
UINT TestDpi() {
  const char* dpi = std::getenv("QUORVEL_DPI");
  return dpi != nullptr ? static_cast<UINT>(std::strtoul(dpi, nullptr, 10)) : 96;
}

// A stored length (96 dpi) as the window must show it at the run's DPI, rounded to the
// nearest pixel.
int AtTestDpi(int stored) { return MulDiv(stored, static_cast<int>(TestDpi()), 96); }

RECT AtTestDpi(const RECT& stored) {
  return {AtTestDpi(stored.left), AtTestDpi(stored.top), AtTestDpi(stored.right),
          AtTestDpi(stored.bottom)};
}

struct ExpectedControl {
  std::uint32_t id;
  const wchar_t* class_name;
  RECT place;  // at 96 dpi, relative to the client area; the combo box's height is checked apart
};

// In stored order: the stacking order from the top.
const std::array<ExpectedControl, 7> kControls = {{
    {kLabel2Id, L"QuorvelLabel", {31, 185, 31 + 328, 185 + 24}},
    {kComboBox1Id, L"ComboBox", {130, 53, 130 + 40, 0}},
    {kButton1Id, L"Button", {186, 120, 186 + 80, 120 + 32}},
    {kLabel1Id, L"QuorvelLabel", {37, 87, 37 + 80, 87 + 24}},
    {kEditBox3Id, L"Edit", {32, 120, 32 + 120, 120 + 28}},
    {kEditBox2Id, L"Edit", {184, 49, 184 + 80, 49 + 31}},
    {kEditBox1Id, L"Edit", {32, 48, 32 + 80, 48 + 32}},
}};

const std::array<std::uint32_t, 5> kTabOrder = {kEditBox1Id, kEditBox2Id, kEditBox3Id, kButton1Id,
                                                kComboBox1Id};

class Win32WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Platform();
    ResetFloatingPointEnvironment();
    SetProgramDescription(&MainProgramDescription());
    Services().PrepareProgram();
    Services().LoadWindow(kMainWindowId);
    window_ = Platform().binding().WindowHandle(kMainWindowId);
    ASSERT_NE(window_, nullptr);
    Pump();
  }

  void TearDown() override { EndProgram(0); }

  static HWND Control(std::uint32_t id) {
    return Platform().binding().ControlHandle(kMainWindowId, id);
  }

  HWND window_ = nullptr;
};

// The width of an icon's picture.
LONG IconWidth(HICON icon) {
  ICONINFO info{};
  if (icon == nullptr || GetIconInfo(icon, &info) == 0) return 0;
  const OwnedBitmap colour_bitmap(info.hbmColor);
  const OwnedBitmap mask(info.hbmMask);
  BITMAP colour{};
  GetObjectW(colour_bitmap.get(), sizeof(colour), &colour);
  return colour.bmWidth;
}

// The 380 x 250 window scaled by the screen's DPI, centred on the screen in its pixels.
TEST_F(Win32WindowTest, WindowIsCentredFixedAndDialogFramed) {
  ASSERT_EQ(GetDeviceCaps(WindowDc(nullptr).get(), LOGPIXELSX), static_cast<int>(TestDpi()))
      << "the prefix's DPI did not reach the program";
  RECT outer;
  ASSERT_NE(GetWindowRect(window_, &outer), 0);
  const int width = AtTestDpi(380);
  const int height = AtTestDpi(250);
  EXPECT_EQ(outer.right - outer.left, width);
  EXPECT_EQ(outer.bottom - outer.top, height);
  EXPECT_EQ(outer.left, (GetSystemMetrics(SM_CXSCREEN) - width) / 2);
  EXPECT_EQ(outer.top, (GetSystemMetrics(SM_CYSCREEN) - height) / 2);
  // On the test's 1366 x 768 screen: 380 x 250 at 493, 259; 570 x 375 at 398, 196 (144 dpi);
  // 760 x 500 at 303, 134 (192 dpi).
  struct Centred {
    UINT dpi;
    LONG width, height, left, top;
  };
  const char* screen = std::getenv("QUORVEL_SCREEN_SIZE");
  if (screen != nullptr && std::string(screen) == "1366x768") {
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1366);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 768);
    for (const Centred expected :
         {Centred{96, 380, 250, 493, 259}, Centred{144, 570, 375, 398, 196},
          Centred{192, 760, 500, 303, 134}}) {
      if (expected.dpi != TestDpi()) continue;
      EXPECT_EQ(outer.right - outer.left, expected.width);
      EXPECT_EQ(outer.bottom - outer.top, expected.height);
      EXPECT_EQ(outer.left, expected.left);
      EXPECT_EQ(outer.top, expected.top);
    }
  }
  // The stored place and size stay those of 96 dpi.
  EXPECT_EQ(Services().ReadProperty(kMainWindowId, kMainWindowId, kWidth, kWholeValue), 380);
  EXPECT_EQ(Services().ReadProperty(kMainWindowId, kMainWindowId, kHeight, kWholeValue), 250);

  const auto style = static_cast<DWORD>(GetWindowLongPtrW(window_, GWL_STYLE));
  EXPECT_EQ(style & WS_CAPTION, static_cast<DWORD>(WS_CAPTION));
  EXPECT_NE(style & WS_SYSMENU, 0U);
  EXPECT_EQ(style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX), 0U);
  EXPECT_NE(style & WS_VISIBLE, 0U);
  const auto extended = static_cast<DWORD>(GetWindowLongPtrW(window_, GWL_EXSTYLE));
  EXPECT_NE(extended & WS_EX_APPWINDOW, 0U);
  EXPECT_EQ(extended & WS_EX_TOPMOST, 0U);
  EXPECT_EQ(TextOf(window_), L"Quorvel");
  // The icons' images (16, 32 and 48 pixels) nearest to the icon sizes at the DPI, the larger
  // of two as near: 32 and 16 at 96 dpi; 48 and 32 (for 24) at 144; 48 (for 64) and 32 at 192.
  const LONG big_icon = TestDpi() >= 144 ? 48 : 32;
  const LONG small_icon = TestDpi() >= 144 ? 32 : 16;
  EXPECT_EQ(IconWidth(reinterpret_cast<HICON>(SendMessageW(window_, WM_GETICON, ICON_BIG, 0))),
            big_icon);
  EXPECT_EQ(IconWidth(reinterpret_cast<HICON>(SendMessageW(window_, WM_GETICON, ICON_SMALL, 0))),
            small_icon);
  // Movable: the system menu keeps Move.
  EXPECT_NE(GetMenuState(GetSystemMenu(window_, FALSE), SC_MOVE, MF_BYCOMMAND),
            static_cast<UINT>(-1));
}

TEST_F(Win32WindowTest, SevenControlsOfTheirClassesAtTheirPlacesInStoredStackingOrder) {
  HWND stacked = GetWindow(window_, GW_CHILD);
  for (const ExpectedControl& expected : kControls) {
    SCOPED_TRACE(expected.id);
    HWND control = Control(expected.id);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control, stacked) << "stacking order";
    stacked = GetWindow(stacked, GW_HWNDNEXT);
    EXPECT_EQ(ClassOf(control), expected.class_name);
    EXPECT_NE(IsWindowVisible(control), 0);
    RECT place;
    GetWindowRect(control, &place);
    MapWindowPoints(nullptr, window_, reinterpret_cast<POINT*>(&place), 2);
    const RECT scaled = AtTestDpi(expected.place);
    EXPECT_EQ(place.left, scaled.left);
    EXPECT_EQ(place.top, scaled.top);
    EXPECT_EQ(place.right, scaled.right);
    if (expected.id != kComboBox1Id) {
      EXPECT_EQ(place.bottom, scaled.bottom);
    }
  }
  for (const std::uint32_t id : {kEditBox1Id, kEditBox2Id, kEditBox3Id}) {
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(Control(id), GWL_STYLE));
    EXPECT_NE(style & ES_AUTOHSCROLL, 0U);
    EXPECT_EQ(style & (ES_MULTILINE | ES_READONLY | ES_CENTER | ES_RIGHT), 0U);
    EXPECT_NE(GetWindowLongPtrW(Control(id), GWL_EXSTYLE) & WS_EX_CLIENTEDGE, 0);
    EXPECT_EQ(TextOf(Control(id)), L"");
  }
  const auto button_style = static_cast<DWORD>(GetWindowLongPtrW(Control(kButton1Id), GWL_STYLE));
  EXPECT_EQ(button_style & BS_TYPEMASK, static_cast<DWORD>(BS_PUSHBUTTON));
  EXPECT_EQ(button_style & (BS_CENTER | BS_VCENTER | BS_MULTILINE),
            static_cast<DWORD>(BS_CENTER | BS_VCENTER | BS_MULTILINE));
  EXPECT_EQ(TextOf(Control(kButton1Id)), L"计算");
}

TEST_F(Win32WindowTest, ComboBoxIsADropDownListOfTheFourOperatorsWithPlusSelected) {
  HWND combo = Control(kComboBox1Id);
  const auto style = static_cast<DWORD>(GetWindowLongPtrW(combo, GWL_STYLE));
  EXPECT_EQ(style & 3U, static_cast<DWORD>(CBS_DROPDOWNLIST));
  ASSERT_EQ(SendMessageW(combo, CB_GETCOUNT, 0, 0), 4);
  const std::array<const wchar_t*, 4> items = {L"+", L"-", L"*", L"/"};
  for (std::size_t i = 0; i < items.size(); ++i) {
    std::array<wchar_t, 8> item{};
    SendMessageW(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(item.data()));
    EXPECT_STREQ(item.data(), items[i]);
  }
  EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 0);
  // Made 160 high with its list: the open list ends 160 pixels below the box's top.
  SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
  COMBOBOXINFO parts{};
  parts.cbSize = sizeof(parts);
  ASSERT_NE(GetComboBoxInfo(combo, &parts), 0);
  RECT closed;
  RECT list;
  GetWindowRect(combo, &closed);
  GetWindowRect(parts.hwndList, &list);
  EXPECT_NE(IsWindowVisible(parts.hwndList), 0);
  const int item_height = static_cast<int>(SendMessageW(combo, CB_GETITEMHEIGHT, 0, 0));
  // Made 160 high, the open list has room for the four items (made as high as stored, 20,
  // it would show one) and never reaches below 160 (scaled by the DPI).
  EXPECT_GE(list.bottom - list.top, 4 * item_height);
  EXPECT_LE(list.bottom - closed.top, AtTestDpi(160));
  SendMessageW(combo, CB_SHOWDROPDOWN, FALSE, 0);
  // Each line of the list is one pixel (scaled) higher than the font's line.
  auto* const font = reinterpret_cast<HFONT>(SendMessageW(combo, WM_GETFONT, 0, 0));
  EXPECT_EQ(font, DefaultGuiFont(TestDpi()));
  EXPECT_EQ(SendMessageW(combo, CB_GETITEMHEIGHT, 0, 0), FontLineHeight(font) + AtTestDpi(1));
}

// The closed box shows the whole operator: each item's text fits in the field left of the
// arrow, its line in the field's height.
TEST_F(Win32WindowTest, TheClosedComboBoxShowsTheWholeOperator) {
  HWND combo = Control(kComboBox1Id);
  COMBOBOXINFO parts{};
  parts.cbSize = sizeof(parts);
  ASSERT_NE(GetComboBoxInfo(combo, &parts), 0);
  const RECT field = parts.rcItem;
  auto* const font = reinterpret_cast<HFONT>(SendMessageW(combo, WM_GETFONT, 0, 0));
  const WindowDc dc(combo);
  const SelectedObject selected(dc.get(), font);
  for (const std::wstring_view item : {L"+", L"-", L"*", L"/"}) {
    SCOPED_TRACE(::testing::PrintToString(std::wstring(item)));
    SIZE text{};
    ASSERT_NE(GetTextExtentPoint32W(dc.get(), item.data(), static_cast<int>(item.size()), &text),
              0);
    // The item is drawn 2 pixels (scaled) in from the field's left edge.
    EXPECT_LE(AtTestDpi(2) + text.cx, field.right - field.left)
        << "the field is " << field.left << " to " << field.right << ", the arrow from "
        << parts.rcButton.left;
    EXPECT_LE(field.right, parts.rcButton.left);
  }
  EXPECT_GE(field.bottom - field.top, FontLineHeight(font));
}

// The labels' fonts as stored: character height (negative), weight, the GBK character set,
// default output and clip precision, proof quality and default pitch; the face asked for,
// 宋体, when it shows Chinese text (the test prefix's font set-up gives it a Song face).
TEST_F(Win32WindowTest, LabelFontsAreMadeFromTheirStoredFonts) {
  struct ExpectedFont {
    std::uint32_t id;
    LONG height;
    LONG weight;
  };
  // Stored as 35 and 16 pixels at 96 dpi: their pixels at the run's DPI.
  for (const ExpectedFont expected :
       {ExpectedFont{kLabel1Id, -AtTestDpi(35), 700}, {kLabel2Id, -AtTestDpi(16), 400}}) {
    SCOPED_TRACE(expected.id);
    auto* const font =
        reinterpret_cast<HFONT>(SendMessageW(Control(expected.id), WM_GETFONT, 0, 0));
    ASSERT_NE(font, nullptr);
    LOGFONTW made{};
    ASSERT_NE(GetObjectW(font, sizeof(made), &made), 0);
    EXPECT_EQ(made.lfHeight, expected.height);
    EXPECT_EQ(made.lfWidth, 0);
    EXPECT_EQ(made.lfWeight, expected.weight);
    EXPECT_EQ(made.lfItalic | made.lfUnderline | made.lfStrikeOut, 0);
    EXPECT_EQ(made.lfCharSet, GB2312_CHARSET);
    EXPECT_EQ(made.lfOutPrecision, OUT_DEFAULT_PRECIS);
    EXPECT_EQ(made.lfClipPrecision, CLIP_DEFAULT_PRECIS);
    EXPECT_EQ(made.lfQuality, PROOF_QUALITY);
    EXPECT_EQ(made.lfPitchAndFamily, DEFAULT_PITCH);
    EXPECT_STREQ(made.lfFaceName, L"宋体");
  }
  for (const std::uint32_t id : {kEditBox1Id, kButton1Id}) {
    EXPECT_EQ(SendMessageW(Control(id), WM_GETFONT, 0, 0),
              reinterpret_cast<LRESULT>(DefaultGuiFont(TestDpi())));
  }
  // The GUI font keeps the stock font's size and weight (the stock font is made for the
  // system's DPI, the window's here).
  LOGFONTW stock{};
  LOGFONTW gui{};
  ASSERT_NE(GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof(stock), &stock), 0);
  ASSERT_NE(GetObjectW(DefaultGuiFont(TestDpi()), sizeof(gui), &gui), 0);
  EXPECT_EQ(gui.lfHeight, stock.lfHeight);
  EXPECT_EQ(gui.lfWeight, stock.lfWeight);
}

// Moved to a screen of another DPI (here 48 dpi more than the run's): Windows asks for the
// window's size there, then suggests its rectangle; the window takes it, and every control's
// place, every font and the icons follow the new DPI. The stored values stay those of 96 dpi.
TEST_F(Win32WindowTest, ANewDpiScalesTheWindowAndEveryControlAgain) {
  const UINT dpi = TestDpi() + 48;
  const auto at_new_dpi = [dpi](int stored) { return MulDiv(stored, static_cast<int>(dpi), 96); };
  SIZE asked = {AtTestDpi(380), AtTestDpi(250)};
  EXPECT_EQ(SendMessageW(window_, WM_GETDPISCALEDSIZE, dpi, reinterpret_cast<LPARAM>(&asked)),
            TRUE);
  EXPECT_EQ(asked.cx, at_new_dpi(380));
  EXPECT_EQ(asked.cy, at_new_dpi(250));

  RECT suggested = {20, 10, 20 + at_new_dpi(380), 10 + at_new_dpi(250)};
  SendMessageW(window_, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
  Pump();
  RECT outer;
  GetWindowRect(window_, &outer);
  EXPECT_EQ(outer.left, suggested.left);
  EXPECT_EQ(outer.top, suggested.top);
  EXPECT_EQ(outer.right, suggested.right);
  EXPECT_EQ(outer.bottom, suggested.bottom);
  for (const ExpectedControl& expected : kControls) {
    SCOPED_TRACE(expected.id);
    RECT place;
    GetWindowRect(Control(expected.id), &place);
    MapWindowPoints(nullptr, window_, reinterpret_cast<POINT*>(&place), 2);
    EXPECT_EQ(place.left, at_new_dpi(expected.place.left));
    EXPECT_EQ(place.top, at_new_dpi(expected.place.top));
    EXPECT_EQ(place.right, at_new_dpi(expected.place.right));
    if (expected.id != kComboBox1Id) {
      EXPECT_EQ(place.bottom, at_new_dpi(expected.place.bottom));
    }
  }
  LOGFONTW label_font{};
  auto* font = reinterpret_cast<HFONT>(SendMessageW(Control(kLabel1Id), WM_GETFONT, 0, 0));
  ASSERT_NE(GetObjectW(font, sizeof(label_font), &label_font), 0);
  EXPECT_EQ(label_font.lfHeight, -at_new_dpi(35));
  for (const std::uint32_t id : {kEditBox1Id, kButton1Id, kComboBox1Id}) {
    EXPECT_EQ(SendMessageW(Control(id), WM_GETFONT, 0, 0),
              reinterpret_cast<LRESULT>(DefaultGuiFont(dpi)));
  }
  EXPECT_EQ(SendMessageW(Control(kComboBox1Id), CB_GETITEMHEIGHT, 0, 0),
            FontLineHeight(DefaultGuiFont(dpi)) + at_new_dpi(1));
  // The big icon is made from the 48-pixel image at 144 dpi and more.
  EXPECT_EQ(IconWidth(reinterpret_cast<HICON>(SendMessageW(window_, WM_GETICON, ICON_BIG, 0))), 48);

  EXPECT_EQ(Services().ReadProperty(kMainWindowId, kMainWindowId, kWidth, kWholeValue), 380);
  EXPECT_EQ(Services().ReadProperty(kMainWindowId, kLabel1Id, kLeft, kWholeValue), 37);
  EXPECT_EQ(Services().ReadProperty(kMainWindowId, kLabel1Id, kWidth, kWholeValue), 80);
}

// Every control's font holds the glyphs of its own text and of the full-width characters the
// boxes take, whatever the prefix's font set-up: the test runs in a prefix with it and in one
// without any Chinese font replacement.
TEST_F(Win32WindowTest, EveryControlsFontShowsChineseText) {
  for (const std::uint32_t id :
       {kLabel1Id, kLabel2Id, kButton1Id, kEditBox1Id, kEditBox2Id, kEditBox3Id, kComboBox1Id}) {
    SCOPED_TRACE(id);
    auto* const font = reinterpret_cast<HFONT>(SendMessageW(Control(id), WM_GETFONT, 0, 0));
    ASSERT_NE(font, nullptr);
    EXPECT_TRUE(FontShows(font, TextOf(Control(id)))) << "its own text";
    EXPECT_TRUE(FontShows(font, kGbkSample));
  }
}

TEST_F(Win32WindowTest, TabAndShiftTabCycleTheFocusableControlsAndWrap) {
  ASSERT_EQ(GetFocus(), Control(kEditBox1Id)) << "initial focus";
  for (std::size_t step = 1; step <= kTabOrder.size(); ++step) {
    PressKey(VK_TAB);
    EXPECT_EQ(GetFocus(), Control(kTabOrder[step % kTabOrder.size()])) << "Tab step " << step;
  }
  for (std::size_t step = 1; step <= kTabOrder.size(); ++step) {
    PressKey(VK_TAB, /*shift=*/true);
    EXPECT_EQ(GetFocus(), Control(kTabOrder[(kTabOrder.size() - step) % kTabOrder.size()]))
        << "Shift+Tab step " << step;
  }
}

TEST_F(Win32WindowTest, FocusIsRememberedAcrossDeactivation) {
  PressKey(VK_TAB);
  PressKey(VK_TAB);
  ASSERT_EQ(GetFocus(), Control(kEditBox3Id));
  SendMessageW(window_, WM_ACTIVATE, WA_INACTIVE, 0);
  SetFocus(nullptr);
  SendMessageW(window_, WM_ACTIVATE, WA_ACTIVE, 0);
  EXPECT_EQ(GetFocus(), Control(kEditBox3Id));
}

TEST_F(Win32WindowTest, EnterAndF1DoNothing) {
  SetWindowTextW(Control(kEditBox1Id), L"2");
  SetWindowTextW(Control(kEditBox2Id), L"3");
  for (const std::uint32_t id : {kEditBox1Id, kEditBox2Id, kButton1Id}) {
    SetFocus(Control(id));
    PressKey(VK_RETURN);
    PressKey(VK_F1);
    EXPECT_EQ(GetFocus(), Control(id));
  }
  EXPECT_EQ(TextOf(Control(kEditBox3Id)), L"") << "Enter computed";
  EXPECT_NE(IsWindow(window_), 0);
}

TEST_F(Win32WindowTest, EscFromAnyControlEndsTheLoopWithZero) {
  SetFocus(Control(kComboBox1Id));
  PostMessageW(Control(kComboBox1Id), WM_KEYDOWN, VK_ESCAPE, 1);
  EXPECT_EQ(Services().RunMessageLoop(), 0);
  EXPECT_EQ(IsWindow(window_), 0);
}

TEST_F(Win32WindowTest, TwoDividedByThreeThroughTheRealControls) {
  SetWindowTextW(Control(kEditBox1Id), L"2");
  SetWindowTextW(Control(kEditBox2Id), L"3");
  SendMessageW(Control(kComboBox1Id), CB_SETCURSEL, 3, 0);
  SendMessageW(Control(kButton1Id), BM_CLICK, 0, 0);
  Pump();
  EXPECT_EQ(TextOf(Control(kEditBox3Id)), L"0.6666666666667");

  // Full-width digits typed in GBK reach the conversion through code page 936.
  SetWindowTextW(Control(kEditBox1Id), L"\xFF11\xFF12");  // "１２"
  SendMessageW(Control(kComboBox1Id), CB_SETCURSEL, 0, 0);
  SendMessageW(Control(kButton1Id), BM_CLICK, 0, 0);
  Pump();
  EXPECT_EQ(TextOf(Control(kEditBox3Id)), L"15");
}

// What a screen reader asks of each control through MSAA: a role and a name that tells the
// three boxes apart; the labels as static text named by their text.
TEST_F(Win32WindowTest, ScreenReadersFindARoleAndANameForEveryControl) {
  struct Expected {
    std::uint32_t id;
    LONG role;
    const wchar_t* name;
  };
  for (const Expected& expected : {
           Expected{kEditBox1Id, ROLE_SYSTEM_TEXT, L"第一个数"},
           {kEditBox2Id, ROLE_SYSTEM_TEXT, L"第二个数"},
           {kEditBox3Id, ROLE_SYSTEM_TEXT, L"结果"},
           {kComboBox1Id, ROLE_SYSTEM_COMBOBOX, L"运算符"},
           {kButton1Id, ROLE_SYSTEM_PUSHBUTTON, L"计算"},
           {kLabel1Id, ROLE_SYSTEM_STATICTEXT, L"="},
           {kLabel2Id, ROLE_SYSTEM_STATICTEXT, L"作者：林晓舟 电话：5550123 QQ：5550456"},
       }) {
    SCOPED_TRACE(expected.id);
    IAccessible* object = nullptr;
    ASSERT_EQ(AccessibleObjectFromWindow(Control(expected.id), static_cast<DWORD>(OBJID_CLIENT),
                                         __uuidof(IAccessible), reinterpret_cast<void**>(&object)),
              S_OK);
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    VARIANT role{};
    EXPECT_EQ(object->get_accRole(self, &role), S_OK);
    EXPECT_EQ(role.lVal, expected.role);
    BSTR name = nullptr;
    EXPECT_EQ(object->get_accName(self, &name), S_OK);
    EXPECT_STREQ(name != nullptr ? name : L"", expected.name);
    SysFreeString(name);
    object->Release();
  }
}

// The value of a control's accessible object, as a screen reader reads it.
std::wstring AccessibleValue(HWND control) {
  IAccessible* object = nullptr;
  if (AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                 reinterpret_cast<void**>(&object)) != S_OK) {
    ADD_FAILURE() << "no accessible object";
    return {};
  }
  VARIANT self{};
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  BSTR value = nullptr;
  EXPECT_EQ(object->get_accValue(self, &value), S_OK);
  std::wstring text = value != nullptr ? value : L"";
  SysFreeString(value);
  object->Release();
  return text;
}

// The controls whose value-change events (EVENT_OBJECT_VALUECHANGE) this process raised, in
// order, as a screen reader's hook receives them.
std::vector<HWND>& ValueChanges() {
  static std::vector<HWND> changed;
  return changed;
}

void CALLBACK RecordValueChange(HWINEVENTHOOK /*hook*/, DWORD /*event*/, HWND window, LONG object,
                                LONG child, DWORD /*thread*/, DWORD /*time*/) {
  if (object == OBJID_CLIENT && child == CHILDID_SELF) ValueChanges().push_back(window);
}

// Listens for value changes in this process for as long as it lives. Out of context, as a
// screen reader in another process listens: the events arrive while the thread takes its
// messages (Pump).
class ValueChangeHook {
 public:
  ValueChangeHook()
      : hook_(SetWinEventHook(EVENT_OBJECT_VALUECHANGE, EVENT_OBJECT_VALUECHANGE, nullptr,
                              RecordValueChange, GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT)) {
    ValueChanges().clear();
  }
  ~ValueChangeHook() {
    if (hook_ != nullptr) UnhookWinEvent(hook_);
  }
  ValueChangeHook(const ValueChangeHook&) = delete;
  ValueChangeHook& operator=(const ValueChangeHook&) = delete;

  bool Hooked() const { return hook_ != nullptr; }

  // Whether `control` raised a value change since the last call; forgets what was recorded.
  static bool Raised(HWND control) {
    Pump();
    const bool raised =
        std::find(ValueChanges().begin(), ValueChanges().end(), control) != ValueChanges().end();
    ValueChanges().clear();
    return raised;
  }

 private:
  HWINEVENTHOOK hook_;
};

// A screen reader reads the operator as the combo box's value and hears it change, by the
// arrow keys on the closed box and by the open list; after 计算 it hears the result box change
// and reads the result there, without the focus moving there.
TEST_F(Win32WindowTest, ScreenReadersReadAndHearTheOperatorAndTheResult) {
  const ValueChangeHook hook;
  ASSERT_TRUE(hook.Hooked());
  HWND combo = Control(kComboBox1Id);
  EXPECT_EQ(AccessibleValue(combo), L"+");

  SetFocus(combo);
  ValueChangeHook::Raised(combo);  // whatever the focus change raised
  PressKey(VK_DOWN);
  EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 1);
  EXPECT_TRUE(ValueChangeHook::Raised(combo)) << "Down on the closed box";
  EXPECT_EQ(AccessibleValue(combo), L"-");

  SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
  Pump();
  PressKey(VK_DOWN);
  PressKey(VK_RETURN);
  EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 2);
  EXPECT_TRUE(ValueChangeHook::Raised(combo)) << "a new item in the open list";
  EXPECT_EQ(AccessibleValue(combo), L"*");

  SetWindowTextW(Control(kEditBox1Id), L"2");
  SetWindowTextW(Control(kEditBox2Id), L"3");
  ValueChangeHook::Raised(Control(kEditBox3Id));
  SendMessageW(Control(kButton1Id), BM_CLICK, 0, 0);
  EXPECT_TRUE(ValueChangeHook::Raised(Control(kEditBox3Id))) << "the result after 计算";
  EXPECT_EQ(AccessibleValue(Control(kEditBox3Id)), L"6");
  EXPECT_NE(GetFocus(), Control(kEditBox3Id)) << "the focus was moved to the result";
}

// A paste far longer than the box takes: the box keeps what the platform's own limit allows
// (no limit of its own is stored), not two billion characters.
TEST_F(Win32WindowTest, APasteStopsAtThePlatformsLimit) {
  HWND box = Control(kEditBox1Id);
  const auto limit = static_cast<std::size_t>(SendMessageW(box, EM_GETLIMITTEXT, 0, 0));
  EXPECT_GE(limit, 30000U);
  EXPECT_LE(limit, 32767U);
  const std::wstring pasted(100000, L'7');
  ASSERT_NE(OpenClipboard(window_), 0);
  EmptyClipboard();
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (pasted.size() + 1) * sizeof(wchar_t));
  ASSERT_NE(memory, nullptr);
  std::memcpy(GlobalLock(memory), pasted.c_str(), (pasted.size() + 1) * sizeof(wchar_t));
  GlobalUnlock(memory);
  ASSERT_NE(SetClipboardData(CF_UNICODETEXT, memory), nullptr);
  CloseClipboard();
  SetFocus(box);
  SendMessageW(box, WM_PASTE, 0, 0);
  Pump();
  EXPECT_EQ(static_cast<std::size_t>(GetWindowTextLengthW(box)), limit);
}

// Later writes through the window services: each property the services store must change the
// native control too.

void Write(std::uint32_t control_id, std::int32_t number, PropertyWord value) {
  Services().WriteProperty(kMainWindowId, control_id, number, kWholeValue, value, 0);
  Pump();
}

PropertyWord TextWord(const char* text_gbk) { return reinterpret_cast<PropertyWord>(text_gbk); }

// A font record as a whole-value write takes it: "宋体" in GBK.
FontRecord SongFont(std::int32_t height, std::int32_t weight) {
  FontRecord font{};
  font.height = height;
  font.weight = weight;
  font.char_set = 134;
  std::memcpy(font.face_gbk.data(), "\xCB\xCE\xCC\xE5", 4);
  return font;
}

// What the window answers to a control's WM_CTLCOLOR* message: the colours it sets on the
// device context and the colour of the brush it gives back.
struct ColourAnswer {
  COLORREF text = 0;
  COLORREF background = 0;
  COLORREF brush = 0;
};

ColourAnswer AskColours(HWND window, UINT message, HWND sender) {
  const OwnedMemoryDc dc(CreateCompatibleDC(nullptr));
  SetTextColor(dc.get(), RGB(1, 2, 3));
  SetBkColor(dc.get(), RGB(4, 5, 6));
  auto* brush = reinterpret_cast<HBRUSH>(SendMessageW(
      window, message, reinterpret_cast<WPARAM>(dc.get()), reinterpret_cast<LPARAM>(sender)));
  LOGBRUSH made{};
  EXPECT_NE(GetObjectW(brush, sizeof(made), &made), 0) << "no brush";
  return {GetTextColor(dc.get()), GetBkColor(dc.get()), made.lbColor};
}

LOGFONTW FontOf(HWND control) {
  LOGFONTW made{};
  auto* font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
  EXPECT_NE(GetObjectW(font, sizeof(made), &made), 0) << "no font";
  return made;
}

DWORD StyleOf(HWND control) { return static_cast<DWORD>(GetWindowLongPtrW(control, GWL_STYLE)); }

// The cursor the control's pointer shows as the mouse moves over it.
HCURSOR CursorOver(HWND control) {
  SetCursor(nullptr);
  SendMessageW(control, WM_SETCURSOR, reinterpret_cast<WPARAM>(control),
               MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  return GetCursor();
}

HCURSOR SystemCursor(const wchar_t* name) { return LoadCursorW(nullptr, name); }

HWND ComboList(HWND combo) {
  COMBOBOXINFO parts{};
  parts.cbSize = sizeof(parts);
  GetComboBoxInfo(combo, &parts);
  return parts.hwndList;
}

// Item 0 of the combo box drawn into a bitmap as the window draws it; the colour right of its
// text.
COLORREF DrawnComboLineBackground(HWND window, HWND combo) {
  const OwnedMemoryDc dc(CreateCompatibleDC(nullptr));
  const OwnedBitmap bitmap(CreateCompatibleBitmap(WindowDc(nullptr).get(), 40, 16));
  const SelectedObject selected(dc.get(), bitmap.get());
  DRAWITEMSTRUCT item{};
  item.CtlType = ODT_COMBOBOX;
  item.itemID = 0;
  item.itemAction = ODA_DRAWENTIRE;
  item.hwndItem = combo;
  item.hDC = dc.get();
  item.rcItem = {0, 0, 40, 16};
  SendMessageW(window, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&item));
  return GetPixel(dc.get(), 36, 8);
}

// The rows and columns of a label's painting that are not its background colour.
RECT PaintedTextBounds(HWND label, COLORREF background) {
  RECT area;
  GetClientRect(label, &area);
  const OwnedMemoryDc dc(CreateCompatibleDC(nullptr));
  const OwnedBitmap bitmap(
      CreateCompatibleBitmap(WindowDc(nullptr).get(), area.right, area.bottom));
  const SelectedObject selected(dc.get(), bitmap.get());
  PaintLabel(label, dc.get());
  RECT bounds = {area.right, area.bottom, -1, -1};
  for (int y = 0; y < area.bottom; ++y) {
    for (int x = 0; x < area.right; ++x) {
      if (GetPixel(dc.get(), x, y) == background) continue;
      bounds = {std::min<LONG>(bounds.left, x), std::min<LONG>(bounds.top, y),
                std::max<LONG>(bounds.right, x), std::max<LONG>(bounds.bottom, y)};
    }
  }
  return bounds;
}

struct LaterWrite {
  const char* what;
  std::uint32_t control;
  std::int32_t number;
  PropertyWord value;
  // Reads the native state back; `control` is the control's handle after the write.
  void (*check)(HWND window, HWND control);
};

const FontRecord kBigBoldSong = SongFont(40, 700);
const FontRecord kSmallItalicSong = [] {
  FontRecord font = SongFont(20, 400);
  font.italic = 1;
  return font;
}();

// In order: some rows rely on an earlier one (the mask character on the password mode, the
// combo box's text on its type).
const std::array<LaterWrite, 22> kLaterWrites = {{
    {"edit box text colour", kEditBox1Id, kEditBoxTextColour, Rgb(200, 0, 0),
     [](HWND window, HWND box) {
       const ColourAnswer answer = AskColours(window, WM_CTLCOLOREDIT, box);
       EXPECT_EQ(answer.text, RGB(200, 0, 0));
       EXPECT_EQ(answer.brush, RGB(255, 255, 255));
     }},
    {"edit box background colour", kEditBox1Id, kEditBoxBackgroundColour, Rgb(0, 128, 0),
     [](HWND window, HWND box) {
       const ColourAnswer answer = AskColours(window, WM_CTLCOLOREDIT, box);
       EXPECT_EQ(answer.text, RGB(200, 0, 0));
       EXPECT_EQ(answer.background, RGB(0, 128, 0));
       EXPECT_EQ(answer.brush, RGB(0, 128, 0));
     }},
    {"edit box font", kEditBox2Id, kEditBoxFont, reinterpret_cast<PropertyWord>(&kBigBoldSong),
     [](HWND /*window*/, HWND box) {
       const LOGFONTW font = FontOf(box);
       EXPECT_EQ(font.lfHeight, -40);
       EXPECT_EQ(font.lfWeight, 700);
       EXPECT_EQ(font.lfCharSet, GB2312_CHARSET);
       EXPECT_EQ(font.lfQuality, PROOF_QUALITY);
       EXPECT_STREQ(font.lfFaceName, L"宋体");
       // The box grows to the font's line and two edges; it was stored 31 high.
       RECT place;
       GetWindowRect(box, &place);
       auto* const made = reinterpret_cast<HFONT>(SendMessageW(box, WM_GETFONT, 0, 0));
       EXPECT_EQ(place.bottom - place.top, FontLineHeight(made) + 2 * GetSystemMetrics(SM_CYEDGE));
     }},
    {"edit box read-only", kEditBox3Id, kEditBoxInputMode, 1,
     [](HWND /*window*/, HWND box) { EXPECT_NE(StyleOf(box) & ES_READONLY, 0U); }},
    {"edit box password", kEditBox3Id, kEditBoxInputMode, 2,
     [](HWND /*window*/, HWND box) {
       EXPECT_EQ(StyleOf(box) & ES_READONLY, 0U);
       EXPECT_EQ(SendMessageW(box, EM_GETPASSWORDCHAR, 0, 0), L'*');
     }},
    {"edit box mask character", kEditBox3Id, kEditBoxMaskCharacter, TextWord("#"),
     [](HWND /*window*/, HWND box) {
       EXPECT_EQ(SendMessageW(box, EM_GETPASSWORDCHAR, 0, 0), L'#');
     }},
    {"edit box normal input", kEditBox3Id, kEditBoxInputMode, 0,
     [](HWND /*window*/, HWND box) { EXPECT_EQ(SendMessageW(box, EM_GETPASSWORDCHAR, 0, 0), 0); }},
    {"edit box right-aligned", kEditBox1Id, kEditBoxAlignment, 2,
     [](HWND /*window*/, HWND box) { EXPECT_EQ(StyleOf(box) & (ES_CENTER | ES_RIGHT), 2U); }},
    {"edit box centred", kEditBox1Id, kEditBoxAlignment, 1,
     [](HWND /*window*/, HWND box) { EXPECT_EQ(StyleOf(box) & (ES_CENTER | ES_RIGHT), 1U); }},
    {"edit box shows its selection without the focus", kEditBox3Id, kEditBoxHideSelection, 0,
     [](HWND /*window*/, HWND box) { EXPECT_NE(StyleOf(box) & ES_NOHIDESEL, 0U); }},
    {"edit box without a border", kEditBox3Id, kEditBoxBorder, 0,
     [](HWND /*window*/, HWND box) {
       EXPECT_EQ(GetWindowLongPtrW(box, GWL_EXSTYLE) & WS_EX_CLIENTEDGE, 0);
     }},
    {"edit box pointer", kEditBox2Id, kMousePointer, 2,
     [](HWND /*window*/, HWND box) { EXPECT_EQ(CursorOver(box), SystemCursor(IDC_CROSS)); }},
    {"edit box pointer back to its own", kEditBox2Id, kMousePointer, 0,
     [](HWND /*window*/, HWND box) { EXPECT_EQ(CursorOver(box), SystemCursor(IDC_IBEAM)); }},
    {"combo box text colour", kComboBox1Id, kComboBoxTextColour, Rgb(0, 0, 255),
     [](HWND window, HWND combo) {
       EXPECT_EQ(AskColours(window, WM_CTLCOLORLISTBOX, ComboList(combo)).text, RGB(0, 0, 255));
     }},
    {"combo box background colour", kComboBox1Id, kComboBoxBackgroundColour, Rgb(255, 255, 0),
     [](HWND window, HWND combo) {
       const ColourAnswer answer = AskColours(window, WM_CTLCOLORLISTBOX, ComboList(combo));
       EXPECT_EQ(answer.text, RGB(0, 0, 255));
       EXPECT_EQ(answer.brush, RGB(255, 255, 0));
       EXPECT_EQ(DrawnComboLineBackground(window, combo), RGB(255, 255, 0));
     }},
    {"combo box font", kComboBox1Id, kComboBoxFont,
     reinterpret_cast<PropertyWord>(&kSmallItalicSong),
     [](HWND /*window*/, HWND combo) {
       const LOGFONTW font = FontOf(combo);
       EXPECT_EQ(font.lfHeight, -20);
       EXPECT_EQ(font.lfItalic, 1);
       // The list's lines follow the font, with the stored spacing of 1.
       auto* const made = reinterpret_cast<HFONT>(SendMessageW(combo, WM_GETFONT, 0, 0));
       EXPECT_EQ(SendMessageW(combo, CB_GETITEMHEIGHT, 0, 0), FontLineHeight(made) + 1);
     }},
    {"combo box pointer", kComboBox1Id, kMousePointer, 4,
     [](HWND /*window*/, HWND combo) { EXPECT_EQ(CursorOver(combo), SystemCursor(IDC_HAND)); }},
    {"button font", kButton1Id, kButtonFont, reinterpret_cast<PropertyWord>(&kBigBoldSong),
     [](HWND /*window*/, HWND button) { EXPECT_EQ(FontOf(button).lfHeight, -40); }},
    {"button caption at the left", kButton1Id, kButtonHorizontalAlignment, 0,
     [](HWND /*window*/, HWND button) {
       EXPECT_EQ(StyleOf(button) & BS_CENTER, static_cast<DWORD>(BS_LEFT));
     }},
    {"button caption at the bottom", kButton1Id, kButtonVerticalAlignment, 2,
     [](HWND /*window*/, HWND button) {
       EXPECT_EQ(StyleOf(button) & BS_VCENTER, static_cast<DWORD>(BS_BOTTOM));
       EXPECT_EQ(StyleOf(button) & BS_CENTER, static_cast<DWORD>(BS_LEFT));
     }},
    {"label pointer", kLabel1Id, kMousePointer, 11,
     [](HWND /*window*/, HWND label) { EXPECT_EQ(CursorOver(label), SystemCursor(IDC_WAIT)); }},
    {"label text at the right", kLabel1Id, kLabelHorizontalAlignment, 2,
     [](HWND /*window*/, HWND label) {
       const RECT text = PaintedTextBounds(label, RGB(0xFF, 0xA8, 0xFF));
       EXPECT_GT(text.left, 40) << "the 80-pixel label's \"=\" still starts at " << text.left;
     }},
}};

TEST_F(Win32WindowTest, LaterWritesTakeEffectOnTheNativeControls) {
  for (const LaterWrite& row : kLaterWrites) {
    SCOPED_TRACE(row.what);
    Write(row.control, row.number, row.value);
    HWND control = Control(row.control);
    ASSERT_NE(control, nullptr);
    row.check(window_, control);
  }
}

TEST_F(Win32WindowTest, LaterWritesOfTheWindowsPointerAndALabelsVerticalAlignment) {
  Write(kMainWindowId, kMousePointer, 5);
  EXPECT_EQ(CursorOver(window_), SystemCursor(IDC_SIZEALL));
  // 标签2's 16-pixel line, centred in its 24 pixels, starts a few rows down; at the top it
  // starts in the first rows.
  const COLORREF background = RGB(0xFF, 0xA8, 0xFF);
  EXPECT_GE(PaintedTextBounds(Control(kLabel2Id), background).top, 3);
  Write(kLabel2Id, kLabelVerticalAlignment, 0);
  EXPECT_LT(PaintedTextBounds(Control(kLabel2Id), background).top, 3);
}

// A new font replaces the control's earlier one, which is freed: no font is left behind.
TEST_F(Win32WindowTest, AReplacedFontIsFreed) {
  struct FontProperty {
    std::uint32_t control;
    std::int32_t number;
  };
  for (const FontProperty font_property :
       {FontProperty{kEditBox1Id, kEditBoxFont}, {kLabel1Id, kLabelFont}}) {
    SCOPED_TRACE(font_property.control);
    HWND control = Control(font_property.control);
    Write(font_property.control, font_property.number,
          reinterpret_cast<PropertyWord>(&kBigBoldSong));
    auto* const first = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
    LOGFONTW font{};
    ASSERT_NE(GetObjectW(first, sizeof(font), &font), 0);
    ASSERT_EQ(font.lfHeight, -40);
    Write(font_property.control, font_property.number,
          reinterpret_cast<PropertyWord>(&kSmallItalicSong));
    EXPECT_EQ(GetObjectW(first, sizeof(font), &font), 0) << "the first font is still there";
    EXPECT_EQ(FontOf(control).lfHeight, -20);
  }
}

// Windows takes an edit box's alignment and a combo box's type only when it makes the control:
// the binding makes it anew, and the user's text, selection and focus, the stacking order and
// the Tab order stay as they were.
TEST_F(Win32WindowTest, AControlMadeAnewKeepsItsStateAndPlace) {
  HWND old_box = Control(kEditBox1Id);
  SetWindowTextW(old_box, L"12345");
  SendMessageW(old_box, EM_SETSEL, 1, 3);
  SetFocus(old_box);
  SendMessageW(Control(kComboBox1Id), CB_SETCURSEL, 3, 0);

  Write(kEditBox1Id, kEditBoxAlignment, 2);
  Write(kComboBox1Id, kComboBoxType, 0);

  HWND box = Control(kEditBox1Id);
  EXPECT_NE(box, old_box);
  EXPECT_EQ(IsWindow(old_box), 0);
  EXPECT_EQ(TextOf(box), L"12345");
  // Shown at the right: the first character starts well inside the 80-pixel box.
  EXPECT_GT(LOWORD(SendMessageW(box, EM_POSFROMCHAR, 0, 0)), 20);
  DWORD start = 0;
  DWORD end = 0;
  SendMessageW(box, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 1U);
  EXPECT_EQ(end, 3U);
  EXPECT_EQ(GetFocus(), box);
  EXPECT_NE(IsWindowVisible(box), 0);
  EXPECT_NE(GetWindowLongPtrW(box, GWL_EXSTYLE) & WS_EX_CLIENTEDGE, 0);
  EXPECT_EQ(SendMessageW(box, WM_GETFONT, 0, 0),
            reinterpret_cast<LRESULT>(DefaultGuiFont(TestDpi())));
  RECT place;
  GetWindowRect(box, &place);
  MapWindowPoints(nullptr, window_, reinterpret_cast<POINT*>(&place), 2);
  EXPECT_EQ(place.left, 32);
  EXPECT_EQ(place.top, 48);
  EXPECT_EQ(place.bottom - place.top, 32);

  HWND combo = Control(kComboBox1Id);
  EXPECT_EQ(StyleOf(combo) & 3U, static_cast<DWORD>(CBS_DROPDOWN));
  EXPECT_EQ(SendMessageW(combo, CB_GETCOUNT, 0, 0), 4);
  EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 3);
  EXPECT_EQ(Services().ReadProperty(kMainWindowId, kComboBox1Id, kComboBoxSelection, kWholeValue),
            3);
  // Its text can be written now that it has an edit field.
  Write(kComboBox1Id, kComboBoxContent, TextWord("7"));
  EXPECT_EQ(TextOf(combo), L"7");

  HWND stacked = GetWindow(window_, GW_CHILD);
  for (const ExpectedControl& expected : kControls) {
    EXPECT_EQ(stacked, Control(expected.id)) << "stacking order at " << expected.id;
    stacked = GetWindow(stacked, GW_HWNDNEXT);
  }
  PressKey(VK_TAB);
  EXPECT_EQ(GetFocus(), Control(kEditBox2Id));
  PressKey(VK_TAB, /*shift=*/true);
  EXPECT_EQ(GetFocus(), box);
}

// Reads through the window services of what the user changes: each is asked of the native
// control at the time, not taken from the stored value.

// A text read, released at once: its bytes, "" for no text.
std::string ReadText(std::uint32_t control_id, std::int32_t number) {
  const PropertyWord word = Services().ReadProperty(kMainWindowId, control_id, number, kWholeValue);
  std::string text = word == 0 ? std::string() : std::string(reinterpret_cast<const char*>(word));
  Services().ReleaseValue(reinterpret_cast<const void*>(word));
  return text;
}

PropertyWord ReadWord(std::uint32_t control_id, std::int32_t number) {
  return Services().ReadProperty(kMainWindowId, control_id, number, kWholeValue);
}

// The edit box's selection in UTF-16 units.
gbk_selection_cases::UnitRange SelectionOf(HWND edit) {
  DWORD start = 0;
  DWORD end = 0;
  SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  return {start, end};
}

std::wstring MixedText() {
  const std::u16string_view text = gbk_selection_cases::kMixedText;
  return {text.begin(), text.end()};
}

TEST_F(Win32WindowTest, AnEditBoxsSelectionIsReadLiveInGbkBytes) {
  HWND box = Control(kEditBox1Id);
  SetWindowTextW(box, MixedText().c_str());
  EXPECT_EQ(ReadText(kEditBox1Id, kEditBoxContent), gbk_selection_cases::kMixedGbk);
  for (const auto& row : gbk_selection_cases::kUserSelections) {
    SCOPED_TRACE(row.what);
    SendMessageW(box, EM_SETSEL, row.units.start, static_cast<LPARAM>(row.units.end));
    EXPECT_EQ(ReadWord(kEditBox1Id, kEditBoxSelectionStart), row.start);
    EXPECT_EQ(ReadWord(kEditBox1Id, kEditBoxSelectionLength), row.length);
    EXPECT_EQ(ReadText(kEditBox1Id, kEditBoxSelectedText), row.selected);
  }
}

TEST_F(Win32WindowTest, AnEditBoxsSelectionIsWrittenInGbkBytes) {
  HWND box = Control(kEditBox2Id);
  SetWindowTextW(box, MixedText().c_str());
  for (const auto& row : gbk_selection_cases::kWrittenSelections) {
    SCOPED_TRACE(row.what);
    Write(kEditBox2Id, kEditBoxSelectionStart, row.start);
    Write(kEditBox2Id, kEditBoxSelectionLength, row.length);
    const gbk_selection_cases::UnitRange selected = SelectionOf(box);
    EXPECT_EQ(selected.start, row.units.start);
    EXPECT_EQ(selected.end, row.units.end);
    EXPECT_EQ(ReadWord(kEditBox2Id, kEditBoxSelectionStart), row.read_start);
    EXPECT_EQ(ReadWord(kEditBox2Id, kEditBoxSelectionLength), row.read_length);
  }
}

TEST_F(Win32WindowTest, AComboBoxsTextAndSelectionAreReadLive) {
  HWND list = Control(kComboBox1Id);
  SendMessageW(list, CB_SETCURSEL, 2, 0);
  EXPECT_EQ(ReadWord(kComboBox1Id, kComboBoxSelection), 2);
  EXPECT_EQ(ReadText(kComboBox1Id, kComboBoxContent), "*") << "a list shows its selected item";
  EXPECT_EQ(ReadText(kComboBox1Id, kComboBoxSelectedText), "");

  Write(kComboBox1Id, kComboBoxType, 0);  // a drop-down box with an edit field
  HWND combo = Control(kComboBox1Id);
  COMBOBOXINFO parts{};
  parts.cbSize = sizeof(parts);
  ASSERT_NE(GetComboBoxInfo(combo, &parts), 0);
  HWND field = parts.hwndItem;
  ASSERT_NE(field, nullptr);
  SetFocus(field);
  SendMessageW(field, EM_SETSEL, 0, -1);
  for (const wchar_t typed : std::wstring_view(L"\u7EA6"
                                               L"7\u5143")) {  // "约7元"
    SendMessageW(field, WM_CHAR, typed, 1);
  }
  Pump();
  EXPECT_EQ(ReadText(kComboBox1Id, kComboBoxContent),
            "\xD4\xBC"
            "7\xD4\xAA");
  SendMessageW(field, EM_SETSEL, 1, 3);
  EXPECT_EQ(ReadText(kComboBox1Id, kComboBoxSelectedText), "7\xD4\xAA");
  SendMessageW(combo, CB_SETCURSEL, 1, 0);
  EXPECT_EQ(ReadWord(kComboBox1Id, kComboBoxSelection), 1);
  EXPECT_EQ(ReadText(kComboBox1Id, kComboBoxContent), "-");
}

// quorvel.exe's path for Wine, from its Unix path in QUORVEL_EXE; empty without it.
std::wstring ProgramPath() {
  const char* unix_path = std::getenv("QUORVEL_EXE");
  if (unix_path == nullptr) return {};
  std::wstring path = L"Z:";  // Wine's drive for the Unix root
  for (const char* at = unix_path; *at != '\0'; ++at) {
    path += *at == '/' ? L'\\' : static_cast<wchar_t>(*at);
  }
  return path;
}

// quorvel.exe holds DEFAULT_ICON as a resource in the sizes of the images the window uses.
TEST(Win32ProgramResources, DefaultIconInEachSizeOfItsImages) {
  const std::wstring path = ProgramPath();
  if (path.empty()) GTEST_SKIP() << "QUORVEL_EXE is not set";
  HMODULE program = LoadLibraryExW(path.c_str(), nullptr,
                                   LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  ASSERT_NE(program, nullptr) << "cannot open " << std::getenv("QUORVEL_EXE");
  for (const IconImage& image : DefaultIcon()) {
    SCOPED_TRACE(image.width);
    const OwnedIcon icon(static_cast<HICON>(
        LoadImageW(program, L"DEFAULT_ICON", IMAGE_ICON, image.width, image.height, 0)));
    ASSERT_NE(icon, nullptr);
    ICONINFO info{};
    ASSERT_NE(GetIconInfo(icon.get(), &info), 0);
    const OwnedBitmap colour_bitmap(info.hbmColor);
    const OwnedBitmap mask(info.hbmMask);
    BITMAP colour{};
    GetObjectW(colour_bitmap.get(), sizeof(colour), &colour);
    EXPECT_EQ(colour.bmWidth, image.width);
    EXPECT_EQ(colour.bmHeight, image.height);
    EXPECT_EQ(colour.bmBitsPixel, 32);
  }
  FreeLibrary(program);
}

BOOL CALLBACK CountResource(HMODULE /*module*/, LPCWSTR /*type*/, LPWSTR /*name*/, LONG_PTR count) {
  ++*reinterpret_cast<int*>(count);
  return TRUE;
}

BOOL CALLBACK CountLanguage(HMODULE /*module*/, LPCWSTR /*type*/, LPCWSTR /*name*/,
                            WORD /*language*/, LONG_PTR count) {
  ++*reinterpret_cast<int*>(count);
  return TRUE;
}

// A setting of the program's manifest as Windows reads it when it starts the program (its
// activation context); empty when the manifest does not have it.
std::wstring ManifestSetting(HANDLE context, const wchar_t* name_space, const wchar_t* name) {
  std::array<wchar_t, 128> value{};
  SIZE_T written = 0;
  if (QueryActCtxSettingsW(0, context, name_space, name, value.data(), value.size(), &written) ==
      0) {
    return {};
  }
  return value.data();
}

// quorvel.exe has one manifest, resource 1: it declares the program aware of each screen's DPI,
// per monitor (version 2, then 1) with the system-wide form as the fallback for older Windows,
// and keeps the classic controls (no Common Controls 6).
TEST(Win32ProgramResources, ManifestDeclaresPerMonitorDpiAwareness) {
  const std::wstring path = ProgramPath();
  if (path.empty()) GTEST_SKIP() << "QUORVEL_EXE is not set";
  HMODULE program = LoadLibraryExW(path.c_str(), nullptr,
                                   LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  ASSERT_NE(program, nullptr);
  int manifests = 0;
  EnumResourceNamesW(program, RT_MANIFEST, CountResource, reinterpret_cast<LONG_PTR>(&manifests));
  EXPECT_EQ(manifests, 1);
  int languages = 0;
  EnumResourceLanguagesW(program, RT_MANIFEST, MAKEINTRESOURCEW(1), CountLanguage,
                         reinterpret_cast<LONG_PTR>(&languages));
  EXPECT_EQ(languages, 1);
  HRSRC found = FindResourceW(program, MAKEINTRESOURCEW(1), RT_MANIFEST);
  ASSERT_NE(found, nullptr);
  const std::string manifest(static_cast<const char*>(LockResource(LoadResource(program, found))),
                             SizeofResource(program, found));
  EXPECT_EQ(manifest.find("Common-Controls"), std::string::npos) << manifest;
  FreeLibrary(program);

  ACTCTXW wanted{};
  wanted.cbSize = sizeof(wanted);
  wanted.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
  wanted.lpSource = path.c_str();
  wanted.lpResourceName = MAKEINTRESOURCEW(1);
  HANDLE context = CreateActCtxW(&wanted);
  ASSERT_NE(context, INVALID_HANDLE_VALUE) << "the manifest does not parse";
  EXPECT_EQ(ManifestSetting(context, L"http://schemas.microsoft.com/SMI/2016/WindowsSettings",
                            L"dpiAwareness"),
            L"PerMonitorV2, PerMonitor");
  EXPECT_EQ(ManifestSetting(context, L"http://schemas.microsoft.com/SMI/2005/WindowsSettings",
                            L"dpiAware"),
            L"true/pm");
  ReleaseActCtx(context);
}

// The other process's error box, found by its title.
struct FoundBox {
  DWORD process = 0;
  HWND box = nullptr;
};

BOOL CALLBACK FindErrorBox(HWND candidate, LPARAM found_address) {
  auto* found = reinterpret_cast<FoundBox*>(found_address);
  DWORD process = 0;
  GetWindowThreadProcessId(candidate, &process);
  if (process != found->process || TextOf(candidate) != L"错误") return TRUE;
  found->box = candidate;
  return FALSE;
}

BOOL CALLBACK CollectText(HWND child, LPARAM texts_address) {
  reinterpret_cast<std::vector<std::wstring>*>(texts_address)->push_back(TextOf(child));
  return TRUE;
}

// The program run again as a child with `flag`: it shows the error box with `expected` and,
// once the box is closed, ends with -1.
void ExpectErrorBoxThenMinusOne(const wchar_t* flag, const std::wstring& expected) {
  std::array<wchar_t, MAX_PATH> self{};
  GetModuleFileNameW(nullptr, self.data(), static_cast<DWORD>(self.size()));
  std::wstring command = L"\"" + std::wstring(self.data()) + L"\" " + flag;
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION child{};
  ASSERT_NE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                           &startup, &child),
            0);
  FoundBox found{.process = child.dwProcessId};
  for (int tries = 0; tries < 200 && found.box == nullptr; ++tries) {
    EnumWindows(FindErrorBox, reinterpret_cast<LPARAM>(&found));
    if (found.box == nullptr) Sleep(50);
  }
  ASSERT_NE(found.box, nullptr) << "no error box";
  EXPECT_EQ(GetWindow(found.box, GW_OWNER), nullptr);
  // The box's texts may be filled in just after its window appears.
  std::vector<std::wstring> texts;
  for (int tries = 0; tries < 100; ++tries) {
    texts.clear();
    EnumChildWindows(found.box, CollectText, reinterpret_cast<LPARAM>(&texts));
    if (std::find(texts.begin(), texts.end(), expected) != texts.end()) break;
    Sleep(50);
  }
  EXPECT_NE(std::find(texts.begin(), texts.end(), expected), texts.end())
      << ::testing::PrintToString(texts);
  // The process still waits in the box until it is closed.
  EXPECT_EQ(WaitForSingleObject(child.hProcess, 200), static_cast<DWORD>(WAIT_TIMEOUT));
  PostMessageW(found.box, WM_COMMAND, IDOK, 0);
  ASSERT_EQ(WaitForSingleObject(child.hProcess, 10000), static_cast<DWORD>(WAIT_OBJECT_0));
  DWORD status = 0;
  GetExitCodeProcess(child.hProcess, &status);
  EXPECT_EQ(static_cast<int>(status), -1);
  CloseHandle(child.hThread);
  CloseHandle(child.hProcess);
}

TEST(Win32RunTimeError, ShowsTheErrorBoxThenEndsWithMinusOne) {
  ExpectErrorBoxThenMinusOne(L"--raise-run-time-error",
                             L"运行时出错!\r\n\r\n错误信息：未载入欲访问窗口组件所在的窗口\r\n");
}

// An allocation that fails inside a window procedure (under the button's click) is the same
// run-time error, never an exception unwinding through Windows' dispatch of the message.
TEST(Win32RunTimeError, AFailureInsideAWindowProcedureIsTheRunTimeError) {
  ExpectErrorBoxThenMinusOne(L"--throw-under-click",
                             L"运行时出错!\r\n\r\n错误信息：分配 65536 字节内存失败!\r\n");
}

// Memory that runs out inside one of the binding's operations for the window services (here
// reading an edit box's text) is the same run-time error, never an exception out of the
// window layer.
TEST(Win32RunTimeError, AFailureInsideABindingOperationIsTheRunTimeError) {
  ExpectErrorBoxThenMinusOne(L"--fail-allocation-reading-a-box",
                             L"运行时出错!\r\n\r\n错误信息：分配内存失败!\r\n");
}

// A property of a window that was never loaded: a run-time error of the window layer.
[[noreturn]] void RaiseRunTimeErrorThroughTheServices() {
  Platform();
  SetProgramDescription(&MainProgramDescription());
  Services().PrepareProgram();
  Services().ReadProperty(kMainWindowId, kEditBox1Id, 8, kWholeValue);
  std::_Exit(2);  // not reached: the run-time error ends the process
}

// The button's click handler fails to allocate, inside the top-level window's procedure.
[[noreturn]] void ThrowUnderAClick() {
  Platform();
  static ProgramDescription program = MainProgramDescription();
  for (ControlDescription& control : program.windows[0].controls) {
    if (control.id == kButton1Id) control.events = {{0, [] { throw OutOfMemory(65536); }}};
  }
  SetProgramDescription(&program);
  Services().PrepareProgram();
  Services().LoadWindow(kMainWindowId);
  SendMessageW(Platform().binding().ControlHandle(kMainWindowId, kButton1Id), BM_CLICK, 0, 0);
  std::_Exit(2);  // not reached: the run-time error ends the process
}

// The binding reads a long text from the first operand box while memory for it cannot be had.
[[noreturn]] void FailAnAllocationReadingABox() {
  Platform();
  SetProgramDescription(&MainProgramDescription());
  Services().PrepareProgram();
  Services().LoadWindow(kMainWindowId);
  // Long enough that reading it asks for more than anything else on the way, short enough
  // that the edit control lays it out quickly under an emulator too.
  const std::wstring long_text(1000, L'7');
  SetWindowTextW(Platform().binding().ControlHandle(kMainWindowId, kEditBox1Id), long_text.c_str());
  test_fixtures::FailAllocationsFrom(long_text.size());
  Services().ReadProperty(kMainWindowId, kEditBox1Id, kEditBoxContent, kWholeValue);
  std::_Exit(2);  // not reached: the run-time error ends the process
}

}  // namespace
}  // namespace quorvel

int main(int argc, char** argv) {
  if (argc == 2 && argv[1] == quorvel::kRaiseRunTimeError) {
    quorvel::RaiseRunTimeErrorThroughTheServices();
  }
  if (argc == 2 && argv[1] == quorvel::kThrowUnderClick) {
    quorvel::ThrowUnderAClick();
  }
  if (argc == 2 && argv[1] == quorvel::kFailAllocationReadingABox) {
    quorvel::FailAnAllocationReadingABox();
  }
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
