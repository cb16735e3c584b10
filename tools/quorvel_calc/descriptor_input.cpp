/*
 * Reads straight from the descriptor and returns whatever one call hands over. An interrupted read
 * is made again; any other failure returns 0 with errno in `error`.
 */
#include "quorvel_calc/descriptor_input.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstddef>
#include <span>

#if defined(_WIN32)
#include <io.h>
#else
#include <unistd.h>
#endif

namespace quorvel::calc {

std::size_t DescriptorInput::ReadAvailable(std::span<char> buffer, int& error) {
  for (;;) {
#if defined(_WIN32)
    // _read takes an unsigned count, so one call reads at most INT_MAX bytes.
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

}  // namespace quorvel::calc
