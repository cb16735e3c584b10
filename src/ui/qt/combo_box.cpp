#include "ui/qt/combo_box.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <algorithm>

#include "ui/qt/appearance.h"
#include "ui/qt/exception_guard.h"
#include "ui/qt/fonts.h"
#include "ui/qt/text.h"

namespace quorvel {
namespace {

// The kind's own property numbers that the binding acts on.
constexpr std::int32_t kType = 8;
constexpr std::int32_t kContent = 9;
constexpr std::int32_t kSelectedText = 13;
constexpr std::int32_t kLineSpacing = 15;
constexpr std::int32_t kTextColour = 16;
constexpr std::int32_t kBackground = 17;
constexpr std::int32_t kFont = 18;
constexpr std::int32_t kSelection = 19;
constexpr std::int32_t kItems = 20;
constexpr std::int32_t kDropDownList = 2;
// A drop-down combo box is at least this high with its list open.
constexpr int kLeastOpenHeight = 160;

void Apply(QWidget* widget, const LoadedControl& control, std::int32_t number);

QWidget* Make(const LoadedControl& control, QWidget* window, const ClickReport& /*click*/) {
  auto* box = new QComboBox(window);
  box->setFont(DefaultGuiFont());
  box->setItemDelegate(new ListLineDelegate(box));
  box->setInsertPolicy(QComboBox::NoInsert);
  PrepareControlWidget(box, control);
  // The stored selection picks among the items, which come after it in number order.
  Apply(box, control, kSelection);
  return box;
}

// The stored height covers the open list; the closed box is as high as its font needs.
void Place(QWidget* widget, const LoadedControl& control) {
  auto* box = static_cast<QComboBox*>(widget);
  QRect rect = StoredRect(control);
  const int open_height = std::max(rect.height(), kLeastOpenHeight);
  rect.setHeight(box->sizeHint().height());
  const int line = QFontMetrics(box->font()).height() + control.Integer(kLineSpacing);
  box->setMaxVisibleItems(std::max(1, (open_height - rect.height()) / std::max(1, line)));
  box->setGeometry(rect);
}

void Apply(QWidget* widget, const LoadedControl& control, std::int32_t number) {
  auto* box = static_cast<QComboBox*>(widget);
  switch (number) {
    case kType:
      box->setEditable(control.Integer(number) != kDropDownList);
      break;
    case kContent:
      if (box->isEditable()) box->setEditText(FromGbk(control.Text(number)));
      break;
    case kSelectedText:
      if (box->isEditable()) box->lineEdit()->insert(FromGbk(control.Text(number)));
      break;
    case kLineSpacing:
      static_cast<ListLineDelegate*>(box->itemDelegate())->SetSpacing(control.Integer(number));
      Place(box, control);
      break;
    case kTextColour:
      SetColourRoles(box, {QPalette::Text, QPalette::ButtonText},
                     MakeColour(control.Integer(number)));
      break;
    case kBackground:
      SetColourRoles(box, {QPalette::Base, QPalette::Button}, MakeColour(control.Integer(number)));
      break;
    case kFont:
      box->setFont(MakeFont(control.FontAt(number)));
      box->view()->setFont(box->font());
      Place(box, control);
      break;
    case kSelection:
      box->setCurrentIndex(ClampSelection(control.Integer(number), box->count()));
      break;
    case kItems: {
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
    case kSelection:
      return box->currentIndex();
    case kContent:
      return ToGbk(box->currentText());
    case kSelectedText:
      return box->isEditable() ? ToGbk(box->lineEdit()->selectedText()) : std::string();
    default:
      return std::nullopt;
  }
}

}  // namespace

const ControlKindBinding kComboBoxKind = {Make, Place, Apply, ReadLive};

QSize ListLineDelegate::sizeHint(const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
  return RunGuarded([&] {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setHeight(QFontMetrics(option.font).height() + spacing_);
    return size;
  });
}

int ClampSelection(std::int32_t index, int item_count) {
  if (index < -1) return -1;
  return std::min(index, item_count - 1);
}

}  // namespace quorvel
