#include "ui/qt/edit_box_widget.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <algorithm>
#include <utility>

#include "ui/services/exception_guard.h"

namespace quorvel {
namespace {

// The sunken edge's two rings, each in two greys: the classic client edge.
const QColor kOuterAboveLeft(128, 128, 128);
const QColor kOuterBelowRight(255, 255, 255);
const QColor kInnerAboveLeft(64, 64, 64);
const QColor kInnerBelowRight(212, 212, 212);

// Keys that type into the box and so continue a run of typing: a printable character, or
// Backspace or Delete, with no command modifier. Cut and paste are edits of their own.
bool TypesText(const QKeyEvent& key) {
  if (key.matches(QKeySequence::Cut) || key.matches(QKeySequence::Paste)) return false;
  if ((key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != 0) {
    return false;
  }
  if (key.key() == Qt::Key_Backspace || key.key() == Qt::Key_Delete) return true;
  return !key.text().isEmpty() && key.text().at(0).isPrint();
}

// Selects `length` characters from `start` with the caret at `caret` (one of the ends), or
// only places the caret when `length` is 0.
void Select(QLineEdit* box, int start, int length, int caret) {
  if (length <= 0) {
    box->setCursorPosition(caret);
    return;
  }
  const int anchor = caret == start ? start + length : start;
  box->setSelection(anchor, caret - anchor);
}

// Holds back what widgets report to assistive technology for as long as it lives.
class AccessibilityNoticesHeld {
 public:
  AccessibilityNoticesHeld() : previous_(QAccessible::installUpdateHandler(Ignore)) {}
  ~AccessibilityNoticesHeld() { QAccessible::installUpdateHandler(previous_); }
  AccessibilityNoticesHeld(const AccessibilityNoticesHeld&) = delete;
  AccessibilityNoticesHeld& operator=(const AccessibilityNoticesHeld&) = delete;

 private:
  static void Ignore(QAccessibleEvent* /*event*/) {}
  QAccessible::UpdateHandler previous_;
};

}  // namespace

EditBoxWidget::EditBoxWidget(QWidget* parent) : QLineEdit(parent) {
  // The edge is painted here; the style draws neither frame nor focus outline.
  setFrame(false);
  SetSunkenEdge(true);
  connect(this, &QLineEdit::textEdited, this, [this] { edited_ = true; });
  connect(this, &QLineEdit::textChanged, this,
          [this](const QString& text) { RunGuarded([&] { TextChanged(text); }); });
  // For most changes this is emitted after textChanged, so TextChanged sees the caret as it
  // was before the change; an input method's change emits it first, which is why typing
  // takes the caret when its event begins (TypingBegins).
  connect(this, &QLineEdit::cursorPositionChanged, this, [this](int, int now) { caret_ = now; });
}

void EditBoxWidget::TextChanged(const QString& text) {
  if (undoing_) return;
  if (!std::exchange(edited_, false)) {
    // The program wrote the whole text: the undo buffer is emptied, and QLineEdit has
    // forgotten its history itself.
    shown_text_ = text;
    undo_text_.clear();
    can_undo_ = false;
    last_step_was_undo_ = false;
    typing_run_caret_ = -1;
    return;
  }
  const bool continues_run =
      typing_ && !typed_over_selection_ && typed_from_caret_ == typing_run_caret_;
  if (!continues_run) {
    undo_text_ = shown_text_;
    undo_caret_ = typing_ ? typed_from_caret_ : caret_;
    can_undo_ = true;
  }
  last_step_was_undo_ = false;
  shown_text_ = text;
  typing_run_caret_ = typing_ ? cursorPosition() : -1;
  // QLineEdit is still in the middle of the change: it reports the caret's move after this.
  // The history goes once the box's event has been handled (see event), or, for a change
  // made from outside the box's events (a context menu's entry, the program's insert), once
  // control is back in the event loop.
  history_pending_ = true;
  if (events_in_progress_ == 0) {
    QMetaObject::invokeMethod(
        this, [this] { RunGuarded([this] { ForgetPendingHistory(); }); }, Qt::QueuedConnection);
  }
}

// Dropping the history resets the input method, which would cut a composition short: it
// waits until the composition has ended.
void EditBoxWidget::ForgetPendingHistory() {
  if (history_pending_ && !composing_) ForgetLineEditHistory();
}

void EditBoxWidget::ForgetLineEditHistory() {
  history_pending_ = false;
  const int caret = cursorPosition();
  const int start = selectionStart();
  const int length = selectionLength();
  // Writing the same text changes nothing shown and emits no textChanged, but QLineEdit
  // forgets its undo history whenever its whole text is written. It would also report the
  // write to assistive technology as the whole text deleted and inserted again, and a screen
  // reader would speak that after every key: as nothing changes, nothing is reported.
  const AccessibilityNoticesHeld held;
  undoing_ = true;
  setText(text());
  undoing_ = false;
  Select(this, start, length, caret);
}

void EditBoxWidget::UndoLastEdit() {
  if (!CanUndo()) return;
  const QString before = std::exchange(undo_text_, text());
  const int before_caret = std::exchange(undo_caret_, cursorPosition());
  undoing_ = true;
  setText(before);
  undoing_ = false;
  setCursorPosition(before_caret);
  shown_text_ = text();
  last_step_was_undo_ = true;
  typing_run_caret_ = -1;
}

QMenu* EditBoxWidget::MakeContextMenu() {
  QMenu* menu = createStandardContextMenu();
  for (QAction* action : menu->actions()) {
    // The entries are known by their words (as translated), before the shortcut's tab.
    const QString words = action->text().section(QLatin1Char('\t'), 0, 0);
    const bool undo = words == QLineEdit::tr("&Undo");
    const bool redo = words == QLineEdit::tr("&Redo");
    if (!undo && !redo) continue;
    // QLineEdit binds these entries to its own history, which the box does not keep.
    disconnect(action, &QAction::triggered, this, nullptr);
    connect(action, &QAction::triggered, this, [this] { RunGuarded([this] { UndoLastEdit(); }); });
    action->setEnabled(undo ? CanUndo() : CanRedo());
  }
  return menu;
}

void EditBoxWidget::SetSunkenEdge(bool sunken) {
  sunken_edge_ = sunken;
  UpdateTextMargins();
  update();
}

// Inside the edge, left and right. Above and below, the text line is centred in the box
// between any two equal margins, so margins that leave it its height keep it where it is
// drawn; Qt tells assistive technology that each character lies at the top margin, which is
// then true within a pixel (a screen reader's review of the window sorts what it reads into
// lines by those places). A pixel more each side leaves room for the selection and the
// caret, which reach a pixel below the line.
void EditBoxWidget::UpdateTextMargins() {
  const int edge = sunken_edge_ ? kSunkenEdgeWidth : 0;
  const int above_and_below = std::max(edge, (height() - fontMetrics().height()) / 2 - 1);
  setTextMargins(edge, above_and_below, edge, above_and_below);
}

void EditBoxWidget::SetHideSelection(bool hide) {
  hide_selection_ = hide;
  UpdateSelectionColours();
}

bool EditBoxWidget::SelectionShown() const {
  return !hide_selection_ || (hasFocus() && isActiveWindow());
}

// A hidden selection is drawn in the box's own text and background colours, so it cannot be
// told from the rest of the text; the selection itself stays.
void EditBoxWidget::UpdateSelectionColours() {
  QPalette colours = palette();
  const QPalette standard = QApplication::palette();
  const bool shown = SelectionShown();
  for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
    colours.setColor(
        group, QPalette::Highlight,
        shown ? standard.color(group, QPalette::Highlight) : colours.color(group, QPalette::Base));
    colours.setColor(group, QPalette::HighlightedText,
                     shown ? standard.color(group, QPalette::HighlightedText)
                           : colours.color(group, QPalette::Text));
  }
  if (colours != palette()) setPalette(colours);
}

void EditBoxWidget::TypingBegins() {
  typing_ = true;
  typed_from_caret_ = cursorPosition();
  typed_over_selection_ = hasSelectedText();
}

bool EditBoxWidget::event(QEvent* event) {
  return RunGuarded([&] {
    ++events_in_progress_;
    const bool handled = QLineEdit::event(event);
    --events_in_progress_;
    if (events_in_progress_ == 0) ForgetPendingHistory();
    return handled;
  });
}

void EditBoxWidget::keyPressEvent(QKeyEvent* event) {
  RunGuarded([&] {
    if (event->matches(QKeySequence::Undo)) {
      UndoLastEdit();
      event->accept();
      return;
    }
    if (event->matches(QKeySequence::Redo)) {
      if (CanRedo()) UndoLastEdit();
      event->accept();
      return;
    }
    if (TypesText(*event)) TypingBegins();
    QLineEdit::keyPressEvent(event);
    typing_ = false;
  });
}

void EditBoxWidget::inputMethodEvent(QInputMethodEvent* event) {
  RunGuarded([&] {
    TypingBegins();
    composing_ = !event->preeditString().isEmpty();
    QLineEdit::inputMethodEvent(event);
    typing_ = false;
  });
}

void EditBoxWidget::focusInEvent(QFocusEvent* event) {
  RunGuarded([&] {
    QLineEdit::focusInEvent(event);
    UpdateSelectionColours();
  });
}

void EditBoxWidget::focusOutEvent(QFocusEvent* event) {
  RunGuarded([&] {
    // QLineEdit drops the selection when another control takes the focus, and keeps it only
    // when the window is deactivated or a popup opens; the box keeps it always, to show it
    // again when the focus comes back.
    const Qt::FocusReason reason = event->reason() == Qt::PopupFocusReason
                                       ? Qt::PopupFocusReason
                                       : Qt::ActiveWindowFocusReason;
    QFocusEvent keeping_selection(QEvent::FocusOut, reason);
    QLineEdit::focusOutEvent(&keeping_selection);
    // Leaving the box ends a composition (QLineEdit commits it).
    composing_ = false;
    typing_run_caret_ = -1;
    UpdateSelectionColours();
  });
}

void EditBoxWidget::changeEvent(QEvent* event) {
  RunGuarded([&] {
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::ActivationChange) UpdateSelectionColours();
    if (event->type() == QEvent::FontChange) UpdateTextMargins();
  });
}

