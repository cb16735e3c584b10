// The conversions as the calculation command calls them: the argument comes as a typed value,
// a text result is handed out from the value memory, and a value of the wrong type is a
// run-time error. The only part of the conversions that uses the run-time layer; the
// conversions themselves (text_to_number.h, format_number.h) work on bytes and buffers.
#pragma once

#include "convert/typed_value.h"
#include "runtime/value_memory.h"

namespace quorvel {

// `value` must carry a text (low = its reference, high 0, mark kTextTypeMark); null stands for
// the empty text. Any other mark is a programming error and raises a run-time error.
double TextToNumber(const TypedValue& value);

// A new text value from the value memory holding FormatNumber's text for `number`; the caller
// releases it with ReleaseValue. Never null and never empty.
TextValue NumberToText(double number);

// The same for a number passed as a typed value: low word, high word and the double mark.
// Any other mark is a programming error and raises a run-time error.
TextValue NumberToText(const TypedValue& value);

}  // namespace quorvel
