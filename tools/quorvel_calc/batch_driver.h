// The streaming loop shared by every batch mode of quorvel-calc: one input line in, one output
// line out, in constant memory whatever the lines' length.
#pragma once

#include <cstddef>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>

namespace quorvel::calc {

// Room for one answer line, inside the output buffer.
inline constexpr std::size_t kMaxAnswerLength = 32;
using AnswerSpace = std::span<char, kMaxAnswerLength>;

// The driver's read buffer holds this many zero bytes after the bytes read, so that the bytes
// past a line's end can be loaded a block at a time without checking where the input ends.
inline constexpr std::size_t kInputPadding = 64;

class BatchOutput;

// A run of lines a mode answered at once (LineReader::AnswerUsualLines).
struct UsualLines {
  std::size_t bytes = 0;         // the lines' bytes, line breaks included
  unsigned long long count = 0;  // the lines
  bool written = true;           // false when writing the answers failed
};

// How a batch mode reads its lines. The driver offers the lines it has read to
// AnswerUsualLines, which answers the lines of the usual form, by far the most, in one loop.
// Each other line it hands over whole (AnswerWhole) or, when the read buffer holds only a part
// of it, in pieces, without its line break and without a CR before the break, then asks for the
// answer with Finish.
class LineReader {
 public:
  virtual ~LineReader() = default;

  // Answers the whole lines at the start of `rest` while they are of the mode's usual form,
  // writing their answer lines to `output`, and says how many it answered: it stops at the first
  // other line, at the end of the last whole line, or when a write fails. The lines it leaves
  // get the same answers, or rejections, the general way. `rest` is followed by kInputPadding
  // zero bytes.
  virtual UsualLines AnswerUsualLines(std::string_view /*rest*/, BatchOutput& /*output*/) {
    return {};
  }

  // The next piece of the current line. Returns false and sets `reason` to reject the line
  // before its end: the reader is then ready for the next line and the driver skips the rest
  // of this one.
  virtual bool Take(std::string_view piece, std::string& reason) = 0;

  // The current line is complete. Writes the answer (without a line break) to `answer`, sets
  // `length` and returns true, or sets `reason` and returns false. Either way the reader is
  // then ready for the next line.
  virtual bool Finish(AnswerSpace answer, std::size_t& length, std::string& reason) = 0;

  // A line that came whole in one piece: Take then Finish, unless the mode answers such a line
  // more directly.
  virtual bool AnswerWhole(std::string_view line, AnswerSpace answer, std::size_t& length,
                           std::string& reason) {
    return Take(line, reason) && Finish(answer, length, reason);
  }
};

class BatchInput;

// Reads `in` until its end and writes one line to `out` for each input line: the answer, or an
// empty line for a rejected line, which is reported on `err` as "line N: <reason>". A final line
// without a line break counts; a CR before the line break is ignored. The answers and reports
// are written in blocks, and whatever is collected is written before each read of `in`, which
// may wait for more input. Stops at the first failed write of `out`, reported on `err`. Returns
// the exit status: 0 when every line was answered, 1 when some line was rejected or a stream
// failed.
int RunBatch(LineReader& reader, BatchInput& in, std::FILE* out, std::FILE* err);

// Reports on `err` that writing standard output failed, with the reason errno gives.
void ReportWriteFailure(std::FILE* err);

}  // namespace quorvel::calc
