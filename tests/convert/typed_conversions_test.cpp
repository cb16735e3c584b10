// The typed-value entry points: a text handed out from the value memory, a typed argument,
// and the run-time error for a value of the wrong type.
#include "convert/typed_conversions.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>

#include "convert/typed_value.h"
#include "runtime/value_memory.h"
#include "tests/runtime/run_time_error_status.h"

namespace quorvel {
namespace {

// Comparing bit patterns rather than doubles makes -0 differ from +0, so the tests below check the
// sign of a zero result too.
std::uint64_t Bits(double value) { return std::bit_cast<std::uint64_t>(value); }

// The text value's first word holds the address of the characters, the second word is 0, and the
// third is the text mark. A zero address reads as no text and must give +0.
TEST(TextToNumberTest, TypedValueCarriesTheTextsReference) {
  const std::string text = "-12.5e1";
  // NOLINTNEXTLINE(*-reinterpret-cast): the low word of a text value is its address
  const TypedValue value{reinterpret_cast<std::uintptr_t>(text.c_str()), 0, kTextTypeMark};
  EXPECT_EQ(Bits(TextToNumber(value)), Bits(-125.0));
  const TypedValue no_text{0, 0, kTextTypeMark};
  EXPECT_EQ(Bits(TextToNumber(no_text)), 0U);
}

// The conversion must end the child process with the run-time error status, and its output must
// contain this code.
TEST(TextToNumberDeathTest, ADoubleInsteadOfATextIsARunTimeError) {
  const TypedValue number{0, 0, kDoubleTypeMark};
  EXPECT_EXIT(TextToNumber(number),
              testing::ExitedWithCode(test_fixtures::kObservedRunTimeErrorStatus), "80000601");
}

// Each NumberToText call raises the outstanding count by one and each ReleaseValue lowers it by
// one. EXPECT_NE compares the two pointers, so each call must hand out a text of its own. Both
// expected texts show 13 significant digits.
TEST(NumberToTextTest, HandsOutANewTextThatTheCallerReleases) {
  const std::size_t before = OutstandingValues();
  TextValue third = NumberToText(1.0 / 3.0);
  TextValue infinity = NumberToText(std::numeric_limits<double>::infinity());
  EXPECT_STREQ(third, "0.3333333333333");
  EXPECT_STREQ(infinity, "1.#INF");
  EXPECT_NE(third, infinity);
  EXPECT_EQ(OutstandingValues(), before + 2);
  ReleaseValue(third);
  ReleaseValue(infinity);
  EXPECT_EQ(OutstandingValues(), before);
}

TEST(NumberToTextTest, TakesTheNumberAsATypedValue) {
  // The double's low 32 bits go in the first word and its high 32 bits in the second. The result
  // prints with 13 significant digits, as NumberToText does for 1/3.
  const std::uint64_t bits = 0xAB31482FE620C4F3;  // -1.2345678901234e-100
  TextValue text = NumberToText(TypedValue{
      static_cast<std::uint32_t>(bits), static_cast<std::uint32_t>(bits >> 32), kDoubleTypeMark});
  EXPECT_STREQ(text, "-1.234567890123e-100");
  ReleaseValue(text);
}

// The error message must name the wrong mark.
TEST(NumberToTextDeathTest, RefusesAValueMarkedAsText) {
  EXPECT_EXIT(NumberToText(TypedValue{0, 0, kTextTypeMark}),
              testing::ExitedWithCode(test_fixtures::kObservedRunTimeErrorStatus),
              "type mark 0x80000004 is not that of a double-precision number");
}

}  // namespace
}  // namespace quorvel
