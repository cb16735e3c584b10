// The Qt binding with a test window: creation rules that MainWindow's own values do not
// reach, and the run-time error box.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cerrno>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/run_time_error.h"
#include "runtime/value_memory.h"
#include "tests/runtime/run_time_error_status.h"
#include "tests/ui/qt/qt_test_support.h"
#include "tests/ui/services/gbk_selection_cases.h"
#include "tests/ui/services/test_description.h"
#include "text/gbk.h"
#include "ui/qt/edit_box.h"
#include "ui/qt/error_box.h"
#include "ui/qt/fonts.h"
#include "ui/qt/label.h"
#include "ui/services/property_numbers.h"
#include "ui/services/window_layer.h"
#include "ui/services/window_services.h"

namespace quorvel {
namespace {

using test_fixtures::ControlWidget;
using test_fixtures::kButtonId;
using test_fixtures::kComboId;
using test_fixtures::kFirstEditId;
using test_fixtures::kLabelId;
using test_fixtures::kSecondEditId;
using test_fixtures::kTestWindowId;

// Scans the window's controls in order and returns a reference to the first whose id matches, so a
// test can change that control's description before Load; an id no control has throws
// std::out_of_range and fails the test.
ControlDescription& Find(WindowDescription& window, std::uint32_t id) {
  for (ControlDescription& control : window.controls) {
    if (control.id == id) return control;
  }
  throw std::out_of_range("no such control");
}

// Each test edits program_ first and then calls Load, so the window is created from the edited
// description.
class QtBindingTest : public ::testing::Test {
 protected:
  // Ends the program after every test; the combo test also calls it before each reload, so that
  // every Load starts with no program running.
  void TearDown() override { EndProgram(0); }

  // The description is set before the program is prepared, and the program is prepared before the
  // test window is loaded from it.
  void Load() {
    SetProgramDescription(&program_);
    Services().PrepareProgram();
    Services().LoadWindow(kTestWindowId);
  }

  static QWidget* Control(std::uint32_t id) { return ControlWidget(kTestWindowId, id); }