void EditBoxWidget::resizeEvent(QResizeEvent* event) {
  RunGuarded([&] {
    QLineEdit::resizeEvent(event);
    UpdateTextMargins();
  });
}

void EditBoxWidget::contextMenuEvent(QContextMenuEvent* event) {
  RunGuarded([&] {
    QMenu* menu = MakeContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
  });
}

void EditBoxWidget::paintEvent(QPaintEvent* event) {
  RunGuarded([&] {
    {
      // The style fills only inside where its own frame would be.
      QPainter painter(this);
      painter.fillRect(rect(), palette().base());
    }
    QLineEdit::paintEvent(event);
    if (sunken_edge_) PaintSunkenEdge();
  });
}

// Each ring: the line above and the one on the left in the first grey, the line below and
// the one on the right, corners included, in the second.
void EditBoxWidget::PaintSunkenEdge() {
  QPainter painter(this);
  const int right = width() - 1;
  const int bottom = height() - 1;
  painter.setPen(kOuterAboveLeft);
  painter.drawLine(0, 0, right - 1, 0);
  painter.drawLine(0, 0, 0, bottom - 1);
  painter.setPen(kOuterBelowRight);
  painter.drawLine(0, bottom, right, bottom);
  painter.drawLine(right, 0, right, bottom);
  painter.setPen(kInnerAboveLeft);
  painter.drawLine(1, 1, right - 2, 1);
  painter.drawLine(1, 1, 1, bottom - 2);
  painter.setPen(kInnerBelowRight);
  painter.drawLine(1, bottom - 1, right - 1, bottom - 1);
  painter.drawLine(right - 1, 1, right - 1, bottom - 1);
}

}  // namespace quorvel
