// quorvel-calc --batch compute: the calculation on doubles given by their bits.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "quorvel_calc/bounded_line_reader.h"

namespace quorvel::calc {

// `line` is "OP AHEX BHEX", fields separated by runs of spaces or tabs: OP 0 for "+", 1 "-",
// 2 "*", 3 "/", as the selection of the operator box; AHEX and BHEX 16 hex digits (either case)
// each, a double's bits. The answer is the 16 lowercase hex digits of the result's bits. Any
// other line is reported through `reason`.
bool ComputeLine(std::string_view line, AnswerSpace answer, std::size_t& length,
                 std::string& reason);

// The mode's reader: lines of at most kMaxBoundedLineLength bytes, each answered by
// ComputeLine.
std::unique_ptr<LineReader> NewComputeReader();

}  // namespace quorvel::calc
