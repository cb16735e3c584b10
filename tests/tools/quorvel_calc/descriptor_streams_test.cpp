// The tool's streams on real descriptors: a read that a signal interrupts, a failed read, a full
// disk, a closed pipe, and an output descriptor in non-blocking mode that fills up.
#include "quorvel_calc/descriptor_streams.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

#include "quorvel_calc/batch_driver.h"
#include "quorvel_calc/batch_streams.h"
#include "quorvel_calc/parse_mode.h"

namespace quorvel::calc {
namespace {

void IgnoreSignal(int /*signal*/) {}

// A signal that arrives while the driver waits for input (the terminal's window changed size,
// a timer of the caller's) does not end the input.
TEST(DescriptorStreamsTest, AReadThatASignalInterruptsIsMadeAgain) {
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
  MemorySink out;
  MemorySink err;
  const std::unique_ptr<LineReader> reader = NewParseReader();
  const int status = RunBatch(*reader, input, out, err);
  writer.join();
  close(pipe_ends[0]);
  sigaction(SIGUSR1, &previous, nullptr);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(out.text, "3ff8000000000000\n");
  EXPECT_EQ(err.text, "");
}

TEST(DescriptorStreamsTest, AFailedReadIsReported) {
  const int directory = open("/", O_RDONLY | O_DIRECTORY);
  ASSERT_GE(directory, 0);
  DescriptorInput input(directory);
  MemorySink out;
  MemorySink err;
  const std::unique_ptr<LineReader> reader = NewParseReader();
  EXPECT_EQ(RunBatch(*reader, input, out, err), 1);
  close(directory);
  EXPECT_EQ(out.text, "");
  EXPECT_EQ(err.text, "quorvel-calc: reading standard input failed: Is a directory\n");
}

// A full disk and a pipe whose reader has gone fail the write with their reason (the tool
// ignores SIGPIPE, as this test does for the closed pipe).
TEST(DescriptorStreamsTest, AFailedWriteSaysWhy) {
  const int full = open("/dev/full", O_WRONLY);
  ASSERT_GE(full, 0);
  errno = 0;
  EXPECT_FALSE(DescriptorSink(full).Write("1\n"));
  EXPECT_EQ(errno, ENOSPC);
  close(full);

  const auto previous = std::signal(SIGPIPE, SIG_IGN);
  std::array<int, 2> pipe_ends{};
  ASSERT_EQ(pipe(pipe_ends.data()), 0);
  close(pipe_ends[0]);
  errno = 0;
  EXPECT_FALSE(DescriptorSink(pipe_ends[1]).Write("1\n"));
  EXPECT_EQ(errno, EPIPE);
  close(pipe_ends[1]);
  std::signal(SIGPIPE, previous);
}

// A descriptor in non-blocking mode (shared with a caller that set it so) that fills up is
// waited on, not given up: everything written arrives, in order, once the reader takes it.
TEST(DescriptorStreamsTest, ANonBlockingDescriptorIsWaitedOn) {
  std::array<int, 2> pipe_ends{};
  ASSERT_EQ(pipe(pipe_ends.data()), 0);
  ASSERT_EQ(fcntl(pipe_ends[1], F_SETFL, fcntl(pipe_ends[1], F_GETFL) | O_NONBLOCK), 0);
  std::string sent;
  for (int i = 0; sent.size() < 1000000; ++i) sent += std::to_string(i) + '\n';
  std::string received;
  std::thread reader([&received, read_end = pipe_ends[0]] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // the pipe fills first
    std::array<char, 4096> buffer{};
    ssize_t count = 0;
    while ((count = read(read_end, buffer.data(), buffer.size())) > 0) {
      received.append(buffer.data(), static_cast<std::size_t>(count));
    }
  });
  const bool written = DescriptorSink(pipe_ends[1]).Write(sent);
  close(pipe_ends[1]);
  reader.join();
  close(pipe_ends[0]);
  EXPECT_TRUE(written);
  EXPECT_EQ(received, sent);
}

}  // namespace
}  // namespace quorvel::calc
