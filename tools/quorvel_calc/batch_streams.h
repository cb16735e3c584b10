// Where a batch reads its lines and writes its answers and reports: the standard streams'
// descriptors in the tool (descriptor_streams.h), texts in memory in the tests, the benchmark and
// the fuzz target.
#pragma once

#include <algorithm>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace quorvel::calc {

class BatchInput {
 public:
  virtual ~BatchInput() = default;

  // Reads what is available now into `buffer`, up to its size, waiting only while nothing is.
  // Returns the count of bytes read, 0 at the input's end; on a failure returns 0 and sets
  // `error` to the errno value.
  virtual std::size_t ReadAvailable(std::span<char> buffer, int& error) = 0;
};

class BatchSink {
 public:
  virtual ~BatchSink() = default;

  // Writes all of `bytes`. Returns false, with errno telling why, when writing fails.
  virtual bool Write(std::string_view bytes) = 0;
};

// A text in memory, handed out at most `piece_size` bytes a read (as a pipe may hand out a
// little at a time).
class MemoryInput final : public BatchInput {
 public:
  explicit MemoryInput(std::string_view text, std::size_t piece_size = kWholeText)
      : rest_(text), piece_size_(piece_size) {}

  std::size_t ReadAvailable(std::span<char> buffer, int& /*error*/) override {
    const std::size_t count = std::min({buffer.size(), rest_.size(), piece_size_});
    rest_.copy(buffer.data(), count);
    rest_.remove_prefix(count);
    return count;
  }

 private:
  static constexpr std::size_t kWholeText = std::string_view::npos;
  std::string_view rest_;
  std::size_t piece_size_;
};

// Keeps everything written to it.
class MemorySink final : public BatchSink {
 public:
  bool Write(std::string_view bytes) override {
    text.append(bytes);
    return true;
  }

  std::string text;
};

}  // namespace quorvel::calc
