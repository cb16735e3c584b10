// How error messages show the bytes they complain about.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quorvel::calc {

// At most this many bytes of a quoted field are shown.
inline constexpr std::size_t kMaxQuotedBytes = 24;

// `bytes` in single quotes, safe for any terminal: printable ASCII as it is, a quote or a
// backslash after a backslash, every other byte (control characters, NUL, bytes of 0x80 and
// above) as \xHH. Beyond kMaxQuotedBytes the text is cut, followed by "... (N bytes)".
std::string QuotedBytes(std::string_view bytes);

}  // namespace quorvel::calc
