#include "quorvel_calc/format_mode.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "convert/format_number.h"
#include "convert/number_layout.h"
#include "quorvel_calc/bounded_line_reader.h"
#include "quorvel_calc/hex_text.h"

namespace quorvel::calc {
namespace {

static_assert(kMaxNumberTextLength <= kMaxAnswerLength && kMaxAnswerLength <= kNumberTextCapacity,
              "every text fits the answer, and the answer's room can be copied from the text");

// The calculator's text for the double with the bits `bits`. The whole room is copied, a fixed
// size, rather than the text's length.
void WriteText(std::uint64_t bits, AnswerSpace answer, std::size_t& length) {
  const NumberText text = FormatNumber(std::bit_cast<double>(bits));
  std::memcpy(answer.data(), text.chars.data(), answer.size());
  length = text.length;
}

}  // namespace

bool FormatLine(std::string_view line, AnswerSpace answer, std::size_t& length,
                std::string& reason) {
  std::uint64_t bits = 0;
  if (!ReadWordField(line, 1, bits, reason)) {
    return false;
  }
  WriteText(bits, answer, length);
  return true;
}

std::unique_ptr<LineReader> NewFormatReader() {
  return std::make_unique<BoundedLineReader>(FormatLine);
}

}  // namespace quorvel::calc
