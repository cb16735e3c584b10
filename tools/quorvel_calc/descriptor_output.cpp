/*
 * Flushes the stream before writing the block, so the block lands after everything written
 * earlier.
 */
#include "quorvel_calc/descriptor_output.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstdio>
#include <string_view>

#if defined(_WIN32)
#include <io.h>
#else
#include <unistd.h>
#endif

namespace quorvel::calc {

bool WriteThrough(std::FILE* stream, std::string_view bytes) {
  // Without this flush, bytes still held in the stream's buffer would reach the file after the
  // block.
  if (std::fflush(stream) != 0) {
    return false;
  }
#if defined(_WIN32)
  const int descriptor = _fileno(stream);
#else
  const int descriptor = fileno(stream);
#endif
  // fileno is negative for a stream with no descriptor.
  if (descriptor < 0) {
    return std::fwrite(bytes.data(), 1, bytes.size(), stream) == bytes.size() &&
           std::fflush(stream) == 0;
  }
  while (!bytes.empty()) {
#if defined(_WIN32)
    const int count = _write(descriptor, bytes.data(),
                             static_cast<unsigned>(std::min<std::size_t>(bytes.size(), INT_MAX)));
#else
    const ssize_t count = write(descriptor, bytes.data(), bytes.size());
#endif
    if (count < 0) {
      if (errno == EINTR) {
        continue;
      }
      return false;
    }
    // write may take fewer bytes than asked, so the loop resumes at the remainder until none is
    // left.
    bytes.remove_prefix(static_cast<std::size_t>(count));
  }
  return true;
}

}  // namespace quorvel::calc
