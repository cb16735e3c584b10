// The one writer of a batch's output: answer lines written by the modes straight into a block,
// which goes out when it fills and whenever the driver is about to wait for input; a report
// written at once, after the answers before it.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "quorvel_calc/batch_driver.h"
#include "quorvel_calc/batch_streams.h"

namespace quorvel::calc {

class BatchWriter {
 public:
  BatchWriter(BatchSink& out, BatchSink& err)
      : out_(out), err_(err), block_(kBlockSize + kMaxAnswerLength + 1) {}

  // Room for the next answer line, in the block itself; Commit ends it.
  AnswerSpace Space() { return AnswerSpace(block_.data() + used_, kMaxAnswerLength); }

  // Ends the output line whose first `length` bytes were written to Space(). False once writing
  // the answers failed.
  bool Commit(std::size_t length) {
    used_ += length;
    block_[used_++] = '\n';
    return used_ < kBlockSize || Flush();
  }

  // Writes "line N: <reason>" to the reports' sink and adds the line's empty output line. The
  // answers before it are written first, so that where both sinks are one file (2>&1) the report
  // stands right before its empty line; a report that cannot be written does not stop the batch
  // (the empty line and the exit status still tell of the rejection). False once writing the
  // answers failed.
  bool Reject(unsigned long long line_number, std::string_view reason);

  // Writes the answers collected. False once writing the answers failed.
  bool Flush();

  // The errno value of the failed write of the answers.
  int WriteError() const { return write_error_; }

 private:
  static constexpr std::size_t kBlockSize = std::size_t{1} << 16;

  BatchSink& out_;
  BatchSink& err_;
  std::vector<char> block_;
  std::size_t used_ = 0;
  int write_error_ = 0;
};

// Reports on `err` that writing standard output failed, for the errno value `error`.
void ReportWriteFailure(BatchSink& err, int error);

}  // namespace quorvel::calc