  // One test window built with a null handler; window_ refers to that first window.
  ProgramDescription program_{{test_fixtures::TestWindow(nullptr)}, {}};
  WindowDescription& window_ = program_.windows[0];
};

// A stored height of 5 is below what the font and edges need, so the created box takes
// MinimumEditHeight of its font instead; the second edit's stored 30 is above that rule and is
// kept.
TEST_F(QtBindingTest, EditBoxIsNeverLowerThanItsTextAndEdges) {
  Find(window_, kFirstEditId).height = 5;
  Load();
  const QWidget* box = Control(kFirstEditId);
  EXPECT_EQ(box->height(), MinimumEditHeight(box->font()));
  EXPECT_GT(box->height(), 5);
  EXPECT_EQ(Control(kSecondEditId)->height(), 30) << "a stored height above the rule stays";
}

// Each case pairs a stored selection with the index the box shows: values past the last item clamp
// to 3 (so 4 and 99 show 3), and any negative clamps to -1, no selection.
TEST_F(QtBindingTest, ComboSelectionIsClampedWhenCreated) {
  struct Case {
    std::int32_t stored;
    int shown;
  };
  for (const Case c :
       {Case{0, 0}, Case{3, 3}, Case{4, 3}, Case{99, 3}, Case{-1, -1}, Case{-5, -1}}) {
    // Each case rebuilds the windows from the fixture, so it starts from the fixture's settings
    // and not from the previous case's value.
    EndProgram(0);
    program_.windows = {test_fixtures::TestWindow(nullptr)};
    // Only the selection setting changes; std::get throws if that setting holds a type other than
    // std::int32_t.
    for (PropertySetting& setting : Find(program_.windows[0], kComboId).settings) {
      if (setting.number == kComboBoxSelection) std::get<std::int32_t>(setting.value) = c.stored;
    }
    Load();
    EXPECT_EQ(static_cast<QComboBox*>(Control(kComboId))->currentIndex(), c.shown) << c.stored;
  }
}

// The drop-down list does not exist until the box first opens; showPopup creates it, with the
// box's font and rows one pixel higher than that font's line height.
TEST_F(QtBindingTest, ComboListIsMadeWhenItFirstOpensWithLinesOnePixelHigherThanTheFont) {
  Load();
  auto* box = static_cast<QComboBox*>(Control(kComboId));
  EXPECT_EQ(box->findChild<QAbstractItemView*>(), nullptr) << "no list before it opens";
  EXPECT_FALSE(box->isEditable());
  // The closed box is as high as its font needs, not the stored 20 or the open 160.
  EXPECT_EQ(box->height(), box->sizeHint().height());
  EXPECT_GE(box->maxVisibleItems(), 4) << "the four items fit the open list";

  box->showPopup();
  const QAbstractItemView* list = box->view();
  EXPECT_TRUE(list->isVisible());
  EXPECT_EQ(list->font(), box->font());
  // For example, if the font's metrics give a height of 14 pixels, row 0 must be 15 pixels high.
  EXPECT_EQ(list->sizeHintForRow(0), QFontMetrics(box->font()).height() + 1);
  box->hidePopup();
}

// An editable combo box's field holds what the user types and keeps shaping, through a later
// font too; the box's items are captions (see CaptionFont).
TEST_F(QtBindingTest, EditableComboFieldKeepsShaping) {
  // The type is changed before Load, so the box is created editable.
  for (PropertySetting& setting : Find(window_, kComboId).settings) {
    if (setting.number == kComboBoxType) setting.value = kComboDropDown;
  }
  Load();
  auto* box = static_cast<QComboBox*>(Control(kComboId));
  ASSERT_TRUE(box->isEditable());
  EXPECT_EQ(box->font().styleStrategy(), QFont::PreferNoShaping);
  EXPECT_EQ(box->lineEdit()->font().styleStrategy(), QFont::PreferDefault);
  // The font height is written after creation; the field follows it to 20 pixels and keeps its
  // default shaping, while the box's own font stays without shaping.
  Services().WriteProperty(kTestWindowId, kComboId, kComboBoxFont, kFontHeight, 20, 0);
  EXPECT_EQ(box->lineEdit()->font().pixelSize(), 20);
  EXPECT_EQ(box->lineEdit()->font().styleStrategy(), QFont::PreferDefault);
}

// Rows of the image that hold a dark text pixel, counted as separate bands.
int TextBands(const QImage& image) {
  // A band begins at each row that has a dark pixel after a row that has none, so two caption
  // lines with a light gap between them count as 2.
  int bands = 0;
  bool in_band = false;
  for (int y = 0; y < image.height(); ++y) {
    bool dark = false;
    // Four pixels are skipped at each side so that the button's edges do not count; a gray level
    // below 80 counts as dark.
    for (int x = 4; x < image.width() - 4; ++x) dark = dark || qGray(image.pixel(x, y)) < 80;
    if (dark && !in_band) ++bands;
    in_band = dark;
  }
  return bands;
}

// At 44 pixels wide, the twelve-byte caption cannot fit on one line and must wrap; the caption
// written afterwards is just its first four bytes, which fit on one line.
TEST_F(QtBindingTest, ButtonCaptionWrapsWhenItDoesNotFit) {
  ControlDescription& button = Find(window_, kButtonId);
  button.width = 44;
  button.height = 60;
  // 计算计算计算
  button.settings = {
      {kButtonCaption, std::string("\xBC\xC6\xCB\xE3\xBC\xC6\xCB\xE3\xBC\xC6\xCB\xE3")}};
  Load();
  EXPECT_GE(TextBands(Control(kButtonId)->grab().toImage()), 2);
  // The caption is passed as the address of the literal, turned into a PropertyWord.
  Services().WriteProperty(kTestWindowId, kButtonId, kButtonCaption, kWholeValue,
                           reinterpret_cast<PropertyWord>("\xBC\xC6\xCB\xE3"), 0);
  EXPECT_EQ(TextBands(Control(kButtonId)->grab().toImage()), 1);
}

// The label shows '&' as written, with no mnemonic, on a single line, and never takes focus.
TEST_F(QtBindingTest, LabelShowsAmpersandAsItIs) {
  Load();
  const auto* label = static_cast<const LabelWidget*>(Control(kLabelId));
  EXPECT_EQ(label->Text(), QStringLiteral("A&B"));
  EXPECT_FALSE(label->TextFlags() & Qt::TextShowMnemonic);
  EXPECT_TRUE(label->TextFlags() & Qt::TextSingleLine);
  EXPECT_EQ(label->focusPolicy(), Qt::NoFocus);
}

// "宋体" stands in with a Song (Ming) face, which scripts/setup.sh installs; the default GUI
// font is chosen on its own.
// The same selections as the Win32 binding's: offsets count GBK bytes, both ways.
class QtEditBoxSelectionTest : public QtBindingTest {
 protected:
  // Every selection test begins with the window loaded and the shared mixed text in the first edit
  // box; the rows give positions both in UTF-16 units and in GBK bytes.
  void SetUp() override {
    Load();
    box_ = static_cast<QLineEdit*>(Control(kFirstEditId));
    const std::u16string_view text = gbk_selection_cases::kMixedText;
    box_->setText(QString::fromStdU16String(std::u16string(text)));
  }

