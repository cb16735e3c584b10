// What the program takes from its command line: nothing of its own, and of Qt's options only
// the choice of platform plugin. Every other argument (a title, a geometry, -reverse, a style
// sheet...) would change the window, so Qt never sees it.
#pragma once

#include <string>
#include <vector>

namespace quorvel {

class QtCommandLine {
 public:
  // `platform_variable` is the value of QT_QPA_PLATFORM, or null when it is not set.
  QtCommandLine(int argc, const char* const* argv, const char* platform_variable);
  QtCommandLine(const QtCommandLine&) = delete;
  QtCommandLine& operator=(const QtCommandLine&) = delete;

  // The platform Qt will load: the value of the last -platform on the command line (Qt lets
  // the command line choose over QT_QPA_PLATFORM), else QT_QPA_PLATFORM; empty when neither
  // names one. Names separated by ';' are tried in turn, each may carry options after ':'.
  const std::string& platform() const { return platform_; }

  // True when the command line or a non-empty QT_QPA_PLATFORM chose the platform; otherwise
  // Qt picks its default.
  bool platform_chosen() const { return platform_chosen_; }

  // The arguments for QApplication: the program name, then "-platform" and its value when
  // the command line gives one (also as -platform=NAME, which Qt does not read itself).
  const std::vector<std::string>& kept() const { return kept_; }

  // The same as a C argument vector; QApplication keeps both, so this object must outlive it.
  int& argc() { return argc_; }
  char** argv() { return pointers_.data(); }

 private:
  std::vector<std::string> kept_;
  std::vector<char*> pointers_;
  int argc_ = 0;
  std::string platform_;
  bool platform_chosen_ = false;
};

}  // namespace quorvel
