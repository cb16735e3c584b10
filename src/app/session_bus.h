// The D-Bus session bus, which Qt's accessibility bridge joins so that screen readers find the
// window. Where the session has no bus, libdbus would start one for the X display itself
// (autolaunch: dbus-launch and a dbus-daemon listening in /tmp, with a file under
// ~/.dbus/session-bus), and both would outlive the program. The program starts no bus.
#pragma once

namespace quorvel {

// When neither DBUS_SESSION_BUS_ADDRESS nor the user's bus socket in XDG_RUNTIME_DIR names a
// session bus, points this process's DBUS_SESSION_BUS_ADDRESS at an address that cannot be
// connected to, so that joining the bus fails at once instead of launching one. A bus that
// exists is left as it is.
void KeepSessionBusFromLaunching();

}  // namespace quorvel
