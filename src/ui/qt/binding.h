// The window services' binding to Qt Widgets.
#pragma once

#include <QPointer>
#include <cstdint>
#include <map>

#include "ui/qt/window.h"
#include "ui/services/platform_binding.h"

namespace quorvel {

class QtBinding : public PlatformBinding {
 public:
  QtBinding() = default;
  ~QtBinding() override;

  ScreenGeometry PrimaryScreen() override;
  bool CreateTopLevel(const LoadedWindow& window, std::int32_t left, std::int32_t top,
                      std::span<const IconImage> icon) override;
  bool CreateControl(const LoadedWindow& window, const LoadedControl& control) override;
  void StackControls(const LoadedWindow& window) override;
  void ShowControl(const LoadedWindow& window, const LoadedControl& control) override;
  void ShowTopLevel(const LoadedWindow& window) override;
  std::optional<PropertyValue> ReadLive(const LoadedWindow& window, const LoadedControl& control,
                                        std::int32_t number) override;
  void Apply(const LoadedWindow& window, const LoadedControl& control,
             std::int32_t number) override;
  int RunLoop() override;
  void Quit(int code) override;
  void Release() override;

  // The live window with this identifier, for tests and tools; null when it is not there.
  LayerWindow* Window(std::uint32_t window_id) const;

 private:
  // The widget of `control` (the window itself for the window kind); null when it is gone.
  QWidget* Widget(const LoadedWindow& window, const LoadedControl& control) const;

  std::map<std::uint32_t, QPointer<LayerWindow>> windows_;
  bool running_ = false;
};

}  // namespace quorvel
