// libFuzzer target comparing FormatNumber, with its integer shortcuts, with FormatNumberFull,
// the plain stages: the texts must be equal for every double. The first eight input bytes,
// zero-padded, are a double's bits; the same bits also give a whole number below 2^44 and its
// two neighbours, so that the shortcut for whole numbers and its edges are reached densely.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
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
  return 0;
}
