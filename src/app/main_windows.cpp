// The quorvel program on Windows: installs the Win32 binding, hands MainWindow's description to
// the window layer, runs StartProgram and ends the layer in order. It takes nothing from its
// command line. Like every entry from the platform into the program, it runs guarded: an
// exception that escapes becomes the run-time error (the error box, then exit status -1)
// rather than an unhandled exception of the process.
#include <windows.h>

#include "app/main_window.h"
#include "app/start_program.h"
#include "ui/services/exception_guard.h"
#include "ui/services/window_layer.h"
#include "ui/win32/platform.h"

int WINAPI wWinMain(HINSTANCE /*instance*/, HINSTANCE /*previous*/, PWSTR /*command_line*/,
                    int /*show*/) {
  return quorvel::RunGuarded([] {
    quorvel::Win32Platform platform;
    quorvel::SetProgramDescription(&quorvel::MainProgramDescription());
    return quorvel::EndProgram(quorvel::StartProgram());
  });
}
