// libFuzzer target comparing FormatNumber, with its integer shortcuts, with FormatNumberFull,
// the plain stages: the texts must be equal for every double. The first eight input bytes,
// zero-padded, are a double's bits; the same bits also give a whole number below 2^44 and its
// two neighbours, so that the shortcut for whole numbers and its edges are reached densely, and
// a number whose 18 digits are 13 of the bits' digits, then 49995, at one of the bits' decimal
// exponents, with its neighbours: the turning points where the shortcut by the 64-bit product
// must leave the number to the full stages.
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "convert/format_number.h"

namespace {

void CheckSameText(double number) {
  if (quorvel::FormatNumber(number).View() != quorvel::FormatNumberFull(number).View()) {
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, data, std::min(size, sizeof bits));
  CheckSameText(std::bit_cast<double>(bits));

  const auto whole = static_cast<double>(bits >> 20);
  CheckSameText(whole);
  CheckSameText(std::nextafter(whole, 0.0));
  CheckSameText(std::nextafter(whole, INFINITY));

  constexpr std::uint64_t kThirteenDigits = 9'000'000'000'000;
  const std::uint64_t thirteen = 1'000'000'000'000 + (bits >> 10) % kThirteenDigits;
  const int exponent = static_cast<int>(bits % 650) - 345;
  std::array<char, 48> text{};
  std::snprintf(text.data(), text.size(), "%llu49995e%d", static_cast<unsigned long long>(thirteen),
                exponent);
  const auto turning = std::bit_cast<std::uint64_t>(std::strtod(text.data(), nullptr));
  for (std::uint64_t neighbour = turning - 2; neighbour != turning + 3; ++neighbour) {
    CheckSameText(std::bit_cast<double>(neighbour));
  }
  return 0;
}
