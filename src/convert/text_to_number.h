// Text to number: any GBK text, in ASCII or full-width characters, becomes a double by fixed
// integer rules, the same on every machine and thread and whatever the FPU settings.
#pragma once

namespace quorvel {

// Reads the longest leading part of `text` that forms a decimal number and ignores the rest; a
// text without one gives +0. Null stands for the empty text. The text is only read.
double TextToNumber(const char* text);

}  // namespace quorvel
