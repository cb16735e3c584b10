// Where a batch's answers and rejection reports go: collected in blocks and written a block at
// a time, or sooner when the driver is about to wait for input.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string_view>
#include <vector>

#include "quorvel_calc/batch_driver.h"

namespace quorvel::calc {

// When standard output and standard error are one file (SameFile), a report is written into the
// answers' block in its place, so the merged stream keeps the lines' order. Otherwise the
// reports have a block of their own, always written before the answers' block, so that a
// report is out no later than its line's empty output line.
class BatchOutput {
 public:
  BatchOutput(std::FILE* out, std::FILE* err);

  // Room for the next answer; Commit ends it.
  AnswerSpace Space() { return answers_.Space(); }

  // Ends the output line whose first `length` bytes were written to Space(). False once writing
  // the answers failed.
  bool Commit(std::size_t length) {
    answers_.EndLine(length);
    return !answers_.Full() || Flush();
  }

  // For a loop that writes many answer lines in turn, keeping its place in a local rather than
  // in the block: each line goes at `next` (an answer of up to kMaxAnswerLength bytes and its
  // line break) while `next` is before `full`; EndAnswers then takes the lines.
  struct AnswerRoom {
    char* next;
    const char* full;
  };
  AnswerRoom Answers() { return answers_.Room(); }

  // Ends the answer lines written into Answers() up to `next`. False once writing the answers
  // failed.
  bool EndAnswers(const char* next) {
    answers_.EndAt(next);
    return !answers_.Full() || Flush();
  }

  // Adds "line N: <reason>" to the reports. False once writing the answers failed.
  bool Report(unsigned long long line_number, std::string_view reason);

  // Writes what is collected, reports first. False once writing the answers failed. A failure
  // to write the reports is not one: their lines' empty answers and the exit status still tell
  // of the rejections, and there is nowhere left to say it.
  bool Flush();

 private:
  static constexpr std::size_t kBlockSize = std::size_t{1} << 16;
  // A block and room for one more line beyond it.
  static constexpr std::size_t kBlockRoom = kBlockSize + kMaxAnswerLength + 1;

  class Block {
   public:
    // The reports' block, often unused, gets its room when it is first written to.
    Block(std::FILE* file, std::size_t room) : file_(file), bytes_(room) {}

    AnswerSpace Space() { return AnswerSpace(bytes_.data() + used_, kMaxAnswerLength); }
    void EndLine(std::size_t length) {
      used_ += length;
      bytes_[used_++] = '\n';
    }
    AnswerRoom Room() { return {bytes_.data() + used_, bytes_.data() + kBlockSize}; }
    void EndAt(const char* next) { used_ = static_cast<std::size_t>(next - bytes_.data()); }
    void Append(std::string_view text);
    bool Full() const { return used_ >= kBlockSize; }
    // Writes what is collected; false once any write failed.
    bool Write();

   private:
    std::FILE* file_;
    std::vector<char> bytes_;
    std::size_t used_ = 0;
    bool ok_ = true;
  };

  Block answers_;
  Block reports_;
  bool reports_in_answers_;
};

}  // namespace quorvel::calc
