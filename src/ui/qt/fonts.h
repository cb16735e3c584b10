// Fonts for the Qt binding. The stored fonts name "宋体" (SimSun), a Song (Ming) face; where
// it is missing an installed Song face takes its place at the same pixel height and weight,
// and a sans face that shows Chinese text only when no Song face is installed. The controls
// without a stored font take the platform's default GUI font, chosen on its own.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <optional>

#include "ui/services/window_description.h"

namespace quorvel {

// The installed family that stands for "宋体": SimSun itself if present, else AR PL SungtiL
// GB, AR PL UMing CN or Noto Serif CJK SC, else a sans face covering Simplified Chinese.
QString SongFamily();

// The family of the default GUI font: SimSun if present, else a sans face covering
// Simplified Chinese (WenQuanYi Micro Hei preferred).
QString DefaultGuiFamily();

// The platform's default GUI font: its family at 12 pixels, normal weight.
QFont DefaultGuiFont();

// The font a stored font stands for; none gives the default GUI font.
QFont MakeFont(const std::optional<Font>& stored);

// `font` for the text the program itself puts up (labels, button captions, a combo box's
// items): laid out without OpenType shaping, each character's glyph and advance taken straight
// from the font, as the classic Windows controls draw their text. The window then starts
// without HarfBuzz at work, whose code and copies of the fonts' layout tables are some 0.55 MB
// resident. For the window's captions this changes no pixel: its CJK faces have no ligatures,
// and their one positioning feature kerns Latin letter pairs that the captions do not hold
// (main_window_test draws each caption both ways).
QFont CaptionFont(QFont font);

// `font` for the text the user types (edit boxes, an editable combo box's field): shaped, so
// that it keeps the font's kerning.
QFont TypedTextFont(QFont font);

// A stored colour; kNoColour gives the style's button-face colour.
QColor MakeColour(std::int32_t colour);

}  // namespace quorvel
