#include "convert/scan_number.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "convert/number_from_scan.h"
#include "convert/text_to_number.h"

namespace quorvel {
namespace {

std::vector<int> Digits(const ScannedNumber& number) {
  return {number.digits.begin(), number.digits.begin() + number.digit_count};
}

TEST(ScanNumberTest, LeadingZerosAreNotCollectedButMoveThePoint) {
  const ScannedNumber number = ScanNumber("  -000.00120e-07x");
  EXPECT_TRUE(number.negative);
  EXPECT_TRUE(number.has_digits);
  EXPECT_EQ(Digits(number), (std::vector<int>{1, 2, 0}));
  EXPECT_EQ(number.adjustment, -5);
  EXPECT_EQ(number.exponent, 7);
  EXPECT_TRUE(number.exponent_negative);
}

TEST(ScanNumberTest, KeepsTwentyFiveDigitsAndCountsTheRestBeforeThePoint) {
  const ScannedNumber whole = ScanNumber("1234567890123456789012345678.9");
  EXPECT_EQ(whole.digit_count, 25);
  EXPECT_EQ(whole.digits[24], 5);
  EXPECT_EQ(whole.adjustment, 3);  // 6, 7 and 8 are not kept; 9 after the point is ignored

  const ScannedNumber fraction = ScanNumber("0.001234567890123456789012345678");
  EXPECT_EQ(fraction.digit_count, 25);
  EXPECT_EQ(fraction.adjustment, -27);
}

// The exponent part is read exactly, not capped, so that digits and exponent can cancel.
TEST(ScanNumberTest, ReadsTheExponentExactlyAndSaturatesOnlyFarAway) {
  EXPECT_EQ(ScanNumber("1e0000000000000000005300").exponent, 5300);
  EXPECT_EQ(ScanNumber("1E+123456789012").exponent, 123456789012);
  EXPECT_EQ(ScanNumber((std::string("1e") + std::string(5000, '9')).c_str()).exponent,
            ScannedNumber::kExponentCap);
}

TEST(ScanNumberTest, AnExponentLetterWithoutDigitsEndsTheNumber) {
  for (const char* text : {"1e", "1e+", "1e-x", "1d 5", "1E"}) {
    const ScannedNumber number = ScanNumber(text);
    EXPECT_EQ(number.exponent, 0) << text;
    EXPECT_FALSE(number.exponent_negative) << text;
    EXPECT_EQ(Digits(number), std::vector<int>{1}) << text;
  }
}

TEST(ScanNumberTest, APointNeedsADigitBeforeOrDirectlyAfterIt) {
  EXPECT_FALSE(ScanNumber(".").has_digits);
  EXPECT_FALSE(ScanNumber("-.e5").has_digits);
  EXPECT_TRUE(ScanNumber("5.").has_digits);
  EXPECT_TRUE(ScanNumber(".5").has_digits);
  EXPECT_EQ(ScanNumber("5.e2").exponent, 2);  // the point is part of "5."
  // Zeros only: digits, but none collected.
  const ScannedNumber zeros = ScanNumber("-00.000e7");
  EXPECT_TRUE(zeros.has_digits);
  EXPECT_EQ(zeros.digit_count, 0);
}

std::uint64_t Bits(double value) { return std::bit_cast<std::uint64_t>(value); }

std::uint64_t WholeTextBits(const std::string& text) { return Bits(TextToNumber(text.c_str())); }

std::uint64_t StreamedBits(std::string_view text, std::size_t piece_size) {
  NumberScanner scanner;
  for (std::size_t at = 0; at < text.size(); at += piece_size) {
    scanner.TakeText(text.substr(at, piece_size));
  }
  return Bits(NumberFromScan(scanner.Finish()));
}

// The scanner fed a text as typed, in pieces: random short texts from the pieces it reacts to
// (ASCII and full-width digits, signs, points, exponent letters, spaces, lone lead bytes, pairs
// that are not folded), each fed whole and byte by byte.
TEST(NumberScannerTest, TextInPiecesMatchesTextToNumber) {
  const std::vector<std::string> tokens = {
      " ",        "\t",         "+",           "-",        "0",        "00",       "1",
      "5",        "9",          "47",          ".",        "e",        "E",        "d",
      "D",        "x",          ",",           "\xA3\xB0", "\xA3\xB1", "\xA3\xB9", "\xA3\xAE",
      "\xA3\xE5", "\xA3\xC4",   "\xA3\xAB",    "\xA3\xAD", "\xA1\xA1", "\xA3",     "\x81\x35",
      "\xC8\xFD", "0000000000", "123456789012"};
  std::mt19937 random(20261212);
  std::uniform_int_distribution<std::size_t> pick(0, tokens.size() - 1);
  std::uniform_int_distribution<int> length(0, 14);
  for (int i = 0; i < 200000; ++i) {
    std::string text;
    for (int n = length(random); n > 0; --n) text += tokens[pick(random)];
    const std::uint64_t expected = WholeTextBits(text);
    ASSERT_EQ(StreamedBits(text, text.size() + 1), expected) << '"' << text << '"';
    ASSERT_EQ(StreamedBits(text, 1), expected) << '"' << text << '"';
  }
}

}  // namespace
}  // namespace quorvel
