// Run-time errors of the window layer: one modal box, then the process ends with status -1
// (which a POSIX parent sees as 255) without running the exit routine.
#pragma once

#include <string>
#include <string_view>

namespace quorvel {

// Shows the finished box text (GBK) titled "错误" with the error icon and waits until it is closed.
using ErrorReporter = void (*)(std::string_view box_text_gbk);

inline constexpr int kRunTimeErrorStatus = -1;

// The box text for `message_gbk`: "运行时出错!", two CR LF, "错误信息：", the message, CR LF.
std::string RunTimeErrorText(std::string_view message_gbk);

// Reports `message_gbk` through the current reporter and ends the process.
[[noreturn]] void RaiseRunTimeError(std::string_view message_gbk);

// True from the moment a run-time error begins to be reported; the layer delivers no event
// after that.
bool ReportingRunTimeError();

// The seam for the window binding and for tests; returns the previous reporter.
ErrorReporter SwapErrorReporter(ErrorReporter reporter);

}  // namespace quorvel
