#include "ui/win32/gbk_fonts.h"

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace quorvel {
namespace {

// Song faces, most usual first: Windows' own, then those of Linux systems that Wine finds
// (fonts-arphic-gbsn00lp, fonts-arphic-uming).
constexpr std::array<const wchar_t*, 6> kSongFaces = {
    L"\x5B8B\x4F53",  // 宋体
    L"SimSun",       L"NSimSun", L"AR PL SungtiL GB", L"AR PL UMing CN", L"AR PL New Sung",
};

OwnedFont MakeWithFace(LOGFONTW font, const wchar_t* face) {
  font.lfCharSet = GB2312_CHARSET;
  lstrcpynW(font.lfFaceName, face, LF_FACESIZE);
  return OwnedFont(CreateFontIndirectW(&font));
}

// Whether `font` is made and shows the sample; one that does not goes with its owner.
bool ShowsSample(const OwnedFont& font) { return font && FontShows(font.get(), kGbkSample); }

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
  const WindowDc screen(nullptr);
  EnumFontFamiliesExW(screen.get(), &query, CollectFace, reinterpret_cast<LPARAM>(&faces), 0);
  return faces;
}

}  // namespace

bool FontShows(HFONT font, std::wstring_view text) {
  const OwnedMemoryDc dc(CreateCompatibleDC(nullptr));
  if (!dc) return false;
  const SelectedObject selected(dc.get(), font);
  std::vector<WORD> glyphs(text.size());
  const DWORD found = GetGlyphIndicesW(dc.get(), text.data(), static_cast<int>(text.size()),
                                       glyphs.data(), GGI_MARK_NONEXISTING_GLYPHS);
  return found != GDI_ERROR && std::find(glyphs.begin(), glyphs.end(), 0xFFFF) == glyphs.end();
}

OwnedFont MakeGbkFont(const LOGFONTW& wanted) {
  // The face found for each face asked for. Whether a face holds the sample does not hang on
  // the size or weight asked for, so each face asked for is checked once in a run.
  static std::map<std::wstring, std::wstring> found_for;
  const std::wstring asked = wanted.lfFaceName;
  if (const auto found = found_for.find(asked); found != found_for.end()) {
    return MakeWithFace(wanted, found->second.c_str());
  }
  const auto keep = [&](OwnedFont font, const std::wstring& face) {
    found_for.emplace(asked, face);
    return font;
  };
  if (OwnedFont font = MakeWithFace(wanted, asked.c_str()); ShowsSample(font)) {
    return keep(std::move(font), asked);
  }
  for (const wchar_t* face : kSongFaces) {
    if (OwnedFont font = MakeWithFace(wanted, face); ShowsSample(font)) {
      return keep(std::move(font), face);
    }
  }
  for (const std::wstring& face : GbkFaces()) {
    if (OwnedFont font = MakeWithFace(wanted, face.c_str()); ShowsSample(font)) {
      return keep(std::move(font), face);
    }
  }
  return keep(MakeWithFace(wanted, asked.c_str()), asked);
}

}  // namespace quorvel
