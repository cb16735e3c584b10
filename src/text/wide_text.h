// The binding's text boundary: the system's texts are GBK, Windows' wide-character API takes
// UTF-16. Code page 936 is named explicitly, so the conversion holds on a Windows whose ANSI
// code page is not GBK. Each conversion throws GbkConversionError (text/gbk.h) when the system
// cannot convert at all.
#pragma once

#include <string>
#include <string_view>

namespace quorvel {

std::wstring GbkToWide(std::string_view gbk);

// Each character becomes one GBK character: its exact form in code page 936, or "?" where the
// code page has none (no best-fit look-alikes). A surrogate pair is one character and becomes
// one "?", as does a lone surrogate, so positions in the text and in its GBK form match
// character by character (text/gbk_offsets.h).
std::string WideToGbk(std::wstring_view wide);

// Appends the GBK form of one character of the Basic Multilingual Plane, or "?" (also for a
// surrogate).
void AppendGbkCharacter(wchar_t character, std::string& gbk);

}  // namespace quorvel
