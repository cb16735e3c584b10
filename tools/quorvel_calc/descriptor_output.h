// Writing a block of output to a stream with as few system calls as the stream allows.
#pragma once

#include <cstdio>
#include <string_view>

namespace quorvel::calc {

// Writes all of `bytes` to `stream` and leaves nothing of them waiting in it. When the stream
// has a file descriptor, the bytes go to it with write(2) (_write on Windows, on a descriptor in
// binary mode) after whatever the stream holds: one call for a whole block, where the stream's
// own buffering takes up to three (the rest of its buffer, the whole buffers, the remainder). A
// stream without one (a memory stream) is written through. A write that a signal interrupts is
// made again. Returns false, with errno telling why, when writing fails.
bool WriteThrough(std::FILE* stream, std::string_view bytes);

}  // namespace quorvel::calc
