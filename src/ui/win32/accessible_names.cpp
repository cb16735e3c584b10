/*
 * Annotates a control for screen readers by replacing its window procedure with one that answers
 * WM_GETOBJECT for the client area itself. AnnotateForScreenReaders stores an AnnotatedControl as
 * a window property and swaps in AnnotatedProcedure, and every later message finds its annotation
 * and the replaced procedure through that property. For a client-area request, a new
 * AnnotatedObject wraps the platform's standard accessible object: it takes the name, role and
 * value of the control itself from the annotation and forwards everything else. At WM_NCDESTROY
 * the replaced procedure is put back and the property freed before the message goes on to the
 * platform's procedure.
 */
#include "ui/win32/accessible_names.h"

#include <atomic>
#include <memory>
#include <utility>

#include "ui/services/exception_guard.h"
#include "ui/win32/screen_reader_libraries.h"

// COM interfaces are released through Release, never deleted through a base pointer; their
// destructors are not virtual by design.
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"

namespace quorvel {
namespace {

// Each AnnotatedObject holds its own copy of this, because the constructor takes it by value, so
// an object a screen reader still holds keeps its name and role after the window's
// AnnotatedControl is deleted.
struct Annotation {
  std::wstring name;  // empty: the window's text
  LONG role = 0;
  AccessibleValue value = nullptr;  // null: the platform's
};

// What the control's window keeps (as a window property) while it is annotated.
struct AnnotatedControl {
  Annotation annotation;
  WNDPROC platform_procedure = nullptr;  // the one it replaced
};

// The one key under which AnnotateForScreenReaders sets, AnswerAnnotated reads and WM_NCDESTROY
// removes the AnnotatedControl, so all three must use this same string.
constexpr const wchar_t* kAnnotationProperty = L"QuorvelScreenReaderAnnotation";

// The platform's object for a control's client area, with its name, role and value for the
// control itself (child CHILDID_SELF) taken from the annotation; everything else is the
// platform's.
// Its destructor is private: as for any COM object, only Release deletes it, when its last
// reference goes.
class AnnotatedObject final  // NOLINT(cppcoreguidelines-virtual-class-destructor)
    : public IAccessible {
 public:
  // Takes over the single reference to `inner` that the creator obtained, and starts with one
  // reference of its own, which the creator gives up with Release. `libraries` is kept by
  // reference, so it must outlive this object.
  AnnotatedObject(IAccessible* inner, HWND control, Annotation annotation,
                  const ScreenReaderLibraries& libraries)
      : inner_(inner),
        control_(control),
        annotation_(std::move(annotation)),
        libraries_(libraries) {}
  // A copy would share inner_ and release it twice.
  AnnotatedObject(const AnnotatedObject&) = delete;
  AnnotatedObject& operator=(const AnnotatedObject&) = delete;

  // IUnknown: this object for IAccessible and IDispatch; the platform's for the other
  // interfaces a screen reader asks of it. COM's own (marshalling) are left to COM.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
    // A null output pointer gets E_POINTER, and nothing is written.
    if (object == nullptr) return E_POINTER;
    // All three interfaces this class implements hand out this same object, with one reference
    // added for the caller.
    if (IsEqualIID(id, __uuidof(IUnknown)) || IsEqualIID(id, __uuidof(IDispatch)) ||
        IsEqualIID(id, __uuidof(IAccessible))) {
      *object = static_cast<IAccessible*>(this);
      AddRef();
      return S_OK;
    }
    // These come from the platform's object, so enumerating children or asking for the window
    // gives the platform's answers unchanged; the caller's reference is on the inner object.
    if (IsEqualIID(id, __uuidof(IEnumVARIANT)) || IsEqualIID(id, __uuidof(IOleWindow))) {
      return inner_->QueryInterface(id, object);
    }
    *object = nullptr;
    // Any other interface is refused, and the output is cleared to null as COM requires.
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override {
    // The decremented count is kept in a local, because no member may be read after delete this.
    const ULONG left = --references_;
    if (left == 0) {
      // Gives up the one reference taken over in the constructor.
      inner_->Release();
      delete this;
    }
    return left;
  }

  // IDispatch
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    return inner_->GetTypeInfoCount(count);
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
    return inner_->GetTypeInfo(index, locale, info);
  }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID id, LPOLESTR* names, UINT count, LCID locale,
                                          DISPID* ids) override {
    return inner_->GetIDsOfNames(id, names, count, locale, ids);
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID id, LCID locale, WORD flags,
                                   DISPPARAMS* parameters, VARIANT* result, EXCEPINFO* exception,
                                   UINT* argument_error) override {
    return inner_->Invoke(member, id, locale, flags, parameters, result, exception, argument_error);
  }

