// Whether two output streams write to one place: a batch's reports then go into its answers'
// stream, in their place among the answers.
#pragma once

#include <cstdio>

namespace quorvel::calc {

// True when `first` and `second` are the same stream or write to the same file, pipe or
// terminal (on Windows: the same disk file, or both the console). False when that cannot be
// told, as for a stream without a descriptor.
bool SameFile(std::FILE* first, std::FILE* second);

}  // namespace quorvel::calc
