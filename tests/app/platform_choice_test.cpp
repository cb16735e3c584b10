// Which platform choices reach Qt, read as Qt reads them, and the line that says a
// display could not be opened.
#include "app/platform_choice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quorvel {
namespace {

TEST(ReadPlatformChoice, SplitsLikeQt) {
  const std::vector<PlatformEntry> entries =
      ReadPlatformChoice(";;XCB:nograb::dpi=96;;:Wayland;:;offscreen:");
  ASSERT_EQ(entries.size(), 3U);
  EXPECT_EQ(entries[0].name, "xcb");
  EXPECT_EQ(entries[0].options, (std::vector<std::string>{"nograb", "dpi=96"}));
  EXPECT_EQ(entries[1].name, "wayland");
  EXPECT_TRUE(entries[1].options.empty());
  EXPECT_EQ(entries[2].name, "offscreen");
}

struct RefusalCase {
  std::string choice;
  bool chosen;
  const char* refused;  // the name the refusal quotes; null when accepted
};

TEST(PlatformRefusal, AcceptsOnlyLocalPlatformsHoweverWritten) {
  const std::vector<RefusalCase> cases = {
      // Spellings that reached vnc's listener before: an empty first part, an empty
      // fallback, a fallback after a working platform.
      {":vnc", true, "vnc"},
      {":vnc:size=400x300", true, "vnc"},
      {"::vnc:port=5902", true, "vnc"},
      {"xcb;:vnc", true, "vnc"},
      {";;VNC", true, "vnc"},
      {"vnc", true, "vnc"},
      {"VnC:port=5901", true, "vnc"},
      {"wayland;VNC:size=800x600;xcb", true, "vnc"},
      // Not in the list, whatever they are.
      {"foo", true, "foo"},
      {"xcb;foo", true, "foo"},
      {" xcb", true, " xcb"},  // Qt would look for a plugin named " xcb"
      {"vkkhrdisplay", true, "vkkhrdisplay"},
      {"xcb\x1b[2J", true, "xcb\\x1B[2j"},  // lowered, as Qt lowers names
      {"x\xC3\x87"
       "b",
       true, "x\\xC3\\x87b"},
      // A choice that names nothing.
      {";", true, ";"},
      {"", true, ""},
      {":::", true, ":::"},
      // Local ones, with options and fallbacks.
      {"xcb", true, nullptr},
      {"XCB:nograb", true, nullptr},
      {":xcb", true, nullptr},
      {"wayland;xcb", true, nullptr},
      {"wayland-egl", true, nullptr},
      {"offscreen:fontconfig", true, nullptr},
      {"minimal", true, nullptr},
      {"linuxfb:fb=/dev/fb1", true, nullptr},
      {"eglfs;minimalegl", true, nullptr},
      {"xcb:vnc", true, nullptr},  // an option of xcb, not a plugin
      {"", false, nullptr},        // nothing chosen: Qt's default, xcb or wayland
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.choice) + (c.chosen ? "" : " (not chosen)"));
    const std::string line = PlatformRefusal(c.choice, c.chosen);
    if (c.refused == nullptr) {
      EXPECT_EQ(line, "");
      continue;
    }
    EXPECT_TRUE(
        line.starts_with("quorvel: the platform \"" + std::string(c.refused) + "\" is refused: "))
        << line;
    EXPECT_EQ(line.find('\n'), std::string::npos) << line;
  }
  EXPECT_NE(PlatformRefusal("vnc", true).find("network"), std::string::npos);
}

struct FailureCase {
  std::string choice;
  DisplaySettings settings;
  std::string needed;
};

TEST(OpenFailureLine, NamesWhatThePlatformsNeeded) {
  const std::vector<FailureCase> cases = {
      {"", {.display = ":93"}, "the display \":93\""},
      {"xcb", {.display = ":93"}, "the display \":93\""},
      {"xcb", {}, "an X display (DISPLAY is not set)"},
      {"wayland", {.display = ":93"}, "the Wayland display \"wayland-0\""},
      {"wayland-egl;wayland", {.wayland_display = "w-1"}, "the Wayland display \"w-1\""},
      {"wayland;xcb",
       {.display = ":93", .wayland_display = "w-1"},
       R"(the Wayland display "w-1" or the display ":93")"},
      {"",
       {.display = ":93", .session_type = "wayland"},
       R"(the Wayland display "wayland-0" or the display ":93")"},
      {"", {.wayland_display = "w-1"}, "the Wayland display \"w-1\""},
      {"linuxfb", {.display = ":93"}, "the frame buffer (linuxfb)"},
      {"linuxfb:fb=/dev/fb1", {}, "the frame buffer \"/dev/fb1\" (linuxfb)"},
      {"eglfs", {}, "an EGL display (eglfs)"},
      {"minimalegl", {}, "an EGL display (minimalegl)"},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE("\"" + c.choice + "\"");
    EXPECT_EQ(OpenFailureLine(c.choice, c.settings),
              "quorvel: could not open " + c.needed +
                  "; run it on a working display or a virtual one, for example: xvfb-run quorvel");
  }
}

}  // namespace
}  // namespace quorvel
