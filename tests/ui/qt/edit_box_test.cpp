// The edit box widget on its own: one level of undo whose memory does not grow, and a
// selection hidden while the box lacks the focus.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QImage>
#include <QInputMethodEvent>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <memory>
#include <vector>

#include "tests/ui/qt/qt_test_support.h"
#include "ui/qt/edit_box_widget.h"

namespace quorvel {
namespace {

void Paste(EditBoxWidget& box, const QString& text) {
  QApplication::clipboard()->setText(text);
  QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
}

void Undo(EditBoxWidget& box) { QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier); }

TEST(EditBoxUndo, ManyPastesKeepOneLevelThatASecondUndoRedoes) {
  EditBoxWidget box(nullptr);
  const QString chunk(1000, QLatin1Char('7'));
  for (int i = 1; i <= 30; ++i) {
    Paste(box, chunk);
    ASSERT_EQ(box.text().size(), i * chunk.size());
    // QLineEdit's own history, an entry per pasted character, is gone after every edit;
    // what is kept is the one text before the last paste.
    EXPECT_FALSE(box.isUndoAvailable()) << i;
    EXPECT_FALSE(box.isRedoAvailable()) << i;
    EXPECT_EQ(box.UndoText().size(), (i - 1) * chunk.size()) << i;
  }
  const QString all = box.text();
  const QString before_last = all.left(all.size() - chunk.size());
  Undo(box);
  EXPECT_EQ(box.text(), before_last);
  EXPECT_EQ(box.UndoText(), all);
  Undo(box);
  EXPECT_EQ(box.text(), all) << "a second undo redoes";
  Undo(box);
  EXPECT_EQ(box.text(), before_last);
  EXPECT_FALSE(box.isUndoAvailable());

  // Pasting over the whole text, as a person replacing an operand does, keeps only the
  // previous operand.
  for (const QString& operand : {QStringLiteral("1.5"), QStringLiteral("-2e3"), chunk}) {
    box.selectAll();
    Paste(box, operand);
  }
  EXPECT_EQ(box.UndoText(), QStringLiteral("-2e3"));
}

// What one edit is: each case starts from "ab" written by the program (no undo yet), with the
// caret at the end, and does `edit`; one undo then shows `undone`, a second `edit`'s result.
TEST(EditBoxUndo, OneEditIsARunOfTypingOrOneOtherChange) {
  struct Case {
    const char* what;
    std::function<void(EditBoxWidget&)> edit;
    QString edited;
    QString undone;
  };
  const std::vector<Case> cases = {
      {"a run of typing", [](EditBoxWidget& box) { QTest::keyClicks(&box, "123"); }, "ab123", "ab"},
      {"Backspace and Delete within the run",
       [](EditBoxWidget& box) {
         QTest::keyClicks(&box, "12");
         QTest::keyClick(&box, Qt::Key_Backspace);
         QTest::keyClicks(&box, "3");
       },
       "ab13", "ab"},
      {"a paste after typing",
       [](EditBoxWidget& box) {
         QTest::keyClicks(&box, "12");
         Paste(box, QStringLiteral("34"));
       },
       "ab1234", "ab12"},
      {"typing after a paste",
       [](EditBoxWidget& box) {
         Paste(box, QStringLiteral("34"));
         QTest::keyClicks(&box, "5");
       },
       "ab345", "ab34"},
      {"typing after the caret moved",
       [](EditBoxWidget& box) {
         QTest::keyClicks(&box, "1");
         QTest::keyClick(&box, Qt::Key_Left);
         QTest::keyClicks(&box, "2");
       },
       "ab21", "ab1"},
      {"typing over a selection",
       [](EditBoxWidget& box) {
         QTest::keyClicks(&box, "1");
         box.setSelection(0, 2);
         QTest::keyClicks(&box, "xy");
       },
       "xy1", "ab1"},
      {"a cut",
       [](EditBoxWidget& box) {
         QTest::keyClicks(&box, "1");
         box.selectAll();
         QTest::keyClick(&box, Qt::Key_X, Qt::ControlModifier);
       },
       "", "ab1"},
  };
  for (const Case& c : cases) {
    EditBoxWidget box(nullptr);
    box.setText(QStringLiteral("ab"));
    EXPECT_FALSE(box.CanUndo()) << c.what;
    c.edit(box);
    EXPECT_EQ(box.text(), c.edited) << c.what;
    Undo(box);
    EXPECT_EQ(box.text(), c.undone) << c.what;
    QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);  // redo
    EXPECT_EQ(box.text(), c.edited) << c.what;
    EXPECT_FALSE(box.isUndoAvailable()) << c.what;
  }
}

