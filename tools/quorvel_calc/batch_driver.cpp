#include "quorvel_calc/batch_driver.h"

#include <array>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "quorvel_calc/batch_input.h"

namespace quorvel::calc {
namespace {

constexpr std::size_t kReadChunk = std::size_t{1} << 16;
constexpr std::size_t kOutputBlock = std::size_t{1} << 16;

// Collects output lines and writes them in large blocks; answers are written into it directly.
class OutputBuffer {
 public:
  explicit OutputBuffer(std::FILE* out) : out_(out), bytes_(kOutputBlock + kMaxAnswerLength + 1) {}

  // Room for the next answer; Commit ends it.
  AnswerSpace Space() { return AnswerSpace(bytes_.data() + used_, kMaxAnswerLength); }

  // Ends the line whose first `length` bytes were written to Space(). False once a write failed.
  bool Commit(std::size_t length) {
    used_ += length;
    bytes_[used_++] = '\n';
    return used_ < kOutputBlock || Flush();
  }

  // Writes what is collected; false once any write failed.
  bool Flush() {
    if (ok_ && used_ != 0) {
      ok_ = std::fwrite(bytes_.data(), 1, used_, out_) == used_ && std::fflush(out_) == 0;
    }
    used_ = 0;
    return ok_;
  }

 private:
  std::FILE* out_;
  std::vector<char> bytes_;
  std::size_t used_ = 0;
  bool ok_ = true;
};

// Splits the input into lines and hands them to the reader, piece by piece.
class LineSplitter {
 public:
  LineSplitter(LineReader& reader, OutputBuffer& output, std::FILE* err)
      : reader_(reader), output_(output), err_(err) {}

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
    Reject();
    skipping_ = true;
    return output_.Commit(0);
  }

  // Ends the output line of a line the reader answered or rejected at its end.
  bool Answered(bool answered, std::size_t length) {
    if (!answered) {
      Reject();
      length = 0;
    }
    ++line_number_;
    return output_.Commit(length);
  }

  void Reject() {
    all_answered_ = false;
    const std::string report = "line " + std::to_string(line_number_) + ": " + reason_ + "\n";
    std::fwrite(report.data(), 1, report.size(), err_);
  }

  LineReader& reader_;
  OutputBuffer& output_;
  std::FILE* err_;
  std::string reason_;
  unsigned long long line_number_ = 1;
  bool line_started_ = false;
  bool held_carriage_return_ = false;
  bool skipping_ = false;
  bool all_answered_ = true;
};

// Feeds `in` to the splitter; false when a write failed. A failed read ends the input and
// leaves its errno in `read_error`.
bool SplitInput(BatchInput& in, LineSplitter& lines, OutputBuffer& output, int& read_error) {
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
  OutputBuffer output(out);
  LineSplitter lines(reader, output, err);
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
