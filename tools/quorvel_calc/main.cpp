// quorvel-calc: the calculator's conversions and calculation on the command line, for checks
// and scripts.
//   quorvel-calc --batch <mode>   answers standard input line by line (see kBatchModes)
//   quorvel-calc 2 / 3            one calculation as the window's button does it
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "quorvel_calc/batch_driver.h"
#include "quorvel_calc/batch_writer.h"
#include "quorvel_calc/compute_mode.h"
#include "quorvel_calc/descriptor_streams.h"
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

// The batch modes; CONTRIBUTING.md tells how to add one.
constexpr std::array kBatchModes = {
    BatchMode{"parse", quorvel::calc::NewParseReader,
              "hex of a GBK text -> 16 hex digits of the double's bits"},
    BatchMode{"format", quorvel::calc::NewFormatReader,
              "16 hex digits of a double's bits -> its text"},
    BatchMode{"compute", quorvel::calc::NewComputeReader,
              "OP AHEX BHEX (OP 0 +, 1 -, 2 *, 3 /) -> 16 hex digits of the result's bits"},
};

constexpr int kUsageStatus = 2;

std::string Usage() {
  std::string usage =
      "usage: quorvel-calc NUMBER OPERATOR NUMBER\n"
      "  Prints what the calculator shows for the calculation, e.g. quorvel-calc 2 / 3;\n"
      "  OPERATOR is + - * / (x or \u00D7 also multiply, \u00F7 also divides).\n"
      "usage: quorvel-calc --batch <mode>\n"
      "  Reads standard input line by line and writes one line per input line; a malformed\n"
      "  line gets an empty output line and \"line N: <reason>\" on standard error, and the\n"
      "  exit status is then 1. A format or compute line holds at most 256 bytes; a parse\n"
      "  line may be of any length.\n"
      "modes:\n";
  for (const BatchMode& mode : kBatchModes) {
    std::array<char, 16> name{};
    std::snprintf(name.data(), name.size(), "  %-10.*s ", static_cast<int>(mode.name.size()),
                  mode.name.data());
    usage += name.data();
    usage += mode.summary;
    usage += '\n';
  }
  return usage;
}

int UsageError(quorvel::calc::BatchSink& err, const std::string& message) {
  (void)err.Write("quorvel-calc: " + message + "\n" + Usage());
  return kUsageStatus;
}

// The arguments in UTF-8 (the program's name first). Windows hands main() the arguments in
// the ANSI code page, so they are taken from the wide-character command line instead; its
// standard streams would turn "\n" into "\r\n", so they are made binary. Elsewhere a closed
// output pipe is to fail the write (EPIPE), which is reported, rather than end the program
// without a word by SIGPIPE.
std::vector<std::string> ProgramArguments(int argc, char** argv) {
#if defined(_WIN32)
  (void)argc;
  (void)argv;
  quorvel::win32::UseBinaryStandardStreams();
  return quorvel::win32::Utf8Arguments();
#else
  std::signal(SIGPIPE, SIG_IGN);
  return {argv, argv + argc};
#endif
}

int Run(const std::vector<std::string>& arguments) {
  quorvel::calc::DescriptorSink out(quorvel::calc::kStandardOutputDescriptor);
  quorvel::calc::DescriptorSink err(quorvel::calc::kStandardErrorDescriptor);
  const std::size_t count = arguments.size();
  if (count == 2 && (arguments[1] == "--help" || arguments[1] == "-h")) {
    if (!out.Write(Usage())) {
      quorvel::calc::ReportWriteFailure(err, errno);
      return 1;
    }
    return 0;
  }
  if (count >= 2 && arguments[1] == "--batch") {
    if (count != 3) {
      return UsageError(err, "--batch takes exactly one mode");
    }
    for (const BatchMode& mode : kBatchModes) {
      if (mode.name == arguments[2]) {
        const std::unique_ptr<LineReader> reader = mode.new_reader();
        quorvel::calc::DescriptorInput input(quorvel::calc::kStandardInputDescriptor);
        return quorvel::calc::RunBatch(*reader, input, out, err);
      }
    }
    return UsageError(err, "unknown batch mode " + quorvel::calc::QuotedBytes(arguments[2]));
  }
  if (count == 4) {
    return quorvel::calc::RunUserForm(arguments[1], arguments[2], arguments[3], out, err);
  }
  return UsageError(err, count < 2
                             ? "no arguments"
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
