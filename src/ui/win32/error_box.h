// The run-time error box on Windows and the process services the window layer needs there.
#pragma once

#include <string_view>

#include "ui/services/process_services.h"

namespace quorvel {

// A modal message box without owner, titled "错误", with the error icon and the box text;
// returns when the user has closed it. Installed with SwapErrorReporter.
void ShowRunTimeErrorBox(std::string_view box_text_gbk);

// EnterProgramFolder through the executable's path (GetModuleFileNameW).
ProcessServices WindowsProcessServices();

}  // namespace quorvel
