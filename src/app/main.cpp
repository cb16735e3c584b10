// The quorvel program: sets up Qt, hands MainWindow's description to the window layer, runs
// StartProgram and ends the layer in order. Of the command line only the choice of platform
// reaches Qt (command_line.h), and only a platform that draws locally (platform_choice.h).
#include <sys/mman.h>
#include <unistd.h>

#include <QGuiApplication>
#include <QtGlobal>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>

#include "app/command_line.h"
#include "app/main_window.h"
#include "app/platform_choice.h"
#include "app/session_bus.h"
#include "app/start_program.h"
#include "ui/qt/platform.h"
#include "ui/services/window_layer.h"

namespace {

constexpr int kNoDisplayStatus = 1;
constexpr int kRefusedPlatformStatus = 2;
constexpr int kStartupErrorStatus = 1;

bool Set(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

// While Qt opens the display, everything written to standard error is held back: Qt's own
// messages and what its libraries write directly (libwayland does). If the display cannot be
// opened, the program ends with one clear line instead of that report and an abort; if it
// can, what was held is written out as it would have been. The messages are held in memory
// (memfd), not in a file.
struct StartupState {
  std::string platform;  // the platform choice Qt is opening
  int held_error = -1;   // where standard error writes meanwhile
  int saved_error = -1;  // standard error itself
  QtMessageHandler previous_handler = nullptr;
};

StartupState& Startup() {
  static StartupState state;
  return state;
}

// Puts standard error back; with `replay`, writes out what was held.
void ReleaseStandardError(bool replay) {
  StartupState& state = Startup();
  if (state.saved_error < 0) return;
  std::fflush(stderr);
  dup2(state.saved_error, STDERR_FILENO);
  close(state.saved_error);
  state.saved_error = -1;
  if (replay && lseek(state.held_error, 0, SEEK_SET) == 0) {
    std::array<char, 4096> chunk{};
    ssize_t count = 0;
    while ((count = read(state.held_error, chunk.data(), chunk.size())) > 0) {
      if (write(STDERR_FILENO, chunk.data(), static_cast<std::size_t>(count)) != count) break;
    }
  }
  close(state.held_error);
  state.held_error = -1;
}

[[noreturn]] void EndWithOpenFailure() {
  ReleaseStandardError(false);
  const quorvel::DisplaySettings settings{.display = std::getenv("DISPLAY"),
                                          .wayland_display = std::getenv("WAYLAND_DISPLAY"),
                                          .session_type = std::getenv("XDG_SESSION_TYPE")};
  std::fprintf(stderr, "%s\n", quorvel::OpenFailureLine(Startup().platform, settings).c_str());
  std::fflush(stderr);
  _exit(kNoDisplayStatus);
}

// An exception while Qt starts (the C library without its GBK converter, say) ends the program
// with one line naming it, as quorvel-calc does, rather than an abort whose report is held.
[[noreturn]] void EndWithStartupError(const char* reason) {
  ReleaseStandardError(false);
  std::fprintf(stderr, "quorvel: %s\n", reason);
  std::fflush(stderr);
  _exit(kStartupErrorStatus);
}

void StartupMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtFatalMsg) EndWithOpenFailure();
  Startup().previous_handler(type, context, message);
}

void HoldStartupMessages(const std::string& platform) {
  StartupState& state = Startup();
  state.platform = platform;
  state.held_error = memfd_create("quorvel-startup-messages", MFD_CLOEXEC);
  if (state.held_error >= 0) {
    std::fflush(stderr);
    state.saved_error = dup(STDERR_FILENO);
    if (state.saved_error < 0 || dup2(state.held_error, STDERR_FILENO) < 0) {
      ReleaseStandardError(false);
    }
  }
  state.previous_handler = qInstallMessageHandler(StartupMessage);
}

void EndStartup() {
  qInstallMessageHandler(Startup().previous_handler);
  ReleaseStandardError(true);
}

}  // namespace

int main(int argc, char** argv) {
  quorvel::QtCommandLine command_line(argc, argv, std::getenv("QT_QPA_PLATFORM"));
  const std::string refusal =
      quorvel::PlatformRefusal(command_line.platform(), command_line.platform_chosen());
  if (!refusal.empty()) {
    std::fprintf(stderr, "%s\n", refusal.c_str());
    return kRefusedPlatformStatus;
  }
  if (!Set("DISPLAY") && !Set("WAYLAND_DISPLAY") && command_line.platform().empty()) {
    std::fputs(
        "quorvel: no display found (DISPLAY and WAYLAND_DISPLAY are not set); run it in a "
        "desktop session or on a virtual display, for example: xvfb-run quorvel\n",
        stderr);
    return kNoDisplayStatus;
  }
  // Qt loads the input plugins named in QT_QPA_GENERIC_PLUGINS, and one of them (tuiotouch)
  // takes touches from anyone on the network (UDP port 3333). The display platforms bring
  // their own keyboard, mouse, touch and input methods, so none is loaded.
  qunsetenv("QT_QPA_GENERIC_PLUGINS");

  quorvel::KeepSessionBusFromLaunching();

  HoldStartupMessages(command_line.platform());
  std::optional<quorvel::QtPlatform> platform;
  try {
    platform.emplace(command_line.argc(), command_line.argv());
  } catch (const std::exception& error) {
    EndWithStartupError(error.what());
  }
  // A platform can start without a screen (linuxfb without a frame buffer); the first window
  // would then end the program inside Qt.
  if (QGuiApplication::primaryScreen() == nullptr) EndWithOpenFailure();
  EndStartup();

  quorvel::SetProgramDescription(&quorvel::MainProgramDescription());
  return quorvel::EndProgram(quorvel::StartProgram());
}
