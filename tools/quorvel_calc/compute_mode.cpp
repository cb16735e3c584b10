#include "quorvel_calc/compute_mode.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "app/arithmetic.h"
#include "quorvel_calc/bounded_line_reader.h"
#include "quorvel_calc/counted.h"
#include "quorvel_calc/hex_text.h"
#include "quorvel_calc/quoted_bytes.h"

namespace quorvel::calc {
namespace {

constexpr std::size_t kFields = 3;

// What a line asks for.
struct Calculation {
  Operation operation = Operation::kAdd;
  std::uint64_t first = 0;
  std::uint64_t second = 0;
};

bool IsSeparator(char c) { return c == ' ' || c == '\t'; }

bool IsOperationDigit(char c) { return c >= '0' && c <= '3'; }

// The first three fields of `line`, separated by runs of spaces or tabs, in `fields`; returns
// how many fields the line has in all.
std::size_t SplitFields(std::string_view line, std::array<std::string_view, kFields>& fields) {
  std::size_t count = 0;
  std::size_t i = 0;
  for (;;) {
    while (i < line.size() && IsSeparator(line[i])) ++i;
    if (i == line.size()) return count;
    const std::size_t start = i;
    while (i < line.size() && !IsSeparator(line[i])) ++i;
    if (count < kFields) fields[count] = line.substr(start, i - start);
    ++count;
  }
}

// A line spelled the usual way, "D AHEX BHEX" with single spaces, read at the fields' known
// places; false for any other line, which ReadAnyLine then reads. Hex digits are not separators,
// so a line this takes splits into the same three fields there and gives the same calculation.
bool ReadUsualLine(std::string_view line, Calculation& calculation) {
  constexpr std::size_t kSecond = 3 + kWordHexDigits;
  if (line.size() != kSecond + kWordHexDigits || !IsOperationDigit(line[0]) || line[1] != ' ' ||
      line[kSecond - 1] != ' ' || !ReadHexWordAt(line.data() + 2, calculation.first) ||
      !ReadHexWordAt(line.data() + kSecond, calculation.second)) {
    return false;
  }
  calculation.operation = static_cast<Operation>(line[0] - '0');
  return true;
}

// Any spelling; a malformed line is reported through `reason`.
bool ReadAnyLine(std::string_view line, Calculation& calculation, std::string& reason) {
  std::array<std::string_view, kFields> fields;
  if (const std::size_t count = SplitFields(line, fields); count != kFields) {
    reason = "expected OP AHEX BHEX, got " + Counted(count, "field");
    return false;
  }
  const std::string_view op = fields[0];
  if (op.size() != 1 || !IsOperationDigit(op[0])) {
    reason = "OP must be 0 (+), 1 (-), 2 (*) or 3 (/), got " + QuotedBytes(op);
    return false;
  }
  const auto column_of = [line](std::string_view field) {
    return static_cast<std::size_t>(field.data() - line.data()) + 1;
  };
  if (!ReadWordField(fields[1], column_of(fields[1]), calculation.first, reason)) {
    reason = "AHEX: " + reason;
    return false;
  }
  if (!ReadWordField(fields[2], column_of(fields[2]), calculation.second, reason)) {
    reason = "BHEX: " + reason;
    return false;
  }
  calculation.operation = static_cast<Operation>(op[0] - '0');
  return true;
}

void WriteResult(const Calculation& calculation, AnswerSpace answer, std::size_t& length) {
  const double result = Calculate(calculation.operation, std::bit_cast<double>(calculation.first),
                                  std::bit_cast<double>(calculation.second));
  WriteHexWord(std::bit_cast<std::uint64_t>(result), answer.data());
  length = kWordHexDigits;
}

}  // namespace

bool ComputeLine(std::string_view line, AnswerSpace answer, std::size_t& length,
                 std::string& reason) {
  Calculation calculation;
  if (!ReadUsualLine(line, calculation) && !ReadAnyLine(line, calculation, reason)) {
    return false;
  }
  WriteResult(calculation, answer, length);
  return true;
}

std::unique_ptr<LineReader> NewComputeReader() {
  return std::make_unique<BoundedLineReader>(ComputeLine);
}

}  // namespace quorvel::calc
