#include "quorvel_calc/batch_driver.h"

#include <array>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "quorvel_calc/batch_input.h"
#include "quorvel_calc/batch_output.h"

namespace quorvel::calc {
namespace {

constexpr std::size_t kReadChunk = std::size_t{1} << 16;

// Splits the input into lines and hands them to the reader, piece by piece.
class LineSplitter {
 public:
  LineSplitter(LineReader& reader, BatchOutput& output) : reader_(reader), output_(output) {}

  // Bytes of the current line that the line break has not ended yet. A CR at the end of a piece
  // is held back until the next byte shows whether it stood before the line break.
  bool TakePiece(std::string_view piece) {
    if (piece.empty()) {
      return true;
    }
    line_started_ = true;
    if (held_carriage_return_ && !Deliver("\r")) {
      return false;
    }
    held_carriage_return_ = piece.back() == '\r';
    if (held_carriage_return_) {
      piece.remove_suffix(1);
    }
    return Deliver(piece);
  }

  // The line break (or the input's end after a final line without one). False once a write
  // failed.
  bool EndLine() {
    held_carriage_return_ = false;
    line_started_ = false;
    if (std::exchange(skipping_, false)) {
      ++line_number_;
      return true;
    }
    std::size_t length = 0;
    const bool answered = reader_.Finish(output_.Space(), length, reason_);
    return Answered(answered, length);
  }

  // A whole line, from its start to its line break, in one piece: the usual case.
  bool TakeWholeLine(std::string_view line) {
    if (line_started_) {
      return TakePiece(line) && EndLine();
    }
    if (!line.empty() && line.back() == '\r') {
      line.remove_suffix(1);
    }
    std::size_t length = 0;
    const bool answered = reader_.AnswerWhole(line, output_.Space(), length, reason_);
    return Answered(answered, length);
  }

  bool LineStarted() const { return line_started_; }
  bool AllAnswered() const { return all_answered_; }

 private:
  bool Deliver(std::string_view piece) {
    if (skipping_ || piece.empty() || reader_.Take(piece, reason_)) {
      return true;
    }
    // Rejected before its end: its empty output line goes out now, the rest of it is skipped.
    skipping_ = true;
    return Reject() && output_.Commit(0);
  }

  // Ends the output line of a line the reader answered or rejected at its end.
  bool Answered(bool answered, std::size_t length) {
    if (!answered) {
      if (!Reject()) {
        return false;
      }
      length = 0;
    }
    ++line_number_;
    return output_.Commit(length);
  }

  bool Reject() {
    all_answered_ = false;
    return output_.Report(line_number_, reason_);
  }

  LineReader& reader_;
  BatchOutput& output_;
  std::string reason_;
  unsigned long long line_number_ = 1;
  bool line_started_ = false;
  bool held_carriage_return_ = false;
  bool skipping_ = false;
  bool all_answered_ = true;
};

// Feeds `in` to the splitter; false when a write failed. A failed read ends the input and
// leaves its errno in `read_error`.
bool SplitInput(BatchInput& in, LineSplitter& lines, BatchOutput& output, int& read_error) {
  std::array<char, kReadChunk> chunk{};
  for (;;) {
    // What the lines read so far gave goes out before the read, which may wait for more input:
    // a script that writes a line can wait for its answer.
    if (!output.Flush()) {
      return false;
    }
    const std::size_t count = in.ReadAvailable(chunk, read_error);
    if (count == 0) {
      break;
    }
    std::string_view rest(chunk.data(), count);
    for (std::size_t end = rest.find('\n'); end != std::string_view::npos; end = rest.find('\n')) {
      if (!lines.TakeWholeLine(rest.substr(0, end))) {
        return false;
      }
      rest.remove_prefix(end + 1);
    }
    if (!lines.TakePiece(rest)) {
      return false;
    }
  }
  return !lines.LineStarted() || lines.EndLine();
}

}  // namespace

int RunBatch(LineReader& reader, BatchInput& in, std::FILE* out, std::FILE* err) {
  BatchOutput output(out, err);
  LineSplitter lines(reader, output);
  int read_error = 0;
  if (!SplitInput(in, lines, output, read_error) || !output.Flush()) {
    ReportWriteFailure(err);
    return 1;
  }
  if (read_error != 0) {
    std::fprintf(err, "quorvel-calc: reading standard input failed: %s\n",
                 std::strerror(read_error));
    return 1;
  }
  return lines.AllAnswered() ? 0 : 1;
}

void ReportWriteFailure(std::FILE* err) {
  std::fprintf(err, "quorvel-calc: writing standard output failed: %s\n", std::strerror(errno));
}

}  // namespace quorvel::calc
