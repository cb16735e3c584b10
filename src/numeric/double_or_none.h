// A double, or none where a shortcut does not apply: what the conversions' shortcuts return
// across a call.
#pragma once

#include <optional>

namespace quorvel {

// Used like std::optional<double>, which GCC returns through memory, writing its flag as one
// byte and reading it back as eight: a load the store cannot forward, which stalls the caller.
// This pair comes back in two registers.
struct DoubleOrNone {
  double value = 0;
  bool found = false;

  // Implicit, as std::optional<double> is made from std::nullopt or a double.
  constexpr DoubleOrNone(std::nullopt_t /*none*/) {}                     // NOLINT(*-explicit-*)
  constexpr DoubleOrNone(double result) : value(result), found(true) {}  // NOLINT(*-explicit-*)

  constexpr explicit operator bool() const { return found; }
  constexpr double operator*() const { return value; }
};

}  // namespace quorvel
