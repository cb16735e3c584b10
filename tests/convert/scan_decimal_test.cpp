// ScanDecimal reads a text in place straight to N and P; they must be IntegerOfDigits' N and P
// for ScanNumber's result on the same text, once WithoutKeptZeros has removed the trailing zeros
// that ScanDecimal may keep in an N below 2^64.
#include "convert/scan_decimal.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <string>

#include "convert/number_from_scan.h"
#include "convert/scan_number.h"
#include "numeric/uint128.h"

namespace quorvel {
namespace {

void ExpectSameNumber(const std::string& text) {
  const ScannedNumber plain = ScanNumber(text.c_str());
  // Scanned from a block of exactly the text's size, so that the address sanitizer reports any
  // read past its end, which a string's spare capacity would hide.
  const auto exact = std::make_unique<char[]>(text.size() + 1);  // NOLINT(*-avoid-c-arrays)
  std::memcpy(exact.get(), text.c_str(), text.size() + 1);
  const ScannedDecimal scanned = ScanDecimal(exact.get());
  ASSERT_EQ(scanned.has_digits, plain.has_digits) << text;
  ASSERT_EQ(scanned.stop, plain.stop) << text;
  if (!plain.has_digits) return;
  ASSERT_EQ(scanned.negative, plain.negative) << text;
  if (plain.digit_count == 0) {
    ASSERT_EQ(scanned.integer.n, Uint128{0}) << text;
    return;
  }
  const IntegerAndPower expected = IntegerOfDigits(plain);
  const IntegerAndPower got = WithoutKeptZeros(scanned.integer);
  EXPECT_TRUE(got.n == expected.n) << text;
  EXPECT_EQ(got.p, expected.p) << text;
}

// Leading zeros before and after the point, the point rules, 19, 20, 25 and more digits before
// and after the point, the 25th digit's rounding (also into a carry), and exponent parts.
TEST(ScanDecimalTest, FormsTheSameIntegerAndPowerAsTheDigitCollectingScan) {
  for (const char* text : {"",
                           "  ",
                           "-",
                           "+.",
                           ".",
                           "-.e5",
                           ".5",
                           "5.",
                           "5.e2",
                           "-00.000e7",
                           "000123.4500",
                           "0.000120e-07x",
                           "1.2.3",
                           "12,5",
                           "1e",
                           "1e+",
                           "1e-x",
                           "1E+123456789012",
                           "7d-3",
                           "1234567890123456789",
                           "12345678901234567890",
                           "0.12345678901234567890",
                           "1234567890.1234567890",
                           "1.2345678901234567890",
                           "-9.87654321098765432109876",
                           "1.234567890123456789012345",
                           "12345678.9012345678901234567",
                           "1234567.89012345678900000000",
                           "123456789.012345678901234",
                           "1234567890123456789012345",
                           "1234567890123456789012345678.9",
                           "0.001234567890123456789012345678",
                           "999999999999999999999999500",
                           "99999999999999999999999949",
                           "10000000000000000000000000000",
                           "100000000000000000000.000000",
                           "0.0000000000000000000000"}) {
    ExpectSameNumber(text);
  }
  ExpectSameNumber("1" + std::string(5300, '0') + "e-5300");
  ExpectSameNumber("0." + std::string(5300, '0') + "1e5301");
  ExpectSameNumber("1e" + std::string(5000, '9'));
}

// Random mantissas of 1 to 40 digits with leading and trailing zeros, a point anywhere and an
// exponent now and then.
TEST(ScanDecimalTest, AgreesWithTheDigitCollectingScanOnRandomTexts) {
  std::mt19937_64 random(31);
  // A count below `bound`, as a size on every target (size_t is 32 bits wide on some).
  const auto below = [&random](std::uint64_t bound) {
    return static_cast<std::size_t>(random() % bound);
  };
  for (int i = 0; i < 100000; ++i) {
    std::string text = below(3) == 0 ? "-" : "";
    text.append(below(4) == 0 ? below(6) : 0, '0');
    for (std::size_t digits = 1 + below(40); digits > 0; --digits) {
      text += static_cast<char>('0' + below(10));
    }
    text.append(below(4) == 0 ? below(8) : 0, '0');
    if (below(2) == 0) text.insert(text.size() - below(text.size() + 1) % 30, ".");
    if (below(2) == 0) text += "e" + std::to_string(static_cast<int>(below(800)) - 400);
    ExpectSameNumber(text);
  }
}

}  // namespace
}  // namespace quorvel
