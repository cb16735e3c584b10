// The window services without a windowing system: a recording binding stands in for Qt.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "runtime/run_time_error.h"
#include "runtime/value_memory.h"
#include "tests/runtime/run_time_error_status.h"
#include "tests/ui/services/error_box_capture.h"
#include "tests/ui/services/test_description.h"
#include "text/gbk.h"
#include "ui/services/process_services.h"
#include "ui/services/property_words.h"
#include "ui/services/window_layer.h"
#include "ui/services/window_services.h"

namespace quorvel {
namespace {

using test_fixtures::BoxPattern;
using test_fixtures::PrintBox;

// Three one-pixel images: the services hand the program's icon on as it is.
constexpr std::array<IconImage, 3> kIcon = {IconImage{.width = 1, .height = 1, .pixels = "0"},
                                            IconImage{.width = 1, .height = 1, .pixels = "0"},
                                            IconImage{.width = 1, .height = 1, .pixels = "0"}};
using test_fixtures::kButtonId;
using test_fixtures::kComboId;
using test_fixtures::kFirstEditId;
using test_fixtures::kHiddenEditId;
using test_fixtures::kLabelId;
using test_fixtures::kTestWindowId;

// Every call the services make into the platform, in order.
class RecordingBinding : public PlatformBinding {
 public:
  // One entry per platform call, in call order. Tests compare whole vectors, so an extra, missing
  // or reordered call fails them.
  std::vector<std::string> calls;
  // The primary screen the services centre on: 1366 by 768 from 0,0. For a 300 by 200 window that
  // gives 533,284.
  ScreenGeometry screen{0, 0, 1366, 768};
  // When set, CreateTopLevel reports failure, for the window-creation error case.
  bool window_fails = false;
  // The id whose CreateControl reports failure. Every creation is still logged, the failing one
  // included; 0 matches no control these tests create.
  std::uint32_t failing_control = 0;
  // Values the platform holds itself, keyed by control id and property number. ReadLive returns a
  // present entry in place of the stored value and nullopt otherwise.
  std::map<std::pair<std::uint32_t, std::int32_t>, PropertyValue> live;
  // Runs inside each ShowControl before that call is logged, so events can be delivered while a
  // window is still loading.
  std::function<void()> while_showing;
  int loop_code = 0;

  ScreenGeometry PrimaryScreen() override { return screen; }
  bool CreateTopLevel(const LoadedWindow& window, std::int32_t left, std::int32_t top,
                      std::span<const IconImage> icon) override {
    // The log names the window in hex, the position the services chose, and how many icon images
    // they passed.
    calls.emplace_back("window " + Hex(window.window.id()) + " at " + std::to_string(left) + "," +
                       std::to_string(top) + " icons " + std::to_string(icon.size()));
    return !window_fails;
  }
  bool CreateControl(const LoadedWindow&, const LoadedControl& control) override {
    calls.emplace_back("create " + Hex(control.id()));
    return control.id() != failing_control;
  }
  void StackControls(const LoadedWindow&) override { calls.emplace_back("stack"); }
  void ShowControl(const LoadedWindow&, const LoadedControl& control) override {
    if (while_showing) while_showing();
    calls.emplace_back("show " + Hex(control.id()));
  }
  void ShowTopLevel(const LoadedWindow& window) override {
    std::string order;
    // Lists the tab order the services computed, ids in order, so the expectation can show which
    // controls take the focus.
    for (const std::uint32_t id : window.tab_order) order += " " + Hex(id);
    calls.emplace_back("show window, tab order" + order);
  }
  std::optional<PropertyValue> ReadLive(const LoadedWindow&, const LoadedControl& control,
                                        std::int32_t number) override {
    const auto entry = live.find({control.id(), number});
    if (entry == live.end()) return std::nullopt;
    return entry->second;
  }
  // Logs only the control and the property number; each write is expected to make exactly one such
  // call.
  void Apply(const LoadedWindow&, const LoadedControl& control, std::int32_t number) override {
    calls.emplace_back("apply " + Hex(control.id()) + " " + std::to_string(number));
  }
  // Logs the call and returns loop_code as the loop's result, without blocking.
  int RunLoop() override {
    calls.emplace_back("loop");
    return loop_code;
  }
  void Quit(int code) override { calls.emplace_back("quit " + std::to_string(code)); }
  void Release() override { calls.emplace_back("release"); }