  // IAccessible: the name and role of the control itself, the rest as the platform has it.
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    // Only the control itself is named from the annotation; children, and a null output pointer,
    // go to the platform's object.
    if (!IsSelf(child) || name == nullptr) return inner_->get_accName(child, name);
    std::wstring text = annotation_.name;
    if (text.empty()) {
      // The buffer has room for the text plus its NUL. GetWindowTextW returns the count without
      // the NUL, so the second resize trims the buffer to the text: a length of 5 gives 6 slots,
      // and a return of 5 leaves 5.
      text.resize(static_cast<std::size_t>(GetWindowTextLengthW(control_)) + 1);
      text.resize(static_cast<std::size_t>(
          GetWindowTextW(control_, text.data(), static_cast<int>(text.size()))));
    }
    // When both the annotated name and the window text are empty, the platform's name is used
    // rather than an empty string.
    if (text.empty()) return inner_->get_accName(child, name);
    *name = libraries_.sys_alloc_string(text.c_str());
    // The caller owns the returned string; a null result from the allocator is reported as
    // E_OUTOFMEMORY.
    return *name != nullptr ? S_OK : E_OUTOFMEMORY;
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
    if (!IsSelf(child) || role == nullptr) return inner_->get_accRole(child, role);
    // The control itself always gets the annotated role, whatever the platform's object would say.
    role->vt = VT_I4;
    role->lVal = annotation_.role;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
    return inner_->get_accParent(parent);
  }
  HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override {
    return inner_->get_accChildCount(count);
  }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
    return inner_->get_accChild(child, object);
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
    // The platform answers when no value routine was given, for children, and for a null output
    // pointer.
    if (!IsSelf(child) || value == nullptr || annotation_.value == nullptr) {
      return inner_->get_accValue(child, value);
    }
    // The routine runs on every request, so a screen reader gets the current value; an empty
    // optional hands the request back to the platform's object.
    const std::optional<std::wstring> text = annotation_.value(control_);
    if (!text) return inner_->get_accValue(child, value);
    *value = libraries_.sys_alloc_string(text->c_str());
    return *value != nullptr ? S_OK : E_OUTOFMEMORY;
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
    return inner_->get_accDescription(child, description);
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
    return inner_->get_accState(child, state);
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
    return inner_->get_accHelp(child, help);
  }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override {
    return inner_->get_accHelpTopic(file, child, topic);
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
    return inner_->get_accKeyboardShortcut(child, shortcut);
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override {
    return inner_->get_accFocus(child);
  }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override {
    return inner_->get_accSelection(children);
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
    return inner_->get_accDefaultAction(child, action);
  }
  HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override {
    return inner_->accSelect(flags, child);
  }
  HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height,
                                        VARIANT child) override {
    return inner_->accLocation(left, top, width, height, child);
  }
  HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override {
    return inner_->accNavigate(direction, start, end);
  }
  HRESULT STDMETHODCALLTYPE accHitTest(long left, long top, VARIANT* child) override {
    return inner_->accHitTest(left, top, child);
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
    return inner_->accDoDefaultAction(child);
  }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
    return inner_->put_accName(child, name);
  }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
    return inner_->put_accValue(child, value);
  }

 private:
  ~AnnotatedObject() = default;

  // A VARIANT that is not VT_I4, or any child id other than CHILDID_SELF, refers to something
  // other than the control itself.
  static bool IsSelf(const VARIANT& child) {
    return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
  }

  IAccessible* inner_;  // owned: one reference
  HWND control_;
  Annotation annotation_;
  const ScreenReaderLibraries& libraries_;
  // Starts at 1 for the creator's reference.
  std::atomic<ULONG> references_{1};
};

