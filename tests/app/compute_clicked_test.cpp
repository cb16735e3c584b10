/*
 * Runs ComputeClicked against fakes put into the services table. Reads return the combo box
 * selection from selections_ and the operand texts copied into value memory, and the fake write
 * records what goes into box 3. Each fake logs to calls_ in order. The fakes are plain function
 * pointers, so they reach the fixture through the static current_, which SetUp sets and TearDown
 * clears. Click checks afterwards that the count of outstanding values is back at its baseline and
 * that no more than one text was ever held at a time.
 */
#include "app/compute_clicked.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/control_ids.h"
#include "runtime/value_memory.h"
#include "ui/services/property_numbers.h"
#include "ui/services/window_services.h"

namespace quorvel {
namespace {

// Stands in for the window: the property operations of the services table are replaced by
// recording fakes that serve the operand boxes' texts from the value memory, so the order of
// the calls and every text handed out and released can be checked.
class ComputeClickedTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = Services();
    current_ = this;
    // Values already outstanding before the test are not this code's, so leaks are measured
    // against this count.
    baseline_ = OutstandingValues();
    Services().ReadProperty = &FakeReadProperty;
    Services().WriteProperty = &FakeWriteProperty;
    Services().ReleaseValue = &FakeReleaseValue;
  }

  void TearDown() override {
    // Restoring the saved table keeps the fakes from reaching later tests, which would otherwise
    // call through a null current_.
    Services() = saved_;
    current_ = nullptr;
  }

  // One click, after which every text has been released.
  void Click() {
    calls_.clear();
    ComputeClicked();
    EXPECT_EQ(OutstandingValues(), baseline_) << "a text was not released";
    // most_held_ is never reset, so this checks the peak over every click of the test.
    EXPECT_LE(most_held_, 1U) << "more than one text held at a time";
  }

  // The selection reads give these values in turn, the last one from then on.
  std::vector<PropertyWord> selections_ = {0};
  std::size_t selection_reads_ = 0;
  std::string box1_;
  std::string box2_;
  std::optional<std::string> box3_;  // nullopt: never written
  std::vector<std::string> calls_;
  std::size_t most_held_ = 0;

 private:
  static void NoteTextsHeld() {
    // Records a high-water mark, counting only values above the baseline.
    current_->most_held_ =
        std::max(current_->most_held_, OutstandingValues() - current_->baseline_);
  }

  static PropertyWord FakeReadProperty(std::uint32_t window_id, std::uint32_t control_id,
                                       std::int32_t property, std::int32_t member) {
    ComputeClickedTest& test = *current_;
    EXPECT_EQ(window_id, kMainWindowId);
    EXPECT_EQ(member, kWholeValue);
    if (control_id == kComboBox1Id && property == kComboBoxSelection) {
      test.calls_.emplace_back("selection");
      // The index is clamped, so with selections_ {-1, 3, 2} the reads give -1, 3 and 2, and every
      // later read gives 2 again.
      const std::size_t index = std::min(test.selection_reads_++, test.selections_.size() - 1);
      return test.selections_[index];
    }
    const std::string* box = nullptr;
    if (control_id == kEditBox1Id) box = &test.box1_;
    if (control_id == kEditBox2Id) box = &test.box2_;
    if (box == nullptr || property != kEditBoxContent) {
      ADD_FAILURE() << "unexpected read of control " << std::hex << control_id << " property "
                    << std::dec << property;
      return 0;
    }
    test.calls_.emplace_back(box == &test.box1_ ? "read 1" : "read 2");
    // An empty box hands out no text.
    if (box->empty()) return 0;
    const TextValue text = CopyToValue(*box);
    NoteTextsHeld();
    return reinterpret_cast<PropertyWord>(text);
  }

  static void FakeWriteProperty(std::uint32_t window_id, std::uint32_t control_id,
                                std::int32_t property, std::int32_t member, PropertyWord value,
                                std::uint32_t high_word) {
    ComputeClickedTest& test = *current_;
    EXPECT_EQ(window_id, kMainWindowId);
    EXPECT_EQ(control_id, kEditBox3Id);
    EXPECT_EQ(property, kEditBoxContent);
    EXPECT_EQ(member, kWholeValue);
    EXPECT_EQ(high_word, 0U);
    // The result text is counted while it is written, because it is held at that moment.
    NoteTextsHeld();
    const auto* text = reinterpret_cast<const char*>(value);
    test.box3_ = text != nullptr ? text : "";
    test.calls_.push_back("write " + *test.box3_);
  }

  static void FakeReleaseValue(const void* value) {
    current_->calls_.emplace_back("release");
    // Forwards to the real release so that OutstandingValues falls again.
    ReleaseValue(value);
  }