  // Eight upper-case hex digits with leading zeros, so that 0x16010104 gives "16010104". The
  // 16-character buffer holds the digits and the NUL.
  static std::string Hex(std::uint32_t id) {
    std::array<char, 16> text{};
    std::snprintf(text.data(), text.size(), "%08X", id);
    return text.data();
  }
};

std::vector<std::string>& Log() {
  static std::vector<std::string> log;
  return log;
}

void CountClick() { Log().emplace_back("click"); }

// The process services stand-in: entering the program's folder is counted and succeeds
// unless a test says otherwise.
bool folder_enterable = true;
int folder_entries = 0;

// Counts every attempt and reports whatever folder_enterable says. SetUp resets both before each
// test.
bool EnterFolderCounted() {
  ++folder_entries;
  return folder_enterable;
}

class ServicesTest : public ::testing::Test {
 protected:
  // The description must be set and the recording binding installed before any test calls
  // PrepareProgram. The previous binding and process services are kept so TearDown can restore
  // them.
  void SetUp() override {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The count of values currently handed out, taken before the test so TearDown can check that
    // the test released each value it read.
    outstanding_ = OutstandingValues();
    Log().clear();
    program_.windows = {test_fixtures::TestWindow(CountClick)};
    program_.default_icon = kIcon;
    SetProgramDescription(&program_);
    previous_ = InstallPlatformBinding(&binding_);
    folder_enterable = true;
    folder_entries = 0;
    // Only EnterProgramFolder is filled in. The error cases install empty process services to
    // reach the other failure path.
    previous_process_ = InstallProcessServices({.EnterProgramFolder = EnterFolderCounted});
  }

  void TearDown() override {
    // Ends the program while the recording binding is still installed, so the release goes to it
    // before the previous binding is restored. The description is cleared only after that.
    EndProgram(0);
    InstallPlatformBinding(previous_);
    InstallProcessServices(previous_process_);
    SetProgramDescription(nullptr);
    EXPECT_EQ(OutstandingValues(), outstanding_) << "text values left unreleased";
  }

  // Prepares the program and loads the test window, then clears the call log so the test sees only
  // the calls its own steps make.
  void Load() {
    Services().PrepareProgram();
    Services().LoadWindow(kTestWindowId);
    binding_.calls.clear();
  }

  static PropertyWord Read(std::uint32_t control, std::int32_t number,
                           std::int32_t member = kWholeValue) {
    return Services().ReadProperty(kTestWindowId, control, number, member);
  }

  // A text read, released at once; nothing for no text.
  static std::optional<std::string> ReadText(std::uint32_t control, std::int32_t number,
                                             std::int32_t member = kWholeValue) {
    // A null word means no text, because empty texts hand out nothing. Otherwise the text is
    // copied up to its NUL and the value released at once, keeping TearDown's count level.
    const auto* value = reinterpret_cast<const char*>(Read(control, number, member));
    if (value == nullptr) return std::nullopt;
    std::string text(value);
    Services().ReleaseValue(value);
    return text;
  }

  static void Write(std::uint32_t control, std::int32_t number, PropertyWord value,
                    std::int32_t member = kWholeValue) {
    Services().WriteProperty(kTestWindowId, control, number, member, value, 0);
  }

  static void WriteText(std::uint32_t control, std::int32_t number, const char* text) {
    // The caller's pointer goes in as the word; TextWritesAreCopied shows that the services keep
    // their own copy.
    Write(control, number, reinterpret_cast<PropertyWord>(text));
  }