// An input method's text types like keys; the history goes once the composition has ended,
// not during it (dropping it resets the input method).
TEST(EditBoxUndo, InputMethodTextIsTypingAndLeavesNoHistoryOnceComposed) {
  EditBoxWidget box(nullptr);
  QInputMethodEvent composing(QStringLiteral("suan"), {});
  composing.setCommitString(QString::fromUtf8("计"));
  QApplication::sendEvent(&box, &composing);
  EXPECT_EQ(box.text(), QString::fromUtf8("计"));
  QInputMethodEvent composed(QString(), {});
  composed.setCommitString(QString::fromUtf8("算"));
  QApplication::sendEvent(&box, &composed);
  EXPECT_EQ(box.text(), QString::fromUtf8("计算"));
  EXPECT_FALSE(box.isUndoAvailable());
  Undo(box);
  EXPECT_EQ(box.text(), QString()) << "one run of typing";
}

TEST(EditBoxUndo, AWriteByTheProgramEmptiesTheUndoBuffer) {
  EditBoxWidget box(nullptr);
  QTest::keyClicks(&box, "12");
  ASSERT_TRUE(box.CanUndo());
  box.setText(QStringLiteral("0.5"));
  EXPECT_FALSE(box.CanUndo());
  Undo(box);
  EXPECT_EQ(box.text(), QStringLiteral("0.5"));
}

// The context menu's entry whose words (before the shortcut) are `words`.
QAction* MenuEntry(const QMenu& menu, const QString& words) {
  for (QAction* action : menu.actions()) {
    if (action->text().section(QLatin1Char('\t'), 0, 0) == words) return action;
  }
  return nullptr;
}

TEST(EditBoxUndo, ContextMenuEntriesUseTheSingleLevel) {
  EditBoxWidget box(nullptr);
  QTest::keyClicks(&box, "12");
  Paste(box, QStringLiteral("34"));
  const std::unique_ptr<QMenu> menu(box.MakeContextMenu());
  QAction* undo = MenuEntry(*menu, QStringLiteral("&Undo"));
  QAction* redo = MenuEntry(*menu, QStringLiteral("&Redo"));
  ASSERT_NE(undo, nullptr);
  ASSERT_NE(redo, nullptr);
  EXPECT_TRUE(undo->isEnabled());
  EXPECT_FALSE(redo->isEnabled());
  undo->trigger();
  EXPECT_EQ(box.text(), QStringLiteral("12"));
  const std::unique_ptr<QMenu> second(box.MakeContextMenu());
  QAction* second_redo = MenuEntry(*second, QStringLiteral("&Redo"));
  ASSERT_NE(second_redo, nullptr);
  EXPECT_TRUE(second_redo->isEnabled());
  second_redo->trigger();
  EXPECT_EQ(box.text(), QStringLiteral("1234"));
}

// A window with the edit box and a button to take the focus away.
class HideSelectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto* layout = new QVBoxLayout(&window_);
    box_ = new EditBoxWidget(&window_);
    other_ = new QPushButton(QStringLiteral("other"), &window_);
    layout->addWidget(box_);
    layout->addWidget(other_);
    box_->setText(QStringLiteral("88888888"));
    window_.show();
    window_.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
    box_->setFocus(Qt::OtherFocusReason);
    box_->selectAll();
  }

  // Pixels of the box's picture in the style's selection colour.
  int HighlightPixels() const {
    const QImage image = box_->grab().toImage();
    const QColor highlight = QApplication::palette().color(QPalette::Active, QPalette::Highlight);
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) count += image.pixelColor(x, y) == highlight;
    }
    return count;
  }

  QWidget window_;
  EditBoxWidget* box_ = nullptr;
  QPushButton* other_ = nullptr;
};

TEST_F(HideSelectionTest, SelectionIsHiddenWithoutTheFocusAndShownWhenItComesBack) {
  ASSERT_TRUE(box_->hasFocus());
  EXPECT_GT(HighlightPixels(), 50);

  other_->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(HighlightPixels(), 0);
  EXPECT_EQ(box_->selectedText(), QStringLiteral("88888888")) << "the selection is kept";

  box_->setFocus(Qt::TabFocusReason);
  EXPECT_GT(HighlightPixels(), 50);
  EXPECT_EQ(box_->selectedText(), QStringLiteral("88888888"));
}

TEST_F(HideSelectionTest, SelectionIsHiddenWhileTheWindowIsInactive) {
  QWidget elsewhere;
  elsewhere.show();
  elsewhere.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
  EXPECT_EQ(HighlightPixels(), 0);

  window_.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
  box_->setFocus(Qt::ActiveWindowFocusReason);
  EXPECT_GT(HighlightPixels(), 50);
}

TEST_F(HideSelectionTest, SelectionStaysShownUnderTheBoxsOwnContextMenu) {
  QContextMenuEvent right_click(QContextMenuEvent::Mouse, QPoint(5, 5),
                                box_->mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(box_, &right_click);
  QWidget* menu = QApplication::activePopupWidget();
  ASSERT_NE(menu, nullptr);
  EXPECT_GT(HighlightPixels(), 50);
  menu->close();
  EXPECT_GT(HighlightPixels(), 50);
  other_->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(HighlightPixels(), 0);
}

TEST_F(HideSelectionTest, WithHideSelectionOffTheSelectionStaysShown) {
  box_->SetHideSelection(false);
  other_->setFocus(Qt::TabFocusReason);
  EXPECT_GT(HighlightPixels(), 50);
}

}  // namespace
}  // namespace quorvel
