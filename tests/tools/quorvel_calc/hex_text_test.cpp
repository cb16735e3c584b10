// Reading and writing a double's bits as 16 hex digits: every byte value at every position,
// and random words both ways.
#include "quorvel_calc/hex_text.h"

#include <gtest/gtest.h>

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
