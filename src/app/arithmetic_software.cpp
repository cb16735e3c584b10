// The calculation with integer arithmetic: the exact result, rounded to a 64-bit significand
// and then to a double.
#include <bit>
#include <cstdint>
#include <optional>

#include "app/arithmetic.h"
#include "app/nan_operands.h"
#include "numeric/ieee_double.h"
#include "numeric/uint128.h"

namespace quorvel {
namespace {

double FromBits(std::uint64_t bits) { return IeeeDouble{bits}.ToDouble(); }

double DefaultNan() { return FromBits(IeeeDouble::kDefaultNanBits); }

// A finite non-zero magnitude: significand × 2^exponent, the significand in [2^52, 2^53)
// (subnormal operands are normalised, their exponent going below -1074).
struct Magnitude {
  std::uint64_t significand;
  int exponent;
};

Magnitude Unpack(std::uint64_t bits) {
  const IeeeDouble number{bits};
  const int biased = number.ExponentField();
  const std::uint64_t fraction = number.Fraction();
  if (biased == 0) {
    const int shift = std::countl_zero(fraction) - 11;
    return {fraction << shift, -1074 - shift};
  }
  return {fraction | (std::uint64_t{1} << IeeeDouble::kFractionBits), biased - 1075};
}

int BitLength(Uint128 value) { return 128 - CountLeadingZeros(value); }

// Drops the low `drop` bits (0 <= drop <= 127) of `value`, rounding to nearest with ties to
// even. A lowest bit that stands for lost non-zero bits (a sticky bit) takes part as well.
Uint128 ShiftRightRounded(Uint128 value, int drop) {
  if (drop == 0) return value;
  Uint128 kept = value >> drop;
  const Uint128 rest = value & ((Uint128{1} << drop) - 1);
  const Uint128 half = Uint128{1} << (drop - 1);
  if (rest > half || (rest == half && (kept & 1) != 0)) ++kept;
  return kept;
}

// The extended value: a 64-bit significand with its top bit set, and its exponent.
struct Extended {
  std::uint64_t significand;
  int exponent;
};

// The first rounding: the exact value × 2^exponent (with a sticky lowest bit where bits
// were lost) to 64 significant bits. The extended exponent range holds every result of
// two doubles, so no overflow or underflow happens here.
Extended RoundToExtended(Uint128 exact, int exponent) {
  const int length = BitLength(exact);
  if (length <= 64) {
    const int shift = 64 - length;
    return {static_cast<std::uint64_t>(exact) << shift, exponent - shift};
  }
  int drop = length - 64;
  Uint128 kept = ShiftRightRounded(exact, drop);
  if ((kept >> 64) != 0) {
    kept >>= 1;  // rounded up to 2^64; the dropped bit is 0
    ++drop;
  }
  return {static_cast<std::uint64_t>(kept), exponent + drop};
}

// The second rounding: the extended value to a double, to nearest with ties to even (text
// to number rounds its halfway cases the other way), in the subnormal range to the bits that
// range has; too large a result becomes an infinity.
double RoundToDoubleTiesToEven(bool negative, Extended value) {
  const std::uint64_t sign = IeeeDouble::Zero(negative).bits;
  const int lead = value.exponent + 63;  // the weight of the top bit is 2^lead
  if (lead < -1022) {
    // Units of 2^-1074; a carry up to 2^52 gives the smallest normal double.
    const int drop = value.exponent >= -1074 - 127 ? -1074 - value.exponent : 127;
    return FromBits(sign | static_cast<std::uint64_t>(ShiftRightRounded(value.significand, drop)));
  }
  if (lead > 1023) return FromBits(sign | IeeeDouble::kInfinityBits);
  // The significand's implicit bit adds one to the biased exponent, and a carry to 2^53
  // adds two, which is the next binade with a zero fraction.
  const auto kept = static_cast<std::uint64_t>(ShiftRightRounded(value.significand, 11));
  const std::uint64_t bits = (static_cast<std::uint64_t>(lead + 1022) << 52) + kept;
  return FromBits(sign | (bits >= IeeeDouble::kInfinityBits ? IeeeDouble::kInfinityBits : bits));
}

double AddInSoftware(IeeeDouble a, IeeeDouble b) {
  if (a.IsInfinity() || b.IsInfinity()) {
    if (!a.IsInfinity()) return b.ToDouble();
    if (!b.IsInfinity()) return a.ToDouble();
    return a.Negative() == b.Negative() ? a.ToDouble() : DefaultNan();
  }
  if (b.Magnitude() == 0) {
    // x + 0 is x; +0 + -0 is +0 when rounding to nearest.
    return a.Magnitude() == 0 ? FromBits(a.bits & b.bits) : a.ToDouble();
  }
  if (a.Magnitude() == 0) return b.ToDouble();
  // Make the first operand the larger magnitude; it gives the result its sign.
  if (a.Magnitude() < b.Magnitude()) return AddInSoftware(b, a);

  const Magnitude larger = Unpack(a.Magnitude());
  const Magnitude smaller = Unpack(b.Magnitude());
  // 70 guard bits below the larger operand; the smaller one is aligned to it and what
  // falls off its end is kept as a sticky lowest bit.
  constexpr int kGuardBits = 70;
  const Uint128 x = Uint128{larger.significand} << kGuardBits;
  const Uint128 full = Uint128{smaller.significand} << kGuardBits;
  const int distance = larger.exponent - smaller.exponent;
  Uint128 y = 1;
  if (distance < 127) {
    y = full >> distance;
    if ((y << distance) != full) y |= 1;
  }
  const Uint128 exact = a.Negative() == b.Negative() ? x + y : x - y;
  if (exact == 0) return 0.0;  // equal magnitudes of opposite signs: +0
  return RoundToDoubleTiesToEven(a.Negative(),
                                 RoundToExtended(exact, larger.exponent - kGuardBits));
}

double MultiplyInSoftware(IeeeDouble a, IeeeDouble b) {
  const bool negative = a.Negative() != b.Negative();
  if (a.IsInfinity() || b.IsInfinity()) {
    if (a.Magnitude() == 0 || b.Magnitude() == 0) return DefaultNan();
    return IeeeDouble::Infinity(negative).ToDouble();
  }
  if (a.Magnitude() == 0 || b.Magnitude() == 0) return IeeeDouble::Zero(negative).ToDouble();
  const Magnitude x = Unpack(a.Magnitude());
  const Magnitude y = Unpack(b.Magnitude());
  const Uint128 exact = Uint128{x.significand} * y.significand;
  return RoundToDoubleTiesToEven(negative, RoundToExtended(exact, x.exponent + y.exponent));
}

double DivideInSoftware(IeeeDouble a, IeeeDouble b) {
  const bool negative = a.Negative() != b.Negative();
  const double infinity = IeeeDouble::Infinity(negative).ToDouble();
  const double zero = IeeeDouble::Zero(negative).ToDouble();
  if (a.IsInfinity()) return b.IsInfinity() ? DefaultNan() : infinity;
  if (b.IsInfinity()) return zero;
  if (b.Magnitude() == 0) return a.Magnitude() == 0 ? DefaultNan() : infinity;
  if (a.Magnitude() == 0) return zero;
  const Magnitude x = Unpack(a.Magnitude());
  const Magnitude y = Unpack(b.Magnitude());
  // Both significands lie in [2^52, 2^53), so the quotient has 74 or 75 bits; a non-zero
  // remainder becomes the sticky lowest bit.
  constexpr int kQuotientShift = 74;
  const Uint128 dividend = Uint128{x.significand} << kQuotientShift;
  Uint128 quotient = dividend / y.significand;
  if (quotient * y.significand != dividend) quotient |= 1;
  return RoundToDoubleTiesToEven(
      negative, RoundToExtended(quotient, x.exponent - y.exponent - kQuotientShift));
}

}  // namespace

double CalculateInSoftware(Operation operation, double first, double second) {
  if (const auto nan = NanOperandResult(first, second)) return *nan;
  const IeeeDouble a = IeeeDouble::Of(first);
  const IeeeDouble b = IeeeDouble::Of(second);
  switch (operation) {
    case Operation::kAdd:
      return AddInSoftware(a, b);
    case Operation::kSubtract:
      return AddInSoftware(a, IeeeDouble{b.bits ^ IeeeDouble::kSignMask});
    case Operation::kMultiply:
      return MultiplyInSoftware(a, b);
    case Operation::kDivide:
      return DivideInSoftware(a, b);
  }
  return DefaultNan();
}

#if !QUORVEL_HAS_X87
// Without an x87 unit this is the calculation itself (with one, see arithmetic_x87.cpp).
double Calculate(Operation operation, double first, double second) {
  return CalculateInSoftware(operation, first, second);
}
#endif

}  // namespace quorvel
