// How the tests see a run-time error's box: the reporter writes the box text as UTF-8
// between markers on standard error, and a death test matches it literally.
#pragma once

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "runtime/run_time_error.h"
#include "text/gbk.h"

namespace quorvel::test_fixtures {

inline void PrintBox(std::string_view box_text_gbk) {
  std::fprintf(stderr, "<box>%s</box>", GbkToUtf8(box_text_gbk).c_str());
  std::fflush(stderr);
}

// The regular expression that matches the box for `message_gbk` literally.
inline std::string BoxPattern(std::string_view message_gbk) {
  const std::string text = "<box>" + GbkToUtf8(RunTimeErrorText(message_gbk)) + "</box>";
  std::string pattern;
  for (const char c : text) {
    if (std::strchr("\\^$.|?*+()[]{}", c) != nullptr) pattern += '\\';
    pattern += c;
  }
  return pattern;
}

}  // namespace quorvel::test_fixtures
