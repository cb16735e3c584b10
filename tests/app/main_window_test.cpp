// MainWindow as the user meets it, on Qt's offscreen platform.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QClipboard>
#include <QComboBox>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "app/control_ids.h"
#include "app/main_window.h"
#include "app/start_program.h"
#include "runtime/value_memory.h"
#include "tests/ui/qt/qt_test_support.h"
#include "text/gbk.h"
#include "ui/qt/fonts.h"
#include "ui/qt/label.h"
#include "ui/services/window_layer.h"
#include "ui/services/window_services.h"

namespace quorvel {
namespace {

using test_fixtures::ControlWidget;

// Shared by CountClick and the tests; SetUp sets it back to zero, so each test counts only its own
// presses and clicks.
int clicks = 0;
void CountClick() { ++clicks; }

// MainWindow as described, with the button's click counted instead of computed.
ProgramDescription CountingProgram() {
  // A local copy: replacing the button's events below leaves the description returned by
  // MainProgramDescription as it was for the other tests.
  ProgramDescription program = MainProgramDescription();
  // Only the first window's controls are searched; whatever events the button had are replaced by
  // one entry that calls CountClick.
  for (ControlDescription& control : program.windows[0].controls) {
    if (control.id == kButton1Id) control.events = {{0, CountClick}};
  }
  return program;
}

// A control's name in MainWindow (编辑框1), for a check's trace.
std::string ControlName(std::uint32_t id) {
  // The names are stored as GBK and converted to UTF-8 so a failing check prints readable text; an
  // id not in the window, such as 99, gives "control 99".
  for (const ControlDescription& control : MainWindowDescription().controls) {
    if (control.id == id) return GbkToUtf8(control.name_gbk);
  }
  return "control " + std::to_string(id);
}

// The focusable controls in the order Tab walks them.
const std::vector<std::uint32_t> kTabOrder = {kEditBox1Id, kEditBox2Id, kEditBox3Id, kButton1Id,
                                              kComboBox1Id};

// Each test starts from a freshly loaded MainWindow built from program_, with the button counting
// clicks; TearDown ends the program and then checks that every text value the test read has been
// released.
class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The baseline is taken before anything is loaded, so a value the window itself leaves
    // unreleased also shows up as a difference in TearDown.
    outstanding_ = OutstandingValues();
    clicks = 0;
    // Load ends any program still running first, so this is also the path a test takes when it
    // loads the window again.
    Load(program_);
  }

  void TearDown() override {
    EndProgram(0);
    EXPECT_EQ(OutstandingValues(), outstanding_) << "text values left unreleased";
  }

  // The order matters: the description is set before PrepareProgram and LoadWindow use it. Waiting
  // for the window to become active lets the focus and keyboard checks see the focus in place.
  void Load(const ProgramDescription& program) {
    EndProgram(0);
    // Only the address is kept, so `program` must outlive the loaded program; program_ is a member
    // and lives until TearDown has ended it.
    SetProgramDescription(&program);
    Services().PrepareProgram();
    Services().LoadWindow(kMainWindowId);
    window_ = test_fixtures::TestPlatform().binding().Window(kMainWindowId);
    ASSERT_NE(window_, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_));
  }

  static QWidget* Control(std::uint32_t id) { return ControlWidget(kMainWindowId, id); }
  // static_cast does no checking: it relies on each id naming a control of the matching kind.
  static QLineEdit* Edit(std::uint32_t id) { return static_cast<QLineEdit*>(Control(id)); }
  static QComboBox* Combo() { return static_cast<QComboBox*>(Control(kComboBox1Id)); }

  // A text property is returned as a pointer to characters that the caller owns. It is copied here
  // and then released, so the count of outstanding values returns to its baseline; a null pointer
  // means no text, as an empty box reads.
  static std::optional<std::string> ReadText(std::uint32_t id, std::int32_t number) {
    const auto* value = reinterpret_cast<const char*>(
        Services().ReadProperty(kMainWindowId, id, number, kWholeValue));
    if (value == nullptr) return std::nullopt;
    std::string text(value);
    Services().ReleaseValue(value);
    return text;
  }

  // Returns the raw word without releasing anything, so it is used only for numeric properties
  // such as a selection or a size.
  static PropertyWord Read(std::uint32_t id, std::int32_t number) {
    return Services().ReadProperty(kMainWindowId, id, number, kWholeValue);
  }

  // The high word is always 0 here; a property with a member, such as a font field, goes through
  // WriteProperty directly.
  static void Write(std::uint32_t id, std::int32_t number, PropertyWord value) {
    Services().WriteProperty(kMainWindowId, id, number, kWholeValue, value, 0);
  }

  // The key goes to whichever widget has the focus, so each test places the focus before it
  // presses.
  static void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key), modifiers);
  }

  // After Esc the loaded record can still exist with alive false, so both conditions are checked.
  bool WindowAlive() const {
    const LoadedWindow* loaded = FindLoadedWindow(kMainWindowId);
    return loaded != nullptr && loaded->alive;
  }

  // Built once for each fixture instance, and the same program is passed to every Load of that
  // test.
  ProgramDescription program_ = CountingProgram();
  LayerWindow* window_ = nullptr;
  std::size_t outstanding_ = 0;
};

