// The button kind (按钮): a push button that reports its clicks.
#pragma once

#include <QPushButton>

#include "ui/qt/control_kinds.h"

namespace quorvel {

extern const ControlKindBinding kButtonKind;

// A push button whose caption is aligned as stored and wraps onto further lines when it does
// not fit its width.
class CaptionButton : public QPushButton {
 public:
  explicit CaptionButton(QWidget* parent) : QPushButton(parent) {}

  void SetAlignment(int horizontal, int vertical);
  int CaptionFlags() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void PaintCaption();

  int horizontal_ = 1;
  int vertical_ = 1;
};

}  // namespace quorvel
