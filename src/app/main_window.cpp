/*
 * Builds the calculator's one window description and keeps it for the life of the program.
 * Describe assembles the window entry and seven controls: MakeControl gives each its kind, id,
 * name, position and size, and each then gets a list of settings keyed by property number. The two
 * labels share LabelSettings and SongFont. MainProgramDescription builds the result once, together
 * with DefaultIcon, and MainWindowDescription hands out its first and only window. The ids used
 * here are the ones ComputeClicked reads and writes through control_ids.h, so a control and its
 * handler always agree on which box is which.
 */
#include "app/main_window.h"

#include "app/compute_clicked.h"
#include "app/control_ids.h"
#include "app/default_icon.h"

namespace quorvel {
namespace {

constexpr std::int32_t kBlack = Rgb(0, 0, 0);
constexpr std::int32_t kWhite = Rgb(0xFF, 0xFF, 0xFF);
constexpr std::int32_t kGrey = Rgb(0x80, 0x80, 0x80);
constexpr std::int32_t kPink = Rgb(0xFF, 0xA8, 0xFF);  // the window's background, #FFA8FF

// 宋体 with character set 134 (GB2312) as the labels' records hold it.
Font SongFont(std::int32_t height, std::int32_t weight) {
  // Fields not set here keep whatever a default-constructed Font holds; callers choose only height
  // and weight.
  Font font;
  font.face_gbk = "\xCB\xCE\xCC\xE5";  // 宋体
  font.height = height;
  font.weight = weight;
  font.char_set = 134;
  return font;
}

// A 380 by 250 window at 50,50 with a fixed dialog border. It has no maximise or minimise button,
// Esc closes it, and it starts centred. The empty icon setting leaves the icon to DEFAULT_ICON.
ControlDescription Window() {
  ControlDescription window;
  window.kind = ControlKind::kWindow;
  window.id = kMainWindowId;
  window.name_gbk = "MainWindow";
  window.left = 50;
  window.top = 50;
  window.width = 380;
  window.height = 250;
  window.settings = {
      {kWindowTitle, std::string("Quorvel")},
      {kWindowBorderStyle, kBorderFixedDialog},
      {kWindowBackgroundColour, kPink},
      {kWindowBackgroundPicture, Bytes()},  // none
      {kWindowPicturePlacement, 1},
      {kWindowBackgroundMusic, Bytes()},  // none
      {kWindowMusicRepeat, 0},
      {kWindowControlBox, 1},
      {kWindowMaximiseButton, 0},
      {kWindowMinimiseButton, 0},
      {kWindowStartPosition, kStartCentred},
      {kWindowMovable, 1},
      {kWindowIcon, Bytes()},  // none, so DEFAULT_ICON
      {kWindowEnterMovesFocus, 0},
      {kWindowEscCloses, 1},
      {kWindowF1OpensHelp, 0},
      {kWindowHelpFile, std::string()},
      {kWindowHelpTopic, 0},
      {kWindowShownInTaskbar, 1},
      {kWindowDraggedByAnyPoint, 0},
      {kWindowShape, 0},  // rectangle
      {kWindowAlwaysOnTop, 0},
      {kWindowTitleBarStaysActive, 0},
      {kWindowClassName, std::string()},
  };
  return window;
}

// The text is taken by value and moved into the list. Every other setting is the same for both
// labels, including the pink background that matches the window.
std::vector<PropertySetting> LabelSettings(std::string text_gbk, const Font& font,
                                           std::int32_t text_colour) {
  return {
      {kLabelText, std::move(text_gbk)},
      {kLabelTextEffect, 0},  // none
      {kLabelBorder, 0},      // none
      {kLabelGradientFrameWidth, 8},
      {kLabelGradientFrameColour1, kGrey},
      {kLabelGradientFrameColour2, kWhite},
      {kLabelGradientFrameColour3, kGrey},
      {kLabelFont, std::optional<Font>(font)},
      {kLabelTextColour, text_colour},
      {kLabelBackgroundColour, kPink},     // the window's
      {kLabelBackgroundPicture, Bytes()},  // none
      {kLabelPicturePlacement, 1},
      {kLabelGradientBackground, 0},  // none
      {kLabelGradientBackgroundColour1, kGrey},
      {kLabelGradientBackgroundColour2, kWhite},
      {kLabelGradientBackgroundColour3, kGrey},
      {kLabelHorizontalAlignment, kAlignStart},
      {kLabelWordWrap, 0},  // off
      {kLabelVerticalAlignment, kAlignCentre},
      {kLabelDataSource, std::string()},
      {kLabelDataColumn, std::string()},
  };
}

// Each control is built in a local and only moved into the description at the end, so the locals
// must not be used after that point.
WindowDescription Describe() {
  WindowDescription description;
  description.window = Window();

  // 标签2: the maker's credit line, 作者：林晓舟 电话：5550123 QQ：5550456
  ControlDescription label2 = MakeControl(ControlKind::kLabel, kLabel2Id,
                                          "\xB1\xEA\xC7\xA9"
                                          "2",
                                          31, 185, 328, 24, false);
  // The GBK text is split into several literals so that a hex escape does not swallow the digits
  // after it. "\xBA" "5550123" as one literal would read the 5 as part of the escape; the "2"
  // after the control name's bytes is split off for the same reason.
  label2.settings = LabelSettings(
      "\xD7\xF7\xD5\xDF\xA3\xBA\xC1\xD6\xCF\xFE\xD6\xDB \xB5\xE7\xBB\xB0\xA3\xBA"
      "5550123 QQ\xA3\xBA"
      "5550456",
      SongFont(16, 400), Rgb(0x00, 0x88, 0xFF));

  // 组合框1: the operator
  ControlDescription combo1 = MakeControl(ControlKind::kComboBox, kComboBox1Id,
                                          "\xD7\xE9\xBA\xCF\xBF\xF2"
                                          "1",
                                          130, 53, 40, 20, true);
  combo1.accessible_name_gbk = "\xD4\xCB\xCB\xE3\xB7\xFB";  // 运算符
  // The item order is the index order ComputeClicked tests: selection 0 is "+", 1 is "-", 2 is "*"
  // and 3 is "/". Reordering or inserting items changes which operation a choice performs, and any
  // index above 3 does nothing. The initial selection 0 starts on "+".
  combo1.settings = {
      {kComboBoxType, kComboDropDownList},
      {kComboBoxContent, std::string()},
      {kComboBoxMaximumLength, 0},
      {kComboBoxTextSelectionStart, 0},
      {kComboBoxTextSelectionLength, 0},
      {kComboBoxSorted, 0},  // off
      {kComboBoxLineSpacing, 1},
      {kComboBoxTextColour, kBlack},
      {kComboBoxBackgroundColour, kWhite},
      {kComboBoxFont, std::optional<Font>()},  // the default GUI font
      {kComboBoxSelection, 0},                 // "+"
      {kComboBoxItems, TextList{"+", "-", "*", "/"}},
      {kComboBoxItemNumbers, Bytes()},  // none
      {kComboBoxDataSource, std::string()},
      {kComboBoxDataColumn, std::string()},
      {kComboBoxDataBindingOption, 0},
  };

  // 按钮1: "计算", bound to the calculation
  ControlDescription button1 = MakeControl(ControlKind::kButton, kButton1Id,
                                           "\xB0\xB4\xC5\xA5"
                                           "1",
                                           186, 120, 80, 32, true);
  // Event 0, the click, runs ComputeClicked. It reads the combo box and edit boxes 1 and 2 by id
  // and writes the result into edit box 3.
  button1.events = {{0, ComputeClicked}};
  button1.settings = {
      {kButtonPicture, Bytes()},  // none
      {kButtonType, kButtonOrdinary},
      {kButtonCaption, std::string("\xBC\xC6\xCB\xE3")},  // 计算
      {kButtonHorizontalAlignment, kAlignCentre},
      {kButtonVerticalAlignment, kAlignCentre},
      {kButtonFont, std::optional<Font>()},  // the default GUI font
  };

  // 标签1: "="
  ControlDescription label1 = MakeControl(ControlKind::kLabel, kLabel1Id,
                                          "\xB1\xEA\xC7\xA9"
                                          "1",
                                          37, 87, 80, 24, false);
  // "=" drawn at height 35 and weight 700, in dark blue.
  label1.settings = LabelSettings("=", SongFont(35, 700), Rgb(0x00, 0x00, 0x80));

  // The three edit boxes take every default of their kind.
  ControlDescription edit3 = MakeControl(ControlKind::kEditBox, kEditBox3Id,
                                         "\xB1\xE0\xBC\xAD\xBF\xF2"
                                         "3",
                                         32, 120, 120, 28, true);
  // Edit box 3 is where ShowResult writes the formatted result.
  edit3.accessible_name_gbk = "\xBD\xE1\xB9\xFB";  // 结果
  ControlDescription edit2 = MakeControl(ControlKind::kEditBox, kEditBox2Id,
                                         "\xB1\xE0\xBC\xAD\xBF\xF2"
                                         "2",
                                         184, 49, 80, 31, true);
  edit2.accessible_name_gbk = "\xB5\xDA\xB6\xFE\xB8\xF6\xCA\xFD";  // 第二个数
  ControlDescription edit1 = MakeControl(ControlKind::kEditBox, kEditBox1Id,
                                         "\xB1\xE0\xBC\xAD\xBF\xF2"
                                         "1",
                                         32, 48, 80, 32, true);
  edit1.accessible_name_gbk = "\xB5\xDA\xD2\xBB\xB8\xF6\xCA\xFD";  // 第一个数

  // The stored order is label2, combo1, button1, label1, edit3, edit2, edit1. It differs from the
  // order of the ids.
  description.controls = {
      std::move(label2), std::move(combo1), std::move(button1), std::move(label1),
      std::move(edit3),  std::move(edit2),  std::move(edit1),
  };
  return description;
}

}  // namespace

// Returns a reference into the static program description, so the first call of either function
// builds it.
const WindowDescription& MainWindowDescription() { return MainProgramDescription().windows[0]; }

const ProgramDescription& MainProgramDescription() {
  // A function-local static is initialised once, on first use, so Describe and DefaultIcon each
  // run a single time.
  static const ProgramDescription program{
      .windows = {Describe()},
      .default_icon = DefaultIcon(),
  };
  return program;
}

}  // namespace quorvel
