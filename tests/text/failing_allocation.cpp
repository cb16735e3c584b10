#include "tests/text/failing_allocation.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace quorvel::test_fixtures {
namespace {

std::atomic<std::size_t> failing_from{0};

}  // namespace

void FailAllocationsFrom(std::size_t bytes) { failing_from.store(bytes); }

}  // namespace quorvel::test_fixtures

// The replaceable global allocation functions; the array and nothrow forms of the C++ library
// call these.
void* operator new(std::size_t bytes) {
  const std::size_t limit = quorvel::test_fixtures::failing_from.load();
  if (limit != 0 && bytes >= limit) throw std::bad_alloc();
  if (void* memory = std::malloc(bytes == 0 ? 1 : bytes)) return memory;
  throw std::bad_alloc();
}

void operator delete(void* memory) noexcept { std::free(memory); }

void operator delete(void* memory, std::size_t /*bytes*/) noexcept { std::free(memory); }
