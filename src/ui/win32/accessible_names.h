// What a screen reader finds of the controls through Microsoft Active Accessibility: the
// platform's own accessible object of each control, named as the window description names it
// (an edit box has no caption of its own, so three boxes would all be "text"), with the role
// of its kind (Wine's objects call a button or combo box only "client"), and a painted label
// as static text named by its text. Each control answers WM_GETOBJECT itself, which works
// wherever MSAA does (dynamic annotation through IAccPropServices is missing from Wine).
#pragma once

#include <windows.h>

#include <string>

namespace quorvel {

// Makes the control's accessible object carry `name` (empty: its window text) and `role` (an
// MSAA ROLE_SYSTEM_* value). Lasts as long as the control's window.
void AnnotateForScreenReaders(HWND control, std::wstring name, LONG role);

}  // namespace quorvel
