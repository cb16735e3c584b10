/*
 * Keeps the live top-level windows in a map keyed by window identifier and carries each
 * window-service request to that window's widget, or to a control widget it holds. Every entry
 * point except the loop calls runs inside RunGuarded and looks the window up first. It does
 * nothing, returns false or returns no value when the window is not there. Controls can only be
 * made once CreateTopLevel has registered their window. A window's callback removes its own entry,
 * and a QPointer entry turns null if its widget is deleted some other way.
 */
#include "ui/qt/binding.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>

#include "ui/qt/control_kinds.h"
#include "ui/qt/icon_images.h"
#include "ui/services/exception_guard.h"
#include "ui/services/window_layer.h"

namespace quorvel {

QtBinding::~QtBinding() { Release(); }

ScreenGeometry QtBinding::PrimaryScreen() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  // With no primary screen, for example with no display, the geometry is the default-made value.
  if (screen == nullptr) return {};
  const QRect whole = screen->geometry();
  return {whole.left(), whole.top(), whole.width(), whole.height()};
}

bool QtBinding::CreateTopLevel(const LoadedWindow& window, std::int32_t left, std::int32_t top,
                               std::span<const IconImage> icon) {
  return RunGuarded([&] {
    // Widgets cannot be made without an application object, so creation reports failure.
    if (qApp == nullptr) return false;
    const std::uint32_t id = window.window.id();
    // The callback, given the identifier of the window that went away, drops the map entry before
    // reporting WindowDestroyed, so Window() no longer finds it.
    LayerWindow* widget = MakeLayerWindow(window, [this](std::uint32_t closed) {
      windows_.erase(closed);
      WindowDestroyed(closed);
    });
    widget->setWindowIcon(ToQIcon(icon));
    // A second window with the same identifier replaces the first one's entry.
    windows_[id] = widget;
    // The position comes from the caller, the size from the stored width and height.
    widget->SetOuterGeometry(
        QRect(left, top, window.window.Integer(kWidth), window.window.Integer(kHeight)));
    return true;
  });
}

bool QtBinding::CreateControl(const LoadedWindow& window, const LoadedControl& control) {
  return RunGuarded([&] {
    LayerWindow* widget = Window(window.window.id());
    if (widget == nullptr) return false;
    QWidget* made = MakeControlWidget(
        control, widget,
        [id = window.window.id()](std::uint32_t control_id) { DeliverEvent(id, control_id, 0); });
    if (made == nullptr) return false;
    widget->AddControl(control.id(), made);
    return true;
  });
}

void QtBinding::StackControls(const LoadedWindow& window) {
  RunGuarded([&] {
    LayerWindow* widget = Window(window.window.id());
    if (widget == nullptr) return;
    // Raising from the last to the first leaves the first stored control on top.
    for (std::size_t i = window.controls.size(); i-- > 0;) {
      if (QWidget* made = widget->Control(window.controls[i].id())) made->raise();
    }
    // Qt's own focus chain follows the tab order too.
    QWidget* previous = nullptr;
    for (const std::uint32_t control_id : window.tab_order) {
      QWidget* next = widget->Control(control_id);
      if (previous != nullptr && next != nullptr) QWidget::setTabOrder(previous, next);
      // A control without a widget is skipped, and the chain continues from the last one that was
      // found.
      if (next != nullptr) previous = next;
    }
  });
}

void QtBinding::ShowControl(const LoadedWindow& window, const LoadedControl& control) {
  RunGuarded([&] {
    LayerWindow* widget = Window(window.window.id());
    if (widget == nullptr) return;
    if (QWidget* made = widget->Control(control.id())) made->setVisible(true);
  });
}

void QtBinding::ShowTopLevel(const LoadedWindow& window) {
  RunGuarded([&] {
    LayerWindow* widget = Window(window.window.id());
    if (widget == nullptr) return;
    widget->FocusFirst();
    widget->show();
    widget->raise();
    widget->activateWindow();
    widget->FocusFirst();
  });
}

std::optional<PropertyValue> QtBinding::ReadLive(const LoadedWindow& window,
                                                 const LoadedControl& control,
                                                 std::int32_t number) {
  return RunGuarded([&]() -> std::optional<PropertyValue> {
    const QWidget* widget = Widget(window, control);
    if (widget == nullptr) return std::nullopt;
    // No value when the widget is gone or its kind reads nothing live.
    return ReadLiveProperty(widget, control, number);
  });
}

void QtBinding::Apply(const LoadedWindow& window, const LoadedControl& control,
                      std::int32_t number) {
  RunGuarded([&] {
    if (QWidget* widget = Widget(window, control)) ApplyProperty(widget, control, number);
  });
}

int QtBinding::RunLoop() {
  // Quit only asks the loop to exit while exec is running, so a Quit before or after RunLoop does
  // nothing.
  running_ = true;
  const int code = QApplication::exec();
  running_ = false;
  return code;
}

void QtBinding::Quit(int code) {
  if (running_) QCoreApplication::exit(code);
}

void QtBinding::Release() {
  // The map is emptied before deleting, so any callback that erases from windows_ while a widget
  // is deleted cannot disturb this loop, which runs over the local copy.
  auto windows = std::exchange(windows_, {});
  // A window already deleted elsewhere has a null QPointer, and deleting null does nothing.
  for (auto& [id, widget] : windows) delete widget.data();
  // Objects left with deleteLater are deleted now instead of on a later loop pass that may never
  // come.
  if (qApp != nullptr) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QWidget* QtBinding::Widget(const LoadedWindow& window, const LoadedControl& control) const {
  LayerWindow* layer_window = Window(window.window.id());
  // The window kind's widget is the window itself. A missing window gives null in either case.
  if (layer_window == nullptr || control.kind() == ControlKind::kWindow) return layer_window;
  return layer_window->Control(control.id());
}

LayerWindow* QtBinding::Window(std::uint32_t window_id) const {
  const auto entry = windows_.find(window_id);
  // An entry whose widget was deleted without its callback running yields null from the QPointer.
  return entry == windows_.end() ? nullptr : entry->second.data();
}

}  // namespace quorvel