  static PropertyWord Read(std::int32_t number) {
    return Services().ReadProperty(kTestWindowId, kFirstEditId, number, kWholeValue);
  }

  QLineEdit* box_ = nullptr;
};

// Each row selects in UTF-16 units, from start with length end minus start, and the properties
// must report that selection in GBK bytes.
TEST_F(QtEditBoxSelectionTest, ReadsCountGbkBytes) {
  for (const auto& row : gbk_selection_cases::kUserSelections) {
    SCOPED_TRACE(row.what);
    box_->setSelection(static_cast<int>(row.units.start),
                       static_cast<int>(row.units.end - row.units.start));
    EXPECT_EQ(Read(kEditBoxSelectionStart), row.start);
    EXPECT_EQ(Read(kEditBoxSelectionLength), row.length);
    // The selected text comes back as an address; 0 is read as empty, and the value is released
    // after each row so the rows do not hold on to it.
    const PropertyWord selected = Read(kEditBoxSelectedText);
    EXPECT_EQ(selected == 0 ? std::string_view() : reinterpret_cast<const char*>(selected),
              row.selected);
    Services().ReleaseValue(reinterpret_cast<const void*>(selected));
  }
}

// Start and length are written in GBK bytes, start first; the box's selection is then checked in
// UTF-16 units, and the read-back values may differ from the written ones, as each row gives.
TEST_F(QtEditBoxSelectionTest, WritesCountGbkBytes) {
  for (const auto& row : gbk_selection_cases::kWrittenSelections) {
    SCOPED_TRACE(row.what);
    Services().WriteProperty(kTestWindowId, kFirstEditId, kEditBoxSelectionStart, kWholeValue,
                             row.start, 0);
    Services().WriteProperty(kTestWindowId, kFirstEditId, kEditBoxSelectionLength, kWholeValue,
                             row.length, 0);
    // With nothing selected, QLineEdit::selectionStart returns -1, so the cursor position stands
    // for the start.
    const int start = box_->hasSelectedText() ? box_->selectionStart() : box_->cursorPosition();
    EXPECT_EQ(start, static_cast<int>(row.units.start));
    EXPECT_EQ(start + box_->selectedText().size(), static_cast<int>(row.units.end));
    EXPECT_EQ(Read(kEditBoxSelectionStart), row.read_start);
    EXPECT_EQ(Read(kEditBoxSelectionLength), row.read_length);
  }
}

// The family SongFamily picks must be one of the three listed faces, and a font asking for the GBK
// face name must resolve to that family with pixel size 35, weight 700 shown as Bold, and the
// glyph present.
TEST(QtFonts, SongFaceStandsInWithAnInstalledSongFace) {
  const QStringList song_faces = {QStringLiteral("AR PL SungtiL GB"),
                                  QStringLiteral("AR PL UMing CN"),
                                  QStringLiteral("Noto Serif CJK SC")};
  const QString family = SongFamily();
  EXPECT_TRUE(song_faces.contains(family)) << family.toStdString();
  Font song;
  song.face_gbk = "\xCB\xCE\xCC\xE5";  // 宋体
  song.height = 35;
  song.weight = 700;
  const QFont made = MakeFont(song);
  EXPECT_EQ(QFontInfo(made).family(), family) << "the face the font matcher really took";
  EXPECT_EQ(made.pixelSize(), 35);
  EXPECT_EQ(made.weight(), QFont::Bold);
  EXPECT_TRUE(QFontMetrics(made).inFontUcs4(0x8BA1));  // 计
  EXPECT_EQ(DefaultGuiFont().family(), DefaultGuiFamily());
  EXPECT_EQ(DefaultGuiFont().pixelSize(), 12);
  // Hinting a Chinese face would map some 2 MB of it at start-up for its reference glyphs.
  EXPECT_EQ(made.hintingPreference(), QFont::PreferNoHinting);
  EXPECT_EQ(DefaultGuiFont().hintingPreference(), QFont::PreferNoHinting);
}

// The box is built from the run-time error text, with no parent, and blocks the whole application.
TEST(QtErrorBox, IsModalTitledWithTheErrorIconAndTheText) {
  const auto box = MakeRunTimeErrorBox(RunTimeErrorText("\xD6\xB8\xB6\xA8"));  // 指定
  EXPECT_EQ(box->windowTitle(), QString::fromUtf8("错误"));
  EXPECT_EQ(box->icon(), QMessageBox::Critical);
  EXPECT_EQ(box->text(), QString::fromUtf8("运行时出错!\n\n错误信息：指定\n"));
  EXPECT_EQ(box->parentWidget(), nullptr);
  EXPECT_EQ(box->windowModality(), Qt::ApplicationModal);
}

// The box the binding installs is shown and, once closed, the process ends with 255.
TEST(QtErrorBox, ShownThenTheProcessEndsWith255) {
  // This runs in a child process. The timer fires once the modal box's event loop runs, prints the
  // box's text, and flushes it before closing the box, so the output is there when the process
  // ends; the read targets a window this child never loaded.
  EXPECT_EXIT(
      {
        QTimer::singleShot(0, [] {
          auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
          std::fprintf(stderr, "box shown: %s\n",
                       box != nullptr ? box->text().toStdString().c_str() : "none");
          std::fflush(stderr);
          if (box != nullptr) box->accept();
        });
        Services().ReadProperty(0x52019999, 1, kLeft, kWholeValue);
      },
      ::testing::ExitedWithCode(test_fixtures::kObservedRunTimeErrorStatus),
      "box shown: 运行时出错!\n\n错误信息：未载入欲访问窗口组件所在的窗口\n");
}

// Writes the box as UTF-8 between markers, so that a death test can match it.
void PrintBox(std::string_view box_text_gbk) {
  // The reporter's text is GBK, and the death test matches UTF-8; the flush puts it out before the
  // process ends.
  std::fprintf(stderr, "<box>%s</box>", GbkToUtf8(box_text_gbk).c_str());
  std::fflush(stderr);
}

// An exception thrown under a Qt signal never reaches Qt: it becomes the run-time error, with
// the message of its kind, and the process ends with 255.
TEST_F(QtBindingTest, ExceptionUnderAClickBecomesTheRunTimeError) {
  // The handler runs when the button is clicked; message is matched as a regular expression, so
  // parentheses are escaped.
  struct Case {
    Routine handler;
    const char* message;  // a regular expression for the whole message, in UTF-8
  };
  const std::vector<Case> cases = {
      {[] { throw OutOfMemory(65536); }, "分配 65536 字节内存失败!"},
      {[] { throw std::bad_alloc(); }, "分配内存失败!"},
      {[] { throw GbkConversionError(EINVAL, std::generic_category(), "iconv_open"); },
       "转换文本编码失败 \\(iconv_open: Invalid argument\\)"},
      {[] { throw std::runtime_error("no such thing"); }, "窗口层内部出错 \\(no such thing\\)"},
      {[] { throw 7; }, "窗口层内部出错"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // Each case runs in its own child, with PrintBox as the reporter so that no real box opens;
    // the line after the click would only appear if the click came back, and the expected pattern,
    // whose line breaks are CR LF, does not include it.
    EXPECT_EXIT(
        {
          SwapErrorReporter(PrintBox);
          program_.windows = {test_fixtures::TestWindow(c.handler)};
          Load();
          QTest::mouseClick(Control(kButtonId), Qt::LeftButton);
          std::fputs("the click returned\n", stderr);
        },
        ::testing::ExitedWithCode(test_fixtures::kObservedRunTimeErrorStatus),
        std::string("<box>运行时出错!\r\n\r\n错误信息：") + c.message + "\r\n</box>");
  }
}

}  // namespace
}  // namespace quorvel