TEST_F(MainWindowTest, StartsEmptyWithPlusSelectedFocusInFirstBoxAndCentred) {
  for (const std::uint32_t box : {kEditBox1Id, kEditBox2Id, kEditBox3Id}) {
    SCOPED_TRACE(ControlName(box));
    // An empty box reads as no value at all, not as an empty string.
    EXPECT_EQ(ReadText(box, kEditBoxContent), std::nullopt);
    EXPECT_TRUE(Edit(box)->text().isEmpty());
  }
  // Selection 0 is the first item, which the next check shows is "+".
  EXPECT_EQ(Read(kComboBox1Id, kComboBoxSelection), 0);
  EXPECT_EQ(Combo()->currentText(), QStringLiteral("+"));
  EXPECT_EQ(QApplication::focusWidget(), Control(kEditBox1Id));

  // Centring on a 1024×768 screen at the origin, for example, puts the frame at left (1024−380)/2
  // = 322 and top (768−250)/2 = 259.
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  const QRect outer = window_->frameGeometry();
  EXPECT_EQ(outer.size(), QSize(380, 250));
  EXPECT_EQ(outer.left(), screen.left() + (screen.width() - 380) / 2);
  EXPECT_EQ(outer.top(), screen.top() + (screen.height() - 250) / 2);
  // A window placed at (50, 50) would fail this check even on a screen where the centring checks
  // happened to pass.
  EXPECT_NE(outer.topLeft(), QPoint(50, 50));
  EXPECT_EQ(Read(kMainWindowId, kWidth), 380);
  EXPECT_EQ(Read(kMainWindowId, kHeight), 250);
}

TEST_F(MainWindowTest, HasAFixedDialogFrameTitleAndOwnIcon) {
  EXPECT_EQ(window_->windowTitle(), QStringLiteral("Quorvel"));
  const Qt::WindowFlags flags = window_->windowFlags();
  EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
  EXPECT_TRUE(flags.testFlag(Qt::WindowSystemMenuHint));
  EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_EQ(window_->windowType(), Qt::Window);  // its own taskbar entry
  // Equal minimum and maximum sizes leave the frame nothing to resize.
  EXPECT_EQ(window_->minimumSize(), window_->maximumSize()) << "not resizable";
  const QList<QSize> sizes = window_->windowIcon().availableSizes();
  for (const int side : {16, 32, 48}) {
    EXPECT_TRUE(sizes.contains(QSize(side, side))) << side;
  }
  // The 16-pixel image: clear corners, a black frame and a red bar.
  const QImage small = window_->windowIcon().pixmap(QSize(16, 16)).toImage();
  // A transparent corner pixel shows that the icon's mask is applied and not drawn as a colour.
  EXPECT_EQ(small.pixelColor(0, 0).alpha(), 0);
  EXPECT_EQ(small.pixelColor(2, 0), QColor(0, 0, 0));
  EXPECT_EQ(small.pixelColor(10, 6), QColor(0xFF, 0, 0));
  EXPECT_EQ(window_->palette().color(QPalette::Window), QColor(0xFF, 0xA8, 0xFF));
}

