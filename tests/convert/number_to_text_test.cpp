#include "convert/format_number.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "convert/decimal_expansion.h"

namespace quorvel {
namespace {

double FromBits(std::uint64_t bits) { return std::bit_cast<double>(bits); }

std::string Format(double number) { return std::string(FormatNumber(number).View()); }

struct FormatCase {
  std::uint64_t bits;
  const char* text;
  const char* what;
};

// Every number is given by its bits, so that what is tested does not hang on how the compiler
// reads a literal; `what` names the value.
TEST(FormatNumberTest, ShowsTheEdgeCases) {
  const auto kCases = std::to_array<FormatCase>({
      {0x3FD5555555555555, "0.3333333333333", "nearest to 1/3"},
      {0x3FE5555555555555, "0.6666666666667", "nearest to 2/3"},
      {0xBFD5555555555555, "-0.3333333333333", "nearest to -1/3"},
      {0x4040AAAAAAAAAAAB, "33.33333333333", "nearest to 100/3"},
      {0x3FD3333333333334, "0.3", "0.1 + 0.2 = 0.30000000000000004"},
      {0x3FF35C28F5C28F5D, "1.21", "1.1 * 1.1 = 1.2100000000000002"},
      {0x400921FB54442D11, "3.14159265359", "3.14159265358979"},
      {0x3FF0000000000000, "1", "1"},
      {0xBFF0000000000000, "-1", "-1"},
      {0x4059000000000000, "100", "100"},
      {0x3FE0000000000000, "0.5", "0.5"},
      {0x4415AF1D78B58C40, "1e+020", "1e20: a three-digit exponent"},
      {0x442043561A882930, "1.5e+020", "1.5e20"},
      {0x3EE4F8B588E368F1, "1e-005", "1e-5 (X = -5, exponential)"},
      {0xBE90C6F7A0B5ED8D, "-2.5e-007", "-2.5e-7"},
      {0x3F1A36E2EB1C432D, "0.0001", "1e-4 (X = -4, the smallest fixed exponent)"},
      {0x3F202C9DEDBC309D, "0.0001234", "0.0001234"},
      {0x426D1A94A2000000, "1000000000000", "1e12 (X = 12, the largest fixed exponent)"},
      {0x4271F71FB04CB000, "1234567890123", "1234567890123: the point stands last, then goes"},
      {0x42A2309CE5400000, "1e+013", "1e13 (X = 13, exponential)"},
      {0x42A674E79C5FE400, "1.234567890123e+013", "12345678901234"},
      {0x42DC12218377DE40, "1.234567890123e+014", "123456789012345"},
      {0x4340000000000000, "9.007199254741e+015", "2^53 = 9007199254740992"},
      {0x42A2309CE53FFF00, "1e+013", "9999999999999.5 rounds up into the exponential form"},
      {0x3F1A36E2EB1C42E3, "0.0001", "0.000099999999999999 rounds up into the fixed form"},
      {0x3FEFFFFFFFFFFFA6, "1", "0.99999999999999"},
      {0x4023FFFFFFFFFFFA, "10", "9.99999999999999"},
      {0x42A2309CE5400A00, "1.000000000001e+013", "10000000000005: a tie goes up, not to even"},
      {0x3FF3C0CA428C5ABE, "1.234567890124", "nearest to 1.2345678901235 (1.2345678901234999…)"},
      {0x3FBF9ADD3746F796, "0.1234567890123", "nearest to 0.12345678901235 (…1234999336…)"},
      {0x54B249AD2594C37D, "1e+100", "1e100"},
      {0x2B2BFF2EE48E0530, "1e-100", "1e-100"},
      {0xAB31482FE620C4F3, "-1.234567890123e-100", "-1.2345678901234e-100, a longest text"},
      {0x7FEFFFFFFFFFFFFF, "1.797693134862e+308", "the largest double"},
      {0xFFEFFFFFFFFFFFFF, "-1.797693134862e+308", "the most negative double"},
      {0x0010000000000000, "2.225073858507e-308", "2^-1022, the smallest normal"},
      {0x0000000000000001, "4.940656458412e-324", "2^-1074, the smallest subnormal"},
      {0x0000000000062D45, "2.000002437648e-318", "the subnormal nearest to 2e-318"},
      {0x000FFFFFFFFFFFFF, "2.225073858507e-308", "the largest subnormal"},
      {0x0000000000000000, "0", "+0"},
      {0x8000000000000000, "0", "-0 is shown without its sign"},
      {0x7FF0000000000000, "1.#INF", "+infinity"},
      {0xFFF0000000000000, "-1.#INF", "-infinity"},
      {0xFFF8000000000000, "-1.#IND", "the default NaN of 0/0"},
      {0x7FF8000000000000, "1.#QNAN", "a quiet NaN"},
      {0xFFF8000000000001, "-1.#QNAN", "a negative NaN other than the default one"},
      {0x7FF0000000000001, "1.#QNAN", "a signalling NaN is shown as the quiet one"},
      {0xFFF0000000000001, "-1.#QNAN", "a negative signalling NaN"},
      {0x7FFFFFFFFFFFFFFF, "1.#QNAN", "the NaN with every fraction bit set"},
  });
  for (const FormatCase& c : kCases) {
    EXPECT_EQ(Format(FromBits(c.bits)), c.text) << c.what;
  }
}

struct ExpansionCase {
  std::uint64_t bits;
  const char* digits;
  std::int32_t point_position;
  const char* what;
};

// The 17-digit text before the display rounding, where the two roundings part ways.
TEST(ExpandFiniteNumberTest, GivesSeventeenDigitTexts) {
  const auto kCases = std::to_array<ExpansionCase>({
      {0x3FF0000000000000, "1", 1, "1.0 is scaled to 0.0999… and carried back to 1"},
      {0x3FB999C000000000, "10000228881835937", 0, "26215 / 2^18, an exact half that goes down"},
      {0x3FB99A4000000000, "10000991821289062", 0,
       "0.100009918212890625: an exact half at 18 digits, kept below by the cut-off one tenth"},
      {0x3FF3C0CA428C5ABE, "12345678901235", 1, "nearest to 1.2345678901235, rounded up at 17"},
      {0x3FBF9ADD3746F796, "12345678901234999", 0, "nearest to 0.12345678901235"},
      {0x3FD5555555555555, "33333333333333331", 0, "nearest to 1/3"},
      {0x7FEFFFFFFFFFFFFF, "17976931348623157", 309, "the largest double"},
      {0x0000000000000001, "49406564584124654", -323, "the smallest subnormal"},
      {0xC415AF1D78B58C40, "1", 21, "-1e20: the sign is kept apart"},
  });
  for (const ExpansionCase& c : kCases) {
    const DecimalExpansion expansion = ExpandFiniteNumber(c.bits);
    EXPECT_EQ(DigitText(expansion), c.digits) << c.what;
    EXPECT_EQ(expansion.point_position, c.point_position) << c.what;
    EXPECT_EQ(expansion.negative, (c.bits >> 63) != 0) << c.what;
  }
}

// The C library's "%.13g" with its exponent widened to at least three digits.
std::string LibraryFormat(double number) {
  std::array<char, 40> buffer{};
  std::snprintf(buffer.data(), buffer.size(), "%.13g", number);
  std::string text = buffer.data();
  const std::size_t e = text.find('e');
  if (e != std::string::npos && text.size() - (e + 2) < 3) {
    text.insert(e + 2, 3 - (text.size() - (e + 2)), '0');
  }
  return text;
}

// Significant digits 14 to 41 of the number's exact value (printf prints it exactly).
std::string DigitsFromTheFourteenth(double number) {
  std::array<char, 64> buffer{};
  std::snprintf(buffer.data(), buffer.size(), "%.40e", std::fabs(number));
  std::string digits;
  for (const char* c = buffer.data(); *c != 'e'; ++c) {
    if (*c != '.') digits += *c;
  }
  return digits.substr(13);
}

// Numbers of every magnitude and the kind of results a calculator shows, with a fixed seed.
std::vector<double> CrossCheckNumbers() {
  std::mt19937_64 random(20240613);
  std::vector<double> numbers;
  while (numbers.size() < 200000) {
    const double number = FromBits(random());
    if (std::isfinite(number)) numbers.push_back(number);
  }
  for (int k = 1; k <= 20000; ++k) numbers.push_back(k / 3.0);
  for (int k = -1000; k <= 1000; ++k) numbers.push_back(k);
  std::uniform_int_distribution<int> cents(-99999, 99999);
  for (int i = 0; i < 20000; ++i) {
    numbers.push_back(cents(random) / 100.0 + cents(random) / 1000.0);
  }
  // n + 0.5 with 13 digits before the point: exact ties at the 13th digit.
  std::uniform_int_distribution<std::int64_t> thirteen_digits(1000000000000, 9999999999999);
  for (int i = 0; i < 2000; ++i)
    numbers.push_back(static_cast<double>(thirteen_digits(random)) + 0.5);
  // Nearest doubles to 14-digit decimals that end in 5: just below or just above a tie.
  std::uniform_int_distribution<std::int64_t> fourteen_digits(1000000000000, 9999999999999);
  for (int i = 0; i < 20000; ++i) {
    numbers.push_back(static_cast<double>(fourteen_digits(random) * 10 + 5) / 1e13);
  }
  return numbers;
}

// The shown text rounds the 17-digit text, not the exact value, and rounds ties up. So it may
// differ from a correctly rounded "%.13g" in two ways only: digits 14 to 17 of the exact value
// are 4999 and the 17-digit rounding carried them to 5000 (the text is one unit higher), or the
// exact value lies halfway at the 13th digit and the C library rounded to even (down).
TEST(FormatNumberTest, AgreesWithTheLibraryWhereverTheTwoRoundingsCannotMatter) {
  int compared = 0;
  int rounded_twice = 0;
  int ties_up = 0;
  int unexplained = 0;
  std::ostringstream examples;
  for (const double number : CrossCheckNumbers()) {
    ++compared;
    const std::string ours = Format(number);
    const std::string library = LibraryFormat(number);
    if (ours == library) continue;
    const std::string tail = DigitsFromTheFourteenth(number);
    if (tail.compare(0, 4, "4999") == 0) {
      ++rounded_twice;
    } else if (tail[0] == '5' && tail.find_first_not_of('0', 1) == std::string::npos) {
      ++ties_up;
    } else if (++unexplained <= 5) {
      examples << "\n  bits " << std::hex << std::bit_cast<std::uint64_t>(number) << std::dec
               << ": ours " << ours << ", library " << library << ", exact digits 14+ " << tail;
    }
  }
  EXPECT_EQ(unexplained, 0) << "of " << compared << " numbers, " << rounded_twice
                            << " differ by rounding twice through 4999, " << ties_up
                            << " by a tie going up, and these for no known reason:"
                            << examples.str();
  // The chosen numbers include both kinds, so the comparison above does see them.
  EXPECT_GT(rounded_twice, 0);
  EXPECT_GT(ties_up, 0);
}

}  // namespace
}  // namespace quorvel
