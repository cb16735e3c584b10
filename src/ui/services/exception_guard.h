// Code of a binding that the platform calls (Qt's slots, event handlers, paint events and item
// delegates; Win32's window procedures) and the binding's operations for the window services
// run through RunGuarded: an exception must neither unwind into the platform's code nor leave
// the window layer, so one that escapes becomes the layer's run-time error, which shows the
// error box and ends the process.
#pragma once

#include <exception>
#include <utility>

namespace quorvel {

// Raises the run-time error for an exception that escaped binding code: OutOfMemory with the
// bytes asked, any other std::bad_alloc, GbkConversionError and anything else each have
// their message. Should even the message's memory not be had, std::terminate ends the
// process.
[[noreturn]] void RaiseRunTimeErrorFor(const std::exception_ptr& exception) noexcept;

template <typename Action>
decltype(auto) RunGuarded(Action&& action) noexcept {
  try {
    return std::forward<Action>(action)();
  } catch (...) {
    RaiseRunTimeErrorFor(std::current_exception());
  }
}

}  // namespace quorvel
