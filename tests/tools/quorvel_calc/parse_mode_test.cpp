// The parse mode, in bounded memory and fed in pieces, must give the bits TextToNumber gives on
// the whole text.
#include "quorvel_calc/parse_mode.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "convert/text_to_number.h"
#include "quorvel_calc/batch_driver.h"
#include "quorvel_calc/hex_text.h"
#include "quoted_both_ends.h"

namespace quorvel::calc {
namespace {

std::uint64_t Bits(double value) { return std::bit_cast<std::uint64_t>(value); }

std::uint64_t WholeTextBits(const std::string& text) { return Bits(TextToNumber(text.c_str())); }

// The parse mode's answer for `text`, its hex handed over in pieces of `piece_size` digits.
std::string ParseAnswer(std::string_view text, std::size_t piece_size) {
  ParseLineReader reader;
  const std::string hex = HexOfBytes(text);
  std::string reason;
  for (std::size_t at = 0; at < hex.size(); at += piece_size) {
    EXPECT_TRUE(reader.Take(std::string_view(hex).substr(at, piece_size), reason)) << reason;
  }
  std::array<char, kMaxAnswerLength> answer{};
  std::size_t length = 0;
  EXPECT_TRUE(reader.Finish(answer, length, reason)) << reason;
  return {answer.data(), length};
}

std::string HexBits(std::uint64_t bits) {
  std::string hex(kWordHexDigits, '0');
  WriteHexWord(bits, hex.data());
  return hex;
}

std::string Repeat(std::string_view part, std::size_t times) {
  std::string text;
  text.reserve(part.size() * times);
  for (std::size_t i = 0; i < times; ++i) text += part;
  return text;
}

// Texts far longer than the parse mode converts whole: runs of digits and zeros that cancel
// with long exponents, full-width forms, exponents of many digits, long garbage after the
// number, lengths around the point where the mode starts to stream, and pairs split there.
TEST(ParseModeTest, MatchesTextToNumberOnLongTexts) {
  const std::size_t direct = ParseLineReader::kDirectTextLength;
  const std::string full_width_one = "\xA3\xB1";
  const std::string full_width_zero = "\xA3\xB0";
  std::vector<std::string> texts = {
      Repeat("7", 100000),
      "1" + Repeat("0", 9000) + "e-9000",
      Repeat("9", 30000) + "e-29990",
      "0." + Repeat("0", 10000) + "123e10005",
      "-" + Repeat("0", 9000) + "." + Repeat("0", 9000) + "25e9001",
      "." + Repeat("0", 6000) + "5",
      "-" + Repeat("0", 10000),
      Repeat("0", 5000) + "." + Repeat("0", 5000) + "e99999",
      "3.14159265358979323846264338327950288" + Repeat("4", 20000) + "e-3",
      Repeat(full_width_one, 5000) + "\xA3\xC5\xA3\xAD" + Repeat(full_width_zero, 3000) + "4990",
      "\xA3\xAD" + Repeat(full_width_zero, 4000) + "\xA3\xAE" + Repeat(full_width_one, 3000),
      "2.5e" + Repeat("0", 20000) + "17",
      "2.5e-" + Repeat("9", 10000),
      "2.5e+" + Repeat("9", 10000) + "x",
      "4e-" + Repeat("0", 10000) + "2",
      "1e+" + Repeat("0", 8000) + "x",
      "12.5" + Repeat("abc", 10000),
      "7e22" + Repeat(full_width_one, 5000),
      "7e" + Repeat(full_width_one, 3000),
      Repeat("\xA1\xA1", 3000) + "-42" + Repeat(" ", 5000),
      Repeat(" \t\r", 4000),
      Repeat(" ", 5000) + "1.5" + "\xA3",
      Repeat("1", 5000) + "." + Repeat("1", 5000) + "d-" + Repeat("0", 5000),
      Repeat("8", 6000) + "e",
      Repeat("8", 6000) + "e-",
      "-." + Repeat("0", 6000),
      Repeat("\x81\x35", 3000),
      "5" + Repeat(full_width_one, 3000),
  };
  for (std::size_t length = direct - 3; length <= direct + 3; ++length) {
    texts.push_back(Repeat(" ", length - 4) + "1.25");
    texts.push_back(Repeat("1", length));
    texts.push_back(Repeat(" ", length - 2) + full_width_one);
    texts.push_back(Repeat("6", length - 1) + "\xA3\xE5" + "\xA3\xB3");
  }
  for (const std::string& text : texts) {
    SCOPED_TRACE(QuotedBothEnds(text));
    ASSERT_GT(text.size(), direct - 4);
    const std::string expected = HexBits(WholeTextBits(text));
    for (const std::size_t piece_size : {std::size_t{1}, std::size_t{7}, std::size_t{65536}}) {
      SCOPED_TRACE("pieces of " + std::to_string(piece_size));
      ASSERT_EQ(ParseAnswer(text, piece_size), expected);
    }
  }
}

}  // namespace
}  // namespace quorvel::calc
