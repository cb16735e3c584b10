// The process services of the window layer on Linux.
#pragma once

#include "ui/services/process_services.h"

namespace quorvel {

ProcessServices LinuxProcessServices();

}  // namespace quorvel