TEST_F(MainWindowTest, ControlsStandAtTheirPlacesInStackingOrder) {
  EXPECT_EQ(Control(kEditBox1Id)->geometry(), QRect(32, 48, 80, 32));
  EXPECT_EQ(Control(kEditBox2Id)->geometry(), QRect(184, 49, 80, 31));
  EXPECT_EQ(Control(kEditBox3Id)->geometry(), QRect(32, 120, 120, 28));
  EXPECT_EQ(Control(kButton1Id)->geometry(), QRect(186, 120, 80, 32));
  EXPECT_EQ(Control(kLabel1Id)->geometry(), QRect(37, 87, 80, 24));
  EXPECT_EQ(Control(kLabel2Id)->geometry(), QRect(31, 185, 328, 24));
  EXPECT_EQ(Combo()->geometry().topLeft(), QPoint(130, 53));
  EXPECT_EQ(Combo()->width(), 40);
  // Children stack bottom first: 编辑框1 at the bottom, 标签2 on top.
  QList<QWidget*> stacked;
  // children() lists widgets from the bottom of the stack to the top; top-level children such as a
  // popup are skipped, so only the 7 placed controls count.
  for (QObject* child : window_->children()) {
    if (auto* widget = qobject_cast<QWidget*>(child); widget != nullptr && !widget->isWindow()) {
      stacked.push_back(widget);
    }
  }
  ASSERT_EQ(stacked.size(), 7);
  EXPECT_EQ(stacked.front(), Control(kEditBox1Id));
  EXPECT_EQ(stacked.back(), Control(kLabel2Id));
  for (QWidget* widget : stacked) EXPECT_TRUE(widget->isVisible());
}

TEST_F(MainWindowTest, TabAndShiftTabCycleWithWrapping) {
  // The focus starts on kTabOrder[0], so after i presses it is at index i % 5; two full rounds
  // check the wrap, for example i = 5 returns to 编辑框1.
  for (std::size_t i = 1; i <= kTabOrder.size() * 2; ++i) {
    Press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Control(kTabOrder[i % kTabOrder.size()])) << i;
  }
  for (std::size_t i = 1; i <= kTabOrder.size() * 2; ++i) {
    Press(Qt::Key_Backtab, Qt::ShiftModifier);
    // Backtab starts from 编辑框1 after the first loop: i = 1 gives (10 − 1) % 5 = 4, the combo box,
    // and i = 10 gives index 0 again.
    const std::size_t expected = (kTabOrder.size() * 2 - i) % kTabOrder.size();
    EXPECT_EQ(QApplication::focusWidget(), Control(kTabOrder[expected])) << i;
  }
  // Shift with Tab itself counts as Shift+Tab: from 编辑框1 back to 组合框1.
  Press(Qt::Key_Tab, Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget(), Control(kComboBox1Id));
}

TEST_F(MainWindowTest, TabSkipsAControlMadeInvisible) {
  // Writing 0 to kVisible hides the box, and a hidden widget takes no part in the Tab chain.
  Write(kEditBox2Id, kVisible, 0);
  EXPECT_FALSE(Control(kEditBox2Id)->isVisible());
  Press(Qt::Key_Tab);
  // The focus starts in 编辑框1, so skipping 编辑框2 lands on 编辑框3.
  EXPECT_EQ(QApplication::focusWidget(), Control(kEditBox3Id));
}

TEST_F(MainWindowTest, EscClosesTheWindowFromEveryFocusableControl) {
  // Each pass loads the window again, because a successful Esc closes it.
  for (const std::uint32_t id : kTabOrder) {
    SCOPED_TRACE(ControlName(id));
    Load(program_);
    Control(id)->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), Control(id));
    Press(Qt::Key_Escape, Qt::ShiftModifier);
    EXPECT_TRUE(WindowAlive()) << "Esc with Shift does not close";
    Press(Qt::Key_Escape);
    EXPECT_FALSE(WindowAlive());
    EXPECT_FALSE(window_->isVisible());
    // After closing, the binding no longer hands out the window, so nothing can reach the closed
    // widget through it.
    EXPECT_EQ(test_fixtures::TestPlatform().binding().Window(kMainWindowId), nullptr);
  }
}

