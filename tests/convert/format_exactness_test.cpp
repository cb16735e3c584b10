// Doubles whose 18 digits lie within 10^-4 of an integer ending in 49995, where the roundings
// to 17 and then 13 digits turn: the 18 digits' exact value Y is given in the comments as its
// distance from that integer. Within about 10^-5 the expansion's own error decides the side,
// and the text can differ from what Y itself rounds to. The expected texts were worked out by
// tools/exactness_cases.py, a model of the expansion in exact integer arithmetic written apart
// from this code; FormatNumber, with its shortcuts, and FormatNumberFull must both give them.
// The script writes more such doubles into fuzz/corpus/number_to_text_paths.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>

#include "convert/format_number.h"

namespace quorvel {
namespace {

struct TurningCase {
  std::uint64_t bits;
  const char* text;
};

TEST(FormatExactnessTest, EighteenDigitsNextToATurningIntegerAreShownAsTheProcedureRoundsThem) {
  const auto kCases = std::to_array<TurningCase>({
      {0x8D0313BE3A0EB1AF, "-5.456905012609e-246"},  // Y = ...49995 + 5.3e-05
      {0x824FE0467CAC12F3, "-1.52313761833e-297"},   // Y = ...49995 + 2.5e-06
      {0xD4149D88F62B57F7, "-1.100854136226e+097"},  // Y = ...49995 + 1.1e-11, not as Y rounds
      {0x6B2398A8BA686845, "1.258292608645e+208"},   // Y = ...49995 - 2.7e-08
      {0x271D1191690A4FF0, "2.814273057187e-120"},   // Y = ...49995 + 9.6e-11, not as Y rounds
      {0x1B2DC8C6B53DD555, "9.187549819318e-178"},   // Y = ...49995 + 2.0e-09, not as Y rounds
      {0x3AB328018BEEF836, "6.189725832128e-026"},   // Y = ...49995 + 1.8e-05
      {0x9B84EC1EA90C0705, "-4.130502216399e-176"},  // Y = ...49995 + 1.4e-09, not as Y rounds
      {0x7285A1F3CA9ADD97, "4.615893241673e+243"},   // Y = ...49995 + 1.9e-06, not as Y rounds
      {0x14EFBC4A9F28C505, "7.722511017905e-208"},   // Y = ...49995 + 2.5e-09, not as Y rounds
  });
  for (const TurningCase& c : kCases) {
    SCOPED_TRACE(c.text);
    const auto number = std::bit_cast<double>(c.bits);
    EXPECT_EQ(FormatNumber(number).View(), c.text);
    EXPECT_EQ(FormatNumberFull(number).View(), c.text);
  }
}

}  // namespace
}  // namespace quorvel
