#include "ui/qt/linux_process.h"

#include <filesystem>
#include <system_error>

namespace quorvel {
namespace {

// The kernel names the running executable in /proc/self/exe.
bool EnterProgramFolder() {
  std::error_code error;
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) std::filesystem::current_path(executable.parent_path(), error);
  return !error;
}

}  // namespace

ProcessServices LinuxProcessServices() { return {.EnterProgramFolder = EnterProgramFolder}; }

}  // namespace quorvel
