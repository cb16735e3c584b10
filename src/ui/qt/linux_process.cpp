#include "ui/qt/linux_process.h"

#include <unistd.h>

#include <cstddef>
#include <string>

namespace quorvel {
namespace {

// The kernel names the running executable in /proc/self/exe; the path is read whole, however
// long. Plain readlink and chdir rather than std::filesystem: this runs at every start, and
// the C++ library's file system code (with its own string code) would otherwise be read in
// for these two calls alone, some 190 kB of the window's resident memory.
bool EnterProgramFolder() {
  std::string executable(256, '\0');
  for (;;) {
    const ssize_t length = readlink("/proc/self/exe", executable.data(), executable.size());
    if (length < 0) return false;
    if (static_cast<std::size_t>(length) < executable.size()) {
      executable.resize(static_cast<std::size_t>(length));
      break;
    }
    executable.resize(2 * executable.size());
  }
  // The folder is everything before the last separator; the root for a program in "/".
  const std::size_t separator = executable.rfind('/');
  if (separator == std::string::npos) return false;
  executable.resize(separator == 0 ? 1 : separator);
  return chdir(executable.c_str()) == 0;
}

}  // namespace

ProcessServices LinuxProcessServices() { return {.EnterProgramFolder = EnterProgramFolder}; }

}  // namespace quorvel
