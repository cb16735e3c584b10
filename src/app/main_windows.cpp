// The quorvel program on Windows: installs the Win32 binding, hands MainWindow's description to
// the window layer, runs StartProgram and ends the layer in order. It takes nothing from its
// command line.
#include <windows.h>

#include "app/main_window.h"
#include "app/start_program.h"
#include "ui/services/window_layer.h"
#include "ui/win32/platform.h"

int WINAPI wWinMain(HINSTANCE /*instance*/, HINSTANCE /*previous*/, PWSTR /*command_line*/,
                    int /*show*/) {
  quorvel::Win32Platform platform;
  quorvel::SetProgramDescription(&quorvel::MainProgramDescription());
  return quorvel::EndProgram(quorvel::StartProgram());
}
