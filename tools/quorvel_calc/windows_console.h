// A console program on Windows: arguments and standard streams as the Linux build has them.
#pragma once

#include <string>
#include <vector>

namespace quorvel::win32 {

// The program's arguments (the program's name first) in UTF-8, taken from the wide-character
// command line, so they do not depend on the ANSI or the console's code page. Throws
// std::runtime_error when Windows cannot give them.
std::vector<std::string> Utf8Arguments();

// Puts standard input, output and error into binary mode: "\n" is written as it is (not as
// "\r\n") and input bytes arrive unchanged. Throws std::runtime_error when that fails.
void UseBinaryStandardStreams();

}  // namespace quorvel::win32
