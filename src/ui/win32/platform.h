// The Windows side of the process: the binding of the window services, the process services
// and the error box, installed for as long as one exists.
#pragma once

#include "runtime/run_time_error.h"
#include "ui/services/process_services.h"
#include "ui/win32/binding.h"

namespace quorvel {

class Win32Platform {
 public:
  Win32Platform();
  Win32Platform(const Win32Platform&) = delete;
  Win32Platform& operator=(const Win32Platform&) = delete;
  ~Win32Platform();

  Win32Binding& binding() { return binding_; }

 private:
  Win32Binding binding_;
  PlatformBinding* previous_binding_ = nullptr;
  ProcessServices previous_process_;
  ErrorReporter previous_reporter_ = nullptr;
};

}  // namespace quorvel
