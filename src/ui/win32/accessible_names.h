// What a screen reader finds of the controls through Microsoft Active Accessibility: the
// platform's own accessible object of each control, named as the window description names it
// (an edit box has no caption of its own, so three boxes would all be "text"), with the role
// of its kind (Wine's objects call a button or combo box only "client") and, for the kinds
// that hold one, the value the user sees (a combo box's chosen item, an edit box's text), and
// a painted label as static text named by its text. Each control answers WM_GETOBJECT itself
// (its window procedure is replaced by one that passes every other message on), which works
// wherever MSAA does (dynamic annotation through IAccPropServices is missing from Wine); the
// libraries for it are loaded at the first WM_GETOBJECT (screen_reader_libraries.h).
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace quorvel {

// The value a screen reader reads for a control (accValue), or nothing to leave it to the
// platform's object.
using AccessibleValue = std::optional<std::wstring> (*)(HWND control);

// Makes the control's accessible object carry `name` (empty: its window text), `role` (an
// MSAA ROLE_SYSTEM_* value) and the value `value` reads (null: the platform's). Lasts as long
// as the control's window.
void AnnotateForScreenReaders(HWND control, std::wstring name, LONG role, AccessibleValue value);

// Tells screen readers that the control's value has changed (EVENT_OBJECT_VALUECHANGE), so that
// they read it again, even when the focus is elsewhere.
void AnnounceValueChange(HWND control);

}  // namespace quorvel
