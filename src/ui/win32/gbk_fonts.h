// Fonts that show Chinese (GBK) text whatever faces the system has. A face asked for by name
// with the default character set may come out as a Latin face (a Wine prefix without Chinese
// fonts gives DejaVu Sans for 宋体), which draws every Chinese character as a box. So the face
// is asked for with the GBK character set, and the font made is checked for the glyphs it
// must show; failing that, the Song faces are tried in turn, then any face the system lists
// for the GBK character set. The face found is kept for the run: each face asked for is
// checked once.
#pragma once

#include <windows.h>

#include <string_view>

#include "ui/win32/gdi_handles.h"

namespace quorvel {

// Characters every font of the window must show: the captions' and the credit line's, and the
// full-width digits, point, signs and letter that the operand boxes take.
inline constexpr std::wstring_view kGbkSample =
    L"\x8BA1\x7B97\x4F5C\x8005\x7535\x8BDD\xFF1A\xFF10\xFF11\xFF12\xFF13\xFF14\xFF15\xFF16\xFF17"
    L"\xFF18\xFF19\xFF0E\xFF0B\xFF0D\xFF45\x3000";  // 计算作者电话：０-９．＋－ｅ and the
                                                    // ideographic space

// A font as `wanted` describes it (height, weight, style; its face first), with a face that
// holds every character of kGbkSample. When no face holds them all, the face asked for.
// Null only when no font can be made at all.
OwnedFont MakeGbkFont(const LOGFONTW& wanted);

// True when the font holds a glyph for every character of `text`.
bool FontShows(HFONT font, std::wstring_view text);

}  // namespace quorvel
