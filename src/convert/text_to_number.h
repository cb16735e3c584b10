// Text to number: any GBK text, in ASCII or full-width characters, becomes a double by fixed
// integer rules, the same on every machine and thread and whatever the FPU settings.
#pragma once

namespace quorvel {

// Reads the longest leading part of `text` that forms a decimal number and ignores the rest; a
// text without one gives +0. Null stands for the empty text. The text is only read.
// The text is scanned where it stands (scan_decimal.h) and folded only when the scan read a
// byte of 0x80 or above; numbers with few significant digits or far from a halfway point take
// exact shortcuts that give the same bits (ValueOfScan in text_to_number.cpp orders them).
double TextToNumber(const char* text);

// The same bits by the plain sequence: fold the whole text, scan it, compute the value with the
// extended arithmetic. TextToNumber is checked against it.
double TextToNumberFull(const char* text);

}  // namespace quorvel
