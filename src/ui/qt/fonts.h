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

// A stored colour; kNoColour gives the style's button-face colour.
QColor MakeColour(std::int32_t colour);

}  // namespace quorvel
