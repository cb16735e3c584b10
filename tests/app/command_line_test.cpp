// The arguments that reach Qt: only the platform choice.
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace quorvel {
namespace {

// A case's arguments after the program name and its QT_QPA_PLATFORM, quoted.
std::string Described(const std::vector<const char*>& given, const char* platform_variable) {
  return ::testing::PrintToString(std::vector<std::string>(given.begin(), given.end())) +
         " QT_QPA_PLATFORM=" +
         (platform_variable != nullptr ? ::testing::PrintToString(std::string(platform_variable))
                                       : "(unset)");
}

struct ArgumentCase {
  std::vector<const char*> given;  // after the program name
  const char* platform_variable;   // QT_QPA_PLATFORM, null when not set
  std::vector<std::string> kept;   // after the program name
  std::string platform;
};

TEST(QtCommandLine, KeepsOnlyTheProgramNameAndThePlatform) {
  const std::vector<ArgumentCase> cases = {
      {{}, nullptr, {}, ""},
      {{}, "xcb", {}, "xcb"},
      {{"-qwindowtitle",
        "Other",
        "-geometry",
        "100x100+0+0",
        "-qwindowgeometry",
        "100x100+0+0",
        "-reverse",
        "-style",
        "windows",
        "-stylesheet",
        "a.qss",
        "-session",
        "s",
        "-qwindowicon",
        "i.png",
        "-font",
        "Serif",
        "-name",
        "other",
        "-title",
        "Other",
        "-display",
        ":1",
        "-platformpluginpath",
        "/tmp",
        "-platformtheme",
        "gtk3",
        "-plugin",
        "evdevmouse",
        "x"},
       nullptr,
       {},
       ""},
      {{"-reverse", "-platform", "offscreen", "-qwindowtitle", "Other"},
       nullptr,
       {"-platform", "offscreen"},
       "offscreen"},
      {{"--platform", "wayland"}, nullptr, {"-platform", "wayland"}, "wayland"},
      {{"-platform=xcb:nograb"}, nullptr, {"-platform", "xcb:nograb"}, "xcb:nograb"},
      {{"--platform=offscreen"}, nullptr, {"-platform", "offscreen"}, "offscreen"},
      // The command line chooses over QT_QPA_PLATFORM, and the last -platform counts, as in Qt.
      {{"-platform", "offscreen"}, "vnc", {"-platform", "offscreen"}, "offscreen"},
      {{"-platform", "vnc", "-platform", "xcb"}, nullptr, {"-platform", "xcb"}, "xcb"},
      // A -platform with no value after it names nothing (Qt ignores it).
      {{"-platform"}, "wayland", {}, "wayland"},
      // Qt takes whatever follows -platform as its value.
      {{"-platform", "-reverse"}, nullptr, {"-platform", "-reverse"}, "-reverse"},
  };
  for (const ArgumentCase& c : cases) {
    SCOPED_TRACE(Described(c.given, c.platform_variable));
    std::vector<const char*> argv = {"/usr/bin/quorvel"};
    argv.insert(argv.end(), c.given.begin(), c.given.end());
    argv.push_back(nullptr);
    QtCommandLine command_line(static_cast<int>(argv.size()) - 1, argv.data(), c.platform_variable);

    std::vector<std::string> expected = {"/usr/bin/quorvel"};
    expected.insert(expected.end(), c.kept.begin(), c.kept.end());
    EXPECT_EQ(command_line.kept(), expected);
    EXPECT_EQ(command_line.platform(), c.platform);

    ASSERT_EQ(command_line.argc(), static_cast<int>(expected.size()));
    for (int i = 0; i < command_line.argc(); ++i) {
      EXPECT_EQ(std::string(command_line.argv()[i]), expected[static_cast<std::size_t>(i)]);
    }
    EXPECT_EQ(command_line.argv()[command_line.argc()], nullptr);
  }
}

// An empty QT_QPA_PLATFORM leaves the choice to Qt, as if unset; an empty -platform does not.
TEST(QtCommandLine, SaysWhetherThePlatformWasChosen) {
  const std::vector<std::tuple<std::vector<const char*>, const char*, bool>> cases = {
      {{}, nullptr, false},
      {{}, "", false},
      {{}, ";", true},
      {{}, "xcb", true},
      {{"-platform"}, nullptr, false},
      {{"-platform", ""}, nullptr, true},
      {{"-platform="}, "xcb", true},
  };
  for (const auto& [given, variable, chosen] : cases) {
    std::vector<const char*> argv = {"quorvel"};
    argv.insert(argv.end(), given.begin(), given.end());
    const QtCommandLine command_line(static_cast<int>(argv.size()), argv.data(), variable);
    EXPECT_EQ(command_line.platform_chosen(), chosen) << Described(given, variable);
  }
}

}  // namespace
}  // namespace quorvel
