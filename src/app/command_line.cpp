#include "app/command_line.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>

namespace quorvel {
namespace {

// Of the platform plugins Qt 6 offers (Debian's qt6-qpa-plugins: eglfs, linuxfb, minimal,
// minimalegl, offscreen, vkkhrdisplay, vnc, wayland, wayland-egl, xcb), vnc is the one that
// opens a server: it listens on port 5900 of every interface and asks no password.
constexpr std::array<std::string_view, 1> kNetworkPlatforms = {"vnc"};

std::string Lowercase(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

std::string_view Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

QtCommandLine::QtCommandLine(int argc, const char* const* argv, const char* platform_variable) {
  kept_.emplace_back(argc > 0 && argv[0] != nullptr ? argv[0] : "quorvel");
  bool platform_given = false;
  for (int i = 1; i < argc; ++i) {
    std::string_view argument = argv[i];
    // Qt reads its options with one dash or two.
    if (argument.starts_with("--")) argument.remove_prefix(1);
    if (argument == "-platform" && i + 1 < argc) {
      platform_ = argv[++i];
      platform_given = true;
    } else if (argument.starts_with("-platform=")) {
      platform_ = argument.substr(std::string_view("-platform=").size());
      platform_given = true;
    }
  }
  if (platform_given) {
    kept_.emplace_back("-platform");
    kept_.push_back(platform_);
  } else if (platform_variable != nullptr) {
    platform_ = platform_variable;
  }
  for (std::string& argument : kept_) pointers_.push_back(argument.data());
  argc_ = static_cast<int>(kept_.size());
  pointers_.push_back(nullptr);
}

std::string NetworkPlatformIn(std::string_view platform) {
  while (!platform.empty()) {
    const std::string_view entry = platform.substr(0, platform.find(';'));
    platform.remove_prefix(std::min(platform.size(), entry.size() + 1));
    std::string name = Lowercase(Trimmed(entry.substr(0, entry.find(':'))));
    if (std::find(kNetworkPlatforms.begin(), kNetworkPlatforms.end(), name) !=
        kNetworkPlatforms.end()) {
      return name;
    }
  }
  return {};
}

bool RefuseNetworkPlatform(const QtCommandLine& command_line) {
  const std::string network_platform = NetworkPlatformIn(command_line.platform());
  if (network_platform.empty()) return false;
  std::fprintf(stderr,
               "quorvel: the platform \"%s\" is refused: it would serve the window on the "
               "network without a password; for remote use run quorvel on a virtual display "
               "behind a VNC server with a password (see README.md, \"Remote use\")\n",
               network_platform.c_str());
  return true;
}

}  // namespace quorvel
