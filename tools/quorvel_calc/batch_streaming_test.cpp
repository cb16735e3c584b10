// How the batch driver meets its streams: what it has written by the time it reads again, the
// reports written in blocks, one file for both streams keeping the lines' order, blocks written
// past a stream's buffer, a read that a signal interrupts, a read that fails.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>
#include <cstddef>
#include <cstdio>
#include <functional>
#include <memory>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "quorvel_calc/batch_driver.h"
#include "quorvel_calc/batch_input.h"
#include "quorvel_calc/descriptor_input.h"
#include "quorvel_calc/descriptor_output.h"
#include "quorvel_calc/format_mode.h"
#include "quorvel_calc/parse_mode.h"

namespace quorvel::calc {
namespace {

// An unbuffered stream, as standard error is, that keeps each write it gets: what reached the
// file, not what waits in a stdio buffer.
class RecordingStream {
 public:
  RecordingStream()
      : file_(fopencookie(this, "w", cookie_io_functions_t{nullptr, &Write, nullptr, nullptr})) {
    std::setvbuf(file_, nullptr, _IONBF, 0);
  }
  ~RecordingStream() { std::fclose(file_); }
  RecordingStream(const RecordingStream&) = delete;
  RecordingStream& operator=(const RecordingStream&) = delete;

  std::FILE* file() { return file_; }
  const std::string& Written() const { return written_; }
  int Writes() const { return writes_; }
  // Called with what has been written once each write has reached the stream.
  void WatchWrites(std::function<void(const std::string&)> watch) { watch_ = std::move(watch); }

 private:
  static ssize_t Write(void* cookie, const char* bytes, std::size_t size) {
    auto* stream = static_cast<RecordingStream*>(cookie);
    stream->written_.append(bytes, size);
    ++stream->writes_;
    if (stream->watch_) stream->watch_(stream->written_);
    return static_cast<ssize_t>(size);
  }

