// libFuzzer target for quorvel-calc's batch reader. The first byte chooses the mode (parse,
// format, compute), the second the largest piece (1 to 256 bytes, times 2 from 128 on, so that
// pieces also cross the 256-byte limit of the short-line modes) and the third seeds the pieces'
// sizes; the rest is the input. The input is run whole, then handed over in pieces (across CR LF
// pairs, hex pairs, full-width pairs): the answers, the reports and the exit status must be the
// same.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "quorvel_calc/batch_driver.h"
#include "quorvel_calc/batch_streams.h"
#include "quorvel_calc/compute_mode.h"
#include "quorvel_calc/format_mode.h"
#include "quorvel_calc/parse_mode.h"

namespace {

using quorvel::calc::BatchInput;
using quorvel::calc::LineReader;
using quorvel::calc::MemorySink;

// Hands out the text in pieces whose sizes come from a small generator seeded by `seed`.
class PiecesInput final : public BatchInput {
 public:
  PiecesInput(std::string_view text, std::size_t largest, std::uint32_t seed)
      : rest_(text), largest_(largest), state_(seed) {}

  std::size_t ReadAvailable(std::span<char> buffer, int& /*error*/) override {
    state_ = state_ * 1103515245 + 12345;
    const std::size_t size = 1 + (state_ >> 16) % largest_;
    const std::size_t count = std::min({buffer.size(), rest_.size(), size});
    rest_.copy(buffer.data(), count);
    rest_.remove_prefix(count);
    return count;
  }

 private:
  std::string_view rest_;
  std::size_t largest_;
  std::uint32_t state_;
};

std::unique_ptr<LineReader> NewReader(std::uint8_t choice) {
  switch (choice % 3) {
    case 0:
      return quorvel::calc::NewParseReader();
    case 1:
      return quorvel::calc::NewFormatReader();
    default:
      return quorvel::calc::NewComputeReader();
  }
}

struct Result {
  int status;
  std::string output;
  std::string errors;
};

Result Run(std::uint8_t choice, BatchInput& input) {
  const std::unique_ptr<LineReader> reader = NewReader(choice);
  MemorySink out;
  MemorySink err;
  const int status = quorvel::calc::RunBatch(*reader, input, out, err);
  return {status, std::move(out.text), std::move(err.text)};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) {
    return 0;
  }
  const std::uint8_t choice = data[0];
  const std::size_t largest = data[1] < 128 ? data[1] + 1 : 2 * (data[1] + 1);
  const std::uint32_t seed = data[2];
  const std::string_view text(reinterpret_cast<const char*>(data + 3), size - 3);

  quorvel::calc::MemoryInput whole_input(text);
  const Result whole = Run(choice, whole_input);
  PiecesInput pieces_input(text, largest, seed);
  const Result pieces = Run(choice, pieces_input);
  if (pieces.status != whole.status || pieces.output != whole.output ||
      pieces.errors != whole.errors) {
    std::abort();
  }
  // One output line for each input line: a final line without a line break counts.
  const auto lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) +
                     (text.empty() || text.back() == '\n' ? 0 : 1);
  if (static_cast<std::size_t>(std::count(whole.output.begin(), whole.output.end(), '\n')) !=
      lines) {
    std::abort();
  }
  return 0;
}
