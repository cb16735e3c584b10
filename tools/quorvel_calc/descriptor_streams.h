// A batch's streams on file descriptors: standard input, output and error in the tool.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "quorvel_calc/batch_streams.h"

namespace quorvel::calc {

inline constexpr int kStandardInputDescriptor = 0;
inline constexpr int kStandardOutputDescriptor = 1;
inline constexpr int kStandardErrorDescriptor = 2;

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

// Writes with write(2) (_write on Windows). A write that a signal interrupts is made again; on a
// descriptor in non-blocking mode (one the caller shares with another program), a write that
// would block waits until the descriptor takes more. A closed pipe fails with EPIPE as long as
// SIGPIPE is ignored, as the tool does.
class DescriptorSink final : public BatchSink {
 public:
  explicit DescriptorSink(int descriptor) : descriptor_(descriptor) {}

  bool Write(std::string_view bytes) override;

 private:
  int descriptor_;
};

}  // namespace quorvel::calc
