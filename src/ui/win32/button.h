// The button kind (按钮): the platform's push button, whose caption wraps when it is too long;
// its clicks reach the window as WM_COMMAND (top_level.cpp).
#pragma once

#include "ui/win32/control_kinds.h"

namespace quorvel {

extern const ControlKindBinding kButtonKind;

}  // namespace quorvel
