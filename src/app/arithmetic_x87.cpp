// The calculation on the x87 unit, at extended precision with the result stored as a double.
#include "app/arithmetic.h"

#if QUORVEL_HAS_X87
#include <cfenv>
#include <cfloat>
#include <cstdint>
#include <optional>

#include "app/nan_operands.h"

namespace quorvel {
namespace {

static_assert(LDBL_MANT_DIG == 64, "long double must be the x87 extended format");

double CalculateOnX87(Operation operation, double first, double second) {
  const std::uint16_t control = x87::ReadControlWord();
  const bool as_start_up_set = (control & x87::kCalculationFields) == x87::kCalculationSettings;
  std::fenv_t saved{};
  if (!as_start_up_set) {
    // Someone changed the unit: compute in the start-up state and give theirs back after.
    std::feholdexcept(&saved);
    x87::WriteControlWord(static_cast<std::uint16_t>((control & ~x87::kCalculationFields) |
                                                     x87::kCalculationSettings));
  }
  // The volatile loads and store keep the operation between the two control-word writes.
  const volatile long double x = first;
  const volatile long double y = second;
  volatile double result = 0.0;
  switch (operation) {
    case Operation::kAdd:
      result = static_cast<double>(x + y);
      break;
    case Operation::kSubtract:
      result = static_cast<double>(x - y);
      break;
    case Operation::kMultiply:
      result = static_cast<double>(x * y);
      break;
    case Operation::kDivide:
      result = static_cast<double>(x / y);
      break;
  }
  if (!as_start_up_set) std::fesetenv(&saved);
  return result;
}

}  // namespace

// Where there is no x87 unit, arithmetic_software.cpp defines Calculate.
double Calculate(Operation operation, double first, double second) {
  if (const auto nan = NanOperandResult(first, second)) return *nan;
  return CalculateOnX87(operation, first, second);
}

}  // namespace quorvel
#endif
