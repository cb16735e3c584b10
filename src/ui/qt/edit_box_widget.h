// The widget of an edit box: a single-line QLineEdit that behaves and looks like the
// platform's classic edit box.
//
// Undo: one level, as the classic box has. The box keeps the text before the last edit; undo
// swaps it with the text shown, so a second undo redoes. One edit is a run of typing (keys
// that type, Backspace and Delete, one after another with the caret left where the last one
// put it) or any other single change: a paste, a cut, a drop, a context-menu delete. Writing
// the whole text from the program empties the undo buffer. QLineEdit's own history (an entry
// per character typed, pasted or removed, never given back) is dropped after every change, so
// the memory an edit box holds stays that of its text and one earlier text however long the
// program runs. Assistive technology learns of each change as QLineEdit reports it (one key,
// one insert or delete), and of nothing when the history is dropped.
//
// Hide selection: while on, a selection is kept but not drawn while the box lacks the focus
// (its own context menu aside) or its window is inactive, and is drawn again once the box has
// the focus back.
//
// Border: a sunken two-pixel edge in fixed greys, whatever the colours around the box.
#pragma once

#include <QLineEdit>
#include <QString>

class QMenu;

namespace quorvel {

// The width of the sunken edge, in pixels.
constexpr int kSunkenEdgeWidth = 2;

class EditBoxWidget : public QLineEdit {
 public:
  explicit EditBoxWidget(QWidget* parent);

  // Swaps the shown text with the text before the last edit; calling it again redoes.
  void UndoLastEdit();
  bool CanUndo() const { return can_undo_ && !isReadOnly(); }
  // Whether the last step was an undo, which the redo keys take back.
  bool CanRedo() const { return CanUndo() && last_step_was_undo_; }
  // The text that undo would bring back.
  const QString& UndoText() const { return undo_text_; }

  // Border 0 has no edge; every other border is the sunken one.
  void SetSunkenEdge(bool sunken);

  void SetHideSelection(bool hide);
  bool SelectionShown() const;
  // Takes the box's text and background colours into the colours of a hidden selection;
  // called after either changes.
  void UpdateSelectionColours();

  // The context menu with its undo and redo entries bound to the single level of undo.
  QMenu* MakeContextMenu();

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void TypingBegins();
  void TextChanged(const QString& text);
  void ForgetPendingHistory();
  void ForgetLineEditHistory();
  void UpdateTextMargins();
  void PaintSunkenEdge();

  // The text and caret as the last change left them: the text before the next edit.
  QString shown_text_;
  int caret_ = 0;
  // The single level of undo.
  QString undo_text_;
  int undo_caret_ = 0;
  bool can_undo_ = false;
  bool last_step_was_undo_ = false;
  // Where the current run of typing left the caret; -1 when no run is open.
  int typing_run_caret_ = -1;
  // Set while a key that types, or an input method's text, is being handled, with the caret
  // and whether text was selected when it began.
  bool typing_ = false;
  int typed_from_caret_ = 0;
  bool typed_over_selection_ = false;
  // Set by textEdited, which Qt emits just before textChanged for an edit (not for a text
  // written by the program).
  bool edited_ = false;
  // Set while undo writes the text, so that the write is not an edit of its own.
  bool undoing_ = false;
  // Set while an input method composes text, which dropping the history would reset.
  bool composing_ = false;
  // Set from a change until QLineEdit's history is dropped.
  bool history_pending_ = false;
  // How deep the box's own event handling is nested (see event).
  int events_in_progress_ = 0;
  bool sunken_edge_ = true;
  bool hide_selection_ = true;
};

}  // namespace quorvel
