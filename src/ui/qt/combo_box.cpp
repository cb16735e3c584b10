#include "ui/qt/combo_box.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>
#include <utility>

#include "ui/qt/appearance.h"
#include "ui/qt/fonts.h"
#include "ui/qt/text.h"
#include "ui/services/exception_guard.h"
#include "ui/services/property_numbers.h"

namespace quorvel {
namespace {

// A drop-down combo box is at least this high with its list open.
constexpr int kLeastOpenHeight = 160;

void Apply(QWidget* widget, const LoadedControl& control, std::int32_t number);

// An editable box's field shows what the user types, its list the program's items.
void UseTypedTextFontInField(QComboBox* box) {
  if (box->isEditable()) box->lineEdit()->setFont(TypedTextFont(box->font()));
}

QWidget* Make(const LoadedControl& control, QWidget* window, const ClickReport& /*click*/) {
  // The box takes the window's font, the default GUI font for captions, until a font is stored.
  auto* box = new DropDownBox(window);
  UseStandardWindowColour(box);
  box->setInsertPolicy(QComboBox::NoInsert);
  PrepareControlWidget(box, control);
  // The stored selection picks among the items, which come after it in number order.
  Apply(box, control, kComboBoxSelection);
  return box;
}

// The stored height covers the open list; the closed box is as high as its font needs.
void Place(QWidget* widget, const LoadedControl& control) {
  auto* box = static_cast<QComboBox*>(widget);
  QRect rect = StoredRect(control);
  const int open_height = std::max(rect.height(), kLeastOpenHeight);
  rect.setHeight(box->sizeHint().height());
  const int line = QFontMetrics(box->font()).height() + control.Integer(kComboBoxLineSpacing);
  box->setMaxVisibleItems(std::max(1, (open_height - rect.height()) / std::max(1, line)));
  box->setGeometry(rect);
}

void Apply(QWidget* widget, const LoadedControl& control, std::int32_t number) {
  auto* box = static_cast<DropDownBox*>(widget);
  switch (number) {
    case kComboBoxType:
      // Setting the same value would still make the list (see DropDownBox).
      if (const bool editable = control.Integer(number) != kComboDropDownList;
          editable != box->isEditable()) {
        box->setEditable(editable);
      }
      UseTypedTextFontInField(box);
      break;
    case kComboBoxContent:
      if (box->isEditable()) box->setEditText(FromGbk(control.Text(number)));
      break;
    case kComboBoxSelectedText:
      if (box->isEditable()) box->lineEdit()->insert(FromGbk(control.Text(number)));
      break;
    case kComboBoxLineSpacing:
      box->SetLineSpacing(control.Integer(number));
      Place(box, control);
      break;
    case kComboBoxTextColour:
      SetColourRoles(box, {QPalette::Text, QPalette::ButtonText},
                     MakeColour(control.Integer(number)));
      break;
    case kComboBoxBackgroundColour:
      SetColourRoles(box, {QPalette::Base, QPalette::Button}, MakeColour(control.Integer(number)));
      break;
    case kComboBoxFont:
      // Any change of the box's font makes its list (see DropDownBox): change only what differs.
      if (const QFont font = CaptionFont(MakeFont(control.FontAt(number))); font != box->font()) {
        box->setFont(font);
      }
      UseTypedTextFontInField(box);
      Place(box, control);
      break;
    case kComboBoxSelection:
      box->setCurrentIndex(ClampSelection(control.Integer(number), box->count()));
      break;
    case kComboBoxItems: {
      const int selection = box->currentIndex();
      box->clear();
      for (const std::string& item : control.Items(number)) box->addItem(FromGbk(item));
      box->setCurrentIndex(ClampSelection(selection, box->count()));
      break;
    }
    default:
      break;
  }
}

std::optional<PropertyValue> ReadLive(const QWidget* widget, const LoadedControl& /*control*/,
                                      std::int32_t number) {
  const auto* box = static_cast<const QComboBox*>(widget);
  switch (number) {
    case kComboBoxSelection:
      return box->currentIndex();
    case kComboBoxContent:
      return ToGbk(box->currentText());
    case kComboBoxSelectedText:
      return box->isEditable() ? ToGbk(box->lineEdit()->selectedText()) : std::string();
    default:
      return std::nullopt;
  }
}

// A combo box for screen readers: named by its accessible name, valued by its current text,
// which is also its text, its open list as its one child, and the actions that open the list.
class DropDownBoxAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  explicit DropDownBoxAccessible(DropDownBox* box)
      : QAccessibleWidget(box, QAccessible::ComboBox) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  QString text(QAccessible::Text kind) const override {
    switch (kind) {
      case QAccessible::Name:
        return box()->accessibleName().isEmpty() ? box()->currentText() : box()->accessibleName();
      case QAccessible::Value:
        return box()->currentText();
      default:
        return QAccessibleWidget::text(kind);
    }
  }

  // The list exists once it has been opened (see DropDownBox).
  int childCount() const override { return List() != nullptr ? 1 : 0; }
  QAccessibleInterface* child(int index) const override { return index == 0 ? List() : nullptr; }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return child != nullptr && child == List() ? 0 : -1;
  }

