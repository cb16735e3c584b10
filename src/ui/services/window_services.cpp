// The window services: the description store, the loaded windows with their properties, the
// event bindings and the program's end. Everything runs on the GUI thread.
#include "ui/services/window_services.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <tuple>
#include <utility>

#include "runtime/run_time_error.h"
#include "runtime/value_memory.h"
#include "ui/services/platform_binding.h"
#include "ui/services/process_services.h"
#include "ui/services/property_words.h"
#include "ui/services/services_messages.h"
#include "ui/services/window_layer.h"

namespace quorvel {
namespace {

using EventKey = std::tuple<std::uint32_t, std::uint32_t, std::int32_t>;

// The layer's process-wide state, reached only through State(). source is set before
// PrepareProgram, which fills prepared and handlers; EndProgram clears them. windows keeps each
// loaded window, alive or destroyed, until EndProgram.
struct LayerState {
  const ProgramDescription* source = nullptr;    // what PrepareProgram takes in
  const ProgramDescription* prepared = nullptr;  // taken in, until discarded at the end
  // Keyed by (window, control, event). Only non-null handlers are entered, so a missing key means
  // the event does nothing.
  std::map<EventKey, Routine> handlers;
  // Keyed by window identifier. Reloading a destroyed window replaces its entry with a new object.
  std::map<std::uint32_t, std::unique_ptr<LoadedWindow>> windows;
  PlatformBinding* binding = nullptr;
  Routine exit_routine = nullptr;
  // While set, DeliverEvent drops events raised as the binding creates and shows a window.
  bool loading = false;
  // Set by EndProgram so that later events are dropped; PrepareProgram clears it for the next run.
  bool ending = false;
  // Together with waiting_handlers, this serialises handlers: a handler started while another runs
  // is queued and run after it, in arrival order.
  bool handler_running = false;
  std::vector<Routine> waiting_handlers;
};

// A function-local static, so the state is built on first use whatever the static initialisation
// order.
LayerState& State() {
  static LayerState state;
  return state;
}

// A description takes in when every window entry is a window, every control is not, no
// identifier repeats and every control's properties build.
bool DescriptionReadable(const ProgramDescription& description) {
  // Window identifiers must be unique across the program, and control identifiers within their
  // window. Because ids starts with the window's identifier, a control may not reuse it.
  std::set<std::uint32_t> window_ids;
  for (const WindowDescription& window : description.windows) {
    if (window.window.kind != ControlKind::kWindow) return false;
    if (!window_ids.insert(window.window.id).second) return false;
    // Building every control's properties here is what lets MakeLoadedControl call value() later,
    // provided the description is not changed after PrepareProgram.
    if (!BuildProperties(window.window)) return false;
    std::set<std::uint32_t> ids{window.window.id};
    for (const ControlDescription& control : window.controls) {
      if (control.kind == ControlKind::kWindow) return false;
      if (!ids.insert(control.id).second) return false;
      if (!BuildProperties(control)) return false;
    }
  }
  return true;
}

void BindEvents(const ControlDescription& control, std::uint32_t window_id) {
  for (const EventBinding& binding : control.events) {
    // A null handler is skipped. A second binding for the same key overwrites the first, so the
    // last one in stored order wins.
    if (binding.handler != nullptr) {
      State().handlers[{window_id, control.id, binding.event}] = binding.handler;
    }
  }
}

void EnterProgramFolder() {
  const auto enter = CurrentProcessServices().EnterProgramFolder;
  // A missing hook is treated the same as one that fails: both raise the run-time error.
  if (enter == nullptr || !enter()) RaiseRunTimeError(messages::kCannotEnterProgramFolder);
}

void PrepareProgram() {
  LayerState& state = State();
  // The description is checked before prepared or handlers are touched.
  if (state.source == nullptr || !DescriptionReadable(*state.source)) {
    RaiseRunTimeError(messages::kDescriptionUnreadable);
  }
  // prepared points into the caller's description, which must therefore stay alive for the whole
  // run.
  state.prepared = state.source;
  // Clearing first drops any bindings left from an earlier run.
  state.handlers.clear();
  for (const WindowDescription& window : state.prepared->windows) {
    BindEvents(window.window, window.window.id);
    for (const ControlDescription& control : window.controls) {
      BindEvents(control, window.window.id);
    }
  }
  state.ending = false;
  EnterProgramFolder();
}

// A later call replaces the routine. EndProgram calls whichever routine is set at that time.
void RegisterExitRoutine(Routine routine) { State().exit_routine = routine; }

// The LoadedControl keeps a pointer to its description entry, so the prepared description must
// outlive the loaded window.
LoadedControl MakeLoadedControl(const ControlDescription& description) {
  // The description was checked when it was taken in, so its properties build.
  return LoadedControl{&description, BuildProperties(description).value()};
}

void LoadWindow(std::uint32_t window_id) {
  LayerState& state = State();
  // Without a prepared description or a binding, no window can be created.
  if (state.prepared == nullptr || state.binding == nullptr) {
    RaiseRunTimeError(messages::kLoadWindowFailed);
  }
  const auto entry =
      std::find_if(state.prepared->windows.begin(), state.prepared->windows.end(),
                   [window_id](const WindowDescription& w) { return w.window.id == window_id; });
  if (entry == state.prepared->windows.end()) RaiseRunTimeError(messages::kLoadWindowFailed);
  const auto existing = state.windows.find(window_id);
  // A live window is never loaded twice. A destroyed one is rebuilt from its description, so its
  // properties start again from the defaults and settings, and earlier writes are lost.
  if (existing != state.windows.end() && existing->second->alive) return;  // already there

  auto loaded = std::make_unique<LoadedWindow>();
  loaded->window = MakeLoadedControl(entry->window);
  for (const ControlDescription& control : entry->controls) {
    loaded->controls.push_back(MakeLoadedControl(control));
  }
  // Tab order is computed from the description, so it follows the stored flags, not later writes.
  loaded->tab_order = ComputeTabOrder(*entry);

  // Centred on the whole primary screen, or at its stored place.
  std::int32_t left = loaded->window.Integer(kLeft);
  std::int32_t top = loaded->window.Integer(kTop);
  if (loaded->window.Integer(kWindowStartPosition) == kStartCentred) {
    const ScreenGeometry screen = state.binding->PrimaryScreen();
    left = CentredStart(screen.left, screen.width, loaded->window.Integer(kWidth));
    top = CentredStart(screen.top, screen.height, loaded->window.Integer(kHeight));
  }
  // The computed place is written back, so reading kLeft and kTop reports where the window was
  // actually put.
  loaded->window.properties[kLeft] = left;
  loaded->window.properties[kTop] = top;

  LoadedWindow& window = *loaded;
  // Because the window is stored before the binding calls, FindLoadedWindow already returns it
  // while it is being created. The window reference stays valid because the map owns the
  // unique_ptr.
  state.windows[window_id] = std::move(loaded);
  state.loading = true;
  PlatformBinding& binding = *state.binding;
  if (!binding.CreateTopLevel(window, left, top, state.prepared->default_icon)) {
    RaiseRunTimeError(messages::kLoadWindowFailed);
  }
  // Controls are created from the last stored one to the first. StackControls then lets the
  // binding arrange their stacking.
  for (std::size_t i = window.controls.size(); i-- > 0;) {
    if (!binding.CreateControl(window, window.controls[i])) {
      RaiseRunTimeError(messages::kLoadWindowFailed);
    }
  }
  binding.StackControls(window);
  for (const LoadedControl& control : window.controls) {
    // Each control is shown only if its kVisible is nonzero. The top-level window is shown last,
    // after its controls.
    if (control.Integer(kVisible) != 0) binding.ShowControl(window, control);
  }
  if (window.window.Integer(kVisible) != 0) binding.ShowTopLevel(window);
  state.loading = false;
}

// Destroyed windows stay in the map with alive false, so a non-empty map does not mean that any
// window is alive.
bool AnyWindowAlive() {
  return std::any_of(State().windows.begin(), State().windows.end(),
                     [](const auto& entry) { return entry.second->alive; });
}

int RunMessageLoop() {
  LayerState& state = State();
  // With no live window or no binding, the function returns 0 at once instead of entering the
  // loop.
  if (!AnyWindowAlive() || state.binding == nullptr) return 0;
  return state.binding->RunLoop();
}

// The window and control a property reference names, after the checks every access makes.
struct PropertyTarget {
  LoadedWindow* window;
  LoadedControl* control;
};

// The checks run in this order: the window is loaded, the control exists (the window itself
// counts, through Find), the property number is in the kind's range and, for kind properties, the
// window is still alive.
PropertyTarget FindTarget(std::uint32_t window_id, std::uint32_t control_id,
                          std::int32_t property) {
  LayerState& state = State();
  const auto entry = state.windows.find(window_id);
  if (entry == state.windows.end()) RaiseRunTimeError(messages::kPropertyWindowNotLoaded);
  LoadedWindow& window = *entry->second;
  // const_cast is needed because Find is const, while the window it searches is held non-const in
  // the map.
  auto* control = const_cast<LoadedControl*>(window.Find(control_id));
  if (control == nullptr) RaiseRunTimeError(messages::UnknownControl(control_id));
  // For example, property 40 on a kind with fewer property numbers raises MissingProperty(40).
  if (property < 0 || property >= PropertyCount(control->kind())) {
    RaiseRunTimeError(messages::MissingProperty(property));
  }
  // The common properties stay with the layer after the window is gone; the kind's own ones
  // live in the platform's control.
  if (property >= kFirstKindProperty && !window.alive) RaiseRunTimeError(messages::kWindowGone);
  return {&window, control};
}

PropertyWord ReadProperty(std::uint32_t window_id, std::uint32_t control_id, std::int32_t property,
                          std::int32_t member) {
  const PropertyTarget target = FindTarget(window_id, control_id, property);
  std::optional<PropertyValue> live;
  // For a live window, the binding may supply the current value; if it supplies none, the stored
  // copy is used. For a destroyed window only the stored common properties can be reached, because
  // FindTarget rejects kind properties.
  if (target.window->alive && State().binding != nullptr) {
    live = State().binding->ReadLive(*target.window, *target.control, property);
  }
  return PropertyToWord(
      live ? *live : target.control->properties[static_cast<std::size_t>(property)], member);
}

void WriteProperty(std::uint32_t window_id, std::uint32_t control_id, std::int32_t property,
                   std::int32_t member, PropertyWord value, std::uint32_t /*high_word*/) {
  const PropertyTarget target = FindTarget(window_id, control_id, property);
  PropertyValue& slot = target.control->properties[static_cast<std::size_t>(property)];
  // The stored slot is updated first, keeping its type through PropertyFromWord, and only then is
  // the binding asked to apply it to the live control. On a destroyed window only the stored copy
  // changes.
  slot = PropertyFromWord(slot, member, value);
  if (target.window->alive && State().binding != nullptr) {
    State().binding->Apply(*target.window, *target.control, property);
  }
}

void RunHandler(Routine handler) {
  LayerState& state = State();
  // A call made from inside a handler is queued and returns at once, so handlers never nest.
  if (state.handler_running) {
    state.waiting_handlers.push_back(handler);
    return;
  }
  // The running mark is cleared however the handlers end.
  struct ClearOnExit {
    bool& flag;
    ~ClearOnExit() { flag = false; }
  };
  state.handler_running = true;
  const ClearOnExit clear{state.handler_running};
  handler();
  // Queued handlers run first-in, first-out after the first one. A handler queued while these run
  // is added to the back and is also run by this loop.
  while (!state.waiting_handlers.empty()) {
    const Routine next = state.waiting_handlers.front();
    state.waiting_handlers.erase(state.waiting_handlers.begin());
    next();
  }
}

}  // namespace

// Each accessor uses at() and std::get. A number past the end throws std::out_of_range, and a slot
// of another type throws std::bad_variant_access.
std::int32_t LoadedControl::Integer(std::int32_t number) const {
  return std::get<std::int32_t>(properties.at(static_cast<std::size_t>(number)));
}

const std::string& LoadedControl::Text(std::int32_t number) const {
  return std::get<std::string>(properties.at(static_cast<std::size_t>(number)));
}

const std::optional<Font>& LoadedControl::FontAt(std::int32_t number) const {
  return std::get<std::optional<Font>>(properties.at(static_cast<std::size_t>(number)));
}

const TextList& LoadedControl::Items(std::int32_t number) const {
  return std::get<TextList>(properties.at(static_cast<std::size_t>(number)));
}

const LoadedControl* LoadedWindow::Find(std::uint32_t control_id) const {
  // The window's own identifier finds the window's LoadedControl, so property access treats the
  // window like any control. Other identifiers are searched in stored order.
  if (control_id == window.id()) return &window;
  for (const LoadedControl& control : controls) {
    if (control.id() == control_id) return &control;
  }
  return nullptr;
}

void SetProgramDescription(const ProgramDescription* description) { State().source = description; }

// Returns the old binding so that the caller can restore it.
PlatformBinding* InstallPlatformBinding(PlatformBinding* binding) {
  return std::exchange(State().binding, binding);
}

int EndProgram(int status) {
  LayerState& state = State();
  // ending is set first, so events raised by the exit routine or during Release are dropped.
  state.ending = true;
  state.prepared = nullptr;
  state.handlers.clear();
  // exchange clears the routine before calling it, so it runs at most once even if EndProgram is
  // entered again.
  if (const Routine exit_routine = std::exchange(state.exit_routine, nullptr)) exit_routine();
  if (state.binding != nullptr) state.binding->Release();
  // Windows are cleared only after Release, so the binding can still reach the LoadedWindow
  // objects while releasing.
  state.windows.clear();
  state.waiting_handlers.clear();
  return status;
}

void DeliverEvent(std::uint32_t window_id, std::uint32_t control_id, std::int32_t event) {
  LayerState& state = State();
  // Events are dropped silently here rather than raising an error.
  if (state.loading || state.ending || ReportingRunTimeError()) return;
  const auto entry = state.windows.find(window_id);
  if (entry == state.windows.end() || !entry->second->alive) {
    RaiseRunTimeError(messages::kEventWindowNotFound);
  }
  const LoadedControl* control = entry->second->Find(control_id);
  if (control == nullptr) RaiseRunTimeError(messages::kEventControlNotFound);
  // For example, an event from a label raises kEventControlInvalid, even when a handler is bound
  // for it.
  if (!KindRaisesEvents(control->kind())) RaiseRunTimeError(messages::kEventControlInvalid);
  const auto handler = state.handlers.find({window_id, control_id, event});
  if (handler != state.handlers.end()) RunHandler(handler->second);
}

void WindowDestroyed(std::uint32_t window_id) {
  LayerState& state = State();
  const auto entry = state.windows.find(window_id);
  // A repeated notice for the same window, or one for an unknown identifier, is ignored, so it
  // cannot ask for Quit a second time.
  if (entry == state.windows.end() || !entry->second->alive) return;
  entry->second->alive = false;
  if (!AnyWindowAlive() && state.binding != nullptr) state.binding->Quit(0);
}

// Destroyed windows are returned too, so callers check alive themselves.
const LoadedWindow* FindLoadedWindow(std::uint32_t window_id) {
  const auto entry = State().windows.find(window_id);
  return entry == State().windows.end() ? nullptr : entry->second.get();
}

std::vector<std::uint32_t> ComputeTabOrder(const WindowDescription& window) {
  std::vector<const ControlDescription*> focusable;
  // Walking backwards before a stable sort is what puts equal tab numbers in reverse stored order.
  // For example, controls A(0), B(1), C(0) in stored order come out as C, A, B.
  for (std::size_t i = window.controls.size(); i-- > 0;) {
    const ControlDescription& control = window.controls[i];
    if (control.takes_focus && control.visible && !control.disabled) focusable.push_back(&control);
  }
  std::stable_sort(focusable.begin(), focusable.end(),
                   [](const ControlDescription* a, const ControlDescription* b) {
                     return a->tab_number < b->tab_number;
                   });
  std::vector<std::uint32_t> order;
  order.reserve(focusable.size());
  for (const ControlDescription* control : focusable) order.push_back(control->id);
  return order;
}

std::int32_t CentredStart(std::int32_t screen_start, std::int32_t screen_size, std::int32_t size) {
  // For example, a 1000-pixel window on an 800-pixel screen starting at 0 gives -100, which places
  // it partly off the left edge.
  return screen_start + (screen_size - size) / 2;
}

// The table is built once. Its ReleaseValue entry lets callers free the values that ReadProperty
// hands out from the value memory.
WindowServices& Services() {
  static WindowServices services = {
      .PrepareProgram = PrepareProgram,
      .RegisterExitRoutine = RegisterExitRoutine,
      .LoadWindow = LoadWindow,
      .RunMessageLoop = RunMessageLoop,
      .ReadProperty = ReadProperty,
      .WriteProperty = WriteProperty,
      .ReleaseValue = ReleaseValue,
  };
  return services;
}

}  // namespace quorvel
