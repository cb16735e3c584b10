/*
 * Supplies each kind's default property values and assembles a control's full property vector from
 * its description entry. BuildProperties puts the eight common values first, grows the vector to
 * the kind's property count and overwrites slots with KindDefaultSettings. It then applies the
 * entry's own settings, refusing any that fall outside the kind's numbers or change a slot's
 * variant type. MakeControl and KindRaisesEvents are small helpers used when entries are made and
 * when events are checked.
 */
#include "ui/services/window_description.h"

#include <cstddef>
#include <utility>

namespace quorvel {
namespace {

// Grey and white are the default gradient and frame colours of labels, and white is also the edit
// and combo box background. Rgb puts red in the low byte, so kWhite is 0x00FFFFFF.
constexpr std::int32_t kGrey = Rgb(0x80, 0x80, 0x80);
constexpr std::int32_t kWhite = Rgb(0xFF, 0xFF, 0xFF);

}  // namespace

std::vector<PropertySetting> KindDefaultSettings(ControlKind kind) {
  // Every font slot in the cases below starts from this empty optional, so a control stores no
  // face or size of its own until one is written.
  const std::optional<Font> default_gui_font;
  switch (kind) {
    case ControlKind::kWindow:
      // Each list must name every kind-specific number, because BuildProperties writes these into
      // slots by number. A number left out keeps the integer 0 that resize gives it, and a later
      // setting for that number is then accepted only if it holds an integer.
      return {
          {kWindowTitle, std::string()},
          {kWindowBorderStyle, kBorderResizable},
          {kWindowBackgroundColour, kNoColour},
          {kWindowBackgroundPicture, Bytes()},
          {kWindowPicturePlacement, 1},
          {kWindowBackgroundMusic, Bytes()},
          {kWindowMusicRepeat, 0},
          {kWindowControlBox, 1},
          {kWindowMaximiseButton, 1},
          {kWindowMinimiseButton, 1},
          {kWindowStartPosition, kStartAtStoredPlace},
          {kWindowMovable, 1},
          {kWindowIcon, Bytes()},
          {kWindowEnterMovesFocus, 0},
          {kWindowEscCloses, 0},
          {kWindowF1OpensHelp, 0},
          {kWindowHelpFile, std::string()},
          {kWindowHelpTopic, 0},
          {kWindowShownInTaskbar, 1},
          {kWindowDraggedByAnyPoint, 0},
          {kWindowShape, 0},
          {kWindowAlwaysOnTop, 0},
          {kWindowTitleBarStaysActive, 0},
          {kWindowClassName, std::string()},  // the platform's class name
      };
    // kEditBoxMaskCharacter is stored as a one-character text, not an integer, so a setting for it
    // must hold a std::string.
    case ControlKind::kEditBox:
      return {
          {kEditBoxContent, std::string()},
          {kEditBoxBorder, kEditBoxSunken},
          {kEditBoxTextColour, Rgb(0, 0, 0)},
          {kEditBoxBackgroundColour, kWhite},
          {kEditBoxFont, default_gui_font},
          {kEditBoxHideSelection, 1},
          {kEditBoxMaximumLength, 0},  // 0: the platform's limit
          {kEditBoxMultiLine, 0},
          {kEditBoxScrollBars, 0},
          {kEditBoxAlignment, kAlignStart},
          {kEditBoxInputMode, kInputNormal},
          {kEditBoxMaskCharacter, std::string("*")},
          {kEditBoxLetterCase, 0},
          {kEditBoxSpinButtons, 0},
          {kEditBoxSpinMinimum, 0},
          {kEditBoxSpinMaximum, 100},
          {kEditBoxSelectionStart, 0},
          {kEditBoxSelectionLength, 0},
          {kEditBoxSelectedText, std::string()},  // asked of the live box
          {kEditBoxDataSource, std::string()},
          {kEditBoxDataColumn, std::string()},
      };
    case ControlKind::kComboBox:
      return {
          {kComboBoxType, kComboDropDown},
          {kComboBoxContent, std::string()},
          {kComboBoxMaximumLength, 0},
          {kComboBoxTextSelectionStart, 0},
          {kComboBoxTextSelectionLength, 0},
          {kComboBoxSelectedText, std::string()},  // asked of the live box
          {kComboBoxSorted, 0},
          {kComboBoxLineSpacing, 0},
          {kComboBoxTextColour, Rgb(0, 0, 0)},
          {kComboBoxBackgroundColour, kWhite},
          {kComboBoxFont, default_gui_font},
          {kComboBoxSelection, -1},
          {kComboBoxItems, TextList()},
          {kComboBoxItemNumbers, Bytes()},
          {kComboBoxDataSource, std::string()},
          {kComboBoxDataColumn, std::string()},
          {kComboBoxDataBindingOption, 0},
      };
    case ControlKind::kButton:
      return {
          {kButtonPicture, Bytes()},
          {kButtonType, kButtonOrdinary},
          {kButtonCaption, std::string()},
          {kButtonHorizontalAlignment, kAlignCentre},
          {kButtonVerticalAlignment, kAlignCentre},
          {kButtonFont, default_gui_font},
      };
    case ControlKind::kLabel:
      return {
          {kLabelText, std::string()},
          {kLabelTextEffect, 0},
          {kLabelBorder, 0},
          {kLabelGradientFrameWidth, 8},
          {kLabelGradientFrameColour1, kGrey},
          {kLabelGradientFrameColour2, kWhite},
          {kLabelGradientFrameColour3, kGrey},
          {kLabelFont, default_gui_font},
          {kLabelTextColour, Rgb(0, 0, 0)},
          {kLabelBackgroundColour, kNoColour},
          {kLabelBackgroundPicture, Bytes()},
          {kLabelPicturePlacement, 1},
          {kLabelGradientBackground, 0},
          {kLabelGradientBackgroundColour1, kGrey},
          {kLabelGradientBackgroundColour2, kWhite},
          {kLabelGradientBackgroundColour3, kGrey},
          {kLabelHorizontalAlignment, kAlignStart},
          {kLabelWordWrap, 0},
          {kLabelVerticalAlignment, kAlignCentre},
          {kLabelDataSource, std::string()},
          {kLabelDataColumn, std::string()},
      };
  }
  // Reached only for a kind value outside the named cases. The empty list leaves every kind slot
  // at integer 0.
  return {};
}

// Only the kind, identifier, name, geometry and focus flag are set. Every other field keeps its
// member initialiser, so settings and events are empty and the kind's defaults arrive later
// through BuildProperties.
ControlDescription MakeControl(ControlKind kind, std::uint32_t id, std::string name_gbk,
                               std::int32_t left, std::int32_t top, std::int32_t width,
                               std::int32_t height, bool takes_focus) {
  ControlDescription control;
  control.kind = kind;
  control.id = id;
  control.name_gbk = std::move(name_gbk);
  control.left = left;
  control.top = top;
  control.width = width;
  control.height = height;
  control.takes_focus = takes_focus;
  return control;
}

// DeliverEvent turns an event reported for a label into a run-time error, even when a handler is
// bound.
bool KindRaisesEvents(ControlKind kind) { return kind != ControlKind::kLabel; }

std::optional<std::vector<PropertyValue>> BuildProperties(const ControlDescription& control) {
  // These eight values fill numbers 0 to 7 in this order, so they must line up with the common
  // property numbers such as kLeft and kVisible. The flags become 0 or 1 because readers fetch
  // them with Integer().
  std::vector<PropertyValue> properties = {
      control.left,
      control.top,
      control.width,
      control.height,
      control.tag_gbk,
      control.visible ? 1 : 0,
      control.disabled ? 1 : 0,
      control.mouse_pointer,
  };
  // New slots hold integer 0, the variant's first alternative, until a default replaces them.
  properties.resize(static_cast<std::size_t>(PropertyCount(control.kind)));
  for (PropertySetting& setting : KindDefaultSettings(control.kind)) {
    // Defaults are indexed without a range check, so every number KindDefaultSettings lists must
    // be below PropertyCount(kind). The list is a temporary made for this loop, so its values can
    // be moved out.
    properties[static_cast<std::size_t>(setting.number)] = std::move(setting.value);
  }
  for (const PropertySetting& setting : control.settings) {
    // Settings may only touch the kind's own numbers. A setting for number 3, or for
    // PropertyCount(kind) and above, makes the whole build fail, and DescriptionReadable then
    // reports the data as unreadable.
    if (setting.number < kFirstKindProperty || setting.number >= PropertyCount(control.kind)) {
      return std::nullopt;
    }
    PropertyValue& slot = properties[static_cast<std::size_t>(setting.number)];
    // The check compares variant alternatives, so a setting holding text for a slot whose default
    // is an integer fails the build. A later setting for the same number simply replaces an
    // earlier one.
    if (slot.index() != setting.value.index()) return std::nullopt;
    slot = setting.value;
  }
  return properties;
}

}  // namespace quorvel
