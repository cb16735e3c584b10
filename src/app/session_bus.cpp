#include "app/session_bus.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace quorvel {
namespace {

// libdbus's own fallback when DBUS_SESSION_BUS_ADDRESS is unset: the socket "bus" in
// XDG_RUNTIME_DIR, if it is a socket of this user's. Without it libdbus autolaunches.
bool UserBusSocketExists() {
  const char* runtime_dir = std::getenv("XDG_RUNTIME_DIR");
  if (runtime_dir == nullptr || *runtime_dir == '\0') return false;
  const std::string socket = std::string(runtime_dir) + "/bus";
  struct stat status {};
  return stat(socket.c_str(), &status) == 0 && S_ISSOCK(status.st_mode) &&
         status.st_uid == getuid();
}

}  // namespace

void KeepSessionBusFromLaunching() {
  if (std::getenv("DBUS_SESSION_BUS_ADDRESS") != nullptr || UserBusSocketExists()) return;
  // A well-formed address whose transport libdbus does not know: it fails with "Unknown
  // address type" and tries nothing else.
  setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
}

}  // namespace quorvel