// With the operator list open, Esc closes the window too, not only the list.
TEST_F(MainWindowTest, EscClosesTheWindowWithTheOperatorListOpen) {
  // The popup list is a separate top-level widget, so Esc has to reach it rather than the combo
  // box.
  auto* box = static_cast<QComboBox*>(Control(kComboBox1Id));
  box->setFocus();
  box->showPopup();
  QWidget* list = QApplication::activePopupWidget();
  ASSERT_NE(list, nullptr);
  // Esc goes to the list's focused child if it has one, otherwise to the list itself.
  QTest::keyClick(list->focusWidget() != nullptr ? list->focusWidget() : list, Qt::Key_Escape);
  EXPECT_FALSE(WindowAlive());
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

// A screen reader can tell the boxes apart and reads the labels.
TEST_F(MainWindowTest, EveryControlHasARoleAndANameForScreenReaders) {
  const std::vector<std::tuple<std::uint32_t, QAccessible::Role, const char*>> expected = {
      {kEditBox1Id, QAccessible::EditableText, "第一个数"},
      {kEditBox2Id, QAccessible::EditableText, "第二个数"},
      {kEditBox3Id, QAccessible::EditableText, "结果"},
      {kComboBox1Id, QAccessible::ComboBox, "运算符"},
      {kButton1Id, QAccessible::Button, "计算"},
      {kLabel1Id, QAccessible::StaticText, "="},
      {kLabel2Id, QAccessible::StaticText, "作者：林晓舟 电话：5550123 QQ：5550456"},
  };
  // Each control must be found among the window's accessible children, not only through its own
  // widget.
  QAccessibleInterface* window = QAccessible::queryAccessibleInterface(window_);
  ASSERT_NE(window, nullptr);
  for (const auto& [id, role, name] : expected) {
    SCOPED_TRACE(name);
    QAccessibleInterface* control = QAccessible::queryAccessibleInterface(Control(id));
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->role(), role);
    EXPECT_EQ(control->text(QAccessible::Name), QString::fromUtf8(name));
    EXPECT_GE(window->indexOfChild(control), 0) << "reachable from the window";
  }
  // The label's name follows its text.
  Write(kLabel1Id, kLabelText, reinterpret_cast<PropertyWord>("+"));
  EXPECT_EQ(QAccessible::queryAccessibleInterface(Control(kLabel1Id))->text(QAccessible::Name),
            QStringLiteral("+"));
}

// The operator box gives its current operator as its value and as its text, selected while
// the box has the focus, as the box shows it; its name stays 运算符.
TEST_F(MainWindowTest, TheOperatorBoxGivesScreenReadersItsOperator) {
  auto* box = static_cast<QComboBox*>(Control(kComboBox1Id));
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(box);
  ASSERT_NE(accessible, nullptr);
  QAccessibleTextInterface* text = accessible->textInterface();
  ASSERT_NE(text, nullptr);
  for (const char* op : {"+", "-", "*", "/"}) {
    SCOPED_TRACE(op);
    // findText finds each operator's index in the list, so this loop does not depend on the order
    // of the items.
    box->setCurrentIndex(box->findText(QString::fromLatin1(op)));
    EXPECT_EQ(accessible->text(QAccessible::Name), QString::fromUtf8("运算符"));
    EXPECT_EQ(accessible->text(QAccessible::Value), QString::fromLatin1(op));
    // The text interface must report the same text as the Value, over its whole character count.
    EXPECT_EQ(text->text(0, text->characterCount()), QString::fromLatin1(op));
  }
  int start = -1;
  int end = -1;
  Control(kEditBox1Id)->setFocus();
  // With the focus elsewhere, the box reports no selection.
  EXPECT_EQ(text->selectionCount(), 0);
  box->setFocus();
  ASSERT_EQ(text->selectionCount(), 1);
  text->selection(0, &start, &end);
  // With the focus, the selection covers characters 0 to 1: the whole one-character operator.
  EXPECT_EQ(std::make_pair(start, end), std::make_pair(0, 1));
}

// A paste far longer than a box takes: the box keeps the platform's limit of 32,767
// characters, as no limit of its own is stored.
TEST_F(MainWindowTest, APasteStopsAtThePlatformsLimit) {
  QLineEdit* box = Edit(kEditBox1Id);
  box->setFocus();
  // 100,000 characters are far beyond the 32,767-character limit that the paste must stop at.
  QApplication::clipboard()->setText(QString(100000, QLatin1Char('7')));
  QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(box->text().size(), 32767);
  // value_or("") turns a missing value into length 0, so the failure shows a size rather than
  // ending the test.
  EXPECT_EQ(ReadText(kEditBox1Id, kEditBoxContent).value_or("").size(), 32767U);
}

