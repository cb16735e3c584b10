// The window services' binding to the Win32 user-interface and graphics interfaces. Each of its
// operations runs guarded (ui/services/exception_guard.h), as its window procedures do.
#pragma once

#include <windows.h>

#include <cstdint>
#include <map>
#include <memory>

#include "ui/services/platform_binding.h"
#include "ui/win32/native_window.h"

namespace quorvel {

class Win32Binding : public PlatformBinding {
 public:
  Win32Binding() = default;
  ~Win32Binding() override;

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

  // What the message loop does with each message before it is dispatched: the window's own
  // keys (Tab, Shift+Tab, Esc, F1) are handled here, before the focused control sees them.
  // True when the message has been handled and must not be dispatched. Tests pump through it.
  bool PreTranslate(const MSG& message);

  // The window's handle and its controls' handles, for tests and tools; null when not there.
  HWND WindowHandle(std::uint32_t window_id) const;
  HWND ControlHandle(std::uint32_t window_id, std::uint32_t control_id) const;

 private:
  NativeWindow* Find(std::uint32_t window_id) const;
  NativeWindow* FindByHandle(HWND top_level) const;

  std::map<std::uint32_t, std::unique_ptr<NativeWindow>> windows_;
  bool running_ = false;
};

}  // namespace quorvel
