// How the tests name a line or text in a failure's trace, however long it is.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "quorvel_calc/quoted_bytes.h"

namespace quorvel::calc {

// `bytes` quoted as the reports quote them; past kMaxQuotedBytes their last bytes follow, so
// that long texts that differ only at the end are told apart.
inline std::string QuotedBothEnds(std::string_view bytes) {
  constexpr std::size_t kLastBytes = 12;
  if (bytes.size() <= kMaxQuotedBytes) return QuotedBytes(bytes);
  return QuotedBytes(bytes) + " ending " + QuotedBytes(bytes.substr(bytes.size() - kLastBytes));
}

}  // namespace quorvel::calc