TEST_F(MainWindowTest, EnterDoesNothingAtWindowLevel) {
  for (const std::uint32_t id : kTabOrder) {
    SCOPED_TRACE(ControlName(id));
    Control(id)->setFocus();
    Press(Qt::Key_Return);
    // Enter on the keypad carries KeypadModifier, so both Enter keys are tried.
    Press(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(QApplication::focusWidget(), Control(id));
  }
  // F1 is pressed too, and the checks below confirm it changed nothing either.
  Press(Qt::Key_F1);
  EXPECT_EQ(clicks, 0) << "Enter never presses the button";
  EXPECT_TRUE(WindowAlive());
  // No value in the result box shows that no calculation wrote to it.
  EXPECT_EQ(ReadText(kEditBox3Id, kEditBoxContent), std::nullopt);
}

TEST_F(MainWindowTest, SpaceOrAMouseClickOnTheButtonRaisesItsClick) {
  Control(kButton1Id)->setFocus();
  Press(Qt::Key_Space);
  EXPECT_EQ(clicks, 1);
  QTest::mouseClick(Control(kButton1Id), Qt::LeftButton);
  EXPECT_EQ(clicks, 2);
  Control(kEditBox1Id)->setFocus();
  Press(Qt::Key_Space);
  // clicks stays at 2, the two clicks raised on the button above.
  EXPECT_EQ(clicks, 2) << "Space in an edit box is a space";
  EXPECT_EQ(ReadText(kEditBox1Id, kEditBoxContent), " ");
}

TEST_F(MainWindowTest, TypedTextReadsAsGbk) {
  // Plain ASCII typed into the box reads back byte for byte.
  QTest::keyClicks(Control(kEditBox1Id), "-1.5e3");
  EXPECT_EQ(ReadText(kEditBox1Id, kEditBoxContent), "-1.5e3");
  // Full-width digits come through the input method; QLineEdit::insert takes the same path.
  Edit(kEditBox2Id)->insert(QString::fromUtf8("\xEF\xBC\x91\xEF\xBC\x92"));  // １２
  EXPECT_EQ(ReadText(kEditBox2Id, kEditBoxContent), "\xA3\xB1\xA3\xB2");
  // A character GBK cannot hold reads as "?".
  Edit(kEditBox3Id)->insert(QString::fromUtf8("7\xED\x95\x9C"));  // 7한
  EXPECT_EQ(ReadText(kEditBox3Id, kEditBoxContent), "7?");
}

TEST_F(MainWindowTest, OperatorIsPickedButNeverTypedOrCleared) {
  EXPECT_FALSE(Combo()->isEditable());
  EXPECT_EQ(Combo()->count(), 4);
  Combo()->setFocus();
  // Down moves from item 0 to 1; End goes to the last item, 3; Down at the last item stays at 3.
  Press(Qt::Key_Down);
  EXPECT_EQ(Read(kComboBox1Id, kComboBoxSelection), 1);
  Press(Qt::Key_End);
  EXPECT_EQ(Read(kComboBox1Id, kComboBoxSelection), 3);
  Press(Qt::Key_Down);
  EXPECT_EQ(Read(kComboBox1Id, kComboBoxSelection), 3);
  QTest::keyClicks(Combo(), "+");  // picks the item starting with "+", never types
  EXPECT_EQ(Read(kComboBox1Id, kComboBoxSelection), 0);
  // Neither key clears a box that cannot be edited, so the selection stays at 0.
  Press(Qt::Key_Delete);
  Press(Qt::Key_Backspace);
  EXPECT_EQ(Read(kComboBox1Id, kComboBoxSelection), 0);
}

TEST_F(MainWindowTest, WritesTakeEffectOnTheLiveControls) {
  Write(kEditBox3Id, kEditBoxContent, reinterpret_cast<PropertyWord>("0.6666666666667"));
  EXPECT_EQ(Edit(kEditBox3Id)->text(), QStringLiteral("0.6666666666667"));
  // After a write the cursor sits at position 0, so the start of a long result stays in view.
  EXPECT_EQ(Edit(kEditBox3Id)->cursorPosition(), 0);
  // Writing a null word clears the text.
  Write(kEditBox3Id, kEditBoxContent, 0);
  EXPECT_TRUE(Edit(kEditBox3Id)->text().isEmpty());

  struct SelectionCase {
    PropertyWord written;
    int shown;
  };
  // Per these cases, a value past the last item becomes the last item (9 → 3), any negative value
  // becomes −1, no selection, and a value in range is kept.
  for (const SelectionCase c : {SelectionCase{3, 3}, SelectionCase{9, 3}, SelectionCase{-1, -1},
                                SelectionCase{-7, -1}, SelectionCase{1, 1}}) {
    Write(kComboBox1Id, kComboBoxSelection, c.written);
    EXPECT_EQ(Combo()->currentIndex(), c.shown) << c.written;
    EXPECT_EQ(Read(kComboBox1Id, kComboBoxSelection), c.shown) << c.written;
  }

  // Items are separated by CR LF, so this list has two items, and the current selection 1 is kept
  // because it still names an item.
  Write(kComboBox1Id, kComboBoxItems, reinterpret_cast<PropertyWord>("x\r\ny"));
  EXPECT_EQ(Combo()->count(), 2);
  EXPECT_EQ(Combo()->currentIndex(), 1);  // the selection 1 still names an item

  Write(kButton1Id, kButtonCaption, reinterpret_cast<PropertyWord>("\xB5\xC8\xD3\xDA"));  // 等于
  EXPECT_EQ(static_cast<QPushButton*>(Control(kButton1Id))->text(), QString::fromUtf8("等于"));

  Write(kMainWindowId, kWindowTitle, reinterpret_cast<PropertyWord>("\xBC\xC6\xCB\xE3"));  // 计算
  EXPECT_EQ(window_->windowTitle(), QString::fromUtf8("计算"));
  Write(kMainWindowId, kWindowBackgroundColour, Rgb(1, 2, 3));
  EXPECT_EQ(window_->palette().color(QPalette::Window), QColor(1, 2, 3));

  Write(kEditBox1Id, kEditBoxTextColour, Rgb(0xFF, 0, 0));
  EXPECT_EQ(Edit(kEditBox1Id)->palette().color(QPalette::Text), QColor(0xFF, 0, 0));
  Write(kEditBox1Id, kDisabled, 1);
  EXPECT_FALSE(Control(kEditBox1Id)->isEnabled());
  Write(kEditBox1Id, kLeft, 40);
  Write(kEditBox1Id, kWidth, 60);
  // Left and width change only x and width; y and height stay as placed, giving (40, 48, 60, 32).
  EXPECT_EQ(Control(kEditBox1Id)->geometry(), QRect(40, 48, 60, 32));
  Write(kEditBox1Id, kMousePointer, 2);
  EXPECT_EQ(Control(kEditBox1Id)->cursor().shape(), Qt::CrossCursor);

  // A font is written one field at a time: the member argument picks the field instead of
  // kWholeValue.
  Services().WriteProperty(kMainWindowId, kLabel1Id, kLabelFont, kFontHeight, 20, 0);
  EXPECT_EQ(Control(kLabel1Id)->font().pixelSize(), 20);
  Services().WriteProperty(kMainWindowId, kLabel1Id, kLabelFont, kFontWeight, 400, 0);
  EXPECT_EQ(Control(kLabel1Id)->font().weight(), QFont::Normal);

  // A negative left is kept as written and reads back unchanged, so the window may stand partly
  // off the screen.
  Write(kMainWindowId, kLeft, -39);
  EXPECT_EQ(window_->frameGeometry().left(), -39);
  EXPECT_EQ(Read(kMainWindowId, kLeft), -39);
}

TEST_F(MainWindowTest, LabelsAreDrawnInTheirColoursAndCentred) {
  // Grabbing only the label: its corners must show the window's pink.
  const QImage image = Control(kLabel1Id)->grab().toImage();
  const QColor pink(0xFF, 0xA8, 0xFF);
  EXPECT_EQ(image.pixelColor(0, 0), pink);
  EXPECT_EQ(image.pixelColor(image.width() - 1, image.height() - 1), pink);
  // The "=" in navy: its rows lie around the label's middle.
  int first = -1;
  int last = -1;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor colour = image.pixelColor(x, y);
      // A pixel counts as navy when its blue is above 0x60 while its red and green stay below
      // 0x40; first and last hold the rows where such pixels first and last appear.
      if (colour.blue() > 0x60 && colour.red() < 0x40 && colour.green() < 0x40) {
        if (first < 0) first = y;
        last = y;
      }
    }
  }
  ASSERT_GE(first, 0) << "no navy pixel: the sign is not drawn";
  // Centred rows satisfy first + last ≈ height − 1: in a 24-row label, rows 10 to 13 give 23, a
  // difference of 0; up to 4 is allowed.
  EXPECT_LE(std::abs((first + last) - (image.height() - 1)), 4) << first << ".." << last;
}