  // Handed to the services by address, so it has to outlive every services call of the test,
  // TearDown's EndProgram included. Tests may change it before PrepareProgram.
  ProgramDescription program_;
  RecordingBinding binding_;
  PlatformBinding* previous_ = nullptr;
  ProcessServices previous_process_;
  std::size_t outstanding_ = 0;
};

TEST_F(ServicesTest, LoadWindowCreatesInReverseStacksShowsAndOrdersTheFocus) {
  Services().PrepareProgram();
  Services().LoadWindow(kTestWindowId);
  const std::vector<std::string> expected = {
      // (1366 - 300) / 2, (768 - 200) / 2
      "window 52010077 at 533,284 icons 3",
      "create 16010104",  // first edit, stored last, comes first
      "create 16010105",
      "create 16010106",
      "create 16010103",
      "create 16010102",
      "create 16010101",
      "stack",
      "show 16010101",
      "show 16010102",
      "show 16010103",  // the hidden edit is not shown
      "show 16010105",
      "show 16010104",
      // Tab numbers 0 in reverse stored order, then the button's 1; no hidden edit, no label.
      "show window, tab order 16010104 16010105 16010102 16010103",
  };
  // Creation runs backwards over the stored controls (stored 101, 102, 103, 106, 105, 104, as
  // these lists imply), the one stack call comes next, and showing then runs forwards, leaving out
  // the hidden edit.
  EXPECT_EQ(binding_.calls, expected);
  // The centred position is what the window's left and top read.
  EXPECT_EQ(Read(kTestWindowId, kLeft), 533);
  EXPECT_EQ(Read(kTestWindowId, kTop), 284);
}

TEST_F(ServicesTest, WindowNotCentredStaysAtItsStoredPlace) {
  // A start-position setting of 0 turns centring off, and the window opens at its stored left and
  // top, 7,9 here.
  program_.windows[0].window.settings.push_back({kWindowStartPosition, 0});
  Services().PrepareProgram();
  Services().LoadWindow(kTestWindowId);
  EXPECT_EQ(binding_.calls.front(), "window 52010077 at 7,9 icons 3");
}

TEST(CentredStart, DividesTruncatingTowardZero) {
  struct Case {
    std::int32_t screen_start, screen_size, size, expected;
  };
  // The cases compute screen_start + (screen_size - size) / 2 with C++ integer division, which
  // truncates toward zero. For example (301 - 380) / 2 is -79 / 2 = -39, not -40; (300 - 380) / 2
  // is -40; and 1920 + (1366 - 380) / 2 = 1920 + 493 = 2413.
  for (const Case& c : {Case{0, 1366, 380, 493}, Case{0, 768, 250, 259}, Case{0, 301, 380, -39},
                        Case{0, 300, 380, -40}, Case{1920, 1366, 380, 2413}}) {
    EXPECT_EQ(CentredStart(c.screen_start, c.screen_size, c.size), c.expected)
        << "screen from " << c.screen_start << ", " << c.screen_size << " wide, size " << c.size;
  }
}

TEST(BuildProperties, GivesEachKindAllItsNumberedProperties) {
  for (const auto& [kind, name] :
       {std::pair{ControlKind::kWindow, "window"}, std::pair{ControlKind::kEditBox, "edit box"},
        std::pair{ControlKind::kComboBox, "combo box"}, std::pair{ControlKind::kButton, "button"},
        std::pair{ControlKind::kLabel, "label"}}) {
    SCOPED_TRACE(name);
    // For each kind, a control built with MakeControl must get one property slot per number of its
    // kind.
    const auto properties = BuildProperties(MakeControl(kind, 1, "c", 0, 0, 10, 10, false));
    ASSERT_TRUE(properties.has_value());
    EXPECT_EQ(properties->size(), static_cast<std::size_t>(PropertyCount(kind)));
    // Every number of the kind's own has exactly one default.
    std::vector<int> defaults_of(static_cast<std::size_t>(PropertyCount(kind)), 0);
    for (const PropertySetting& setting : KindDefaultSettings(kind)) {
      ASSERT_GE(setting.number, kFirstKindProperty);
      ASSERT_LT(setting.number, PropertyCount(kind));
      ++defaults_of[static_cast<std::size_t>(setting.number)];
    }
    // A kind-specific number with no default, or with two, fails here.
    for (std::int32_t number = kFirstKindProperty; number < PropertyCount(kind); ++number) {
      EXPECT_EQ(defaults_of[static_cast<std::size_t>(number)], 1) << "property " << number;
    }
  }
}

TEST_F(ServicesTest, ReadsStoredIntegers) {
  Load();
  struct Case {
    const char* what;
    std::uint32_t control;
    std::int32_t number;
    std::int32_t member;
    PropertyWord expected;
  };
  // These cases pass -1 as the member when reading a whole non-font property. Font rows read a
  // single member of the stored font.
  const std::vector<Case> cases = {
      {"window width", kTestWindowId, kWidth, -1, 300},
      {"window border style", kTestWindowId, kWindowBorderStyle, -1, 2},
      {"window background colour", kTestWindowId, kWindowBackgroundColour, -1,
       -16777216},  // no colour, 0xFF000000, sign-extended
      {"label top", kLabelId, kTop, -1, 150},
      {"label visible", kLabelId, kVisible, -1, 1},
      {"label disabled", kLabelId, kDisabled, -1, 0},
      {"label mouse pointer", kLabelId, kMousePointer, -1, 0},
      {"label font height", kLabelId, kLabelFont, kFontHeight, 35},
      {"label font weight", kLabelId, kLabelFont, kFontWeight, 700},
      {"label font italic", kLabelId, kLabelFont, kFontItalic, 0},
      {"label font character set", kLabelId, kLabelFont, kFontCharSet, 134},
      // #000080: blue in the third byte.
      {"label text colour", kLabelId, kLabelTextColour, -1, 0x800000},
      {"label vertical alignment", kLabelId, kLabelVerticalAlignment, -1, 1},
      {"combo box type", kComboId, kComboBoxType, -1, 2},
      {"combo box selection", kComboId, kComboBoxSelection, -1, 0},
      {"button horizontal alignment", kButtonId, kButtonHorizontalAlignment, -1, 1},
      {"hidden edit visible", kHiddenEditId, kVisible, -1, 0},
      {"hidden edit background colour", kHiddenEditId, kEditBoxBackgroundColour, -1, 0xFFFFFF},
      {"hidden edit spin maximum", kHiddenEditId, kEditBoxSpinMaximum, -1, 100},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Read(c.control, c.number, c.member), c.expected) << c.what;
  }
}

TEST_F(ServicesTest, ReadsStoredTexts) {
  Load();
  EXPECT_EQ(ReadText(kTestWindowId, kWindowTitle), "Test");
  EXPECT_EQ(ReadText(kLabelId, kLabelText), "A&B");
  // Texts are handed out in GBK, so the expectations convert UTF-8 literals with Utf8ToGbk.
  EXPECT_EQ(ReadText(kLabelId, kLabelFont, kFontFace), Utf8ToGbk("宋体"));
  EXPECT_EQ(ReadText(kButtonId, kButtonCaption), Utf8ToGbk("计算"));
  // Items read back joined with "\r\n", with no separator after the last one when the last item is
  // not empty.
  EXPECT_EQ(ReadText(kComboId, kComboBoxItems), "+\r\n-\r\n*\r\n/");
  EXPECT_EQ(ReadText(kHiddenEditId, kEditBoxMaskCharacter), "*");
  // Empty texts, no font and no picture hand out nothing.
  EXPECT_EQ(ReadText(kLabelId, kTag), std::nullopt);
  EXPECT_EQ(ReadText(kHiddenEditId, kEditBoxContent), std::nullopt);
  EXPECT_EQ(Read(kButtonId, kButtonFont), 0);
  EXPECT_EQ(Read(kButtonId, kButtonPicture), 0);
}

TEST_F(ServicesTest, WholeFontReadsAsRecordAndWritesBack) {
  Load();
  // A whole font reads as a pointer to a FontRecord. The record is copied before ReleaseValue, so
  // the test's copy stays valid after the value is given back.
  const auto* record = reinterpret_cast<const FontRecord*>(Read(kLabelId, kLabelFont));
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->height, 35);
  EXPECT_EQ(record->weight, 700);
  EXPECT_EQ(record->char_set, 134);
  EXPECT_EQ(std::string(record->face_gbk.data()), Utf8ToGbk("宋体"));
  FontRecord changed = *record;
  Services().ReleaseValue(record);
  changed.height = 12;
  changed.italic = 1;
  // The button has no font (it read as 0 in ReadsStoredTexts), so this write gives it the label's
  // face with the changed height and italic.
  Write(kButtonId, kButtonFont, reinterpret_cast<PropertyWord>(&changed));
  EXPECT_EQ(Read(kButtonId, kButtonFont, kFontHeight), 12);
  EXPECT_EQ(Read(kButtonId, kButtonFont, kFontItalic), 1);
  EXPECT_EQ(ReadText(kButtonId, kButtonFont, kFontFace), Utf8ToGbk("宋体"));
  // Null goes back to the default GUI font.
  Write(kButtonId, kButtonFont, 0);
  EXPECT_EQ(Read(kButtonId, kButtonFont), 0);
}

