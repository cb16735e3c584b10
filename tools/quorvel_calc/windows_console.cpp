/*
 * Gives a Windows console program its arguments as UTF-8 and its standard streams in binary mode.
 * Utf8Arguments reads the wide command line with CommandLineToArgvW. It holds the array in a
 * unique_ptr that frees it with LocalFree even when a conversion throws, and converts each
 * argument with WideToUtf8.
 */
#include "quorvel_calc/windows_console.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <shellapi.h>  // needs windows.h first

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace quorvel::win32 {
namespace {

std::string WideToUtf8(const wchar_t* wide) {
  // Called without a buffer, it returns the size needed; the length -1 makes the terminating NUL
  // part of the conversion and of that size.
  const int size = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
  if (size <= 0) {
    throw std::runtime_error("an argument cannot be converted to UTF-8");
  }
  std::string utf8(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide, -1, utf8.data(), size, nullptr, nullptr);
  utf8.pop_back();  // the terminating NUL
  return utf8;
}

// Frees the array CommandLineToArgvW hands out.
struct LocalFreeDeleter {
  void operator()(wchar_t** memory) const { LocalFree(memory); }
};

}  // namespace

std::vector<std::string> Utf8Arguments() {
  int count = 0;
  const std::unique_ptr<wchar_t*, LocalFreeDeleter> wide_arguments(
      CommandLineToArgvW(GetCommandLineW(), &count));
  if (!wide_arguments) {
    throw std::runtime_error("the command line cannot be read");
  }
  std::vector<std::string> arguments;
  arguments.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    arguments.push_back(WideToUtf8(wide_arguments.get()[i]));
  }
  return arguments;
}

void UseBinaryStandardStreams() {
  for (std::FILE* stream : {stdin, stdout, stderr}) {
    if (_setmode(_fileno(stream), _O_BINARY) == -1) {
      throw std::runtime_error("a standard stream cannot be put into binary mode");
    }
  }
}

}  // namespace quorvel::win32
