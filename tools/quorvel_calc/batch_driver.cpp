#include "quorvel_calc/batch_driver.h"

#include <cstddef>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "quorvel_calc/batch_writer.h"

namespace quorvel::calc {
namespace {

// Each read takes up to this much; before each read the answers so far are written.
constexpr std::size_t kReadSize = std::size_t{1} << 16;

// Splits what is read into lines and hands them to the reader, piece by piece.
class LineSplitter {
 public:
  LineSplitter(LineReader& reader, BatchWriter& writer) : reader_(reader), writer_(writer) {}

  // The next bytes read. False once a write failed.
  bool Take(std::string_view bytes) {
    for (;;) {
      const std::size_t end = bytes.find('\n');
      if (end == std::string_view::npos) {
        return TakePiece(bytes);
      }
      if (!TakePiece(bytes.substr(0, end))) {
        return false;
      }
      held_carriage_return_ = false;  // it stood right before the line break
      if (!EndLine()) {
        return false;
      }
      bytes.remove_prefix(end + 1);
    }
  }

  // The input has ended. A CR held back is a byte of the last line: only a CR right before a
  // line break is dropped. False once a write failed.
  bool End() {
    if (held_carriage_return_) {
      held_carriage_return_ = false;
      if (!Deliver("\r")) {
        return false;
      }
    }
    return !line_started_ || EndLine();
  }

  bool AllAnswered() const { return all_answered_; }

 private:
  // Bytes of the current line. A CR at the end of a piece is held back until the next byte shows
  // whether it stood before the line break.
  bool TakePiece(std::string_view piece) {
    if (piece.empty()) {
      return true;
    }
    line_started_ = true;
    if (held_carriage_return_) {
      held_carriage_return_ = false;
      if (!Deliver("\r")) {
        return false;
      }
    }
    if (piece.back() == '\r') {
      held_carriage_return_ = true;
      piece.remove_suffix(1);
    }
    return Deliver(piece);
  }

  bool Deliver(std::string_view piece) {
    if (skipping_ || piece.empty() || reader_.Take(piece, reason_)) {
      return true;
    }
    // Rejected before its end: its report and empty output line go out now, the rest of it is
    // skipped.
    skipping_ = true;
    all_answered_ = false;
    return writer_.Reject(line_number_, reason_);
  }

  bool EndLine() {
    line_started_ = false;
    const unsigned long long line_number = line_number_++;
    if (skipping_) {
      skipping_ = false;
      return true;
    }
    std::size_t length = 0;
    if (reader_.Finish(writer_.Space(), length, reason_)) {
      return writer_.Commit(length);
    }
    all_answered_ = false;
    return writer_.Reject(line_number, reason_);
  }

  LineReader& reader_;
  BatchWriter& writer_;
  std::string reason_;
  unsigned long long line_number_ = 1;
  bool line_started_ = false;
  bool held_carriage_return_ = false;
  bool skipping_ = false;
  bool all_answered_ = true;
};

}  // namespace

int RunBatch(LineReader& reader, BatchInput& in, BatchSink& out, BatchSink& err) {
  BatchWriter writer(out, err);
  LineSplitter lines(reader, writer);
  std::vector<char> buffer(kReadSize);
  int read_error = 0;
  bool written = true;
  for (;;) {
    // What the lines read so far gave goes out before the read, which may wait for more input:
    // a script that writes a line can wait for its answer.
    if (!writer.Flush()) {
      written = false;
      break;
    }
    const std::size_t count = in.ReadAvailable(buffer, read_error);
    if (count == 0) {
      written = lines.End() && writer.Flush();
      break;
    }
    if (!lines.Take(std::string_view(buffer.data(), count))) {
      written = false;
      break;
    }
  }
  if (!written) {
    ReportWriteFailure(err, writer.WriteError());
    return 1;
  }
  if (read_error != 0) {
    const std::string message = std::string("quorvel-calc: reading standard input failed: ") +
                                std::strerror(read_error) + "\n";
    (void)err.Write(message);
    return 1;
  }
  return lines.AllAnswered() ? 0 : 1;
}

}  // namespace quorvel::calc
