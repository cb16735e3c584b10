#include "app/platform_choice.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace quorvel {
namespace {

// Debian's Qt 6 offers eglfs, linuxfb, minimal, minimalegl, offscreen, vkkhrdisplay, vnc,
// wayland, wayland-egl and xcb (and the xcomposite Wayland variants elsewhere). vnc listens
// on the network; vkkhrdisplay shows only Vulkan surfaces, never a widget window.
constexpr std::array<std::string_view, 10> kLocalPlatforms = {"xcb",
                                                              "wayland",
                                                              "wayland-egl",
                                                              "wayland-xcomposite-egl",
                                                              "wayland-xcomposite-glx",
                                                              "eglfs",
                                                              "linuxfb",
                                                              "minimalegl",
                                                              "offscreen",
                                                              "minimal"};

// Qt lowers plugin names as Latin-1 text: no byte above 0x7F becomes an ASCII letter, so
// lowering the ASCII letters alone gives the same comparison with the names above.
std::string Lowercase(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

// Splits `text` at `separator`, leaving out empty parts, as QString::split with SkipEmptyParts.
std::vector<std::string_view> NonEmptyParts(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find(separator), text.size());
    if (end != 0) parts.push_back(text.substr(0, end));
    text.remove_prefix(std::min(text.size(), end + 1));
  }
  return parts;
}

// The name as the line shows it: printable ASCII as it is, every other byte as \xNN, so that
// no control sequence from the environment reaches the terminal.
std::string Printable(std::string_view text) {
  std::string shown;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F && byte != '\\') {
      shown += c;
    } else {
      std::array<char, 5> escaped{};
      std::snprintf(escaped.data(), escaped.size(), "\\x%02X", static_cast<unsigned>(byte));
      shown += escaped.data();
    }
  }
  return shown;
}

std::string LocalPlatformList() {
  std::string list;
  for (const std::string_view name : kLocalPlatforms) {
    if (!list.empty()) list += ", ";
    list += name;
  }
  return list;
}

std::string OptionValue(const PlatformEntry& entry, std::string_view key) {
  for (const std::string& option : entry.options) {
    if (option.size() > key.size() && option.starts_with(key) && option[key.size()] == '=') {
      return option.substr(key.size() + 1);
    }
  }
  return {};
}

// What the platform needed and did not get, as the failure line names it.
std::string WhatWasNeeded(const PlatformEntry& entry, const DisplaySettings& settings) {
  const std::string& name = entry.name;
  if (name == "xcb") {
    if (settings.display == nullptr || *settings.display == '\0') {
      return "an X display (DISPLAY is not set)";
    }
    return "the display \"" + Printable(settings.display) + "\"";
  }
  if (name.starts_with("wayland")) {
    const char* socket = settings.wayland_display;
    return "the Wayland display \"" +
           Printable(socket != nullptr && *socket != '\0' ? socket : "wayland-0") + "\"";
  }
  if (name == "linuxfb") {
    const std::string device = OptionValue(entry, "fb");
    return "the frame buffer" + (device.empty() ? "" : " \"" + Printable(device) + "\"") +
           " (linuxfb)";
  }
  if (name == "eglfs" || name == "minimalegl") return "an EGL display (" + name + ")";
  return "the platform \"" + Printable(name) + "\"";
}

}  // namespace

std::vector<PlatformEntry> ReadPlatformChoice(std::string_view choice) {
  std::vector<PlatformEntry> entries;
  for (const std::string_view fallback : NonEmptyParts(choice, ';')) {
    const std::vector<std::string_view> parts = NonEmptyParts(fallback, ':');
    if (parts.empty()) continue;
    PlatformEntry entry{.name = Lowercase(parts.front()), .options = {}};
    entry.options.assign(parts.begin() + 1, parts.end());
    entries.push_back(std::move(entry));
  }
  return entries;
}

bool IsLocalPlatform(std::string_view name) {
  return std::find(kLocalPlatforms.begin(), kLocalPlatforms.end(), name) != kLocalPlatforms.end();
}

std::string PlatformRefusal(std::string_view choice, bool chosen) {
  const std::vector<PlatformEntry> entries = ReadPlatformChoice(choice);
  if (entries.empty()) {
    if (!chosen) return {};
    return "quorvel: the platform \"" + Printable(choice) +
           "\" is refused: it names no platform; the local ones are " + LocalPlatformList();
  }
  for (const PlatformEntry& entry : entries) {
    if (IsLocalPlatform(entry.name)) continue;
    if (entry.name == "vnc") {
      return "quorvel: the platform \"vnc\" is refused: it would serve the window on the "
             "network without a password; for remote use run quorvel on a virtual display "
             "behind a VNC server with a password (see README.md, \"Remote use\")";
    }
    return "quorvel: the platform \"" + Printable(entry.name) +
           "\" is refused: only platforms that draw on this machine's own screen are used (" +
           LocalPlatformList() + ")";
  }
  return {};
}

std::string OpenFailureLine(std::string_view choice, const DisplaySettings& settings) {
  std::vector<PlatformEntry> tried = ReadPlatformChoice(choice);
  if (tried.empty()) {
    const auto set = [](const char* value) { return value != nullptr && *value != '\0'; };
    if (set(settings.wayland_display) || (settings.session_type != nullptr &&
                                          std::string_view(settings.session_type) == "wayland")) {
      tried.push_back({.name = "wayland", .options = {}});
    }
    if (set(settings.display) || tried.empty()) tried.push_back({.name = "xcb", .options = {}});
  }
  // Variants of one platform (wayland, wayland-egl) need the same display: named once.
  std::vector<std::string> needed;
  for (const PlatformEntry& entry : tried) {
    std::string what = WhatWasNeeded(entry, settings);
    if (std::find(needed.begin(), needed.end(), what) == needed.end()) needed.push_back(what);
  }
  std::string line = "quorvel: could not open ";
  for (std::size_t i = 0; i < needed.size(); ++i) line += (i == 0 ? "" : " or ") + needed[i];
  return line + "; run it on a working display or a virtual one, for example: xvfb-run quorvel";
}

}  // namespace quorvel
