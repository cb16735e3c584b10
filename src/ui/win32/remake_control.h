// Making a control anew: Windows takes some style bits only when a control is made (an edit
// box's alignment, a combo box's type), so a later write of such a property replaces the
// control's window with a new one.
#pragma once

#include "ui/services/platform_binding.h"
#include "ui/win32/native_window.h"

namespace quorvel {

// Makes the control anew when the style bits that Windows takes only at creation differ from
// those its stored properties ask for. The new control keeps the old one's text, selection,
// focus, visibility and place in the stacking order.
void RemakeWhenStyleDiffers(NativeWindow& window, NativeControl& native,
                            const LoadedControl& control);

}  // namespace quorvel