  std::FILE* file_;
  std::string written_;
  int writes_ = 0;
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
  PacedInput(std::vector<std::string> pieces, const RecordingStream& out,
             const RecordingStream& err)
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
  const RecordingStream& out_;
  const RecordingStream& err_;
  std::vector<Received> received_;
};

// Every answer and report of the lines read so far is out before the next read, which may wait
// for more input; an unfinished line waits for its end.
TEST(BatchStreamingTest, WhatIsReadIsAnsweredBeforeTheNextRead) {
  RecordingStream out;
  RecordingStream err;
  PacedInput input({"312E35\n", "zz\n", "3132", "\r\n"}, out, err);
  const std::unique_ptr<LineReader> reader = NewParseReader();
  EXPECT_EQ(RunBatch(*reader, input, out.file(), err.file()), 1);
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
  RecordingStream out;
  RecordingStream err;
  PacedInput input({std::string(300, '3'), "3\n", "3ff0000000000000\n"}, out, err);
  const std::unique_ptr<LineReader> reader = NewFormatReader();
  EXPECT_EQ(RunBatch(*reader, input, out.file(), err.file()), 1);
  const std::string report =
      "line 1: longer than 256 bytes, the longest line this mode reads; skipped to its end\n";
  const std::vector<Received> expected = {
      {"", ""}, {"\n", report}, {"\n", report}, {"\n1\n", report}};
  EXPECT_EQ(input.received(), expected);
}

// Reports go out in large blocks like the answers, not one write each, and each is out no later
// than its line's empty output line.
TEST(BatchStreamingTest, ReportsAreWrittenInBlocksAheadOfTheirLines) {
  constexpr int kLines = 100000;  // enough that both blocks fill several times
  std::string input_text;
  std::string expected_errors;
  for (int line = 1; line <= kLines; ++line) {
    input_text += "zz\n";
    expected_errors += "line " + std::to_string(line) + ": 'z' at column 1 is not a hex digit\n";
  }
  RecordingStream out;
  RecordingStream err;
  out.WatchWrites([&err](const std::string& output) {
    const auto lines = std::ranges::count(output, '\n');
    const auto reports = std::ranges::count(err.Written(), '\n');
    EXPECT_LE(lines, reports) << "an empty output line went out before its report";
  });
  MemoryInput input(input_text);
  const std::unique_ptr<LineReader> reader = NewParseReader();
  EXPECT_EQ(RunBatch(*reader, input, out.file(), err.file()), 1);
  EXPECT_EQ(out.Written(), std::string(kLines, '\n'));
  EXPECT_EQ(err.Written(), expected_errors);
  EXPECT_GE(out.Writes(), 2);
  EXPECT_LT(err.Writes(), kLines / 100);
}

// When standard output and standard error are one file (2>&1), each report stands right before
// its line's empty output line.
TEST(BatchStreamingTest, OneFileForBothKeepsTheLinesOrder) {
  std::FILE* out = std::tmpfile();
  ASSERT_NE(out, nullptr);
  std::FILE* err = fdopen(dup(fileno(out)), "w");  // another stream, the same file
  ASSERT_NE(err, nullptr);
  MemoryInput input("312E35\nzz\n3132\n313\n");
  const std::unique_ptr<LineReader> reader = NewParseReader();
  EXPECT_EQ(RunBatch(*reader, input, out, err), 1);
  std::fclose(err);
  std::rewind(out);
  std::string written(256, '\0');
  written.resize(std::fread(written.data(), 1, written.size(), out));
  std::fclose(out);
  EXPECT_EQ(written,
            "3ff8000000000000\n"
            "line 2: 'z' at column 1 is not a hex digit\n\n"
            "4028000000000000\n"
            "line 4: odd number of hex digits (3)\n\n");
}

std::string ReadAll(std::FILE* stream) {
  std::rewind(stream);
  std::string text;
  std::vector<char> buffer(4096);
  while (const std::size_t count = std::fread(buffer.data(), 1, buffer.size(), stream)) {
    text.append(buffer.data(), count);
  }
  return text;
}

void IgnoreSignal(int /*signal*/) {}

// A signal that arrives while the driver waits for input (the terminal's window changed size,
// a timer of the caller's) does not end the input.
TEST(BatchStreamingTest, AReadThatASignalInterruptsIsMadeAgain) {
  struct sigaction handler {};
  handler.sa_handler = IgnoreSignal;  // without SA_RESTART: the read fails with EINTR
  struct sigaction previous {};
  ASSERT_EQ(sigaction(SIGUSR1, &handler, &previous), 0);
  std::array<int, 2> pipe_ends{};
  ASSERT_EQ(pipe(pipe_ends.data()), 0);
  const pthread_t reading_thread = pthread_self();
  std::thread writer([&pipe_ends, reading_thread] {
    for (int i = 0; i < 5; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      pthread_kill(reading_thread, SIGUSR1);
    }
    const std::string_view line = "312E35\n";
    EXPECT_EQ(write(pipe_ends[1], line.data(), line.size()), static_cast<ssize_t>(line.size()));
    close(pipe_ends[1]);
  });
  DescriptorInput input(pipe_ends[0]);
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  const std::unique_ptr<LineReader> reader = NewParseReader();
  const int status = RunBatch(*reader, input, out, err);
  writer.join();
  close(pipe_ends[0]);
  sigaction(SIGUSR1, &previous, nullptr);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(ReadAll(out), "3ff8000000000000\n");
  EXPECT_EQ(ReadAll(err), "");
  std::fclose(out);
  std::fclose(err);
}

// A block written past a stream's buffer to its descriptor comes after what the stream held,
// and a stream without a descriptor is written through.
TEST(BatchStreamingTest, BlocksAreWrittenAfterWhatTheStreamHolds) {
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  std::fputs("held ", file);
  ASSERT_TRUE(WriteThrough(file, "block"));
  std::fputs(" after", file);
  EXPECT_EQ(ReadAll(file), "held block after");
  std::fclose(file);
  RecordingStream without_descriptor;
  ASSERT_TRUE(WriteThrough(without_descriptor.file(), "block"));
  EXPECT_EQ(without_descriptor.Written(), "block");
}

TEST(BatchStreamingTest, AFailedReadIsReported) {
  const int directory = open("/", O_RDONLY | O_DIRECTORY);
  ASSERT_GE(directory, 0);
  DescriptorInput input(directory);
  RecordingStream out;
  RecordingStream err;
  const std::unique_ptr<LineReader> reader = NewParseReader();
  EXPECT_EQ(RunBatch(*reader, input, out.file(), err.file()), 1);
  close(directory);
  EXPECT_EQ(out.Written(), "");
  EXPECT_EQ(err.Written(), "quorvel-calc: reading standard input failed: Is a directory\n");
}

}  // namespace
}  // namespace quorvel::calc
