/*
 * Builds the Qt widget for an edit box, combo box, button or label from a LoadedControl's stored
 * properties, makes a property written later take effect, and reads back the values the user can
 * change inside the widget. MakeControlWidget creates the widget hidden and then feeds every
 * stored property through ApplyControlProperty. That function settles the common numbers
 * (position, size, tag, visibility, disabled, pointer) itself and hands the rest to one Apply
 * function per kind. Texts pass to and from the stored form as GBK, and edit box selection
 * positions are GBK byte offsets turned into character indexes. LabelWidget and CaptionButton
 * paint their own text with flags built from the stored alignment numbers.
 */
#include "ui/qt/controls.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <algorithm>
#include <array>

#include "ui/qt/fonts.h"
#include "ui/qt/text.h"

namespace quorvel {
namespace {

// The kinds' own property numbers that the binding acts on.
namespace edit {
constexpr std::int32_t kContent = 8;
constexpr std::int32_t kBorder = 9;
constexpr std::int32_t kTextColour = 10;
constexpr std::int32_t kBackground = 11;
constexpr std::int32_t kFont = 12;
constexpr std::int32_t kMaximumLength = 14;
constexpr std::int32_t kAlignment = 17;
constexpr std::int32_t kInputMode = 18;
constexpr std::int32_t kSelectionStart = 24;
constexpr std::int32_t kSelectionLength = 25;
constexpr std::int32_t kSelectedText = 26;
}  // namespace edit

namespace combo {
constexpr std::int32_t kType = 8;
constexpr std::int32_t kContent = 9;
constexpr std::int32_t kSelectedText = 13;
constexpr std::int32_t kLineSpacing = 15;
constexpr std::int32_t kTextColour = 16;
constexpr std::int32_t kBackground = 17;
constexpr std::int32_t kFont = 18;
constexpr std::int32_t kSelection = 19;
constexpr std::int32_t kItems = 20;
// A value of the kType property, not a property number: any other type makes the box editable.
constexpr std::int32_t kDropDownList = 2;
// A drop-down combo box is at least this high with its list open.
constexpr int kLeastOpenHeight = 160;
}  // namespace combo

namespace button {
constexpr std::int32_t kCaption = 10;
constexpr std::int32_t kHorizontal = 11;
constexpr std::int32_t kVertical = 12;
constexpr std::int32_t kFont = 13;
}  // namespace button

namespace label {
constexpr std::int32_t kText = 8;
constexpr std::int32_t kFont = 15;
constexpr std::int32_t kTextColour = 16;
constexpr std::int32_t kBackground = 17;
constexpr std::int32_t kHorizontal = 24;
constexpr std::int32_t kWordWrap = 25;
constexpr std::int32_t kVertical = 26;
}  // namespace label

// The platform's three-dimensional edge is 2 pixels thick.
constexpr int kEdgeThickness = 2;
// Without a length limit of its own an edit box takes the platform's limit.
constexpr int kPlatformTextLimit = 32767;

// Stored horizontal alignment: 1 centre, 2 right, anything else (0 included) left.
Qt::Alignment HorizontalAlignment(int stored) {
  switch (stored) {
    case 1:
      return Qt::AlignHCenter;
    case 2:
      return Qt::AlignRight;
    default:
      return Qt::AlignLeft;
  }
}

// Stored vertical alignment: 0 top, 2 bottom, anything else (the default 1 included) centre.
Qt::Alignment VerticalAlignment(int stored) {
  switch (stored) {
    case 0:
      return Qt::AlignTop;
    case 2:
      return Qt::AlignBottom;
    default:
      return Qt::AlignVCenter;
  }
}

// Text positions count GBK bytes, as the system's texts do.
int GbkLength(const QString& text) { return static_cast<int>(ToGbk(text).size()); }

// Walks the text one character at a time, adding up each one's GBK bytes until the count reaches
// `offset`, and returns the character index reached. A surrogate pair is measured and stepped over
// as one unit, so it is never split. An offset inside a two-byte character rounds up past it: in
// "a中b", offset 2 passes 'a' (1 byte, total 1) and '中' (total 3), giving index 2. An offset of 0
// or less gives 0, and one past the end gives the text's length.
int IndexOfGbkOffset(const QString& text, int offset) {
  int bytes = 0;
  int index = 0;
  while (index < text.size() && bytes < offset) {
    const int width = text.at(index).isHighSurrogate() && index + 1 < text.size() ? 2 : 1;
    bytes += GbkLength(text.mid(index, width));
    index += width;
  }
  return index;
}

// Only the Active and Inactive groups are set; the Disabled group keeps the style's colours, so a
// disabled widget still looks disabled.
void SetColourRoles(QWidget* widget, std::initializer_list<QPalette::ColorRole> roles,
                    const QColor& colour) {
  QPalette palette = widget->palette();
  for (const QPalette::ColorRole role : roles) {
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
      palette.setColor(group, role, colour);
    }
  }
  widget->setPalette(palette);
}

void ApplyGeometry(QWidget* widget, const LoadedControl& control) {
  const int left = control.Integer(kLeft);
  const int top = control.Integer(kTop);
  const int width = control.Integer(kWidth);
  int height = control.Integer(kHeight);
  if (control.kind() == ControlKind::kEditBox) {
    height = std::max(height, MinimumEditHeight(widget->font()));
  } else if (control.kind() == ControlKind::kComboBox) {
    // The stored height covers the open list; the closed box is as high as its font needs.
    auto* box = static_cast<QComboBox*>(widget);
    const int open_height = std::max(height, combo::kLeastOpenHeight);
    height = box->sizeHint().height();
    const int line = QFontMetrics(box->font()).height() + control.Integer(combo::kLineSpacing);
    // The open height left after the closed box is shared among list lines of font height plus
    // spacing, with at least one line shown. Take a stored height of 100 (raised to 160), a closed
    // height of 22 and lines of 16 + 2: (160 - 22) / 18 gives 7 visible items. The inner max(1, …)
    // keeps a zero or negative line height from being a divisor.
    box->setMaxVisibleItems(std::max(1, (open_height - height) / std::max(1, line)));
  }
  widget->setGeometry(left, top, width, height);
}

void ApplyEdit(QLineEdit* box, const LoadedControl& control, std::int32_t number) {
  switch (number) {
    case edit::kContent:
      box->setText(FromGbk(control.Text(number)));
      // The caret goes to the start so that the beginning of a long text is in view.
      box->setCursorPosition(0);
      break;
    case edit::kBorder:
      box->setFrame(control.Integer(number) != 0);
      break;
    case edit::kTextColour:
      SetColourRoles(box, {QPalette::Text}, MakeColour(control.Integer(number)));
      break;
    case edit::kBackground:
      SetColourRoles(box, {QPalette::Base}, MakeColour(control.Integer(number)));
      break;
    case edit::kFont:
      box->setFont(MakeFont(control.FontAt(number)));
      ApplyGeometry(box, control);
      break;
    case edit::kMaximumLength: {
      const int limit = control.Integer(number);
      // A stored limit of 0 or below means the control has no limit of its own.
      box->setMaxLength(limit > 0 ? limit : kPlatformTextLimit);
      break;
    }
    case edit::kAlignment:
      box->setAlignment(HorizontalAlignment(control.Integer(number)) | Qt::AlignVCenter);
      break;
    case edit::kInputMode: {
      // 1 read-only, 2 password; every other mode accepts every character.
      const int mode = control.Integer(number);
      box->setReadOnly(mode == 1);
      box->setEchoMode(mode == 2 ? QLineEdit::Password : QLineEdit::Normal);
      break;
    }
    case edit::kSelectionStart:
    // Writing either number reselects from both stored values, so start and length always act as
    // one range; an end before the start leaves an empty selection at the start.
    case edit::kSelectionLength: {
      const QString text = box->text();
      const int start = IndexOfGbkOffset(text, control.Integer(edit::kSelectionStart));
      const int end = IndexOfGbkOffset(
          text, control.Integer(edit::kSelectionStart) + control.Integer(edit::kSelectionLength));
      box->setSelection(start, std::max(0, end - start));
      break;
    }
    case edit::kSelectedText:
      // QLineEdit::insert replaces the current selection with the stored text, or inserts it at
      // the caret when nothing is selected.
      box->insert(FromGbk(control.Text(number)));
      break;
    default:
      break;
  }
}

void ApplyCombo(QComboBox* box, const LoadedControl& control, std::int32_t number) {
  switch (number) {
    case combo::kType:
      box->setEditable(control.Integer(number) != combo::kDropDownList);
      break;
    case combo::kContent:
      // A drop-down list has no edit field, so its content and selected text are written only when
      // the box is editable.
      if (box->isEditable()) box->setEditText(FromGbk(control.Text(number)));
      break;
    case combo::kSelectedText:
      if (box->isEditable()) box->lineEdit()->insert(FromGbk(control.Text(number)));
      break;
    case combo::kLineSpacing:
      // The cast relies on the ListLineDelegate that MakeControlWidget installs. The new spacing
      // changes the list's line height, so the visible item count is worked out again.
      static_cast<ListLineDelegate*>(box->itemDelegate())->SetSpacing(control.Integer(number));
      ApplyGeometry(box, control);
      break;
    case combo::kTextColour:
      SetColourRoles(box, {QPalette::Text, QPalette::ButtonText},
                     MakeColour(control.Integer(number)));
      break;
    case combo::kBackground:
      SetColourRoles(box, {QPalette::Base, QPalette::Button}, MakeColour(control.Integer(number)));
      break;
    case combo::kFont:
      box->setFont(MakeFont(control.FontAt(number)));
      // The list view gets the same font, so the delegate measures its lines in the font the list
      // draws them in.
      box->view()->setFont(box->font());
      ApplyGeometry(box, control);
      break;
    case combo::kSelection:
      box->setCurrentIndex(ClampSelection(control.Integer(number), box->count()));
      break;
    case combo::kItems: {
      // clear() drops the current index, so it is taken first and put back clamped to the new
      // count: a selection of 5 over 3 new items becomes 2.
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

void ApplyButton(CaptionButton* button, const LoadedControl& control, std::int32_t number) {
  switch (number) {
    case button::kCaption:
      button->setText(FromGbk(control.Text(number)));
      break;
    case button::kHorizontal:
    case button::kVertical:
      // Both alignment numbers are read together, so writing either one keeps the other as stored.
      button->SetAlignment(control.Integer(button::kHorizontal),
                           control.Integer(button::kVertical));
      break;
    case button::kFont:
      button->setFont(MakeFont(control.FontAt(number)));
      break;
    default:
      break;
  }
}

void ApplyLabel(LabelWidget* widget, const LoadedControl& control, std::int32_t number) {
  switch (number) {
    case label::kText:
      widget->SetText(FromGbk(control.Text(number)));
      break;
    case label::kFont:
      widget->setFont(MakeFont(control.FontAt(number)));
      widget->update();
      break;
    case label::kTextColour:
    case label::kBackground:
      // Each colour write repaints with both stored colours, and each layout write uses all three
      // stored layout numbers.
      widget->SetColours(MakeColour(control.Integer(label::kTextColour)),
                         MakeColour(control.Integer(label::kBackground)));
      break;
    case label::kHorizontal:
    case label::kWordWrap:
    case label::kVertical:
      widget->SetLayout(control.Integer(label::kHorizontal), control.Integer(label::kVertical),
                        control.Integer(label::kWordWrap) != 0);
      break;
    default:
      break;
  }
}

}  // namespace

void LabelWidget::SetText(const QString& text) {
  text_ = text;
  update();
}

void LabelWidget::SetColours(const QColor& text, const QColor& background) {
  text_colour_ = text;
  background_ = background;
  update();
}

void LabelWidget::SetLayout(int horizontal, int vertical, bool word_wrap) {
  horizontal_ = horizontal;
  vertical_ = vertical;
  word_wrap_ = word_wrap;
  update();
}

// Example: horizontal 2, vertical 0 and no wrap give AlignRight | AlignTop | TextSingleLine.
// TextShowMnemonic is never added, so "&" is drawn as it stands.
int LabelWidget::TextFlags() const {
  const Qt::Alignment alignment = HorizontalAlignment(horizontal_) | VerticalAlignment(vertical_);
  return static_cast<int>(alignment) | (word_wrap_ ? Qt::TextWordWrap : Qt::TextSingleLine);
}

void LabelWidget::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.fillRect(rect(), background_);
  // Clipping keeps wrapped or overlong text inside the label's rectangle.
  painter.setClipRect(rect());
  painter.setFont(font());
  painter.setPen(text_colour_);
  painter.drawText(rect(), TextFlags(), text_);
}

void CaptionButton::SetAlignment(int horizontal, int vertical) {
  horizontal_ = horizontal;
  vertical_ = vertical;
  update();
}

int CaptionButton::CaptionFlags() const {
  const Qt::Alignment alignment = HorizontalAlignment(horizontal_) | VerticalAlignment(vertical_);
  // Unlike a label, the caption always wraps, and "&" marks the next character as a mnemonic.
  return static_cast<int>(alignment) | Qt::TextWordWrap | Qt::TextShowMnemonic;
}

void CaptionButton::paintEvent(QPaintEvent* /*event*/) {
  QStylePainter painter(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  const QString caption = option.text;
  option.text.clear();  // the bevel and focus frame come from the style, the caption from here
  painter.drawControl(QStyle::CE_PushButton, option);
  // The caption goes into the style's contents area, moved by the style's press offset while the
  // button is down, so it shifts as a standard caption would. isEnabled picks the palette's
  // disabled colours when the button is off.
  QRect area = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
  if (isDown()) {
    area.translate(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this),
                   style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this));
  }
  style()->drawItemText(&painter, area, CaptionFlags(), option.palette, isEnabled(), caption,
                        QPalette::ButtonText);
}

QSize ListLineDelegate::sizeHint(const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
  QSize size = QStyledItemDelegate::sizeHint(option, index);
  // Each line's width comes from the base delegate; its height is the font's line height plus the
  // stored spacing, for example 16 + 2 = 18.
  size.setHeight(QFontMetrics(option.font).height() + spacing_);
  return size;
}

QWidget* MakeControlWidget(const LoadedControl& control, QWidget* window,
                           const ClickReport& click) {
  QWidget* widget = nullptr;
  switch (control.kind()) {
    case ControlKind::kEditBox: {
      auto* box = new QLineEdit(window);
      box->setFont(DefaultGuiFont());
      widget = box;
      break;
    }
    case ControlKind::kComboBox: {
      auto* box = new QComboBox(window);
      box->setFont(DefaultGuiFont());
      box->setItemDelegate(new ListLineDelegate(box));
      // NoInsert keeps text typed into an editable box from being added to its items.
      box->setInsertPolicy(QComboBox::NoInsert);
      widget = box;
      break;
    }
    case ControlKind::kButton: {
      auto* button = new CaptionButton(window);
      button->setFont(DefaultGuiFont());
      // Enter never presses a button of the window; only a click or Space does.
      button->setAutoDefault(false);
      button->setDefault(false);
      // The lambda holds its own copy of the report and of the control's identifier, so it does
      // not depend on `click` outliving this call.
      QObject::connect(button, &QPushButton::clicked, [click, id = control.id()] { click(id); });
      widget = button;
      break;
    }
    case ControlKind::kLabel:
      widget = new LabelWidget(window);
      widget->setFont(DefaultGuiFont());
      break;
    case ControlKind::kWindow:
      return nullptr;
  }
  widget->hide();
  widget->setFocusPolicy(control.description->takes_focus ? Qt::StrongFocus : Qt::NoFocus);
  // Everything but visibility, which the window services turn on after stacking. The kind's
  // own properties come first, so that the font is set before the geometry depends on it.
  const auto count = static_cast<std::int32_t>(control.properties.size());
  // The kind's own numbers run from kFirstKindProperty up to the last stored property.
  for (std::int32_t number = kFirstKindProperty; number < count; ++number) {
    ApplyControlProperty(widget, control, number);
  }
  for (std::int32_t number = 0; number < kFirstKindProperty; ++number) {
    if (number != kVisible) ApplyControlProperty(widget, control, number);
  }
  // The stored selection picks among the items, which come after it in number order.
  if (control.kind() == ControlKind::kComboBox) {
    // In the first pass the selection met an empty list, where ClampSelection turns every index
    // into -1.
    ApplyControlProperty(widget, control, combo::kSelection);
  }
  return widget;
}

void ApplyControlProperty(QWidget* widget, const LoadedControl& control, std::int32_t number) {
  switch (number) {
    // Any one of the four geometry numbers reapplies the whole rectangle from all four stored
    // values.
    case kLeft:
    case kTop:
    case kWidth:
    case kHeight:
      ApplyGeometry(widget, control);
      return;
    case kTag:
      // The tag has no effect on the widget.
      return;
    case kVisible:
      widget->setVisible(control.Integer(number) != 0);
      return;
    case kDisabled:
      // Any nonzero stored value disables the widget.
      widget->setEnabled(control.Integer(number) == 0);
      return;
    case kMousePointer:
      // Without a known shape the widget's own cursor is dropped, so it shows its kind's usual
      // pointer.
      if (const auto shape = PointerShape(control.Integer(number))) {
        widget->setCursor(*shape);
      } else {
        widget->unsetCursor();
      }
      return;
    default:
      break;
  }
  // A number of the kind's own goes to that kind's function, which ignores numbers it does not
  // know; the window kind ignores them all.
  switch (control.kind()) {
    case ControlKind::kEditBox:
      ApplyEdit(static_cast<QLineEdit*>(widget), control, number);
      break;
    case ControlKind::kComboBox:
      ApplyCombo(static_cast<QComboBox*>(widget), control, number);
      break;
    case ControlKind::kButton:
      ApplyButton(static_cast<CaptionButton*>(widget), control, number);
      break;
    case ControlKind::kLabel:
      ApplyLabel(static_cast<LabelWidget*>(widget), control, number);
      break;
    case ControlKind::kWindow:
      break;
  }
}

// Only edit and combo boxes hold live values. For any other kind or number, nothing is returned
// and the stored value is used.
std::optional<PropertyValue> ReadControlProperty(const QWidget* widget,
                                                 const LoadedControl& control,
                                                 std::int32_t number) {
  if (control.kind() == ControlKind::kEditBox) {
    const auto* box = static_cast<const QLineEdit*>(widget);
    const QString text = box->text();
    // Without a selection the start is the caret. It is reported as the GBK bytes of the text
    // before it: in "a中b" with the caret at 2, this gives 3.
    const int start = box->hasSelectedText() ? box->selectionStart() : box->cursorPosition();
    switch (number) {
      case edit::kContent:
        return ToGbk(text);
      case edit::kSelectionStart:
        return GbkLength(text.left(start));
      case edit::kSelectionLength:
        return GbkLength(box->selectedText());
      case edit::kSelectedText:
        return ToGbk(box->selectedText());
      default:
        return std::nullopt;
    }
  }
  if (control.kind() == ControlKind::kComboBox) {
    const auto* box = static_cast<const QComboBox*>(widget);
    switch (number) {
      case combo::kSelection:
        // This is -1 when no item is selected.
        return box->currentIndex();
      case combo::kContent:
        return ToGbk(box->currentText());
      case combo::kSelectedText:
        // A drop-down list has no edit field, so its selected text reads as empty.
        return box->isEditable() ? ToGbk(box->lineEdit()->selectedText()) : std::string();
      default:
        return std::nullopt;
    }
  }
  return std::nullopt;
}

std::optional<Qt::CursorShape> PointerShape(std::int32_t pointer) {
  // 1 arrow, 2 cross, 3 I-beam, 4 pointing hand, 5 move, 6 to 9 the sizing arrows (NE-SW,
  // N-S, NW-SE, W-E), 10 up arrow, 11 wait, 12 busy, 13 help, 14 forbidden.
  static constexpr std::array<Qt::CursorShape, 14> kShapes = {
      Qt::ArrowCursor,     Qt::CrossCursor,     Qt::IBeamCursor,   Qt::PointingHandCursor,
      Qt::SizeAllCursor,   Qt::SizeBDiagCursor, Qt::SizeVerCursor, Qt::SizeFDiagCursor,
      Qt::SizeHorCursor,   Qt::UpArrowCursor,   Qt::WaitCursor,    Qt::BusyCursor,
      Qt::WhatsThisCursor, Qt::ForbiddenCursor,
  };
  // Numbers 1 to 14 index the table one below: 4 gives kShapes[3], the pointing hand. 0, negatives
  // and 15 upward give nothing.
  if (pointer < 1 || pointer > static_cast<std::int32_t>(kShapes.size())) return std::nullopt;
  return kShapes[static_cast<std::size_t>(pointer - 1)];
}

int MinimumEditHeight(const QFont& font) {
  // Example: a font 13 pixels high gives 13 + 2 × 2 = 17.
  return QFontMetrics(font).height() + 2 * kEdgeThickness;
}

int ClampSelection(std::int32_t index, int item_count) {
  // Examples with 3 items: -5 gives -1, 1 stays 1, and 7 gives 2. With 0 items, every index gives
  // -1.
  if (index < -1) return -1;
  return std::min(index, item_count - 1);
}

}  // namespace quorvel
