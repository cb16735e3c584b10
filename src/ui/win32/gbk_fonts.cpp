#include "ui/win32/gbk_fonts.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace quorvel {
namespace {

// Song faces, most usual first: Windows' own, then those of Linux systems that Wine finds
// (fonts-arphic-gbsn00lp, fonts-arphic-uming).
constexpr std::array<const wchar_t*, 6> kSongFaces = {
    L"\x5B8B\x4F53",  // 宋体
    L"SimSun",       L"NSimSun", L"AR PL SungtiL GB", L"AR PL UMing CN", L"AR PL New Sung",
};

HFONT MakeWithFace(LOGFONTW font, const wchar_t* face) {
  font.lfCharSet = GB2312_CHARSET;
  lstrcpynW(font.lfFaceName, face, LF_FACESIZE);
  return CreateFontIndirectW(&font);
}

// Takes `font` when it shows the sample; frees it otherwise.
bool Keep(HFONT font) {
  if (font == nullptr) return false;
  if (FontShows(font, kGbkSample)) return true;
  DeleteObject(font);
  return false;
}

int CALLBACK CollectFace(const LOGFONTW* face, const TEXTMETRICW* /*metrics*/, DWORD /*type*/,
                         LPARAM faces) {
  // Faces for vertical writing start with '@'.
  if (face->lfFaceName[0] != L'@') {
    reinterpret_cast<std::vector<std::wstring>*>(faces)->emplace_back(face->lfFaceName);
  }
  return 1;
}

// Every face the system offers with the GBK character set.
std::vector<std::wstring> GbkFaces() {
  std::vector<std::wstring> faces;
  LOGFONTW query{};
  query.lfCharSet = GB2312_CHARSET;
  HDC dc = GetDC(nullptr);
  EnumFontFamiliesExW(dc, &query, CollectFace, reinterpret_cast<LPARAM>(&faces), 0);
  ReleaseDC(nullptr, dc);
  return faces;
}

}  // namespace

bool FontShows(HFONT font, std::wstring_view text) {
  HDC dc = CreateCompatibleDC(nullptr);
  if (dc == nullptr) return false;
  HGDIOBJ previous = SelectObject(dc, font);
  std::vector<WORD> glyphs(text.size());
  const DWORD found = GetGlyphIndicesW(dc, text.data(), static_cast<int>(text.size()),
                                       glyphs.data(), GGI_MARK_NONEXISTING_GLYPHS);
  SelectObject(dc, previous);
  DeleteDC(dc);
  return found != GDI_ERROR && std::find(glyphs.begin(), glyphs.end(), 0xFFFF) == glyphs.end();
}

HFONT MakeGbkFont(const LOGFONTW& wanted) {
  if (HFONT font = MakeWithFace(wanted, wanted.lfFaceName); Keep(font)) return font;
  for (const wchar_t* face : kSongFaces) {
    if (HFONT font = MakeWithFace(wanted, face); Keep(font)) return font;
  }
  for (const std::wstring& face : GbkFaces()) {
    if (HFONT font = MakeWithFace(wanted, face.c_str()); Keep(font)) return font;
  }
  return MakeWithFace(wanted, wanted.lfFaceName);
}

}  // namespace quorvel