  QStringList actionNames() const override {
    return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
  }
  void doAction(const QString& action) override {
    if (action == showMenuAction() || action == pressAction()) {
      box()->showPopup();
    } else {
      QAccessibleWidget::doAction(action);
    }
  }

  // The text: the current item's, read-only, the whole of it selected while the box has the
  // focus, the caret at its start.
  QString text(int start, int end) const override {
    return box()->currentText().mid(start, end - start);
  }
  int characterCount() const override { return static_cast<int>(box()->currentText().size()); }
  int selectionCount() const override { return box()->hasFocus() && characterCount() > 0 ? 1 : 0; }
  void selection(int index, int* start, int* end) const override {
    const bool selected = index == 0 && selectionCount() == 1;
    *start = 0;
    *end = selected ? characterCount() : 0;
  }
  int cursorPosition() const override { return 0; }
  // Each character lies within the box: the text is drawn there, in the style's place.
  QRect characterRect(int offset) const override {
    return offset >= 0 && offset < characterCount() ? rect() : QRect();
  }
  int offsetAtPoint(const QPoint& point) const override {
    return rect().contains(point) && characterCount() > 0 ? 0 : -1;
  }
  QString attributes(int offset, int* start, int* end) const override {
    *start = offset;
    *end = offset;
    return {};
  }
  // The text is the current item's: it is changed by choosing another item, not through the
  // text.
  void addSelection(int /*start*/, int /*end*/) override {}
  void removeSelection(int /*index*/) override {}
  void setSelection(int /*index*/, int /*start*/, int /*end*/) override {}
  void setCursorPosition(int /*position*/) override {}
  void scrollToSubstring(int /*start*/, int /*end*/) override {}

 private:
  DropDownBox* box() const { return static_cast<DropDownBox*>(widget()); }
  QAccessibleInterface* List() const {
    QAbstractItemView* list = box()->ListIfMade();
    return list != nullptr ? QAccessible::queryAccessibleInterface(list) : nullptr;
  }
};

}  // namespace

QAccessibleInterface* DropDownBoxAccessibility(const QString& /*class_name*/, QObject* object) {
  auto* box = dynamic_cast<DropDownBox*>(object);
  return box != nullptr ? new DropDownBoxAccessible(box) : nullptr;
}

const ControlKindBinding kComboBoxKind = {Make, Place, Apply, ReadLive};

QSize ListLineDelegate::sizeHint(const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
  return RunGuarded([&] {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setHeight(QFontMetrics(option.font).height() + spacing_);
    return size;
  });
}

DropDownBox::DropDownBox(QWidget* parent) : QComboBox(parent) {
  connect(this, &QComboBox::currentTextChanged, this,
          [this](const QString& text) { RunGuarded([&] { ReportTextChange(text); }); });
}

// The new text is reported inserted before the old one, which is then reported deleted: when
// the insertion arrives, the box's text is the new one, and selected while the box has the
// focus, which a screen reader takes as a reason to speak it. The selection, now of the new
// text, is reported before the deletion, which is then not taken for the selected text
// deleted.
void DropDownBox::ReportTextChange(const QString& text) {
  const QString before = std::exchange(reported_text_, text);
  if (!QAccessible::isActive() || before == text) return;
  if (!text.isEmpty()) {
    QAccessibleTextInsertEvent inserted(this, 0, text);
    QAccessible::updateAccessibility(&inserted);
    if (hasFocus()) {
      QAccessibleTextSelectionEvent selected(this, 0, static_cast<int>(text.size()));
      QAccessible::updateAccessibility(&selected);
    }
  }
  if (!before.isEmpty()) {
    QAccessibleTextRemoveEvent removed(this, static_cast<int>(text.size()), before);
    QAccessible::updateAccessibility(&removed);
  }
}

void DropDownBox::SetLineSpacing(int spacing) {
  spacing_ = spacing;
  if (lines_ != nullptr) lines_->SetSpacing(spacing);
}

void DropDownBox::showPopup() {
  RunGuarded([&] {
    if (lines_ == nullptr) {
      lines_ = new ListLineDelegate(this);
      lines_->SetSpacing(spacing_);
      setItemDelegate(lines_);
      view()->installEventFilter(this);
    }
    // The list's popup frame, a window of its own, takes no font from the box; the list in it
    // takes the frame's.
    view()->parentWidget()->setFont(font());
  });
  QComboBox::showPopup();
}

bool DropDownBox::eventFilter(QObject* watched, QEvent* event) {
  return RunGuarded([&] {
    if (watched == view() && event->type() == QEvent::KeyPress) {
      auto* key = static_cast<QKeyEvent*>(event);
      if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
        hidePopup();
        QKeyEvent again(QEvent::KeyPress, key->key(), key->modifiers());
        QCoreApplication::sendEvent(this, &again);
        return true;
      }
    }
    return QComboBox::eventFilter(watched, event);
  });
}

int ClampSelection(std::int32_t index, int item_count) {
  if (index < -1) return -1;
  return std::min(index, item_count - 1);
}

}  // namespace quorvel