// The edit boxes' sunken edge, in the same greys on the pink window as anywhere: outer ring
// grey above and left, white below and right; inner ring dark grey above and left, light grey
// below and right.
TEST_F(MainWindowTest, EditBoxesHaveTheSunkenEdgeInNeutralGreys) {
  // One grab of the whole window; each box's geometry is in window coordinates, so its edge pixels
  // are sampled at those coordinates directly.
  const QImage window = window_->grab().toImage();
  for (const std::uint32_t id : {kEditBox1Id, kEditBox2Id, kEditBox3Id}) {
    SCOPED_TRACE(ControlName(id));
    const QRect box = Control(id)->geometry();
    const int middle_x = box.center().x();
    const int middle_y = box.center().y();
    struct Pixel {
      QPoint at;
      QColor colour;
    };
    // The outer ring lies on the box's own edge and the inner ring one pixel in; the corner
    // samples take the outer colours, and the point two pixels in is the white field.
    const std::vector<Pixel> edge = {
        {{middle_x, box.top()}, QColor(128, 128, 128)},
        {{box.left(), middle_y}, QColor(128, 128, 128)},
        {{middle_x, box.bottom()}, QColor(255, 255, 255)},
        {{box.right(), middle_y}, QColor(255, 255, 255)},
        {{middle_x, box.top() + 1}, QColor(64, 64, 64)},
        {{box.left() + 1, middle_y}, QColor(64, 64, 64)},
        {{middle_x, box.bottom() - 1}, QColor(212, 212, 212)},
        {{box.right() - 1, middle_y}, QColor(212, 212, 212)},
        {{box.left(), box.top()}, QColor(128, 128, 128)},
        {{box.right(), box.bottom()}, QColor(255, 255, 255)},
        {{box.left() + 2, box.top() + 2}, QColor(255, 255, 255)},  // the white inside
    };
    for (const Pixel& pixel : edge) {
      EXPECT_EQ(window.pixelColor(pixel.at), pixel.colour)
          << "at " << pixel.at.x() << "," << pixel.at.y();
    }
  }
}

