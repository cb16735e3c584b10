// The line reader of the batch modes whose lines are short: each line is collected whole in a
// fixed buffer, and a longer one is rejected as soon as it passes the limit.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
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

// Answers a run of lines of the mode's usual form, as LineReader::AnswerUsualLines does.
using AnswerUsualLinesFunction = UsualLines (*)(std::string_view rest, BatchOutput& output);

class BoundedLineReader final : public LineReader {
 public:
  BoundedLineReader(AnswerUsualLinesFunction answer_usual_lines, AnswerLineFunction answer_line)
      : answer_usual_lines_(answer_usual_lines), answer_line_(answer_line) {}

  UsualLines AnswerUsualLines(std::string_view rest, BatchOutput& output) override {
    return answer_usual_lines_(rest, output);
  }
  bool Take(std::string_view piece, std::string& reason) override;
  bool Finish(AnswerSpace answer, std::size_t& length, std::string& reason) override;
  bool AnswerWhole(std::string_view line, AnswerSpace answer, std::size_t& length,
                   std::string& reason) override;

 private:
  AnswerUsualLinesFunction answer_usual_lines_;
  AnswerLineFunction answer_line_;
  std::array<char, kMaxBoundedLineLength> line_{};
  std::size_t length_ = 0;
};

}  // namespace quorvel::calc
