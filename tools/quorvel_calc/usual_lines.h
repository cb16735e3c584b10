// The loop in which a batch mode answers its usual lines (LineReader::AnswerUsualLines): the
// lines found 64 bytes at a time, each answered by the mode's function inlined into the loop,
// the answers written straight into the output block.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "quorvel_calc/batch_driver.h"
#include "quorvel_calc/batch_output.h"
#include "quorvel_calc/line_breaks.h"

namespace quorvel::calc {

// A run of lines answered in turn: their count, and where the next answer goes in the output
// block, kept in locals while the run goes on.
class AnsweredRun {
 public:
  explicit AnsweredRun(BatchOutput& output) : output_(output), answers_(output.Answers()) {}

  AnswerSpace NextAnswer() const { return AnswerSpace(answers_.next, kMaxAnswerLength); }

  // The line answered in NextAnswer() with `length` bytes. False once writing the answers failed.
  bool Add(std::size_t length) {
    ++count_;
    answers_.next += length;
    *answers_.next++ = '\n';
    if (answers_.next < answers_.full) {
      return true;
    }
    if (!output_.EndAnswers(answers_.next)) {
      failed_ = true;
      return false;
    }
    answers_ = output_.Answers();
    return true;
  }

  // The run's lines, which took `taken` bytes from the start of the input, their answers handed
  // to the output.
  UsualLines End(std::size_t taken) {
    const bool written = !failed_ && output_.EndAnswers(answers_.next);
    return {taken, count_, written};
  }

 private:
  BatchOutput& output_;
  BatchOutput::AnswerRoom answers_;
  unsigned long long count_ = 0;
  bool failed_ = false;
};

// Answers the whole lines at the start of `rest` (followed by kInputPadding zero bytes) with
// `answer_line` until it declines one. `answer_line(line, answer, length)` gets a line without
// its line break and without a CR before the break; it writes the answer to `answer`, sets
// `length` and returns true, or returns false, having written nothing, for a line that is not
// of the usual form. The line lies in `rest`, so up to kInputPadding bytes past its end may be
// read.
template <typename AnswerLine>
UsualLines AnswerLinesWhile(std::string_view rest, BatchOutput& output, AnswerLine answer_line) {
  static_assert(kLineBreakWindow <= kInputPadding, "a window may reach into the padding");
  AnsweredRun run(output);
  std::size_t taken = 0;
  for (std::size_t window = 0; window < rest.size(); window += kLineBreakWindow) {
    for (std::uint64_t breaks = LineBreaksIn(rest.data() + window); breaks != 0;
         breaks &= breaks - 1) {
      const std::size_t end = window + static_cast<std::size_t>(std::countr_zero(breaks));
      std::string_view line(rest.data() + taken, end - taken);
      if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
      }
      std::size_t length = 0;
      if (!answer_line(line, run.NextAnswer(), length)) {
        return run.End(taken);
      }
      taken = end + 1;
      if (!run.Add(length)) {
        return run.End(taken);
      }
    }
  }
  return run.End(taken);
}

// The same for a mode whose usual line has `kLength` bytes: the line break is looked for only
// where it must be, so finding a line does not wait for a search. `answer_line` gets the kLength
// bytes before such a line break and declines them when they are not a usual line, which they
// are not when they hold a line break themselves.
template <std::size_t kLength, typename AnswerLine>
UsualLines AnswerFixedLinesWhile(std::string_view rest, BatchOutput& output,
                                 AnswerLine answer_line) {
  static_assert(kLength + 2 <= kInputPadding, "a line break may be looked for in the padding");
  AnsweredRun run(output);
  // A line break looked for past the end of `rest` is not found there: the bytes are zero.
  for (const char* line = rest.data();;) {
    std::size_t line_break = 0;
    if (line[kLength] == '\n') {
      line_break = 1;
    } else if (line[kLength] == '\r' && line[kLength + 1] == '\n') {
      line_break = 2;
    }
    std::size_t length = 0;
    if (line_break == 0 ||
        !answer_line(std::string_view(line, kLength), run.NextAnswer(), length)) {
      return run.End(static_cast<std::size_t>(line - rest.data()));
    }
    line += kLength + line_break;
    if (!run.Add(length)) {
      return run.End(static_cast<std::size_t>(line - rest.data()));
    }
  }
}

}  // namespace quorvel::calc
