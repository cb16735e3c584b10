// The line loop shared by every batch mode of quorvel-calc: one input line in, one output line
// out, reading as it goes, in constant memory whatever the lines' length.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "quorvel_calc/batch_streams.h"

namespace quorvel::calc {

// The longest answer line a mode writes, without its line break.
inline constexpr std::size_t kMaxAnswerLength = 32;
using AnswerSpace = std::span<char, kMaxAnswerLength>;

// How a batch mode reads its lines: the driver hands over each line in one or more pieces (a
// whole line when the read holds it), without its line break and without a CR right before the
// break, then asks for the answer.
class LineReader {
 public:
  virtual ~LineReader() = default;

  // The next piece of the current line. Returns false and sets `reason` to reject the line
  // before its end: the reader is then ready for the next line and the driver skips the rest
  // of this one.
  virtual bool Take(std::string_view piece, std::string& reason) = 0;

  // The current line is complete. Writes the answer (without a line break) to `answer`, sets
  // `length` and returns true, or sets `reason` and returns false. Either way the reader is then
  // ready for the next line.
  virtual bool Finish(AnswerSpace answer, std::size_t& length, std::string& reason) = 0;
};

// Reads `in` until its end and writes one line to `out` for each input line: the answer, or an
// empty line for a rejected line, which is reported on `err` as "line N: <reason>". A final line
// without a line break counts; a CR right before a line break is dropped, any other CR (one that
// ends the input included) is a byte of its line. Whatever is answered is written before each
// read of `in`, which may wait for more input. Stops at the first failed write of `out`, reported
// on `err`. Returns the exit status: 0 when every line was answered, 1 when some line was
// rejected or a stream failed.
int RunBatch(LineReader& reader, BatchInput& in, BatchSink& out, BatchSink& err);

}  // namespace quorvel::calc