// The button's and the combo box's outlines are drawn in the style's own greys, not tinted
// from the window's pink: the pixels at the middle of each side are grey.
TEST_F(MainWindowTest, ButtonAndComboOutlinesAreNotTintedPink) {
  const QImage window = window_->grab().toImage();
  // Grey means red, green and blue lie within 6 of each other; a pink tint raises red and blue
  // well above green.
  const auto grey = [](const QColor& colour) {
    return std::abs(colour.red() - colour.green()) <= 6 &&
           std::abs(colour.blue() - colour.green()) <= 6;
  };
  for (const std::uint32_t id : {kButton1Id, kComboBox1Id}) {
    SCOPED_TRACE(ControlName(id));
    const QRect control = Control(id)->geometry();
    // The middle of each side avoids rounded or blended corners.
    for (const QPoint at : {QPoint(control.center().x(), control.top()),
                            QPoint(control.center().x(), control.bottom()),
                            QPoint(control.left(), control.center().y()),
                            QPoint(control.right(), control.center().y())}) {
      const QColor colour = window.pixelColor(at);
      EXPECT_TRUE(grey(colour)) << "at " << at.x() << "," << at.y() << ": "
                                << colour.name().toStdString();
    }
  }
}

// Every text the window shows has a glyph in the font it is shown in; a missing CJK font
// would show empty boxes.
TEST_F(MainWindowTest, EveryShownTextHasGlyphs) {
  // Spaces are skipped; every other code point must have a glyph in the given font.
  const auto covered = [](const QFont& font, const QString& text) {
    const QFontMetrics metrics(font);
    for (const uint code : text.toUcs4()) {
      if (code != ' ' && !metrics.inFontUcs4(code)) return false;
    }
    return true;
  };
  const auto* label1 = static_cast<const LabelWidget*>(Control(kLabel1Id));
  const auto* label2 = static_cast<const LabelWidget*>(Control(kLabel2Id));
  const auto* button = static_cast<const QPushButton*>(Control(kButton1Id));
  EXPECT_TRUE(covered(label1->font(), label1->Text()));
  EXPECT_TRUE(covered(label2->font(), label2->Text())) << label2->Text().toStdString();
  EXPECT_TRUE(covered(button->font(), button->text()));
  EXPECT_TRUE(covered(window_->font(), window_->windowTitle()));
  for (int i = 0; i < Combo()->count(); ++i) {
    EXPECT_TRUE(covered(Combo()->font(), Combo()->itemText(i)));
  }
  // The error box's own words.
  EXPECT_TRUE(
      covered(QApplication::font(), QString::fromUtf8("运行时出错!错误信息：载入启动窗口失败"
                                                      "分配字节内存失败")));
  // The credit line fits its label on one line, and the labels' fonts are what was asked.
  EXPECT_LE(QFontMetrics(label2->font()).horizontalAdvance(label2->Text()), 328);
  EXPECT_EQ(label1->font().pixelSize(), 35);
  EXPECT_EQ(label1->font().weight(), QFont::Bold);
  EXPECT_EQ(label2->font().pixelSize(), 16);
  EXPECT_EQ(label2->font().weight(), QFont::Normal);
}

