#include "quorvel_calc/batch_driver.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "quorvel_calc/batch_input.h"
#include "quorvel_calc/batch_output.h"

namespace quorvel::calc {
namespace {

// Each read takes up to this much, and before each read the answers so far are written: the larger
// the reads, the fewer the writes.
constexpr std::size_t kReadChunk = std::size_t{1} << 17;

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

  // The lines at the start of `rest` that the reader answers in one run, taken off `rest`.
  // False once a write failed.
  bool TakeUsualLines(std::string_view& rest) {
    if (line_started_) {
      return true;
    }
    const UsualLines answered = reader_.AnswerUsualLines(rest, output_);
    rest.remove_prefix(answered.bytes);
    line_number_ += answered.count;
    return answered.written;
  }

  // A whole line, from its start to its line break, in one piece.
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
  // A read and the zero bytes after it. On the stack, which keeps its pages from one run to the
  // next, and not cleared first: only the bytes read and the padding are looked at.
  std::array<char, kReadChunk + kInputPadding> buffer;  // NOLINT(*-member-init): see above
  for (;;) {
    // What the lines read so far gave goes out before the read, which may wait for more input:
    // a script that writes a line can wait for its answer.
    if (!output.Flush()) {
      return false;
    }
    const std::size_t count = in.ReadAvailable(std::span(buffer.data(), kReadChunk), read_error);
    if (count == 0) {
      break;
    }
    std::fill_n(buffer.data() + count, kInputPadding, '\0');
    std::string_view rest(buffer.data(), count);
    for (;;) {
      if (!lines.TakeUsualLines(rest)) {
        return false;
      }
      // A line of another form, or the end of one begun in an earlier read.
      const std::size_t end = rest.find('\n');
      if (end == std::string_view::npos) {
        break;
      }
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
