#include "ui/win32/platform.h"

#include <objbase.h>

#include "ui/services/window_layer.h"
#include "ui/win32/error_box.h"

namespace quorvel {

Win32Platform::Win32Platform()
    : previous_binding_(InstallPlatformBinding(&binding_)),
      previous_process_(InstallProcessServices(WindowsProcessServices())),
      previous_reporter_(SwapErrorReporter(ShowRunTimeErrorBox)),
      // Screen readers in other processes reach the controls' accessible objects through COM.
      com_ready_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}

Win32Platform::~Win32Platform() {
  binding_.Release();
  if (com_ready_) CoUninitialize();
  SwapErrorReporter(previous_reporter_);
  InstallProcessServices(previous_process_);
  InstallPlatformBinding(previous_binding_);
}

}  // namespace quorvel
