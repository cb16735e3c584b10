#include "quorvel_calc/format_mode.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "convert/format_number.h"
#include "quorvel_calc/bounded_line_reader.h"
#include "quorvel_calc/hex_text.h"

namespace quorvel::calc {

bool FormatLine(std::string_view line, AnswerSpace answer, std::size_t& length,
                std::string& reason) {
  std::uint64_t bits = 0;
  if (!ReadWordField(line, 1, bits, reason)) {
    return false;
  }
  const NumberText text = FormatNumber(std::bit_cast<double>(bits));
  length = text.View().copy(answer.data(), answer.size());
  return true;
}

std::unique_ptr<LineReader> NewFormatReader() {
  return std::make_unique<BoundedLineReader>(FormatLine);
}

}  // namespace quorvel::calc
