// Which of Qt's platform plugins may show the window, and what to say when one cannot.
//
// Only plugins that draw on this machine's own screen (or nowhere, for tests) are taken, by
// name from a fixed list; everything else is refused before Qt loads any plugin. Qt's vnc, for
// one, would serve the window to anyone on the network without a password. The choice
// is read exactly as Qt reads it: fallbacks separated by ';', each a plugin name followed by
// options separated by ':', empty parts skipped, the name compared in lower case. So no
// spelling (":vnc", ";;VNC:port=5902", "xcb;:vnc") can reach a plugin that is not listed.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quorvel {

// One fallback of a platform choice.
struct PlatformEntry {
  std::string name;  // in lower case, as Qt matches plugin names
  std::vector<std::string> options;
};

// The fallbacks of `choice` in the order Qt tries them.
std::vector<PlatformEntry> ReadPlatformChoice(std::string_view choice);

// True for the plugins that draw on this machine's own screen or nowhere; `name` in lower case.
bool IsLocalPlatform(std::string_view name);

// The line (without its line break) that refuses `choice`, or empty when every
// platform it names is local. `chosen` says whether the command line or QT_QPA_PLATFORM
// chose it: a choice that names no platform at all is refused too.
std::string PlatformRefusal(std::string_view choice, bool chosen);

// What decides where Qt looks for a display.
struct DisplaySettings {
  const char* display = nullptr;          // DISPLAY
  const char* wayland_display = nullptr;  // WAYLAND_DISPLAY
  const char* session_type = nullptr;     // XDG_SESSION_TYPE
};

// The one line that says the window could not be shown: which display or device the platforms
// Qt tried needed, and how to run the program instead. With nothing chosen, Qt tries the
// Wayland compositor in a Wayland session and the X display.
std::string OpenFailureLine(std::string_view choice, const DisplaySettings& settings);

}  // namespace quorvel
