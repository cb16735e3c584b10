// The combo box kind (组合框): a QComboBox, a drop-down list for type 2.
#pragma once

#include <QAbstractItemView>
#include <QAccessibleInterface>
#include <QComboBox>
#include <QStyledItemDelegate>

#include "ui/qt/control_kinds.h"

namespace quorvel {

extern const ControlKindBinding kComboBoxKind;

// Lines of a combo box's list: the font's line height plus the stored line spacing.
class ListLineDelegate : public QStyledItemDelegate {
 public:
  explicit ListLineDelegate(QObject* parent) : QStyledItemDelegate(parent) {}
  void SetSpacing(int spacing) { spacing_ = spacing; }
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  int spacing_ = 0;
};

// A combo box whose list is made when it first opens. Qt builds a list view, its popup
// frame and the item-view code behind them as soon as anything touches the list; a window
// that is never opened need not pay that at start-up. The list's lines follow the stored
// spacing and the box's font. While the list is open, Esc is the window's key as everywhere
// else: it goes to the box, where the window takes it, instead of only closing the list.
// A change of its current text is reported to assistive technology as a change of its
// accessible text (see DropDownBoxAccessibility).
class DropDownBox : public QComboBox {
 public:
  explicit DropDownBox(QWidget* parent);
  void SetLineSpacing(int spacing);
  void showPopup() override;
  // The list's view, or null while the list has never been opened.
  QAbstractItemView* ListIfMade() const { return lines_ != nullptr ? view() : nullptr; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ReportTextChange(const QString& text);

  ListLineDelegate* lines_ = nullptr;  // made with the list
  int spacing_ = 0;
  // The current text as assistive technology last learnt it.
  QString reported_text_;
};

// What a screen reader finds of a DropDownBox: a combo box whose name is its accessible name
// (Qt's own interface names it by its current text on Linux, so "+" would be all the user
// hears of the operator list) and whose value and read-only text are its current text. That
// text is reported selected while the box has the focus (it is the selected item, and the
// keys change it as a whole), so that a screen reader speaks a new current text as the
// selected text it replaces. Made for every DropDownBox once installed with
// QAccessible::installFactory.
QAccessibleInterface* DropDownBoxAccessibility(const QString& class_name, QObject* object);

// The selection a combo box shows for a stored index: above the last item the last item,
// below -1 none.
int ClampSelection(std::int32_t index, int item_count);

}  // namespace quorvel