TEST_F(ServicesTest, WritesStoreAndTakeEffect) {
  Load();
  struct Case {
    const char* what;
    std::uint32_t control;
    std::int32_t number;
    std::int32_t member;
    PropertyWord written;
    PropertyWord expected;
  };
  const std::vector<Case> cases = {
      {"window left", kTestWindowId, kLeft, -1, -39, -39},
      {"label visible", kLabelId, kVisible, -1, 0, 0},
      {"label text colour", kLabelId, kLabelTextColour, -1, 0xFF8800, 0xFF8800},
      {"label font height", kLabelId, kLabelFont, kFontHeight, 16, 16},
      {"label font weight", kLabelId, kLabelFont, kFontWeight, 400, 400},
      {"combo box selection -1", kComboId, kComboBoxSelection, -1, -1, -1},
      {"combo box selection 3", kComboId, kComboBoxSelection, -1, 3, 3},
      // A font member of a control without a font starts an empty font.
      {"button font weight", kButtonId, kButtonFont, kFontWeight, 700, 700},
      {"button font height", kButtonId, kButtonFont, kFontHeight, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Cleared for each case, so exactly one call per write can be required.
    binding_.calls.clear();
    Write(c.control, c.number, c.written, c.member);
    EXPECT_EQ(Read(c.control, c.number, c.member), c.expected);
    // The write makes one apply call naming the control and the number. The read after it adds
    // nothing, because ReadLive is not logged.
    EXPECT_EQ(binding_.calls, std::vector<std::string>{"apply " + RecordingBinding::Hex(c.control) +
                                                       " " + std::to_string(c.number)});
  }
}

TEST_F(ServicesTest, TextWritesAreCopied) {
  Load();
  std::string text = "12.5";
  WriteText(kFirstEditId, kEditBoxContent, text.c_str());
  text[0] = 'x';  // the caller's text stays the caller's
  EXPECT_EQ(ReadText(kFirstEditId, kEditBoxContent), "12.5");
  WriteText(kFirstEditId, kEditBoxContent, nullptr);
  EXPECT_EQ(ReadText(kFirstEditId, kEditBoxContent), std::nullopt);

  WriteText(kComboId, kComboBoxItems, "a\r\nb\r\n");
  EXPECT_EQ(ReadText(kComboId, kComboBoxItems), "a\r\nb\r\n");
  // An empty items text stores no items, which reads back as the null word.
  WriteText(kComboId, kComboBoxItems, "");
  EXPECT_EQ(ReadText(kComboId, kComboBoxItems), std::nullopt);

  // A count word of 3 then three bytes. The read hands back all seven bytes, count included.
  const std::array<std::uint8_t, 7> picture = {3, 0, 0, 0, 0xAA, 0xBB, 0xCC};
  Write(kLabelId, kLabelBackgroundPicture, reinterpret_cast<PropertyWord>(picture.data()));
  const auto* read = reinterpret_cast<const std::uint8_t*>(Read(kLabelId, kLabelBackgroundPicture));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(std::memcmp(read, picture.data(), picture.size()), 0);
  Services().ReleaseValue(read);
}

TEST_F(ServicesTest, LiveValuesComeFromThePlatform) {
  Load();
  // Live values take precedence over the stored ones: the edit's content and the combo box's
  // selection come from the binding.
  binding_.live[{kFirstEditId, kEditBoxContent}] = std::string("typed");
  binding_.live[{kComboId, kComboBoxSelection}] = 2;
  EXPECT_EQ(ReadText(kFirstEditId, kEditBoxContent), "typed");
  EXPECT_EQ(Read(kComboId, kComboBoxSelection), 2);
}

TEST_F(ServicesTest, DestroyedWindowKeepsItsCommonPropertiesAndQuitsTheLoop) {
  Load();
  // The only platform call is the quit with 0. After that, common properties such as width and
  // left still read and write from the stored values.
  WindowDestroyed(kTestWindowId);
  EXPECT_EQ(binding_.calls, std::vector<std::string>{"quit 0"});
  // 80 is the first edit's stored width, still readable after its window is gone.
  EXPECT_EQ(Read(kFirstEditId, kWidth), 80);
  Write(kFirstEditId, kLeft, 5);
  EXPECT_EQ(Read(kFirstEditId, kLeft), 5);
  EXPECT_EQ(binding_.calls.size(), 1U) << "nothing reaches a destroyed window";
  EXPECT_EQ(Services().RunMessageLoop(), 0);
  EXPECT_EQ(binding_.calls.size(), 1U) << "no loop without a loaded window";
}

// With no window loaded, RunMessageLoop returns 0 at once without calling the binding. Once a
// window is loaded, it runs the binding's loop and returns that loop's code.
TEST_F(ServicesTest, MessageLoopRunsWhileAWindowIsLoaded) {
  Services().PrepareProgram();
  EXPECT_EQ(Services().RunMessageLoop(), 0);
  EXPECT_TRUE(binding_.calls.empty());
  Services().LoadWindow(kTestWindowId);
  binding_.calls.clear();
  binding_.loop_code = 0;
  EXPECT_EQ(Services().RunMessageLoop(), 0);
  EXPECT_EQ(binding_.calls, std::vector<std::string>{"loop"});
}

TEST_F(ServicesTest, ClickReachesTheBoundHandlerOnly) {
  Load();
  // Only event 0 of the button has a handler; the other deliveries find none and are ignored
  // without an error.
  DeliverEvent(kTestWindowId, kButtonId, 0);
  DeliverEvent(kTestWindowId, kButtonId, 1);     // no handler bound to event 1
  DeliverEvent(kTestWindowId, kFirstEditId, 0);  // none bound to the edit box
  EXPECT_EQ(Log(), std::vector<std::string>{"click"});
}

TEST_F(ServicesTest, EventsWhileLoadingAreDropped) {
  // Each ShowControl delivers a click while LoadWindow is still running. The log stays empty, so
  // such events are dropped rather than run or reported.
  binding_.while_showing = [] { DeliverEvent(kTestWindowId, kButtonId, 0); };
  Services().PrepareProgram();
  Services().LoadWindow(kTestWindowId);
  EXPECT_TRUE(Log().empty());
}

void ClickThatClicksAgain() {
  Log().emplace_back("outer begins");
  // Only the first run delivers a second click, since after its first entry the log has size 1.
  // The expected log shows that click running after the first handler returns, not nested inside
  // it.
  if (Log().size() == 1) DeliverEvent(kTestWindowId, kButtonId, 0);
  Log().emplace_back("outer ends");
}

TEST_F(ServicesTest, HandlerIsNeverReentered) {
  program_.windows = {test_fixtures::TestWindow(ClickThatClicksAgain)};
  Load();
  DeliverEvent(kTestWindowId, kButtonId, 0);
  const std::vector<std::string> expected = {"outer begins", "outer ends", "outer begins",
                                             "outer ends"};
  EXPECT_EQ(Log(), expected);
}

void RecordExit() { Log().emplace_back("exit routine"); }

// Writes release into the shared log, so its order against the exit routine can be checked.
class LoggingBinding : public RecordingBinding {
 public:
  void Release() override { Log().emplace_back("release"); }
};

TEST_F(ServicesTest, EndCallsTheExitRoutineOnceThenReleases) {
  LoggingBinding logging;
  InstallPlatformBinding(&logging);
  Services().PrepareProgram();
  Services().RegisterExitRoutine(RecordExit);
  Services().LoadWindow(kTestWindowId);
  // EndProgram returns the code it is given, after calling the exit routine and then releasing the
  // binding.
  EXPECT_EQ(EndProgram(0), 0);
  EXPECT_EQ(Log(), (std::vector<std::string>{"exit routine", "release"}));
  // A second end must not call the exit routine again.
  EndProgram(0);
  EXPECT_EQ(std::count(Log().begin(), Log().end(), "exit routine"), 1);
  // The fixture's binding is restored before TearDown's EndProgram runs, because the local binding
  // is destroyed at the end of this test.
  InstallPlatformBinding(&binding_);
}

TEST_F(ServicesTest, PrepareProgramEntersTheProgramFolder) {
  // PrepareProgram calls the installed EnterProgramFolder exactly once.
  Services().PrepareProgram();
  EXPECT_EQ(folder_entries, 1);
}

TEST(RunTimeErrorText, IsTheBoxTextInGbk) {
  // The message is wrapped in a fixed heading and label with "\r\n" line ends, all in GBK.
  EXPECT_EQ(RunTimeErrorText(Utf8ToGbk("指定窗口尚未载入")),
            Utf8ToGbk("运行时出错!\r\n\r\n错误信息：指定窗口尚未载入\r\n"));
}

// An allocator that always fails. It is swapped in so that the next value handed out cannot be
// allocated.
void* NoMemory(std::size_t) { return nullptr; }

// In a death test's child, what would follow the box if it ran: the program's end, or a
// click that got through.
void PrintExitRoutine() {
  std::fputs("<exit routine>", stderr);
  std::fflush(stderr);
}

void PrintClick() {
  std::fputs("<click>", stderr);
  std::fflush(stderr);
}

// Clicks the button while the box is shown.
void PrintBoxThenClick(std::string_view box_text_gbk) {
  PrintBox(box_text_gbk);
  // The click goes out after the box has been printed. The case expects the output to be the box
  // alone, so this click must not reach the handler.
  DeliverEvent(kTestWindowId, kButtonId, 0);
}

void ReadUnknownControl() {
  // 0x1601ABCD is no control of the test window; the error message repeats it in hex.
  Services().ReadProperty(kTestWindowId, 0x1601ABCD, kLeft, kWholeValue);
}

// Each failure shows its box and ends the process with 255 at once. The exit routine is
// registered first, and the box must be all the child writes: no exit routine, no click.
struct ErrorCase {
  const char* name;
  std::function<void(RecordingBinding&, ProgramDescription&)> action;
  std::string message_gbk;
  // Most cases use PrintBox. A case can swap in a reporter that acts while the box is up.
  ErrorReporter reporter = PrintBox;
};

std::vector<ErrorCase> ErrorCases() {
  const std::string folder_message = Utf8ToGbk("无法将当前目录设为程序所在的目录");
  const std::string unknown_control_message =
      Utf8ToGbk("窗口中不存在欲访问的窗口组件 (0x1601ABCD)");
  // Captured by copy into the lambdas that need a loaded window.
  const auto prepare_and_load = [] {
    Services().PrepareProgram();
    Services().LoadWindow(kTestWindowId);
  };
  return {
      {"no description",
       [](RecordingBinding&, ProgramDescription&) {
         SetProgramDescription(nullptr);
         Services().PrepareProgram();
       },
       Utf8ToGbk("载入窗口模板数据段出错!")},
      {"description with a repeated identifier",
       [](RecordingBinding&, ProgramDescription& program) {
         // Gives controls[1] the id kLabelId, so two controls of the description share one
         // identifier.
         program.windows[0].controls[1].id = kLabelId;
         Services().PrepareProgram();
       },
       Utf8ToGbk("载入窗口模板数据段出错!")},
      {"setting of the wrong type",
       [](RecordingBinding&, ProgramDescription& program) {
         // An integer setting for a property that holds a text fails the same description check as
         // a repeated identifier.
         program.windows[0].controls[0].settings.push_back(
             {kLabelText, 5});  // a label's text is a text
         Services().PrepareProgram();
       },
       Utf8ToGbk("载入窗口模板数据段出错!")},
      {"program folder cannot be entered",
       [](RecordingBinding&, ProgramDescription&) {
         folder_enterable = false;
         Services().PrepareProgram();
       },
       folder_message},
      {"no process services to enter the program folder",
       [](RecordingBinding&, ProgramDescription&) {
         // Empty process services have no EnterProgramFolder at all, which is reported like a
         // folder that cannot be entered.
         InstallProcessServices({});
         Services().PrepareProgram();
       },
       folder_message},
      {"no such window",
       [](RecordingBinding&, ProgramDescription&) {
         Services().PrepareProgram();
         // 0x52010002 is no window of the description.
         Services().LoadWindow(0x52010002);
       },
       Utf8ToGbk("载入启动窗口失败")},
      {"control creation fails",
       [prepare_and_load](RecordingBinding& binding, ProgramDescription&) {
         binding.failing_control = kComboId;
         prepare_and_load();
       },
       Utf8ToGbk("载入启动窗口失败")},
      {"window creation fails",
       [prepare_and_load](RecordingBinding& binding, ProgramDescription&) {
         binding.window_fails = true;
         prepare_and_load();
       },
       Utf8ToGbk("载入启动窗口失败")},
      {"property of a window not loaded",
       [](RecordingBinding&, ProgramDescription&) {
         Services().PrepareProgram();
         // A read of a control whose window was never loaded has its own message, distinct from a
         // destroyed window's.
         Services().ReadProperty(kTestWindowId, kFirstEditId, kEditBoxContent, kWholeValue);
       },
       Utf8ToGbk("未载入欲访问窗口组件所在的窗口")},
      {"kind property of a destroyed window",
       [prepare_and_load](RecordingBinding&, ProgramDescription&) {
         prepare_and_load();
         WindowDestroyed(kTestWindowId);
         // Common properties survive WindowDestroyed, but a kind-specific property of a destroyed
         // window fails with this message.
         Services().WriteProperty(kTestWindowId, kFirstEditId, kEditBoxContent, kWholeValue, 0, 0);
       },
       Utf8ToGbk("指定窗口尚未载入")},
      {"event of a window not loaded",
       [](RecordingBinding&, ProgramDescription&) {
         Services().PrepareProgram();
         DeliverEvent(kTestWindowId, kButtonId, 0);
       },
       Utf8ToGbk("未找到引发事件的窗口")},
      {"event of a window loaded and destroyed",
       [prepare_and_load](RecordingBinding&, ProgramDescription&) {
         prepare_and_load();
         WindowDestroyed(kTestWindowId);
         DeliverEvent(kTestWindowId, kButtonId, 0);
       },
       Utf8ToGbk("未找到引发事件的窗口")},
      {"event of a control not in the description",
       [prepare_and_load](RecordingBinding&, ProgramDescription&) {
         prepare_and_load();
         // The window is found but 0x16019999 is not among its controls.
         DeliverEvent(kTestWindowId, 0x16019999, 0);
       },
       Utf8ToGbk("未找到引发事件的窗口组件")},
      {"event of a label",
       [prepare_and_load](RecordingBinding&, ProgramDescription&) {
         prepare_and_load();
         // A label is found but takes no events.
         DeliverEvent(kTestWindowId, kLabelId, 0);
       },
       Utf8ToGbk("引发事件的窗口组件无效")},
      {"no memory for a text",
       [prepare_and_load](RecordingBinding&, ProgramDescription&) {
         prepare_and_load();
         SwapAllocator(NoMemory);
         Services().ReadProperty(kTestWindowId, kLabelId, kLabelText,
                                 kWholeValue);  // "A&B" and NUL
       },
       Utf8ToGbk("分配 4 字节内存失败!")},
      {"unknown control",
       [prepare_and_load](RecordingBinding&, ProgramDescription&) {
         prepare_and_load();
         ReadUnknownControl();
       },
       unknown_control_message},
      {"error in a click handler",
       [prepare_and_load](RecordingBinding&, ProgramDescription& program) {
         program.windows = {test_fixtures::TestWindow(ReadUnknownControl)};
         prepare_and_load();
         // An error inside a click handler ends the program with the same box as one outside it.
         DeliverEvent(kTestWindowId, kButtonId, 0);
       },
       unknown_control_message},
      {"click while the box is shown",
       [prepare_and_load](RecordingBinding&, ProgramDescription& program) {
         program.windows = {test_fixtures::TestWindow(PrintClick)};
         prepare_and_load();
         // The reporter clicks while the box is up. PrintClick would then add "<click>", which the
         // anchored pattern rejects.
         ReadUnknownControl();
       },
       unknown_control_message, PrintBoxThenClick},
      {"property number the kind lacks",
       [prepare_and_load](RecordingBinding&, ProgramDescription&) {
         prepare_and_load();
         // kButtonPropertyCount is one past the button's last number; the message shows it as 14.
         Services().ReadProperty(kTestWindowId, kButtonId, kButtonPropertyCount, kWholeValue);
       },
       Utf8ToGbk("窗口组件没有第 14 号属性")},
      {"negative property number",
       [prepare_and_load](RecordingBinding&, ProgramDescription&) {
         prepare_and_load();
         Services().WriteProperty(kTestWindowId, kButtonId, -2, kWholeValue, 0, 0);
       },
       Utf8ToGbk("窗口组件没有第 -2 号属性")},
      {"member of a property that is no font",
       [prepare_and_load](RecordingBinding&, ProgramDescription&) {
         prepare_and_load();
         // The combo box's selection is an integer, so even a font member (member 0 here, as the
         // message shows) is rejected.
         Services().ReadProperty(kTestWindowId, kComboId, kComboBoxSelection, kFontFace);
       },
       Utf8ToGbk("属性没有第 0 号成员")},
      {"font member out of range",
       [prepare_and_load](RecordingBinding&, ProgramDescription&) {
         prepare_and_load();
         Services().WriteProperty(kTestWindowId, kLabelId, kLabelFont, 10, 1, 0);
       },
       Utf8ToGbk("属性没有第 10 号成员")},
  };
}

TEST_F(ServicesTest, EveryFailureIsARunTimeErrorEndingWith255) {
  // The pattern is anchored at both ends, so any other output from the child fails the case.
  // Registering PrintExitRoutine before the action checks that a run-time error ends the process
  // without running the exit routine.
  for (const ErrorCase& error : ErrorCases()) {
    SCOPED_TRACE(error.name);
    EXPECT_EXIT(
        {
          SwapErrorReporter(error.reporter);
          Services().RegisterExitRoutine(PrintExitRoutine);
          error.action(binding_, program_);
        },
        ::testing::ExitedWithCode(test_fixtures::kObservedRunTimeErrorStatus),
        "^" + BoxPattern(error.message_gbk) + "$");
  }
}

}  // namespace
}  // namespace quorvel
