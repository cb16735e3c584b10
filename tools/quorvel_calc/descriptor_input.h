// A batch's input read from a file descriptor, standard input in the tool.
#pragma once

#include <cstddef>
#include <span>

#include "quorvel_calc/batch_input.h"

namespace quorvel::calc {

inline constexpr int kStandardInputDescriptor = 0;

// Reads with read(2) (_read on Windows, on a descriptor in binary mode), which hands over what
// a pipe or a terminal holds without waiting for a full buffer. A read that a signal interrupts
// is made again.
class DescriptorInput final : public BatchInput {
 public:
  explicit DescriptorInput(int descriptor) : descriptor_(descriptor) {}

  std::size_t ReadAvailable(std::span<char> buffer, int& error) override;

 private:
  int descriptor_;
};

}  // namespace quorvel::calc
