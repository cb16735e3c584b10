// The hex reading sixteen digits at a time must agree with the digit table on every byte value.
#include "quorvel_calc/hex_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>

namespace quorvel::calc {
namespace {

// Every byte value at every position of a field: accepted exactly when it is a hex digit, with
// its value in its place; otherwise reported at its column.
TEST(HexTextTest, ReadWordFieldChecksEveryByteAtEveryPosition) {
  const std::string base = "0123456789abcdef";
  for (std::size_t position = 0; position < kWordHexDigits; ++position) {
    for (int byte = 0; byte < 256; ++byte) {
      std::string field = base;
      field[position] = static_cast<char>(byte);
      std::uint64_t word = 0;
      std::string reason;
      const int value = HexDigitValue(static_cast<char>(byte));
      const bool accepted = ReadWordField(field, 5, word, reason);
      ASSERT_EQ(accepted, value >= 0) << "byte " << byte << " at " << position;
      if (accepted) {
        const unsigned shift = 4 * (15 - static_cast<unsigned>(position));
        const std::uint64_t expected = (0x0123456789ABCDEFULL & ~(std::uint64_t{0xF} << shift)) |
                                       (static_cast<std::uint64_t>(value) << shift);
        ASSERT_EQ(word, expected) << "byte " << byte << " at " << position;
      } else {
        ASSERT_NE(reason.find(" at column " + std::to_string(5 + position) + " "),
                  std::string::npos)
            << reason;
      }
    }
  }
}

// Two words read at once: every byte value at every position of either, accepted exactly when
// it is a hex digit, with its value in its place and the other word untouched.
TEST(HexTextTest, ReadTwoHexWordsAtChecksEveryByteOfBoth) {
  const std::string base = "0123456789abcdef FEDCBA9876543210";
  constexpr std::uint64_t kFirst = 0x0123456789ABCDEF;
  constexpr std::uint64_t kSecond = 0xFEDCBA9876543210;
  for (std::size_t position = 0; position < base.size(); ++position) {
    if (position == kWordHexDigits) continue;  // the space between the words
    const bool in_first = position < kWordHexDigits;
    const unsigned shift = 4 * (15 - static_cast<unsigned>(position % (kWordHexDigits + 1)));
    for (int byte = 0; byte < 256; ++byte) {
      std::string line = base;
      line[position] = static_cast<char>(byte);
      std::uint64_t first = 0;
      std::uint64_t second = 0;
      const int value = HexDigitValue(static_cast<char>(byte));
      const bool accepted =
          ReadTwoHexWordsAt(line.data(), line.data() + kWordHexDigits + 1, first, second);
      ASSERT_EQ(accepted, value >= 0) << "byte " << byte << " at " << position;
      if (accepted) {
        const auto with_digit = [&](std::uint64_t word) {
          return (word & ~(std::uint64_t{0xF} << shift)) |
                 (static_cast<std::uint64_t>(value) << shift);
        };
        ASSERT_EQ(first, in_first ? with_digit(kFirst) : kFirst) << byte << " at " << position;
        ASSERT_EQ(second, in_first ? kSecond : with_digit(kSecond)) << byte << " at " << position;
      }
    }
  }
}

// A parse line's hex decoded: accepted exactly when the count of digits is even, every character
// is a hex digit and no byte is NUL, with the bytes in their order. Every byte value is put at
// every position of lines of one to three blocks of sixteen digits and of the lengths between.
// The line is followed by hex digits, which must not count, and the text's room by marks, which
// must stay.
TEST(HexTextTest, DecodeHexTextChecksEveryByteAtEveryPosition) {
  const std::string digits = "0123456789abcdefABCDEF";
  constexpr std::size_t kReadPast = 15;
  constexpr std::size_t kWrittenPast = 7;
  for (std::size_t length = 0; length <= 42; ++length) {
    std::string base;
    for (std::size_t i = 0; i < length; ++i) base += digits[(7 * i + 3) % digits.size()];
    for (std::size_t position = 0; position < std::max<std::size_t>(length, 1); ++position) {
      for (int byte = 0; byte < (length == 0 ? 1 : 256); ++byte) {
        std::string hex = base + std::string(kReadPast, 'f');
        if (length != 0) hex[position] = static_cast<char>(byte);
        std::string expected;  // the bytes, when the line is to be accepted
        bool accept = length % 2 == 0;
        for (std::size_t i = 0; accept && i < length; i += 2) {
          const int high = HexDigitValue(hex[i]);
          const int low = HexDigitValue(hex[i + 1]);
          accept = high >= 0 && low >= 0 && (high | low) != 0;
          expected += static_cast<char>((high << 4) | low);
        }
        std::string text(length / 2 + kWrittenPast + 8, '#');
        ASSERT_EQ(DecodeHexText(std::string_view(hex).substr(0, length), text.data()), accept)
            << "length " << length << ", byte " << byte << " at " << position;
        if (accept) {
          ASSERT_EQ(text.substr(0, length / 2), expected) << hex;
          ASSERT_EQ(text.substr(length / 2 + kWrittenPast), std::string(8, '#'))
              << "wrote too far past the text";
        }
      }
    }
  }
}

// Random words written and read back, in both cases.
TEST(HexTextTest, WordsRoundTrip) {
  std::mt19937_64 random(5);
  for (int i = 0; i < 100000; ++i) {
    const std::uint64_t word = random();
    std::string hex(kWordHexDigits, ' ');
    WriteHexWord(word, hex.data());
    ASSERT_EQ(hex, [word] {
      std::string expected;
      for (int shift = 60; shift >= 0; shift -= 4) {
        expected += "0123456789abcdef"[(word >> shift) & 0xF];
      }
      return expected;
    }());
    for (char& c : hex) {
      if (random() % 2 == 0 && c >= 'a') c = static_cast<char>(c - 'a' + 'A');
    }
    std::uint64_t read = 0;
    std::string reason;
    ASSERT_TRUE(ReadWordField(hex, 1, read, reason)) << hex;
    ASSERT_EQ(read, word) << hex;
  }
}

}  // namespace
}  // namespace quorvel::calc
