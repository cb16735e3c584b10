// The edit box kind (编辑框): a single-line EditBoxWidget.
#pragma once

#include <QFont>

#include "ui/qt/control_kinds.h"

namespace quorvel {

extern const ControlKindBinding kEditBoxKind;

// The lowest height of a single-line edit box in `font`: the text height plus twice the
// three-dimensional edge.
int MinimumEditHeight(const QFont& font);

}  // namespace quorvel