// The answer to WM_GETOBJECT for the client area: the platform's object, annotated. Zero when
// the screen-reader libraries or the platform's object cannot be had, so that the platform's
// procedure answers instead.
LRESULT AnswerGetObject(HWND control, WPARAM wparam, const Annotation& annotation) {
  // A null result leaves every request to the platform's procedure, because this function then
  // answers 0.
  const ScreenReaderLibraries* libraries = LoadScreenReaderLibraries();
  if (libraries == nullptr) return 0;
  IAccessible* inner = nullptr;
  if (FAILED(libraries->create_std_accessible_object(control, OBJID_CLIENT, __uuidof(IAccessible),
                                                     reinterpret_cast<void**>(&inner)))) {
    return 0;
  }
  // The object takes over the reference held in `inner` and copies the annotation.
  auto* object = new AnnotatedObject(inner, control, annotation, *libraries);
  const LRESULT answer = libraries->lresult_from_object(__uuidof(IAccessible), wparam, object);
  object->Release();  // LresultFromObject holds its own reference
  return answer;
}

LRESULT AnswerAnnotated(HWND control, UINT message, WPARAM wparam, LPARAM lparam) {
  // A message that arrives before the property is set, or after it is removed, has no known
  // platform procedure, so DefWindowProcW handles it.
  auto* annotated = static_cast<AnnotatedControl*>(GetPropW(control, kAnnotationProperty));
  if (annotated == nullptr) return DefWindowProcW(control, message, wparam, lparam);
  // Copied out before WM_NCDESTROY deletes the AnnotatedControl, so the final CallWindowProcW
  // still has the procedure.
  const WNDPROC platform_procedure = annotated->platform_procedure;
  // lparam is compared as a LONG because OBJID_CLIENT is a negative 32-bit id and the request
  // carries it in the low 32 bits.
  if (message == WM_GETOBJECT && static_cast<LONG>(lparam) == OBJID_CLIENT) {
    const LRESULT answer = AnswerGetObject(control, wparam, annotated->annotation);
    // Zero, or a negative error result, falls through, and the platform's procedure answers with
    // its own object.
    if (answer > 0) return answer;
  } else if (message == WM_NCDESTROY) {
    // The procedure is restored and the annotation freed before WM_NCDESTROY is passed on, so no
    // later message reads the freed property.
    SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(platform_procedure));
    RemovePropW(control, kAnnotationProperty);
    delete annotated;
  }
  return CallWindowProcW(platform_procedure, control, message, wparam, lparam);
}

LRESULT CALLBACK AnnotatedProcedure(HWND control, UINT message, WPARAM wparam,
                                    LPARAM lparam) noexcept {
  // Every message runs inside RunGuarded, in the same way as the binding's entry points, because
  // the procedure itself is noexcept.
  return RunGuarded([&] { return AnswerAnnotated(control, message, wparam, lparam); });
}

}  // namespace

void AnnotateForScreenReaders(HWND control, std::wstring name, LONG role, AccessibleValue value) {
  // The unique_ptr owns the annotation until both the property and the procedure are in place, so
  // a failure at either step frees it.
  auto annotated = std::make_unique<AnnotatedControl>(
      AnnotatedControl{.annotation = {.name = std::move(name), .role = role, .value = value}});
  // If SetPropW fails, the control is left unannotated.
  if (SetPropW(control, kAnnotationProperty, annotated.get()) == FALSE) return;
  annotated->platform_procedure = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(AnnotatedProcedure)));
  // A null return is taken as failure; removing the property then lets the unique_ptr free the
  // annotation.
  if (annotated->platform_procedure == nullptr) {
    RemovePropW(control, kAnnotationProperty);
    return;
  }
  static_cast<void>(annotated.release());  // the window holds it until WM_NCDESTROY
}

void AnnounceValueChange(HWND control) {
  // OBJID_CLIENT with CHILDID_SELF names the object AnswerGetObject hands out, so a screen reader
  // asks it again for accValue.
  NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, control, OBJID_CLIENT, CHILDID_SELF);
}

}  // namespace quorvel
