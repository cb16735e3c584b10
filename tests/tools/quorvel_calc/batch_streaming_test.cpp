// How the batch driver meets its streams: what it has written by the time it reads again, a long
// line rejected before its end, one file for both streams keeping the lines' order, a report out
// before its line's empty output line, and where a CR counts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "quorvel_calc/batch_driver.h"
#include "quorvel_calc/batch_streams.h"
#include "quorvel_calc/format_mode.h"
#include "quorvel_calc/parse_mode.h"

namespace quorvel::calc {
namespace {

// Keeps each write it gets, and calls `watch` after each with all written so far.
class RecordingSink final : public BatchSink {
 public:
  bool Write(std::string_view bytes) override {
    written_.append(bytes);
    if (watch_) watch_(written_);
    return true;
  }

  const std::string& Written() const { return written_; }
  void WatchWrites(std::function<void(const std::string&)> watch) { watch_ = std::move(watch); }

 private:
  std::string written_;
  std::function<void(const std::string&)> watch_;
};

// What the two streams had received when a read began.
struct Received {
  std::string output;
  std::string errors;
  bool operator==(const Received&) const = default;
};

void PrintTo(const Received& received, std::ostream* stream) {
  *stream << "output \"" << received.output << "\", errors \"" << received.errors << "\"";
}

// Hands out one piece a read, as a script writing a line at a time does, and notes what the
// streams had received when each read began.
class PacedInput final : public BatchInput {
 public:
  PacedInput(std::vector<std::string> pieces, const RecordingSink& out, const RecordingSink& err)
      : pieces_(std::move(pieces)), out_(out), err_(err) {}

  std::size_t ReadAvailable(std::span<char> buffer, int& /*error*/) override {
    received_.push_back({out_.Written(), err_.Written()});
    if (next_ == pieces_.size()) {
      return 0;
    }
    const std::string& piece = pieces_[next_++];
    EXPECT_LE(piece.size(), buffer.size());
    return piece.copy(buffer.data(), buffer.size());
  }

  const std::vector<Received>& received() const { return received_; }

 private:
  std::vector<std::string> pieces_;
  std::size_t next_ = 0;
  const RecordingSink& out_;
  const RecordingSink& err_;
  std::vector<Received> received_;
};

// Every answer and report of the lines read so far is out before the next read, which may wait
// for more input; an unfinished line waits for its end.
TEST(BatchStreamingTest, WhatIsReadIsAnsweredBeforeTheNextRead) {
  RecordingSink out;
  RecordingSink err;
  PacedInput input({"312E35\n", "zz\n", "3132", "\r\n"}, out, err);
  const std::unique_ptr<LineReader> reader = NewParseReader();
  EXPECT_EQ(RunBatch(*reader, input, out, err), 1);
  const std::string report = "line 2: 'z' at column 1 is not a hex digit\n";
  const std::vector<Received> expected = {
      {"", ""},
      {"3ff8000000000000\n", ""},
      {"3ff8000000000000\n\n", report},
      {"3ff8000000000000\n\n", report},
      {"3ff8000000000000\n\n4028000000000000\n", report},
  };
  EXPECT_EQ(input.received(), expected);
}

// A line too long for its mode is rejected as soon as that shows, before the rest of it comes.
TEST(BatchStreamingTest, ALongLineIsRejectedBeforeItsEnd) {
  RecordingSink out;
  RecordingSink err;
  PacedInput input({std::string(300, '3'), "3\n", "3ff0000000000000\n"}, out, err);
  const std::unique_ptr<LineReader> reader = NewFormatReader();
  EXPECT_EQ(RunBatch(*reader, input, out, err), 1);
  const std::string report =
      "line 1: longer than 256 bytes, the longest line this mode reads; skipped to its end\n";
  const std::vector<Received> expected = {
      {"", ""}, {"\n", report}, {"\n", report}, {"\n1\n", report}};
  EXPECT_EQ(input.received(), expected);
}

// When standard output and standard error are one file (2>&1), each report stands right before
// its line's empty output line, however many lines are answered at once.
TEST(BatchStreamingTest, OneFileForBothKeepsTheLinesOrder) {
  std::string input_text;
  std::string expected;
  for (int line = 1; line <= 30000; ++line) {
    if (line % 1000 == 7) {
      input_text += "zz\n";
      expected += "line " + std::to_string(line) + ": 'z' at column 1 is not a hex digit\n\n";
    } else {
      input_text += "312E35\n";
      expected += "3ff8000000000000\n";
    }
  }
  RecordingSink both;
  MemoryInput input(input_text);
  const std::unique_ptr<LineReader> reader = NewParseReader();
  EXPECT_EQ(RunBatch(*reader, input, both, both), 1);
  EXPECT_EQ(both.Written(), expected);
}

// With two files, a report is out no later than its line's empty output line.
TEST(BatchStreamingTest, AReportIsOutBeforeItsEmptyLine) {
  constexpr int kLines = 3000;
  std::string input_text;
  for (int line = 1; line <= kLines; ++line) input_text += line % 3 == 0 ? "zz\n" : "31\n";
  RecordingSink out;
  RecordingSink err;
  out.WatchWrites([&err](const std::string& output) {
    std::ptrdiff_t empty_lines = 0;
    for (std::size_t i = 0; i < output.size(); ++i) {
      if (output[i] == '\n' && (i == 0 || output[i - 1] == '\n')) ++empty_lines;
    }
    const auto reports = std::ranges::count(err.Written(), '\n');
    EXPECT_LE(empty_lines, reports) << "an empty output line went out before its report";
  });
  MemoryInput input(input_text);
  const std::unique_ptr<LineReader> reader = NewParseReader();
  EXPECT_EQ(RunBatch(*reader, input, out, err), 1);
  EXPECT_EQ(std::ranges::count(err.Written(), '\n'), kLines / 3);
}

// Only a CR right before a line break is dropped. A CR that ends the input is a byte of the last
// line, whether it comes with the line or in a read of its own.
TEST(BatchStreamingTest, AFinalCarriageReturnIsAByteOfTheLastLine) {
  const std::string report = "line 2: '\\x0d' at column 7 is not a hex digit\n";
  for (const std::vector<std::string>& pieces :
       {std::vector<std::string>{"3132\r\n312E35\r"}, {"3132\r", "\n312E35", "\r"}}) {
    RecordingSink out;
    RecordingSink err;
    PacedInput input(pieces, out, err);
    const std::unique_ptr<LineReader> reader = NewParseReader();
    EXPECT_EQ(RunBatch(*reader, input, out, err), 1);
    EXPECT_EQ(out.Written(), "4028000000000000\n\n");
    EXPECT_EQ(err.Written(), report);
  }
}

}  // namespace
}  // namespace quorvel::calc