// `text` in `font` as the window draws it, black on white.
QImage Drawn(const QFont& font, const QString& text) {
  // A fixed canvas filled white: two drawings compare equal only if every pixel matches.
  QImage image(400, 60, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setFont(font);
  painter.setPen(Qt::black);
  painter.drawText(image.rect(), Qt::AlignLeft | Qt::AlignVCenter, text);
  return image;
}

// The labels, the button and the combo box draw their text unshaped (CaptionFont), which
// must leave every pixel as shaping would; the edit boxes shape what the user types.
TEST_F(MainWindowTest, CaptionsDrawUnshapedAsShapingWould) {
  const auto* label1 = static_cast<const LabelWidget*>(Control(kLabel1Id));
  const auto* label2 = static_cast<const LabelWidget*>(Control(kLabel2Id));
  const auto* button = static_cast<const QPushButton*>(Control(kButton1Id));
  std::vector<std::pair<QFont, QString>> captions = {{label1->font(), label1->Text()},
                                                     {label2->font(), label2->Text()},
                                                     {button->font(), button->text()}};
  for (int i = 0; i < Combo()->count(); ++i) {
    captions.emplace_back(Combo()->font(), Combo()->itemText(i));
  }
  for (const auto& [font, text] : captions) {
    SCOPED_TRACE(text.toStdString());
    EXPECT_EQ(font.styleStrategy(), QFont::PreferNoShaping);
    // Each caption is drawn in its own font and again through TypedTextFont; the test passes only
    // when both images are identical.
    EXPECT_EQ(Drawn(font, text), Drawn(TypedTextFont(font), text));
  }
  for (const std::uint32_t id : {kEditBox1Id, kEditBox2Id, kEditBox3Id}) {
    // The edit boxes keep the default strategy, so typed text is shaped.
    EXPECT_EQ(Edit(id)->font().styleStrategy(), QFont::PreferDefault) << ControlName(id);
  }
  // The comparison sees kerning: a Latin pair that the default GUI face kerns.
  const QFont gui = CaptionFont(DefaultGuiFont());
  EXPECT_NE(Drawn(gui, QStringLiteral("AVAVAV")),
            Drawn(TypedTextFont(gui), QStringLiteral("AVAVAV")));
}

TEST_F(MainWindowTest, FocusComesBackAfterDeactivation) {
  Control(kButton1Id)->setFocus();
  // A second top-level window takes the activation away and then gives it back.
  QWidget other;
  other.show();
  other.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  window_->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window_));
  // The focus returns to the control that had it, not to the first box.
  EXPECT_EQ(QApplication::focusWidget(), Control(kButton1Id));
}

// The whole program in a fresh process: StartProgram runs the loop, Esc closes the window,
// the end calls ExitRoutine once and the status is 0.
Routine registered_exit = nullptr;
// Counts calls made through CountedExit, which the program gets in place of its own routine.
int exit_routine_calls = 0;
void (*real_register)(Routine) = nullptr;

// Counts the call, then passes it on to the routine the program registered.
void CountedExit() {
  ++exit_routine_calls;
  registered_exit();
}

// Keeps the program's routine, so the child can print which one it was, and registers CountedExit
// in its place.
void RegisterCounted(Routine routine) {
  registered_exit = routine;
  real_register(CountedExit);
}

// Presses Esc, as the user would, in the control that the shown window gives the focus to
// first. The key is posted behind the focus change, so it arrives once the loop runs and the
// focus is in place, without any wait.
class PressEscOnFirstFocus : public QObject {
 protected:
  // The filter sits on the application, so it sees the first FocusIn anywhere; pressed_ limits it
  // to one Esc. Returning false lets the focus event go on as usual.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::FocusIn && !pressed_) {
      pressed_ = true;
      for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QCoreApplication::postEvent(watched, new QKeyEvent(type, Qt::Key_Escape, Qt::NoModifier));
      }
    }
    return false;
  }

 private:
  bool pressed_ = false;
};

TEST(StartProgram, RunsUntilEscAndEndsWithStatusZero) {
  // The block runs in a child process. _exit hands on EndProgram's status and skips atexit
  // handlers, so the printed count holds only calls made before it, and the stderr text is matched
  // against the expected message.
  EXPECT_EXIT(
      {
        real_register = Services().RegisterExitRoutine;
        Services().RegisterExitRoutine = RegisterCounted;
        SetProgramDescription(&MainProgramDescription());
        PressEscOnFirstFocus esc;
        QApplication::instance()->installEventFilter(&esc);
        const int status = EndProgram(StartProgram());
        std::fprintf(stderr, "exit routine %s, called %d times",
                     registered_exit == ExitRoutine ? "ExitRoutine" : "other", exit_routine_calls);
        std::fflush(stderr);
        _exit(status);
      },
      ::testing::ExitedWithCode(0), "exit routine ExitRoutine, called 1 times");
}

}  // namespace
}  // namespace quorvel
