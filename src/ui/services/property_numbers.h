// The property numbers of every control kind, as ReadProperty and WriteProperty address them.
// Each kind numbers its properties from 0: numbers 0 to 7 mean the same for every kind, the
// kind's own start at 8. Each kind's list ends with its count.
#pragma once

#include <cstdint>

namespace quorvel {

enum class ControlKind : std::uint8_t {
  kWindow,    // 窗口
  kEditBox,   // 编辑框
  kComboBox,  // 组合框
  kButton,    // 按钮
  kLabel,     // 标签
};

enum CommonProperty : std::int32_t {
  kLeft = 0,
  kTop = 1,
  kWidth = 2,
  kHeight = 3,
  kTag = 4,
  kVisible = 5,
  kDisabled = 6,
  kMousePointer = 7,
  kFirstKindProperty = 8,
};

enum WindowProperty : std::int32_t {
  kWindowTitle = kFirstKindProperty,
  kWindowBorderStyle,  // 0 none, 2 fixed dialog frame; 1, 3 and 5 can be resized
  kWindowBackgroundColour,
  kWindowBackgroundPicture,
  kWindowPicturePlacement,
  kWindowBackgroundMusic,
  kWindowMusicRepeat,
  kWindowControlBox,
  kWindowMaximiseButton,
  kWindowMinimiseButton,
  kWindowStartPosition,  // 1 centred on the screen
  kWindowMovable,
  kWindowIcon,
  kWindowEnterMovesFocus,
  kWindowEscCloses,
  kWindowF1OpensHelp,
  kWindowHelpFile,
  kWindowHelpTopic,
  kWindowShownInTaskbar,
  kWindowDraggedByAnyPoint,
  kWindowShape,
  kWindowAlwaysOnTop,
  kWindowTitleBarStaysActive,
  kWindowClassName,
  kWindowPropertyCount,
};

enum EditBoxProperty : std::int32_t {
  kEditBoxContent = kFirstKindProperty,  // text
  kEditBoxBorder,
  kEditBoxTextColour,
  kEditBoxBackgroundColour,
  kEditBoxFont,
  kEditBoxHideSelection,
  kEditBoxMaximumLength,
  kEditBoxMultiLine,
  kEditBoxScrollBars,
  kEditBoxAlignment,
  kEditBoxInputMode,
  kEditBoxMaskCharacter,
  kEditBoxLetterCase,
  kEditBoxSpinButtons,
  kEditBoxSpinMinimum,
  kEditBoxSpinMaximum,
  kEditBoxSelectionStart,
  kEditBoxSelectionLength,
  kEditBoxSelectedText,
  kEditBoxDataSource,
  kEditBoxDataColumn,
  kEditBoxPropertyCount,
};

enum ComboBoxProperty : std::int32_t {
  kComboBoxType = kFirstKindProperty,  // 0 drop-down, 1 simple, 2 drop-down list
  kComboBoxContent,
  kComboBoxMaximumLength,
  kComboBoxTextSelectionStart,
  kComboBoxTextSelectionLength,
  kComboBoxSelectedText,
  kComboBoxSorted,
  kComboBoxLineSpacing,
  kComboBoxTextColour,
  kComboBoxBackgroundColour,
  kComboBoxFont,
  kComboBoxSelection,  // 0-based index of the selected item, -1 for none
  kComboBoxItems,
  kComboBoxItemNumbers,
  kComboBoxDataSource,
  kComboBoxDataColumn,
  kComboBoxDataBindingOption,
  kComboBoxPropertyCount,
};

enum ButtonProperty : std::int32_t {
  kButtonPicture = kFirstKindProperty,
  kButtonType,  // 0 ordinary, 1 the window's default button
  kButtonCaption,
  kButtonHorizontalAlignment,
  kButtonVerticalAlignment,
  kButtonFont,
  kButtonPropertyCount,
};

enum LabelProperty : std::int32_t {
  kLabelText = kFirstKindProperty,
  kLabelTextEffect,
  kLabelBorder,
  kLabelGradientFrameWidth,
  kLabelGradientFrameColour1,
  kLabelGradientFrameColour2,
  kLabelGradientFrameColour3,
  kLabelFont,
  kLabelTextColour,
  kLabelBackgroundColour,
  kLabelBackgroundPicture,
  kLabelPicturePlacement,
  kLabelGradientBackground,
  kLabelGradientBackgroundColour1,
  kLabelGradientBackgroundColour2,
  kLabelGradientBackgroundColour3,
  kLabelHorizontalAlignment,
  kLabelWordWrap,
  kLabelVerticalAlignment,
  kLabelDataSource,
  kLabelDataColumn,
  kLabelPropertyCount,
};

// How many properties a kind numbers.
constexpr std::int32_t PropertyCount(ControlKind kind) {
  switch (kind) {
    case ControlKind::kWindow:
      return 32;
    case ControlKind::kEditBox:
      return 29;
    case ControlKind::kComboBox:
      return 25;
    case ControlKind::kButton:
      return 14;
    case ControlKind::kLabel:
      return 29;
  }
  return 0;
}

static_assert(kWindowPropertyCount == PropertyCount(ControlKind::kWindow));
static_assert(kEditBoxPropertyCount == PropertyCount(ControlKind::kEditBox));
static_assert(kComboBoxPropertyCount == PropertyCount(ControlKind::kComboBox));
static_assert(kButtonPropertyCount == PropertyCount(ControlKind::kButton));
static_assert(kLabelPropertyCount == PropertyCount(ControlKind::kLabel));

}  // namespace quorvel
