// quorvel-calc: the calculator's conversions and calculation on the command line, for checks
// and scripts.
//   quorvel-calc --batch <mode>   answers standard input line by line (see kBatchModes)
//   quorvel-calc 2 / 3            one calculation as the window's button does it
#include <array>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "quorvel_calc/batch_compute.h"
#include "quorvel_calc/batch_driver.h"
#include "quorvel_calc/descriptor_input.h"
#include "quorvel_calc/format_mode.h"
#include "quorvel_calc/parse_mode.h"
#include "quorvel_calc/quoted_bytes.h"
#include "quorvel_calc/user_form.h"

#if defined(_WIN32)
#include "quorvel_calc/windows_console.h"
#endif

namespace {

using quorvel::calc::LineReader;

struct BatchMode {
  std::string_view name;
  std::unique_ptr<LineReader> (*new_reader)();
  std::string_view summary;  // for the usage text
};

// The batch modes. To add one: write <mode>_mode.h/.cpp with a LineReader (see batch_driver.h;
// a mode with short lines needs only a line function and a BoundedLineReader), add the .cpp to
// quorvel_calc_modes in tools/CMakeLists.txt, include the header above and add one line here.
// The driver does the reading, writing and error reporting.
constexpr std::array kBatchModes = {
    BatchMode{"parse", quorvel::calc::NewParseReader,
              "hex of a GBK text -> 16 hex digits of the double's bits"},
    BatchMode{"format", quorvel::calc::NewFormatReader,
              "16 hex digits of a double's bits -> its text"},
    BatchMode{"compute", quorvel::calc::NewComputeReader,
              "OP AHEX BHEX (OP 0 +, 1 -, 2 *, 3 /) -> 16 hex digits of the result's bits"},
};

constexpr int kUsageStatus = 2;

void PrintUsage(std::FILE* stream) {
  std::fputs(
      "usage: quorvel-calc NUMBER OPERATOR NUMBER\n"
      "  Prints what the calculator shows for the calculation, e.g. quorvel-calc 2 / 3;\n"
      "  OPERATOR is + - * / (x or \u00D7 also multiply, \u00F7 also divides).\n"
      "usage: quorvel-calc --batch <mode>\n"
      "  Reads standard input line by line and writes one line per input line; a malformed\n"
      "  line gets an empty output line and \"line N: <reason>\" on standard error, and the\n"
      "  exit status is then 1. A format or compute line holds at most 256 bytes; a parse\n"
      "  line may be of any length.\n"
      "modes:\n",
      stream);
  for (const BatchMode& mode : kBatchModes) {
    std::fprintf(stream, "  %-10.*s %.*s\n", static_cast<int>(mode.name.size()), mode.name.data(),
                 static_cast<int>(mode.summary.size()), mode.summary.data());
  }
}

// The status once everything printed to standard output is written: 0, or 1 after reporting
// the failure (a full disk, a closed stream).
int StandardOutputStatus() {
  if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
    quorvel::calc::ReportWriteFailure(stderr);
    return 1;
  }
  return 0;
}

int UsageError(const char* message) {
  std::fprintf(stderr, "quorvel-calc: %s\n", message);
  PrintUsage(stderr);
  return kUsageStatus;
}

// The arguments in UTF-8 (the program's name first). Windows hands main() the arguments in
// the ANSI code page, so they are taken from the wide-character command line instead; its
// standard streams would turn "\n" into "\r\n", so they are made binary.
std::vector<std::string> ProgramArguments(int argc, char** argv) {
#if defined(_WIN32)
  (void)argc;
  (void)argv;
  quorvel::win32::UseBinaryStandardStreams();
  return quorvel::win32::Utf8Arguments();
#else
  return {argv, argv + argc};
#endif
}

int Run(const std::vector<std::string>& arguments) {
  const std::size_t count = arguments.size();
  if (count == 2 && (arguments[1] == "--help" || arguments[1] == "-h")) {
    PrintUsage(stdout);
    return StandardOutputStatus();
  }
  if (count >= 2 && arguments[1] == "--batch") {
    if (count != 3) {
      return UsageError("--batch takes exactly one mode");
    }
    for (const BatchMode& mode : kBatchModes) {
      if (mode.name == arguments[2]) {
        const std::unique_ptr<LineReader> reader = mode.new_reader();
        quorvel::calc::DescriptorInput input(quorvel::calc::kStandardInputDescriptor);
        return quorvel::calc::RunBatch(*reader, input, stdout, stderr);
      }
    }
    std::fprintf(stderr, "quorvel-calc: unknown batch mode %s\n",
                 quorvel::calc::QuotedBytes(arguments[2]).c_str());
    PrintUsage(stderr);
    return kUsageStatus;
  }
  if (count == 4) {
    return quorvel::calc::RunUserForm(arguments[1], arguments[2], arguments[3], stdout, stderr);
  }
  return UsageError(count < 2 ? "no arguments"
                              : "expected NUMBER OPERATOR NUMBER (three arguments) or --batch");
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Run(ProgramArguments(argc, argv));
  } catch (const std::exception& error) {
    std::fprintf(stderr, "quorvel-calc: %s\n", error.what());
    return 1;
  }
}
