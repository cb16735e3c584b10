/*
 * Installs the Windows binding, process services and error box for the object's lifetime, keeping
 * whatever each replaced.
 */
#include "ui/win32/platform.h"

#include "ui/services/window_layer.h"
#include "ui/win32/error_box.h"
#include "ui/win32/screen_reader_libraries.h"

namespace quorvel {

Win32Platform::Win32Platform()
    : previous_binding_(InstallPlatformBinding(&binding_)),
      previous_process_(InstallProcessServices(WindowsProcessServices())),
      previous_reporter_(SwapErrorReporter(ShowRunTimeErrorBox)) {}

Win32Platform::~Win32Platform() {
  // Windows go first, then COM, then the previous services return in the reverse order of their
  // installing.
  binding_.Release();
  EndScreenReaderLibraries();
  SwapErrorReporter(previous_reporter_);
  InstallProcessServices(previous_process_);
  InstallPlatformBinding(previous_binding_);
}

}  // namespace quorvel
