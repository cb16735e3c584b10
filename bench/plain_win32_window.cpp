// The floor that bench/startup_windows.sh measures quorvel.exe against: the same window in
// plain Win32, with nothing but what a person sees. Three edit boxes, a drop-down list of the
// four operators, the button 计算 and two labels painted in 宋体 (GB2312 character set, -35
// bold and -16), at quorvel's places, in its colours, the controls in the dialog face with
// the GB2312 character set. No screen-reader objects, no font checks, no scaling beyond the
// DPI the manifest declares.
//
//   plain_win32_window.exe                 shows the window until it is closed
//   plain_win32_window.exe --keep-desktop  keeps a hidden window (and so Wine's desktop
//                                          process) alive until it is ended
#include <windows.h>

#include <cwchar>
#include <initializer_list>

namespace {

// One pink serves as both the window class brush and each label's fill, so the painted labels
// blend into the window behind them.
constexpr COLORREF kPink = RGB(0xFF, 0xA8, 0xFF);

// A label window finds its Label through GWLP_USERDATA, so the pointed-to object must outlive the
// window; the two instances below sit at namespace scope for that reason.
struct Label {
  const wchar_t* text;
  HFONT font;
  COLORREF colour;
};

Label credit_line{};
Label equals_sign{};

// A negative lfHeight asks for the character height rather than the cell height, so SongFont(35,
// …) gives glyphs 35 logical units tall.
HFONT SongFont(int height, int weight) {
  LOGFONTW font{};
  font.lfHeight = -height;
  font.lfWeight = weight;
  font.lfCharSet = GB2312_CHARSET;
  font.lfQuality = PROOF_QUALITY;
  std::wcscpy(font.lfFaceName, L"宋体");
  return CreateFontIndirectW(&font);
}

// Only the character set differs from the stock GUI font, so the face and size still follow the
// system.
HFONT DialogFont() {
  LOGFONTW font{};
  GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof(font), &font);
  font.lfCharSet = GB2312_CHARSET;
  return CreateFontIndirectW(&font);
}

LRESULT CALLBACK LabelProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  // The label class has a null background brush, so default erasing leaves the background
  // untouched and the full fill below paints it.
  if (message != WM_PAINT) return DefWindowProcW(window, message, wparam, lparam);
  // The pointer is always set by the time this runs, because painting starts only at UpdateWindow
  // and RunLoop, after the SetWindowLongPtrW calls in wWinMain.
  const auto* label = reinterpret_cast<const Label*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  RECT area;
  GetClientRect(window, &area);
  HBRUSH background = CreateSolidBrush(kPink);
  FillRect(dc, &area, background);
  DeleteObject(background);
  // The previous font is restored before EndPaint so the device context gets back its original
  // object.
  HGDIOBJ previous = SelectObject(dc, label->font);
  SetTextColor(dc, label->colour);
  // Transparent mode stops the text cells from covering the pink fill with the context's default
  // background colour.
  SetBkMode(dc, TRANSPARENT);
  DrawTextW(dc, label->text, -1, &area, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
  SelectObject(dc, previous);
  EndPaint(window, &paint);
  return 0;
}

LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  // Posting WM_QUIT makes GetMessageW return 0, which ends RunLoop.
  if (message == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

// The RECT is read as left, top, width and height, so {31, 185, 328, 24} places a 328 by 24 window
// at (31, 185). A null font suits the labels, which select their own font when painting.
HWND Child(HWND parent, const wchar_t* class_name, const wchar_t* text, DWORD style, DWORD extended,
           RECT place, HFONT font) {
  HWND child = CreateWindowExW(extended, class_name, text, WS_CHILD | WS_VISIBLE | style,
                               place.left, place.top, place.right, place.bottom, parent, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
  SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  return child;
}

void Register(const wchar_t* name, WNDPROC procedure, HBRUSH background) {
  WNDCLASSEXW window_class{};
  window_class.cbSize = sizeof(window_class);
  window_class.lpfnWndProc = procedure;
  window_class.hInstance = GetModuleHandleW(nullptr);
  window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  window_class.hbrBackground = background;
  window_class.lpszClassName = name;
  RegisterClassExW(&window_class);
}

int RunLoop() {
  MSG message;
  // The loop stops both on WM_QUIT (0) and on failure (-1).
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    // Passing messages through the root window's dialog handling gives Tab movement between
    // WS_TABSTOP controls, and messages it handles skip translation and dispatch.
    if (IsDialogMessageW(GetAncestor(message.hwnd, GA_ROOT), &message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return 0;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE /*instance*/, HINSTANCE /*previous*/, PWSTR command_line,
                    int /*show*/) {
  // This class is registered before the option check because the hidden window also uses it.
  Register(L"PlainWindow", WindowProcedure, CreateSolidBrush(kPink));
  // The command line excludes the program name, so only the exact option with nothing else around
  // it matches.
  if (std::wcscmp(command_line, L"--keep-desktop") == 0) {
    // The window is never shown and has no way to be destroyed, so the loop runs until the process
    // is ended.
    CreateWindowExW(0, L"PlainWindow", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                    GetModuleHandleW(nullptr), nullptr);
    return RunLoop();
  }
  Register(L"PlainLabel", LabelProcedure, nullptr);
  const int width = 380;
  const int height = 250;
  // The window is centred: on a 1920-pixel-wide screen its left edge is at (1920 - 380) / 2 = 770.
  // WS_CLIPCHILDREN keeps the parent's erase from painting over the controls.
  HWND window = CreateWindowExW(
      WS_EX_APPWINDOW, L"PlainWindow", L"Quorvel", WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN,
      (GetSystemMetrics(SM_CXSCREEN) - width) / 2, (GetSystemMetrics(SM_CYSCREEN) - height) / 2,
      width, height, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  HFONT dialog_font = DialogFont();
  credit_line = {L"作者：林晓舟 电话：5550123 QQ：5550456", SongFont(16, FW_NORMAL),
                 RGB(0x00, 0x88, 0xFF)};
  equals_sign = {L"=", SongFont(35, FW_BOLD), RGB(0x00, 0x00, 0x80)};
  HWND credit = Child(window, L"PlainLabel", L"", 0, 0, {31, 185, 328, 24}, nullptr);
  SetWindowLongPtrW(credit, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&credit_line));
  HWND operators = Child(window, L"COMBOBOX", L"", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0,
                         {130, 53, 40, 160}, dialog_font);
  // The items get indices 0 to 3 in the order added, and selecting 0 shows "+". The height of 160
  // covers the dropped list.
  for (const wchar_t* item : {L"+", L"-", L"*", L"/"}) {
    SendMessageW(operators, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
  }
  SendMessageW(operators, CB_SETCURSEL, 0, 0);
  Child(window, L"BUTTON", L"计算", WS_TABSTOP | BS_PUSHBUTTON, 0, {186, 120, 80, 32}, dialog_font);
  HWND equals = Child(window, L"PlainLabel", L"", 0, 0, {37, 87, 80, 24}, nullptr);
  SetWindowLongPtrW(equals, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&equals_sign));
  Child(window, L"EDIT", L"", WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, {32, 120, 120, 28},
        dialog_font);
  Child(window, L"EDIT", L"", WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, {184, 49, 80, 31},
        dialog_font);
  // Tab order follows creation order, so this box comes last in it and receives the focus
  // explicitly below.
  HWND first = Child(window, L"EDIT", L"", WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE,
                     {32, 48, 80, 32}, dialog_font);
  ShowWindow(window, SW_SHOWNORMAL);
  SetFocus(first);
  // UpdateWindow sends WM_PAINT at once, so the first frame is drawn before the loop starts.
  UpdateWindow(window);
  return RunLoop();
}
