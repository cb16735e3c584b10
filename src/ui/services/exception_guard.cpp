/*
 * Rethrows the captured exception only to find its type, and picks a GBK message from it, adding
 * the exception's what() in parentheses where there is one. std::bad_alloc derives from
 * std::exception, so the catches run from the narrowest to the catch of std::exception; in any
 * other order memory failures would get the generic message.
 */
#include "ui/services/exception_guard.h"

#include <new>
#include <string>

#include "runtime/run_time_error.h"
#include "runtime/value_memory.h"
#include "text/gbk.h"
#include "ui/services/binding_messages.h"

namespace quorvel {
namespace {

// For example, message M and reason "bad input" give "M (bad input)"; `reason` must be a non-null
// C string.
std::string WithReason(std::string_view message_gbk, const char* reason) {
  std::string message(message_gbk);
  message += " (";
  message += reason;
  message += ")";
  return message;
}

std::string MessageFor(const std::exception_ptr& exception) {
  try {
    std::rethrow_exception(exception);
  } catch (const OutOfMemory& error) {
    return OutOfMemoryMessage(error.bytes());
  } catch (const std::bad_alloc&) {
    return std::string(messages::kMemoryExhausted);
  } catch (const GbkConversionError& error) {
    return WithReason(messages::kTextConversionFailed, error.what());
  } catch (const std::exception& error) {
    return WithReason(messages::kBindingFailed, error.what());
  } catch (...) {
    return std::string(messages::kBindingFailed);
  }
}

}  // namespace

void RaiseRunTimeErrorFor(const std::exception_ptr& exception) noexcept {
  RaiseRunTimeError(MessageFor(exception));
}

}  // namespace quorvel
