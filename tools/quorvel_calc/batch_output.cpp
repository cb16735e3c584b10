#include "quorvel_calc/batch_output.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "quorvel_calc/descriptor_output.h"
#include "quorvel_calc/same_file.h"

namespace quorvel::calc {

BatchOutput::BatchOutput(std::FILE* out, std::FILE* err)
    : answers_(out, kBlockRoom), reports_(err, 0), reports_in_answers_(SameFile(out, err)) {}

bool BatchOutput::Report(unsigned long long line_number, std::string_view reason) {
  Block& block = reports_in_answers_ ? answers_ : reports_;
  std::array<char, 24> digits{};
  const char* const digits_end =
      std::to_chars(digits.data(), digits.data() + digits.size(), line_number).ptr;
  block.Append("line ");
  block.Append(std::string_view(digits.data(), digits_end));
  block.Append(": ");
  block.Append(reason);
  block.Append("\n");
  return !block.Full() || Flush();
}

bool BatchOutput::Flush() {
  reports_.Write();
  return answers_.Write();
}

// A block without room gets it with its first text. A report longer than the room left makes
// the block longer, and it is then written at once: reports are short, so the block stays about
// kBlockRoom.
void BatchOutput::Block::Append(std::string_view text) {
  if (text.size() > bytes_.size() - used_) {
    bytes_.resize(std::max(used_ + text.size(), kBlockRoom));
  }
  std::memcpy(bytes_.data() + used_, text.data(), text.size());
  used_ += text.size();
}

bool BatchOutput::Block::Write() {
  if (ok_ && used_ != 0) {
    ok_ = WriteThrough(file_, std::string_view(bytes_.data(), used_));
  }
  used_ = 0;
  return ok_;
}

}  // namespace quorvel::calc
