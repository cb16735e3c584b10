/*
 * Answers one batch line of the form OP AHEX BHEX. SplitFields finds the fields, ComputeLine
 * checks the operator digit and reads both operands as hex words. It reinterprets their bits as
 * doubles, runs Calculate, and writes the result's bits back as hex into the answer space.
 * NewComputeReader wraps ComputeLine for the batch driver.
 */
#include "quorvel_calc/batch_compute.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "app/arithmetic.h"
#include "quorvel_calc/bounded_line_reader.h"
#include "quorvel_calc/hex_text.h"
#include "quorvel_calc/quoted_bytes.h"

namespace quorvel::calc {
namespace {

constexpr std::size_t kFields = 3;

// The first three fields of `line`, separated by runs of spaces or tabs, in `fields`; returns
// how many fields the line has in all.
std::size_t SplitFields(std::string_view line, std::array<std::string_view, kFields>& fields) {
  std::size_t count = 0;
  std::size_t start = 0;
  // Count keeps rising past kFields, so a line like "0 a b c" gives 4 and is rejected rather than
  // having its extra field ignored.
  while ((start = line.find_first_not_of(" \t", start)) != std::string_view::npos) {
    std::size_t end = line.find_first_of(" \t", start);
    if (end == std::string_view::npos) end = line.size();
    if (count < kFields) fields[count] = line.substr(start, end - start);
    ++count;
    start = end;
  }
  return count;
}

}  // namespace

bool ComputeLine(std::string_view line, AnswerSpace answer, std::size_t& length,
                 std::string& reason) {
  std::array<std::string_view, kFields> fields;
  if (const std::size_t count = SplitFields(line, fields); count != kFields) {
    reason = "expected OP AHEX BHEX, got " + std::to_string(count) + " fields";
    return false;
  }
  const std::string_view op = fields[0];
  if (op.size() != 1 || op[0] < '0' || op[0] > '3') {
    reason = "OP must be 0 (+), 1 (-), 2 (*) or 3 (/), got " + QuotedBytes(op);
    return false;
  }
  const auto column_of = [line](std::string_view field) {
    // Gives the field's 1-based byte column in the line: a field starting at index 2 gives column
    // 3.
    return static_cast<std::size_t>(field.data() - line.data()) + 1;
  };
  std::uint64_t first = 0;
  std::uint64_t second = 0;
  if (!ReadWordField(fields[1], column_of(fields[1]), first, reason)) {
    // ReadWordField sets reason itself; this only prefixes which operand failed.
    reason = "AHEX: " + reason;
    return false;
  }
  if (!ReadWordField(fields[2], column_of(fields[2]), second, reason)) {
    reason = "BHEX: " + reason;
    return false;
  }
  // The check above allows only '0' to '3', so subtracting '0' yields 0 to 3.
  const auto operation = static_cast<Operation>(op[0] - '0');
  const double result =
      Calculate(operation, std::bit_cast<double>(first), std::bit_cast<double>(second));
  WriteHexWord(std::bit_cast<std::uint64_t>(result), answer.data());
  length = kWordHexDigits;
  return true;
}

std::unique_ptr<LineReader> NewComputeReader() {
  return std::make_unique<BoundedLineReader>(ComputeLine);
}

}  // namespace quorvel::calc
