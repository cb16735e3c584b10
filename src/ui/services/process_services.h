// What the window layer needs from the process it runs in, provided by the platform: the
// layer itself calls no operating-system interface.
#pragma once

namespace quorvel {

struct ProcessServices {
  // Makes the folder that holds the program's executable the current directory; false when
  // it cannot.
  bool (*EnterProgramFolder)() = nullptr;
};

// Installs the platform's process services and returns the ones installed before. Until a
// platform installs them, PrepareProgram cannot enter the program's folder and reports so.
ProcessServices InstallProcessServices(ProcessServices services);

// The process services in use.
const ProcessServices& CurrentProcessServices();

}  // namespace quorvel
