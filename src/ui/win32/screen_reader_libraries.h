// The libraries that answer screen readers: oleacc (the platform's accessible objects),
// oleaut32 (their strings) and COM (ole32, which carries the objects to a screen reader in
// another process). They are loaded, and COM started on the window's thread, when a screen
// reader first asks a control for its object (WM_GETOBJECT), not when the program starts: a
// run that no screen reader reads never maps them.
#pragma once

#include <windows.h>
// After windows.h:
#include <oleacc.h>

namespace quorvel {

struct ScreenReaderLibraries {
  decltype(&CreateStdAccessibleObject) create_std_accessible_object = nullptr;
  decltype(&LresultFromObject) lresult_from_object = nullptr;
  decltype(&SysAllocString) sys_alloc_string = nullptr;
};

// The libraries' functions, loaded from Windows' system folder at the first call; null when
// Windows cannot load them, so that the controls answer as the platform has them.
const ScreenReaderLibraries* LoadScreenReaderLibraries();

// Ends COM on this thread if LoadScreenReaderLibraries started it; once, at the program's end.
void EndScreenReaderLibraries();

}  // namespace quorvel
