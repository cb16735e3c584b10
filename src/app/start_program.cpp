/*
 * Prepares the window services and the floating-point environment, registers an empty exit
 * routine, loads the main window, then runs the message loop.
 */
#include "app/start_program.h"

#include "app/control_ids.h"
#include "app/floating_point_environment.h"
#include "ui/services/window_services.h"

namespace quorvel {

int StartProgram() {
  WindowServices& services = Services();
  services.PrepareProgram();
  ResetFloatingPointEnvironment();
  InitRoutine();
  services.RegisterExitRoutine(ExitRoutine);
  services.LoadWindow(kMainWindowId);
  // StartProgram returns 0 once this loop returns.
  services.RunMessageLoop();
  return 0;
}

void InitRoutine() {}

void ExitRoutine() {}

}  // namespace quorvel