  static ComputeClickedTest* current_;
  WindowServices saved_{};
  std::size_t baseline_ = 0;
};

ComputeClickedTest* ComputeClickedTest::current_ = nullptr;

using Calls = std::vector<std::string>;

TEST_F(ComputeClickedTest, ReadsTheSelectionOnceMoreForEachLaterOperator) {
  struct Case {
    PropertyWord selection;
    int selection_reads;
    const char* shown;
  };
  // Each selection is read once for every comparison up to its match. Selection 0 matches on the
  // first read, and selection 3 only on the fourth.
  const auto cases =
      std::to_array<Case>({{0, 1, "5"}, {1, 2, "-1"}, {2, 3, "6"}, {3, 4, "0.6666666666667"}});
  box1_ = "2";
  box2_ = "3";
  for (const Case& c : cases) {
    SCOPED_TRACE("selection " + std::to_string(c.selection));
    selections_ = {c.selection};
    Click();
    Calls expected(static_cast<std::size_t>(c.selection_reads), "selection");
    expected.insert(expected.end(), {"read 1", "release", "read 2", "release",
                                     std::string("write ") + c.shown, "release"});
    EXPECT_EQ(calls_, expected);
  }
}

TEST_F(ComputeClickedTest, SelectionOutsideTheOperatorsReadsNoOperandAndWritesNothing) {
  box1_ = "2";
  box2_ = "3";
  // None of these values matches any of the four operators, so all four comparisons read the
  // selection and no operand is read.
  for (const PropertyWord selection : {PropertyWord{-1}, PropertyWord{4}, PropertyWord{256}}) {
    SCOPED_TRACE("selection " + std::to_string(selection));
    selections_ = {selection};
    Click();
    EXPECT_EQ(calls_, Calls(4, "selection"));
    EXPECT_FALSE(box3_.has_value());
  }
}

TEST_F(ComputeClickedTest, EachComparisonSeesTheSelectionAsReadForIt) {
  box1_ = "2";
  box2_ = "3";
  selections_ = {-1, 3, 2};  // the third read decides: multiplication
  Click();
  EXPECT_EQ(calls_, (Calls{"selection", "selection", "selection", "read 1", "release", "read 2",
                           "release", "write 6", "release"}));
}

TEST_F(ComputeClickedTest, EmptyBoxesHandOutNoTextAndCountAsZero) {
  Click();
  // Neither empty box hands out a text, so the only release is for the written result.
  EXPECT_EQ(calls_, (Calls{"selection", "read 1", "read 2", "write 0", "release"}));
  box2_ = "7";
  Click();
  // Box 2 now hands out a text, which is released before the result is written.
  EXPECT_EQ(calls_, (Calls{"selection", "read 1", "read 2", "release", "write 7", "release"}));
}

// The table of results the window shows, through the real conversions and arithmetic.
TEST_F(ComputeClickedTest, ShowsTheResultOfTheChosenOperation) {
  struct Case {
    const char* first;
    PropertyWord selection;
    const char* second;
    const char* shown;
  };
  // Results appear with at most 13 significant digits, which is why 0.1 + 0.2 shows as 0.3.
  // Infinities show as 1.#INF, and 0 / 0 shows as -1.#IND. The text "abc" counts as zero, so 0 - 5
  // gives -5.
  const auto cases = std::to_array<Case>({
      {"2", 3, "3", "0.6666666666667"},
      {"1", 3, "0", "1.#INF"},
      {"-1", 3, "0", "-1.#INF"},
      {"1", 3, "-0", "-1.#INF"},
      {"0", 3, "0", "-1.#IND"},
      {"1e308", 2, "10", "1.#INF"},
      {"", 0, "", "0"},
      {"abc", 1, "5", "-5"},
      {"\xA3\xB1\xA3\xB2\xA3\xAE\xA3\xB5", 0, "1", "13.5"},       // １２．５ in GBK
      {"\xA3\xB1\xA3\xB2\xA3\xAE\xA3\xB5", 2, "\xA3\xB2", "25"},  // １２．５ * ２
      {"0.1", 0, "0.2", "0.3"},
  });
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.first)) + " " + "+-*/"[c.selection] + " " +
                 testing::PrintToString(std::string(c.second)));
    box1_ = c.first;
    box2_ = c.second;
    selections_ = {c.selection};
    // The read count is reset so that each case starts again from the first entry of selections_.
    selection_reads_ = 0;
    Click();
    EXPECT_EQ(box3_, c.shown);
  }
}

}  // namespace
}  // namespace quorvel
