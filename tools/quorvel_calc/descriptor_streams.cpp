/*
 * Reads a batch's input and writes its output on raw descriptors. Reads are made again after a
 * signal. Writes loop over partial writes and, when a non-blocking descriptor is full, wait with
 * poll until it takes bytes again.
 */
#include "quorvel_calc/descriptor_streams.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstddef>
#include <span>
#include <string_view>

#if defined(_WIN32)
#include <io.h>
#else
#include <poll.h>
#include <unistd.h>
#endif

namespace quorvel::calc {
namespace {

#if !defined(_WIN32)
// Waits until `descriptor` takes more bytes; false, with errno, when polling fails.
bool WaitUntilWritable(int descriptor) {
  // A timeout of -1 waits without limit; only a failure of poll other than an interruption ends
  // the wait.
  pollfd request{descriptor, POLLOUT, 0};
  for (;;) {
    if (poll(&request, 1, -1) >= 0) return true;
    if (errno != EINTR) return false;
  }
}
#endif

}  // namespace

// Returns 0 both at the input's end and on failure, and `error` tells the two apart.
std::size_t DescriptorInput::ReadAvailable(std::span<char> buffer, int& error) {
  for (;;) {
#if defined(_WIN32)
    const int count = _read(descriptor_, buffer.data(),
                            static_cast<unsigned>(std::min<std::size_t>(buffer.size(), INT_MAX)));
#else
    const ssize_t count = read(descriptor_, buffer.data(), buffer.size());
#endif
    if (count >= 0) {
      return static_cast<std::size_t>(count);
    }
    if (errno != EINTR) {
      error = errno;
      return 0;
    }
  }
}

bool DescriptorSink::Write(std::string_view bytes) {
  while (!bytes.empty()) {
#if defined(_WIN32)
    const int count = _write(descriptor_, bytes.data(),
                             static_cast<unsigned>(std::min<std::size_t>(bytes.size(), INT_MAX)));
#else
    const ssize_t count = write(descriptor_, bytes.data(), bytes.size());
#endif
    if (count >= 0) {
      bytes.remove_prefix(static_cast<std::size_t>(count));
      continue;
    }
#if !defined(_WIN32)
    // A non-blocking descriptor refuses bytes with EAGAIN while full; waiting for POLLOUT instead
    // of failing lets the rest of the block go out.
    if ((errno == EAGAIN || errno == EWOULDBLOCK) && WaitUntilWritable(descriptor_)) {
      continue;
    }
#endif
    // An interrupted write is made again. Any other error returns false, leaving errno as the
    // failed write or poll set it.
    if (errno != EINTR) {
      return false;
    }
  }
  return true;
}

}  // namespace quorvel::calc
