// The four operations of the calculator. The exact result is rounded first to a 64-bit
// significand and then to a double, both to nearest with ties to even, which is what the
// x87 unit does at extended precision when the result is stored. No exception traps:
// overflow gives an infinity, an invalid operation the default NaN
// (IeeeDouble::kDefaultNanBits).
//
// Two implementations: on the x87 unit (arithmetic_x87.cpp) and with integer arithmetic
// (arithmetic_software.cpp), which Calculate uses where there is no x87 unit.
#pragma once

#include <cstdint>

#include "numeric/x87_control_word.h"

namespace quorvel {

enum class Operation : std::uint8_t { kAdd, kSubtract, kMultiply, kDivide };

// True where Calculate runs on the x87 unit; elsewhere it runs CalculateInSoftware.
inline constexpr bool kCalculatesOnX87 = QUORVEL_HAS_X87 != 0;

// first op second, as the calculator computes it.
double Calculate(Operation operation, double first, double second);

// The same two roundings reproduced with integer arithmetic; gives the same bits as the
// x87 path for every pair of operands. Built everywhere so the two can be compared.
double CalculateInSoftware(Operation operation, double first, double second);

}  // namespace quorvel
