// A test program that links failing_allocation.cpp has its global operator new replaced by one
// that can be made to fail, as on a system out of memory: the tests see what the code under
// test makes of a std::bad_alloc.
#pragma once

#include <cstddef>

namespace quorvel::test_fixtures {

// From now on every request of at least `bytes` bytes throws std::bad_alloc; 0 lets every
// request through again.
void FailAllocationsFrom(std::size_t bytes);

}  // namespace quorvel::test_fixtures
