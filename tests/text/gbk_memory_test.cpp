// Memory that cannot be had while converting is OutOfMemory with the size asked, on every
// platform, so that the window layer reports how much was asked for.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "runtime/value_memory.h"
#include "tests/text/failing_allocation.h"
#include "text/gbk.h"

namespace quorvel {
namespace {

TEST(GbkMemory, MemoryThatCannotBeHadIsOutOfMemoryWithTheSizeAsked) {
  // Longer than anything else the test asks for while allocations fail.
  const std::string text(100000, '7');
  struct Conversion {
    const char* name;
    std::function<std::string(std::string_view)> convert;
  };
  for (const Conversion& conversion :
       {Conversion{"Utf8ToGbk", Utf8ToGbk}, Conversion{"GbkToUtf8", GbkToUtf8}}) {
    SCOPED_TRACE(conversion.name);
    test_fixtures::FailAllocationsFrom(text.size());
    try {
      conversion.convert(text);
      test_fixtures::FailAllocationsFrom(0);
      ADD_FAILURE() << "converted without the memory";
    } catch (const OutOfMemory& error) {
      test_fixtures::FailAllocationsFrom(0);
      EXPECT_GE(error.bytes(), text.size());
    } catch (const std::bad_alloc&) {
      test_fixtures::FailAllocationsFrom(0);
      ADD_FAILURE() << "std::bad_alloc without the size asked";
    }
    EXPECT_EQ(conversion.convert(text), text) << "converts again once there is memory";
  }
}

}  // namespace
}  // namespace quorvel
