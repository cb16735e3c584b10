// The line reader of the batch modes whose lines are short: each line is collected whole in a
// fixed buffer, and a longer one is rejected as soon as it passes the limit.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "quorvel_calc/batch_driver.h"

namespace quorvel::calc {

// The longest line such a mode reads, in bytes, without its line break.
inline constexpr std::size_t kMaxBoundedLineLength = 256;

// Answers one whole line: writes the answer to `answer`, sets `length` and returns true, or sets
// `reason` and returns false.
using AnswerLineFunction = bool (*)(std::string_view line, AnswerSpace answer, std::size_t& length,
                                    std::string& reason);

class BoundedLineReader final : public LineReader {
 public:
  explicit BoundedLineReader(AnswerLineFunction answer_line) : answer_line_(answer_line) {}

  bool Take(std::string_view piece, std::string& reason) override;
  bool Finish(AnswerSpace answer, std::size_t& length, std::string& reason) override;

 private:
  AnswerLineFunction answer_line_;
  std::array<char, kMaxBoundedLineLength> line_{};
  std::size_t length_ = 0;
};

}  // namespace quorvel::calc
