// The owners of GDI objects as the binding holds them: a control's font and brush live while
// the window's vector of controls moves them and are freed once, with the control that holds
// them last; a selected object is put back at the end of its scope. Whether a handle is still
// there is asked of GDI itself (GetObjectType gives 0 for a deleted one).
#include <windows.h>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "ui/win32/gdi_handles.h"
#include "ui/win32/native_window.h"

namespace quorvel {
namespace {

bool Exists(HGDIOBJ object) { return GetObjectType(object) != 0; }

HFONT MakeTestFont() {
  LOGFONTW wanted{};
  wanted.lfHeight = -12;
  lstrcpynW(wanted.lfFaceName, L"Tahoma", LF_FACESIZE);
  return CreateFontIndirectW(&wanted);
}

TEST(GdiHandles, AControlsFontAndBrushOutliveMovesAndAreFreedOnce) {
  HFONT font = MakeTestFont();
  HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
  ASSERT_TRUE(Exists(font));
  ASSERT_TRUE(Exists(brush));
  std::vector<NativeControl> controls;
  controls.emplace_back().font.reset(font);
  controls.front().colours.brush.reset(brush);
  // The vector grows, moving the first control each time it does.
  for (int i = 0; i < 40; ++i) controls.emplace_back();
  EXPECT_EQ(controls.front().font.get(), font);
  EXPECT_TRUE(Exists(font));
  EXPECT_TRUE(Exists(brush));

  NativeControl last_holder = std::move(controls.front());
  controls.clear();
  EXPECT_TRUE(Exists(font)) << "freed by a control it was moved out of";
  EXPECT_TRUE(Exists(brush)) << "freed by a control it was moved out of";
  last_holder = NativeControl{};
  EXPECT_FALSE(Exists(font));
  EXPECT_FALSE(Exists(brush));
}

TEST(GdiHandles, ASelectedObjectIsPutBackAtTheEndOfItsScope) {
  const OwnedMemoryDc dc(CreateCompatibleDC(nullptr));
  ASSERT_NE(dc, nullptr);
  const OwnedFont font(MakeTestFont());
  HGDIOBJ before = GetCurrentObject(dc.get(), OBJ_FONT);
  {
    const SelectedObject selected(dc.get(), font.get());
    EXPECT_EQ(GetCurrentObject(dc.get(), OBJ_FONT), font.get());
  }
  EXPECT_EQ(GetCurrentObject(dc.get(), OBJ_FONT), before);
}

}  // namespace
}  // namespace quorvel
