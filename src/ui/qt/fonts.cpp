#include "ui/qt/fonts.h"

#include <QApplication>
#include <QFontDatabase>
#include <QPalette>
#include <QStringList>
#include <algorithm>
#include <cstdlib>

#include "ui/qt/text.h"

namespace quorvel {
namespace {

constexpr int kDefaultGuiPixelSize = 12;

// Glyphs are drawn unhinted. To hint a face lightly, FreeType's auto-hinter first measures
// some hundred reference glyphs of each script it meets; in a Chinese face those lie all
// over the file, and every one maps its pages into the process: about 1.8 MB per face, for
// edges that differ by a shade of anti-aliasing at these sizes. WenQuanYi's own font
// configuration asks for no hinting as well.
void DrawUnhinted(QFont& font) { font.setHintingPreference(QFont::PreferNoHinting); }

bool Installed(const QString& family) {
  return QFontDatabase::families().contains(family, Qt::CaseInsensitive);
}

// "宋体" as GBK: the face name the descriptions store.
QString SongFace() { return FromGbk("\xCB\xCE\xCC\xE5"); }

bool IsSongFace(const QString& face) {
  return face == SongFace() || face.compare(QStringLiteral("SimSun"), Qt::CaseInsensitive) == 0;
}

// The first installed family of `preferred`, else the first family that covers Simplified
// Chinese, else the first of `preferred` for the font matcher to stand in for.
QString FirstInstalled(const QStringList& preferred) {
  for (const QString& candidate : preferred) {
    if (Installed(candidate)) return candidate;
  }
  const QStringList chinese = QFontDatabase::families(QFontDatabase::SimplifiedChinese);
  return chinese.isEmpty() ? preferred.front() : chinese.front();
}

QString ResolveFamily(const QString& face) {
  if (IsSongFace(face)) return SongFamily();
  if (face.isEmpty() || !Installed(face)) return DefaultGuiFamily();
  return face;
}

}  // namespace

QString SongFamily() {
  static const QString family = FirstInstalled({
      SongFace(),
      QStringLiteral("SimSun"),
      QStringLiteral("AR PL SungtiL GB"),
      QStringLiteral("AR PL UMing CN"),
      QStringLiteral("Noto Serif CJK SC"),
      QStringLiteral("WenQuanYi Micro Hei"),
      QStringLiteral("Noto Sans CJK SC"),
      QStringLiteral("Droid Sans Fallback"),
  });
  return family;
}

QString DefaultGuiFamily() {
  static const QString family = FirstInstalled({
      SongFace(),
      QStringLiteral("SimSun"),
      QStringLiteral("WenQuanYi Micro Hei"),
      QStringLiteral("Noto Sans CJK SC"),
      QStringLiteral("Noto Serif CJK SC"),
      QStringLiteral("AR PL UMing CN"),
      QStringLiteral("Droid Sans Fallback"),
  });
  return family;
}

QFont DefaultGuiFont() {
  QFont font(DefaultGuiFamily());
  font.setPixelSize(kDefaultGuiPixelSize);
  font.setWeight(QFont::Normal);
  DrawUnhinted(font);
  return font;
}

QFont MakeFont(const std::optional<Font>& stored) {
  if (!stored) return DefaultGuiFont();
  QFont font(ResolveFamily(FromGbk(stored->face_gbk)));
  // A negative height counts the same pixels; 0 asks for the default size.
  const int height = stored->height == 0 ? kDefaultGuiPixelSize : std::abs(stored->height);
  font.setPixelSize(height);
  const int weight = stored->weight <= 0 ? 400 : std::clamp(stored->weight, 1, 1000);
  font.setWeight(static_cast<QFont::Weight>(weight));
  font.setItalic(stored->italic);
  font.setUnderline(stored->underline);
  font.setStrikeOut(stored->strike_out);
  DrawUnhinted(font);
  return font;
}

QFont CaptionFont(QFont font) {
  font.setStyleStrategy(QFont::PreferNoShaping);
  return font;
}

QFont TypedTextFont(QFont font) {
  font.setStyleStrategy(QFont::PreferDefault);
  return font;
}

QColor MakeColour(std::int32_t colour) {
  if (colour == kNoColour) return QApplication::palette().color(QPalette::Button);
  const auto rgb = static_cast<std::uint32_t>(colour);
  return {static_cast<int>(rgb & 0xFFU), static_cast<int>((rgb >> 8U) & 0xFFU),
          static_cast<int>((rgb >> 16U) & 0xFFU)};
}

}  // namespace quorvel
