// Hostile input to every batch mode: each row gives the mode, the input line's bytes, the
// output line and the report expected. A valid line follows every row's line and must still be
// answered on the next output line.
#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "quorvel_calc/batch_driver.h"
#include "quorvel_calc/batch_streams.h"
#include "quorvel_calc/compute_mode.h"
#include "quorvel_calc/format_mode.h"
#include "quorvel_calc/hex_text.h"
#include "quorvel_calc/parse_mode.h"
#include "quorvel_calc/user_form.h"
#include "quoted_both_ends.h"

namespace quorvel::calc {
namespace {

enum class Mode { kParse, kFormat, kCompute };

std::unique_ptr<LineReader> NewReader(Mode mode) {
  switch (mode) {
    case Mode::kParse:
      return NewParseReader();
    case Mode::kFormat:
      return NewFormatReader();
    case Mode::kCompute:
      return NewComputeReader();
  }
  return nullptr;
}

const char* ModeName(Mode mode) {
  switch (mode) {
    case Mode::kParse:
      return "parse";
    case Mode::kFormat:
      return "format";
    case Mode::kCompute:
      return "compute";
  }
  return "";
}

// A valid line of the mode and its answer.
struct ValidLine {
  std::string line;
  std::string answer;
};

ValidLine ValidLineOf(Mode mode) {
  switch (mode) {
    case Mode::kParse:
      return {"31322e35", "4029000000000000"};  // 12.5
    case Mode::kFormat:
      return {"3fd5555555555555", "0.3333333333333"};
    case Mode::kCompute:
      return {"3 4000000000000000 4008000000000000", "3fe5555555555555"};  // 2 / 3
  }
  return {};
}

struct BatchResult {
  int status;
  std::string output;
  std::string errors;
};

// Runs the mode on `input`, handed over `piece_size` bytes a read.
BatchResult RunOn(Mode mode, std::string_view input, std::size_t piece_size) {
  MemoryInput in(input, piece_size);
  MemorySink out;
  MemorySink err;
  const std::unique_ptr<LineReader> reader = NewReader(mode);
  const int status = RunBatch(*reader, in, out, err);
  return {status, out.text, err.text};
}

struct HostileCase {
  Mode mode;
  std::string line;
  std::string output;  // the answer, or empty for a rejected line
  std::string report;  // what follows "line 1: ", or empty
};

TEST(HostileInputTest, EveryModeAnswersOrReportsSafely) {
  using namespace std::string_literals;
  const std::string megabyte_digits(std::size_t{1} << 20, '3');
  const std::string over_long =
      "longer than 256 bytes, the longest line this mode reads; "
      "skipped to its end";
  // Half a megabyte of zeros after "0." and an exponent that brings the 5 back: 0.5.
  const std::string small_then_exponent =
      "0." + std::string((std::size_t{1} << 19) - 20, '0') + "5e" + std::to_string((1 << 19) - 20);
  std::string escaped_escapes;  // as 24 ESC bytes are shown
  for (int i = 0; i < 24; ++i) escaped_escapes += R"(\x1b)";
  const std::vector<HostileCase> cases = {
      // Bytes that are not hex digits, raw in the line: escaped in the report.
      {Mode::kParse, "31\x1b[2J", "", R"('\x1b' at column 3 is not a hex digit)"},
      {Mode::kParse,
       "31\0"s
       "32",
       "", R"('\x00' at column 3 is not a hex digit)"},
      {Mode::kParse, "3\xff", "", R"('\xff' at column 2 is not a hex digit)"},
      {Mode::kFormat, "3ff0\x1b[31m0000000", "", R"('\x1b' at column 5 is not a hex digit)"},
      {Mode::kFormat,
       "3ff0000000\0"s
       "00000",
       "", R"('\x00' at column 11 is not a hex digit)"},
      {Mode::kFormat,
       "\xff"
       "ff0000000000000",
       "", R"('\xff' at column 1 is not a hex digit)"},
      {Mode::kFormat, "3ff\x1b", "",
       R"(expected 16 hex digits (a double's bits), got 4 characters '3ff\x1b')"},
      // A count of one takes the singular.
      {Mode::kFormat, "\x1b", "",
       R"(expected 16 hex digits (a double's bits), got 1 character '\x1b')"},
      {Mode::kCompute, "0 3 3ff0000000000000", "",
       "AHEX: expected 16 hex digits (a double's bits), got 1 character '3'"},
      {Mode::kCompute, "\x1b", "", "expected OP AHEX BHEX, got 1 field"},
      {Mode::kCompute, "\x1b 3ff0000000000000 3ff0000000000000", "",
       R"(OP must be 0 (+), 1 (-), 2 (*) or 3 (/), got '\x1b')"},
      {Mode::kCompute,
       "0 3ff00000\0"s
       "0000000 3ff0000000000000",
       "", R"(AHEX: '\x00' at column 11 is not a hex digit)"},
      {Mode::kCompute, "0 3ff0000000000000 3ff000000000000\xff", "",
       R"(BHEX: '\xff' at column 35 is not a hex digit)"},
      // A long field is quoted only in part.
      {Mode::kCompute, std::string(100, '\x1b') + " 3ff0000000000000 3ff0000000000000", "",
       R"(OP must be 0 (+), 1 (-), 2 (*) or 3 (/), got ')" + escaped_escapes + "'... (100 bytes)"},
      // The bytes of the text itself may be anything but NUL.
      {Mode::kParse,
       HexOfBytes("\x1b"
                  "12"),
       "0000000000000000", ""},
      {Mode::kParse,
       HexOfBytes("\xff"
                  "12"),
       "0000000000000000", ""},
      {Mode::kParse, HexOfBytes("12") + "00" + HexOfBytes("3"), "",
       "byte 3 is NUL (00), which a text cannot hold"},
      // A megabyte field: parse converts it, the other modes reject the line.
      {Mode::kParse, megabyte_digits, "7ff0000000000000", ""},
      {Mode::kParse, HexOfBytes(small_then_exponent), "3fe0000000000000", ""},
      {Mode::kParse, megabyte_digits + "3", "", "odd number of hex digits (1048577)"},
      {Mode::kParse, megabyte_digits + "g", "", "'g' at column 1048577 is not a hex digit"},
      {Mode::kFormat, megabyte_digits, "", over_long},
      {Mode::kCompute, "0 " + megabyte_digits + " 3ff0000000000000", "", over_long},
      // The longest line a bounded mode reads, and one byte more.
      {Mode::kCompute, "2" + std::string(222, ' ') + "4000000000000000 4008000000000000",
       "4018000000000000", ""},
      {Mode::kCompute, "2" + std::string(223, ' ') + "4000000000000000 4008000000000000", "",
       over_long},
      {Mode::kFormat, std::string(240, ' ') + "3ff0000000000000", "",
       "expected 16 hex digits (a double's bits), got 256 characters '" + std::string(24, ' ') +
           "'... (256 bytes)"},
      {Mode::kFormat, std::string(241, ' ') + "3ff0000000000000", "", over_long},
  };
  // Whole reads, and the few bytes at a time a pipe may hand over: a line, and a CR LF, then
  // come in parts.
  constexpr std::array<std::size_t, 2> kPieceSizes = {std::size_t{1} << 16, 3};
  for (const HostileCase& row : cases) {
    SCOPED_TRACE(std::string(ModeName(row.mode)) + " " + QuotedBothEnds(row.line));
    const ValidLine valid = ValidLineOf(row.mode);
    for (const std::string_view line_break : {"\n", "\r\n"}) {
      for (const std::size_t piece_size : kPieceSizes) {
        SCOPED_TRACE(std::string(line_break == "\n" ? "LF" : "CR LF") + ", " +
                     std::to_string(piece_size) + " bytes a read");
        const std::string input = row.line + std::string(line_break) + valid.line;
        const BatchResult result = RunOn(row.mode, input, piece_size);
        EXPECT_EQ(result.output, row.output + "\n" + valid.answer + "\n");
        EXPECT_EQ(result.errors, row.report.empty() ? "" : "line 1: " + row.report + "\n");
        EXPECT_EQ(result.status, row.report.empty() ? 0 : 1);
      }
    }
  }
}

// Fails every write as a full disk does.
class FullSink final : public BatchSink {
 public:
  bool Write(std::string_view /*bytes*/) override {
    errno = ENOSPC;
    return false;
  }
};

// A failed write of the answers (a full disk) is reported with a non-zero status, in every
// batch mode and in the user form.
TEST(HostileInputTest, AFailedWriteIsReported) {
  const std::string expected =
      "quorvel-calc: writing standard output failed: No space left on device\n";
  for (const Mode mode : {Mode::kParse, Mode::kFormat, Mode::kCompute}) {
    SCOPED_TRACE(ModeName(mode));
    const std::string line = ValidLineOf(mode).line + "\n";
    MemoryInput in(line);
    FullSink full;
    MemorySink err;
    const std::unique_ptr<LineReader> reader = NewReader(mode);
    EXPECT_EQ(RunBatch(*reader, in, full, err), 1);
    EXPECT_EQ(err.text, expected);
  }
  FullSink full;
  MemorySink err;
  EXPECT_EQ(RunUserForm("2", "/", "3", full, err), 1);
  EXPECT_EQ(err.text, expected);
}

}  // namespace
}  // namespace quorvel::calc
