// The calculator's text for a number, formatted into a fixed buffer.
#pragma once

#include "convert/number_layout.h"

namespace quorvel {

// At most 13 significant digits in fixed or exponential notation, "0" for both zeros and
// "1.#INF", "-1.#INF", "-1.#IND", "1.#QNAN", "-1.#QNAN" for the values that are not numbers.
// Integer arithmetic only; no allocation, no state, safe on any thread.
// Whole numbers below 10^13, the numbers whose shown digits one 64-bit product with a cut power
// of ten decides, and the rounding to 13 digits take shorter integer paths that give the same
// text (the reasoning is in direct_display_digits.h).
NumberText FormatNumber(double number);

// The same text by the plain four stages (special values or the 17-digit expansion, the
// rounding on the digit text, the layout), against which FormatNumber is checked.
NumberText FormatNumberFull(double number);

}  // namespace quorvel
