// quorvel-calc --batch format: number to text, one double per line.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "quorvel_calc/bounded_line_reader.h"

namespace quorvel::calc {

// `line` is exactly 16 hex digits (either case), a double's bits, most significant first; the
// answer is the calculator's text for that double. Any other line is reported through
// `reason`.
bool FormatLine(std::string_view line, AnswerSpace answer, std::size_t& length,
                std::string& reason);

// The mode's reader: lines of at most kMaxBoundedLineLength bytes, each answered by FormatLine.
std::unique_ptr<LineReader> NewFormatReader();

}  // namespace quorvel::calc
