// The quorvel program: sets up Qt, hands MainWindow's description to the window layer, runs
// StartProgram and ends the layer in order. Of the command line only the choice of platform
// reaches Qt (command_line.h).
#include <unistd.h>

#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/main_window.h"
#include "app/start_program.h"
#include "ui/qt/platform.h"
#include "ui/services/window_layer.h"

namespace {

constexpr int kNoDisplayStatus = 1;
constexpr int kRefusedPlatformStatus = 2;

bool Set(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

// Qt's messages while it opens the display are held back: if it cannot, the program ends
// with one clear line instead of the toolkit's report and an abort; if it can, they are
// written out as Qt would have written them.
std::vector<std::string>& HeldMessages() {
  static std::vector<std::string> held;
  return held;
}

void HoldStartupMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtFatalMsg) {
    const char* display = std::getenv("DISPLAY");
    std::fprintf(stderr,
                 "quorvel: could not open the display%s%s%s; run it on a working display or a "
                 "virtual one, for example: xvfb-run quorvel\n",
                 display != nullptr ? " \"" : "", display != nullptr ? display : "",
                 display != nullptr ? "\"" : "");
    _exit(kNoDisplayStatus);
  }
  HeldMessages().push_back(qFormatLogMessage(type, context, message).toStdString());
}

}  // namespace

int main(int argc, char** argv) {
  quorvel::QtCommandLine command_line(argc, argv, std::getenv("QT_QPA_PLATFORM"));
  if (quorvel::RefuseNetworkPlatform(command_line)) return kRefusedPlatformStatus;
  if (!Set("DISPLAY") && !Set("WAYLAND_DISPLAY") && command_line.platform().empty()) {
    std::fputs(
        "quorvel: no display found (DISPLAY and WAYLAND_DISPLAY are not set); run it in a "
        "desktop session or on a virtual display, for example: xvfb-run quorvel\n",
        stderr);
    return kNoDisplayStatus;
  }

  const QtMessageHandler previous_handler = qInstallMessageHandler(HoldStartupMessage);
  quorvel::QtPlatform platform(command_line.argc(), command_line.argv());
  qInstallMessageHandler(previous_handler);
  for (const std::string& message : HeldMessages()) std::fprintf(stderr, "%s\n", message.c_str());
  HeldMessages().clear();

  quorvel::SetProgramDescription(&quorvel::MainProgramDescription());
  return quorvel::EndProgram(quorvel::StartProgram());
}
