// The messages of the run-time errors that a binding raises itself, in GBK. Running out
// of memory for a known number of bytes uses the runtime's OutOfMemoryMessage.
#pragma once

#include <string_view>

namespace quorvel::messages {

// 分配内存失败! (memory ran out where the size asked is not known)
inline constexpr std::string_view kMemoryExhausted =
    "\xB7\xD6\xC5\xE4\xC4\xDA\xB4\xE6\xCA\xA7\xB0\xDC!";
// 转换文本编码失败 (followed by the C library's reason)
inline constexpr std::string_view kTextConversionFailed =
    "\xD7\xAA\xBB\xBB\xCE\xC4\xB1\xBE\xB1\xE0\xC2\xEB\xCA\xA7\xB0\xDC";
// 窗口层内部出错 (followed by the reason, when there is one)
inline constexpr std::string_view kBindingFailed =
    "\xB4\xB0\xBF\xDA\xB2\xE3\xC4\xDA\xB2\xBF\xB3\xF6\xB4\xED";

}  // namespace quorvel::messages
