#include "quorvel_calc/batch_writer.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>

namespace quorvel::calc {

bool BatchWriter::Reject(unsigned long long line_number, std::string_view reason) {
  if (!Flush()) {
    return false;
  }
  const std::string report =
      "line " + std::to_string(line_number) + ": " + std::string(reason) + "\n";
  (void)err_.Write(report);  // see above: a lost report does not stop the batch
  return Commit(0);
}

bool BatchWriter::Flush() {
  if (write_error_ != 0) {
    return false;
  }
  if (used_ != 0 && !out_.Write(std::string_view(block_.data(), used_))) {
    write_error_ = errno != 0 ? errno : EIO;
    return false;
  }
  used_ = 0;
  return true;
}

void ReportWriteFailure(BatchSink& err, int error) {
  const std::string message =
      std::string("quorvel-calc: writing standard output failed: ") + std::strerror(error) + "\n";
  (void)err.Write(message);  // nowhere left to say that this failed too
}

}  // namespace quorvel::calc
