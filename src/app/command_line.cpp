/*
 * Keeps only the program name and the last -platform choice from the command line, in either dash
 * form and spaced or joined by '=', falls back to QT_QPA_PLATFORM, and builds a null-terminated
 * argv from the kept strings.
 */
#include "app/command_line.h"

#include <string_view>

namespace quorvel {

QtCommandLine::QtCommandLine(int argc, const char* const* argv, const char* platform_variable) {
  kept_.emplace_back(argc > 0 && argv[0] != nullptr ? argv[0] : "quorvel");
  bool platform_given = false;
  for (int i = 1; i < argc; ++i) {
    std::string_view argument = argv[i];
    // Qt reads its options with one dash or two.
    if (argument.starts_with("--")) argument.remove_prefix(1);
    // A trailing -platform with no value after it is ignored.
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
  // An empty QT_QPA_PLATFORM leaves the choice to Qt, but an empty -platform= value still counts
  // as chosen.
  platform_chosen_ = !platform_.empty() || platform_given;
  // Filled only once kept_ is final, since growing kept_ could move the strings these pointers
  // address.
  for (std::string& argument : kept_) pointers_.push_back(argument.data());
  argc_ = static_cast<int>(kept_.size());
  pointers_.push_back(nullptr);
}

}  // namespace quorvel
