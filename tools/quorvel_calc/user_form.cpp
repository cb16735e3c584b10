/*
 * Runs one calculation given on the command line. The operator text is mapped to an Operation, and
 * each operand is converted from UTF-8 to GBK and read by TextToNumber. Calculate combines the two
 * numbers, and NumberToText turns the result's bits into the text written to out. The returned
 * value is the exit status.
 */
#include "quorvel_calc/user_form.h"

#include <bit>
#include <cerrno>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/arithmetic.h"
#include "convert/typed_conversions.h"
#include "convert/typed_value.h"
#include "quorvel_calc/batch_writer.h"
#include "quorvel_calc/quoted_bytes.h"
#include "runtime/value_memory.h"
#include "text/gbk.h"

namespace quorvel::calc {
namespace {

constexpr int kUsageStatus = 2;

std::optional<Operation> OperationOf(std::string_view text) {
  if (text == "+") return Operation::kAdd;
  if (text == "-") return Operation::kSubtract;
  // Multiplication also accepts x, X and the UTF-8 multiplication sign; division also accepts the
  // division sign.
  if (text == "*" || text == "x" || text == "X" || text == "\u00D7") return Operation::kMultiply;
  if (text == "/" || text == "\u00F7") return Operation::kDivide;
  return std::nullopt;
}

// The operand as the window reads it: a GBK text handed to TextToNumber as a typed value.
double OperandNumber(std::string_view utf8) {
  const std::string gbk = Utf8ToGbk(utf8);
  // The typed value holds the address of gbk's bytes, so gbk must stay alive until TextToNumber
  // returns, as it does here.
  return TextToNumber(TypedValue{reinterpret_cast<std::uintptr_t>(gbk.c_str()), 0, kTextTypeMark});
}

}  // namespace

int RunUserForm(std::string_view first, std::string_view operator_text, std::string_view second,
                BatchSink& out, BatchSink& err) {
  const std::optional<Operation> operation = OperationOf(operator_text);
  if (!operation) {
    (void)err.Write("quorvel-calc: unknown operator " + QuotedBytes(operator_text) +
                    "; use + - * / (x or \u00D7 also multiply, \u00F7 also divides)\n");
    return kUsageStatus;
  }
  const double first_number = OperandNumber(first);
  const double second_number = OperandNumber(second);
  const auto bits =
      std::bit_cast<std::uint64_t>(Calculate(*operation, first_number, second_number));
  // The double's 64 bits go into the typed value as two 32-bit halves, the low half first.
  const TextValue text = NumberToText(TypedValue{
      static_cast<std::uint32_t>(bits), static_cast<std::uint32_t>(bits >> 32), kDoubleTypeMark});
  // The result text is plain ASCII, the same in GBK and UTF-8.
  const bool written = out.Write(std::string(text) + "\n");
  if (!written) {
    ReportWriteFailure(err, errno);
  }
  // The text is released whether or not the write succeeded.
  ReleaseValue(text);
  return written ? 0 : 1;
}

}  // namespace quorvel::calc
