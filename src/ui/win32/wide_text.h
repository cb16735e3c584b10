// The binding's text boundary: the system's texts are GBK, Windows' wide-character API takes
// UTF-16. Code page 936 is named explicitly, so the conversion holds on a Windows whose ANSI
// code page is not GBK.
#pragma once

#include <string>
#include <string_view>

namespace quorvel {

std::wstring GbkToWide(std::string_view gbk);

// A character that GBK cannot hold becomes "?".
std::string WideToGbk(std::wstring_view wide);

}  // namespace quorvel
