/*
 * Take appends each piece of a line to the fixed buffer, and Finish hands the whole line to the
 * mode's answer function. Both reset the held length, so the next line always starts empty.
 */
#include "quorvel_calc/bounded_line_reader.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace quorvel::calc {

bool BoundedLineReader::Take(std::string_view piece, std::string& reason) {
  // A piece that overflows is refused whole. For example, with 250 bytes held, a 7-byte piece
  // exceeds the 6 left; a line of exactly 256 bytes still fits.
  if (piece.size() > line_.size() - length_) {
    reason = "longer than " + std::to_string(kMaxBoundedLineLength) +
             " bytes, the longest line this mode reads; skipped to its end";
    length_ = 0;
    return false;
  }
  piece.copy(line_.data() + length_, piece.size());
  length_ += piece.size();
  return true;
}

bool BoundedLineReader::Finish(AnswerSpace answer, std::size_t& length, std::string& reason) {
  const std::string_view line(line_.data(), length_);
  length_ = 0;
  return answer_line_(line, answer, length, reason);
}

}  // namespace quorvel::calc
