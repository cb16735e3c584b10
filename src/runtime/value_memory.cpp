/*
 * Hands out the application's text values through a replaceable allocator and counts those not yet
 * released. AllocateValue turns a null from the allocator into the run-time error, so callers
 * never check for null. ReleaseValue frees with std::free, so any allocator swapped in must return
 * memory that std::free accepts.
 */
#include "runtime/value_memory.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <string>

#include "runtime/run_time_error.h"

namespace quorvel {
namespace {

void* AllocateFromHeap(std::size_t bytes) { return std::malloc(bytes); }

std::atomic<Allocator> current_allocator{AllocateFromHeap};
std::atomic<std::size_t> outstanding{0};

}  // namespace

char* AllocateValue(std::size_t bytes) {
  // A request for zero bytes asks for one, so a null result can only mean failure.
  void* memory = current_allocator.load()(bytes == 0 ? 1 : bytes);
  if (memory == nullptr) RaiseRunTimeError(OutOfMemoryMessage(bytes));
  outstanding.fetch_add(1);
  return static_cast<char*>(memory);
}

std::string OutOfMemoryMessage(std::size_t bytes) {
  std::string message = "\xB7\xD6\xC5\xE4 ";  // 分配
  message += std::to_string(bytes);
  message += " \xD7\xD6\xBD\xDA\xC4\xDA\xB4\xE6\xCA\xA7\xB0\xDC!";  // 字节内存失败!
  return message;
}

TextValue CopyToValue(std::string_view gbk) {
  // One extra byte holds the NUL, so an empty view still gives a one-byte value.
  char* value = AllocateValue(gbk.size() + 1);
  if (!gbk.empty()) std::memcpy(value, gbk.data(), gbk.size());
  value[gbk.size()] = '\0';
  return value;
}

void ReleaseValue(const void* value) {
  if (value == nullptr) return;
  outstanding.fetch_sub(1);
  std::free(const_cast<void*>(value));
}

std::size_t OutstandingValues() { return outstanding.load(); }

Allocator SwapAllocator(Allocator allocator) { return current_allocator.exchange(allocator); }

}  // namespace quorvel
