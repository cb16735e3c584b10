// StartProgram's order and floating-point environment, and MainWindow's description data.
#include "app/start_program.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "app/compute_clicked.h"
#include "app/control_ids.h"
#include "app/main_window.h"
#include "numeric/sse_control.h"
#include "numeric/x87_control_word.h"
#include "text/gbk.h"
#include "ui/services/window_services.h"

namespace quorvel {
namespace {

// Snapshot of the x87 control and status words and the SSE control register, so a fake service can
// record what the floating-point unit looked like at the moment it was called.
struct FloatingPointState {
  std::uint16_t x87_control = 0;
  std::uint16_t x87_status = 0;
  std::uint32_t sse_control = 0;
};

// Reads registers only on x87 builds, and the SSE register only when sse::Available(); otherwise
// the fields stay 0 and the checks under the same condition are skipped.
FloatingPointState CurrentState() {
  FloatingPointState state;
#if QUORVEL_HAS_X87
  state.x87_control = x87::ReadControlWord();
  state.x87_status = x87::ReadStatusWord();
  if (sse::Available()) state.sse_control = sse::ReadControl();
#endif
  return state;
}

// Precision 53 bits, rounding up, divide-by-zero unmasked, a flag raised.
void DisturbFloatingPoint() {
  // Goes through <cfenv> first so the environment is disturbed even without QUORVEL_HAS_X87; on
  // x87 builds the direct register writes that follow override it.
  std::feraiseexcept(FE_INEXACT);
  std::fesetround(FE_UPWARD);
#if QUORVEL_HAS_X87
  x87::WriteControlWord(0x0A7B);
  // Upward, divide-by-zero unmasked, the invalid-operation flag set.
  if (sse::Available()) sse::WriteControl(0x5D80 | 0x0001);
#endif
}

// State shared by the fakes and read by the test afterwards. The expected call list assumes calls
// starts empty, and nothing here clears it.
std::vector<std::string> calls;
FloatingPointState at_prepare;
FloatingPointState at_register;
Routine registered = nullptr;

void FakePrepare() {
  calls.emplace_back("PrepareProgram");
  at_prepare = CurrentState();
}
void FakeRegister(Routine routine) {
  calls.emplace_back("RegisterExitRoutine");
  at_register = CurrentState();
  registered = routine;
}
void FakeLoad(std::uint32_t window_id) {
  calls.emplace_back("LoadWindow " + std::to_string(window_id));
}
int FakeLoop() {
  calls.emplace_back("RunMessageLoop");
  return 7;  // whatever the loop gives, StartProgram returns 0
}

TEST(StartProgram, CallsTheServicesInOrderAfterResettingTheFloatingPointUnit) {
  const WindowServices saved = Services();
  Services().PrepareProgram = FakePrepare;
  Services().RegisterExitRoutine = FakeRegister;
  Services().LoadWindow = FakeLoad;
  Services().RunMessageLoop = FakeLoop;
  // The disturbance comes after the fakes are installed and right before StartProgram, so the
  // first fake sees it unless StartProgram resets the unit earlier.
  DisturbFloatingPoint();
  const int status = StartProgram();
  // The default environment and the real services are restored before any check, so later tests
  // and gtest's own arithmetic do not run under upward rounding or with the fakes in place.
  std::fesetenv(FE_DFL_ENV);
  Services() = saved;

  // FakeLoop returns 7, so a 0 here shows StartProgram does not pass the loop's result through.
  EXPECT_EQ(status, 0);
  const std::vector<std::string> expected = {"PrepareProgram", "RegisterExitRoutine",
                                             "LoadWindow " + std::to_string(0x52010001),
                                             "RunMessageLoop"};
  EXPECT_EQ(calls, expected);
  EXPECT_EQ(registered, ExitRoutine);
#if QUORVEL_HAS_X87
  // Only the low 12 bits are compared; a match means PrepareProgram still saw the disturbed word.
  EXPECT_EQ(at_prepare.x87_control & 0x0FFF, 0x0A7B) << "the reset comes after PrepareProgram";
  // 64-bit precision, nearest, all exceptions masked; no flag left standing.
  EXPECT_EQ(at_register.x87_control & 0x0F3F, 0x033F);
  EXPECT_EQ(at_register.x87_status & 0x3F, 0);
  if (sse::Available()) {
    // 0x5D81 is the value written on the SSE path of DisturbFloatingPoint, so here too the reset
    // has not yet happened.
    EXPECT_EQ(at_prepare.sse_control, 0x5D81U) << "the reset comes after PrepareProgram";
    EXPECT_EQ(at_register.sse_control, sse::kInitialControl);
  }
#endif
}

TEST(MainWindowDescription, TextsAreGbkOfTheExpectedWords) {
  const WindowDescription& window = MainWindowDescription();
  EXPECT_EQ(window.window.id, kMainWindowId);
  const std::vector<std::pair<std::uint32_t, std::string>> names = {
      {kLabel2Id, "标签2"},     {kComboBox1Id, "组合框1"}, {kButton1Id, "按钮1"},
      {kLabel1Id, "标签1"},     {kEditBox3Id, "编辑框3"},  {kEditBox2Id, "编辑框2"},
      {kEditBox1Id, "编辑框1"},
  };
  // Controls are checked by position, and later lines take indices 0, 2 and 3 as label2, button
  // and label1, so this order is part of the contract.
  ASSERT_EQ(window.controls.size(), names.size());
  for (std::size_t i = 0; i < names.size(); ++i) {
    SCOPED_TRACE(names[i].second);
    EXPECT_EQ(window.controls[i].id, names[i].first);
    EXPECT_EQ(GbkToUtf8(window.controls[i].name_gbk), names[i].second);
  }

  // Returns the first setting with that number; when none matches it records a failure and returns
  // a default PropertyValue so the test goes on.
  const auto setting = [](const ControlDescription& control, std::int32_t number) {
    for (const PropertySetting& s : control.settings) {
      if (s.number == number) return s.value;
    }
    ADD_FAILURE() << "no setting " << number;
    return PropertyValue{};
  };
  const ControlDescription& label2 = window.controls[0];
  const ControlDescription& button = window.controls[2];
  const ControlDescription& label1 = window.controls[3];
  // The title and "=" are compared without GBK conversion, since their ASCII bytes are the same in
  // GBK.
  EXPECT_EQ(std::get<std::string>(setting(window.window, kWindowTitle)), "Quorvel");
  EXPECT_EQ(GbkToUtf8(std::get<std::string>(setting(button, kButtonCaption))), "计算");
  EXPECT_EQ(std::get<std::string>(setting(label1, kLabelText)), "=");
  const std::string credit = GbkToUtf8(std::get<std::string>(setting(label2, kLabelText)));
  EXPECT_EQ(credit, "作者：林晓舟 电话：5550123 QQ：5550456");
  const auto font1 = std::get<std::optional<Font>>(setting(label1, kLabelFont));
  const auto font2 = std::get<std::optional<Font>>(setting(label2, kLabelFont));
  ASSERT_TRUE(font1 && font2);
  EXPECT_EQ(GbkToUtf8(font1->face_gbk), "宋体");
  EXPECT_EQ(GbkToUtf8(font2->face_gbk), "宋体");

  // The one event binding: 按钮1's click to ComputeClicked.
  for (const ControlDescription& control : window.controls) {
    if (control.id == kButton1Id) {
      ASSERT_EQ(control.events.size(), 1U);
      EXPECT_EQ(control.events[0].event, 0);
      EXPECT_EQ(control.events[0].handler, ComputeClicked);
    } else {
      EXPECT_TRUE(control.events.empty()) << control.id;
    }
  }
  EXPECT_TRUE(window.window.events.empty());
  const std::span<const IconImage> icon = MainProgramDescription().default_icon;
  ASSERT_EQ(icon.size(), 3U);
  for (std::size_t i = 0; i < icon.size(); ++i) {
    // Icon i is expected to be square with side 16 × (i + 1): 16, 32 and 48 for the three images.
    const std::int32_t size = 16 * static_cast<std::int32_t>(i + 1);
    EXPECT_EQ(icon[i].width, size);
    EXPECT_EQ(icon[i].height, size);
    EXPECT_TRUE(IconImageWellFormed(icon[i])) << size;
  }
}

}  // namespace
}  // namespace quorvel
