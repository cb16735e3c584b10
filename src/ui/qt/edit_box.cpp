/*
 * Supplies the edit box kind to the kinds table as kEditBoxKind, with functions that make an
 * EditBoxWidget, place it, apply one of its own properties and read the values the user can
 * change. Make sets the typing font and the standard window colour, then leaves hiding, focus and
 * the stored properties to PrepareControlWidget. Texts cross as GBK, and the selection start and
 * length are GBK byte offsets turned into UTF-16 ranges of the shown text.
 */
#include "ui/qt/edit_box.h"

#include <QFontMetrics>
#include <algorithm>

#include "text/gbk_offsets.h"
#include "ui/qt/announcement.h"
#include "ui/qt/appearance.h"
#include "ui/qt/edit_box_widget.h"
#include "ui/qt/fonts.h"
#include "ui/qt/text.h"
#include "ui/services/property_numbers.h"

namespace quorvel {
namespace {

// Without a length limit of its own an edit box takes the platform's limit.
constexpr int kPlatformTextLimit = 32767;

// Text positions count GBK bytes, as the system's texts do.
int GbkLength(const QString& text) { return static_cast<int>(ToGbk(text).size()); }

// Selects `length` GBK bytes from byte `start` (see Utf16RangeOfGbkBytes).
void SelectGbkBytes(EditBoxWidget& box, std::int32_t start, std::int32_t length) {
  const QString text = box.text();
  const Utf16Range range = Utf16RangeOfGbkBytes(text.toStdU16String(), ToGbk(text), start, length);
  // The byte range is measured against the text the box shows now, so it depends on the content
  // set before it.
  box.setSelection(static_cast<int>(range.start), static_cast<int>(range.end - range.start));
}

QWidget* Make(const LoadedControl& control, QWidget* window, const ClickReport& /*click*/) {
  auto* box = new EditBoxWidget(window);
  box->setFont(TypedTextFont(DefaultGuiFont()));
  UseStandardWindowColour(box);
  PrepareControlWidget(box, control);
  return box;
}

void Place(QWidget* widget, const LoadedControl& control) {
  QRect rect = StoredRect(control);
  // The stored height is raised to what the font needs, never lowered: a stored 12 with a 17-pixel
  // minimum gives 17.
  rect.setHeight(std::max(rect.height(), MinimumEditHeight(widget->font())));
  widget->setGeometry(rect);
}

void Apply(QWidget* widget, const LoadedControl& control, std::int32_t number) {
  auto* box = static_cast<EditBoxWidget*>(widget);
  switch (number) {
    case kEditBoxContent:
      box->setText(FromGbk(control.Text(number)));
      box->setCursorPosition(0);
      // A text the program writes where the user is not, such as a result, is announced: a
      // screen reader would not speak it otherwise.
      if (box->isVisible() && !box->hasFocus() && !box->text().isEmpty()) {
        // The announcement is the box's accessible name, a space, then the new text.
        Announce(box, box->accessibleName() + QLatin1Char(' ') + box->text());
      }
      break;
    case kEditBoxBorder:
      // 0 is no border; the description's boxes all have the sunken edge.
      box->SetSunkenEdge(control.Integer(number) != 0);
      break;
    case kEditBoxTextColour:
      SetColourRoles(box, {QPalette::Text}, MakeColour(control.Integer(number)));
      // The selection colours are worked out again after each colour change, since a hidden
      // selection is drawn in these colours.
      box->UpdateSelectionColours();
      break;
    case kEditBoxBackgroundColour:
      SetColourRoles(box, {QPalette::Base}, MakeColour(control.Integer(number)));
      box->UpdateSelectionColours();
      break;
    case kEditBoxFont:
      box->setFont(TypedTextFont(MakeFont(control.FontAt(number))));
      // The box is placed again because its minimum height follows the new font.
      Place(box, control);
      break;
    case kEditBoxHideSelection:
      box->SetHideSelection(control.Integer(number) != 0);
      break;
    case kEditBoxMaximumLength: {
      const int limit = control.Integer(number);
      box->setMaxLength(limit > 0 ? limit : kPlatformTextLimit);
      break;
    }
    case kEditBoxAlignment:
      box->setAlignment(HorizontalAlignment(control.Integer(number)) | Qt::AlignVCenter);
      break;
    case kEditBoxInputMode: {
      const int mode = control.Integer(number);
      box->setReadOnly(mode == kInputReadOnly);
      box->setEchoMode(mode == kInputPassword ? QLineEdit::Password : QLineEdit::Normal);
      break;
    }
    case kEditBoxSelectionStart:
    case kEditBoxSelectionLength:
      // Both numbers are read together, so writing either one reselects the whole stored range.
      SelectGbkBytes(*box, control.Integer(kEditBoxSelectionStart),
                     control.Integer(kEditBoxSelectionLength));
      break;
    case kEditBoxSelectedText:
      // insert replaces any selection with the stored text, or adds it at the caret.
      box->insert(FromGbk(control.Text(number)));
      break;
    default:
      break;
  }
}

std::optional<PropertyValue> ReadLive(const QWidget* widget, const LoadedControl& /*control*/,
                                      std::int32_t number) {
  const auto* box = static_cast<const EditBoxWidget*>(widget);
  switch (number) {
    case kEditBoxContent:
      return ToGbk(box->text());
    case kEditBoxSelectionStart:
      // Without a selection the start is the caret, counted in GBK bytes of the text before it.
      return GbkLength(
          box->text().left(box->hasSelectedText() ? box->selectionStart() : box->cursorPosition()));
    case kEditBoxSelectionLength:
      return GbkLength(box->selectedText());
    case kEditBoxSelectedText:
      return ToGbk(box->selectedText());
    default:
      return std::nullopt;
  }
}

}  // namespace

// The order follows ControlKindBinding's fields: make, place, apply, read_live.
const ControlKindBinding kEditBoxKind = {Make, Place, Apply, ReadLive};

int MinimumEditHeight(const QFont& font) {
  return QFontMetrics(font).height() + 2 * kSunkenEdgeWidth;
}

}  // namespace quorvel
