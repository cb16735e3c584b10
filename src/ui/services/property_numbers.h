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
  kWindowBorderStyle,  // BorderStyle
  kWindowBackgroundColour,
  kWindowBackgroundPicture,
  kWindowPicturePlacement,
  kWindowBackgroundMusic,
  kWindowMusicRepeat,
  kWindowControlBox,
  kWindowMaximiseButton,
  kWindowMinimiseButton,
  kWindowStartPosition,  // StartPosition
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
  kEditBoxBorder,                        // EditBoxBorder
  kEditBoxTextColour,
  kEditBoxBackgroundColour,
  kEditBoxFont,
  kEditBoxHideSelection,
  kEditBoxMaximumLength,
  kEditBoxMultiLine,
  kEditBoxScrollBars,
  kEditBoxAlignment,
  kEditBoxInputMode,  // InputMode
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
  kComboBoxType = kFirstKindProperty,  // ComboBoxType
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
  kButtonType,  // ButtonType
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
      return kWindowPropertyCount;
    case ControlKind::kEditBox:
      return kEditBoxPropertyCount;
    case ControlKind::kComboBox:
      return kComboBoxPropertyCount;
    case ControlKind::kButton:
      return kButtonPropertyCount;
    case ControlKind::kLabel:
      return kLabelPropertyCount;
  }
  return 0;
}

// The values of the properties that choose among a few behaviours.

// kWindowBorderStyle: 0 no frame; 1, 3 and 5 frames that can be resized; 2 and 4 fixed frames.
enum BorderStyle : std::int32_t {
  kBorderNone = 0,
  kBorderResizable = 1,
  kBorderFixedDialog = 2,
  kBorderFixed = 4,
};
constexpr bool BorderResizable(std::int32_t style) {
  return style == 1 || style == 3 || style == 5;
}

// kWindowStartPosition: where the window first stands.
enum StartPosition : std::int32_t {
  kStartAtStoredPlace = 0,
  kStartCentred = 1,  // centred on the whole primary screen
};

// kEditBoxBorder
enum EditBoxBorder : std::int32_t {
  kEditBoxNoEdge = 0,
  kEditBoxSunken = 1,
};

// kEditBoxInputMode: every mode other than these accepts every character.
enum InputMode : std::int32_t {
  kInputNormal = 0,
  kInputReadOnly = 1,
  kInputPassword = 2,
};

// kComboBoxType
enum ComboBoxType : std::int32_t {
  kComboDropDown = 0,  // an edit field with a list
  kComboSimple = 1,
  kComboDropDownList = 2,  // the list only; no text can be typed
};

// kButtonType
enum ButtonType : std::int32_t {
  kButtonOrdinary = 0,
  kButtonDefault = 1,
};

// Horizontal and vertical alignments of labels, buttons and edit boxes.
enum Alignment : std::int32_t {
  kAlignStart = 0,  // left or top
  kAlignCentre = 1,
  kAlignEnd = 2,  // right or bottom
};

}  // namespace quorvel
