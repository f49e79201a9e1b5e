/*
 * Serves screen readers an accessible object for the framework's own controls. On a client-object
 * request, AnswerGetObject checks that the window maps to a control with a role and loads the
 * accessibility functions on first use. It then wraps the system's standard object for the window
 * in a TAccessible and returns it through LresultFromObject. TAccessible answers name, value,
 * role, state and default action for the window itself from the control. Everything else, and
 * every question about a child id, goes to the standard object.
 */
#include "framework/win32/Accessible.h"

#include <oleacc.h>

#include <string_view>

#include "framework/core/Control.h"
#include "framework/win32/Text.h"
#include "framework/win32/Win32WidgetSet.h"

namespace qev::win32 {

namespace {

// The accessibility library and the string allocator its callers free with, from the system folder,
// the first time a screen reader asks: a plain start loads neither, and the program imports neither.
struct TOleacc {
  decltype(&::LresultFromObject) LresultFromObject = nullptr;
  decltype(&::CreateStdAccessibleObject) CreateStdAccessibleObject = nullptr;
  decltype(&::SysAllocStringLen) SysAllocStringLen = nullptr;
  bool Loaded() const { return LresultFromObject && CreateStdAccessibleObject && SysAllocStringLen; }
};

template <class F>
void Find(HMODULE library, F& function, const char* name) {
  // A missing library or function leaves the pointer null, and Loaded reports that.
  function = library ? reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(library, name))) : nullptr;
}

HMODULE SystemLibrary(const wchar_t* name) {
  wchar_t path[MAX_PATH];
  UINT n = GetSystemDirectoryW(path, MAX_PATH);
  // Fails when the system folder can't be read, or when the folder, separator, name and terminator
  // wouldn't fit in MAX_PATH.
  if (n == 0 || n + 1 + lstrlenW(name) >= MAX_PATH) return nullptr;
  path[n] = L'\\';
  lstrcpyW(path + n + 1, name);
  return LoadLibraryW(path);
}

const TOleacc& Oleacc() {
  // Built once, on the first call, as a function-local static. A failed load is kept, not retried.
  static const TOleacc functions = [] {
    TOleacc f;
    HMODULE oleacc = SystemLibrary(L"oleacc.dll");
    Find(oleacc, f.LresultFromObject, "LresultFromObject");
    Find(oleacc, f.CreateStdAccessibleObject, "CreateStdAccessibleObject");
    Find(SystemLibrary(L"oleaut32.dll"), f.SysAllocStringLen, "SysAllocStringLen");
    return f;
  }();
  return functions;
}

LONG RoleOf(TNativeKind kind) {
  switch (kind) {
    case TNativeKind::PushButton: return ROLE_SYSTEM_PUSHBUTTON;
    case TNativeKind::CheckBox: return ROLE_SYSTEM_CHECKBUTTON;
    case TNativeKind::RadioButton: return ROLE_SYSTEM_RADIOBUTTON;
    case TNativeKind::ComboBox: return ROLE_SYSTEM_COMBOBOX;
    case TNativeKind::ProgressBar: return ROLE_SYSTEM_PROGRESSBAR;
    case TNativeKind::GroupBox: return ROLE_SYSTEM_GROUPING;
    case TNativeKind::StaticText: return ROLE_SYSTEM_STATICTEXT;
    // Zero means no custom object; AnswerGetObject leaves such windows to default handling.
    default: return 0;  // an edit is the system's own; containers are plain clients
  }
}

bool Checkable(TNativeKind kind) { return kind == TNativeKind::CheckBox || kind == TNativeKind::RadioButton; }

bool Checked(TWinControl& control) {
  TNativeRequest request{TNativeRequestId::GetCheck, 0, 0};
  // A control that does not answer GetCheck counts as unchecked.
  return control.AnswerNative(request) && request.Result != 0;
}

// Only questions about the window itself are answered here; any other child id goes to the
// standard object.
bool IsSelf(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }

HRESULT Text(std::wstring_view text, BSTR* out) {
  if (!out) return E_POINTER;
  *out = Oleacc().SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
  return *out ? S_OK : E_OUTOFMEMORY;
}

HRESULT Number(LONG value, VARIANT* out) {
  if (!out) return E_POINTER;
  out->vt = VT_I4;
  out->lVal = value;
  return S_OK;
}

// A control's accessible object. It keeps the window, not the control, and finds the control through
// the window at each call, so a screen reader holding it after the control is gone gets an error.
class TAccessible final : public IAccessible {
 public:
  TAccessible(HWND hwnd, IAccessible* standard) : hwnd_(hwnd), standard_(standard) {}
  TAccessible(const TAccessible&) = delete;
  TAccessible& operator=(const TAccessible&) = delete;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
    if (!out) return E_POINTER;
    // IDispatch and IUnknown are answered with the same pointer, since IAccessible derives from
    // both.
    if (riid != __uuidof(IUnknown) && riid != __uuidof(IDispatch) && riid != __uuidof(IAccessible)) {
      *out = nullptr;
      return E_NOINTERFACE;
    }
    *out = static_cast<IAccessible*>(this);
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
  // The object deletes itself on the last release. The destructor is private, so this is the only
  // way it is freed.
  ULONG STDMETHODCALLTYPE Release() override {
    ULONG n = --refs_;
    if (n == 0) delete this;
    return n;
  }

  // The dispatch methods forward to the standard object, which holds the type information.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* n) override { return standard_->GetTypeInfoCount(n); }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT i, LCID lcid, ITypeInfo** info) override {
    return standard_->GetTypeInfo(i, lcid, info);
  }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID lcid, DISPID* ids) override {
    return standard_->GetIDsOfNames(riid, names, count, lcid, ids);
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID riid, LCID lcid, WORD flags, DISPPARAMS* params, VARIANT* result,
                                   EXCEPINFO* error, UINT* argError) override {
    return standard_->Invoke(id, riid, lcid, flags, params, result, error, argError);
  }

  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override { return standard_->get_accParent(parent); }
  HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override { return standard_->get_accChildCount(count); }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override {
    return standard_->get_accChild(child, out);
  }

  // What allocates is noexcept: out of memory ends the program rather than throwing into the caller's
  // call, which came from another process.
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) noexcept override {
    if (!IsSelf(child)) return standard_->get_accName(child, name);
    TWinControl* c = Control();
    // CO_E_OBJNOTCONNECTED tells the reader that the window no longer maps to a control.
    return c ? Text(Widen(c->AccessibleName()), name) : CO_E_OBJNOTCONNECTED;
  }

  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) noexcept override {
    TWinControl* c = IsSelf(child) ? Control() : nullptr;
    if (!c) return IsSelf(child) ? CO_E_OBJNOTCONNECTED : standard_->get_accValue(child, value);
    const TNativeKind kind = c->NativeKind();
    // Only combo boxes and progress bars supply their own value text. For example, a progress bar
    // at 40 of 0..100 reads "40%".
    if (kind != TNativeKind::ComboBox && kind != TNativeKind::ProgressBar) return standard_->get_accValue(child, value);
    return Text(Widen(c->AccessibleValue()), value);
  }

  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
    if (!IsSelf(child)) return standard_->get_accRole(child, role);
    TWinControl* c = Control();
    return c ? Number(RoleOf(c->NativeKind()), role) : CO_E_OBJNOTCONNECTED;
  }

  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
    if (!IsSelf(child)) return standard_->get_accState(child, state);
    TWinControl* c = Control();
    if (!c) return CO_E_OBJNOTCONNECTED;
    // The system's state of the window (focusable, focused, invisible ...), and what only the
    // control knows.
    VARIANT system{};
    // If the standard object fails, or returns something other than an integer, the state starts
    // from zero.
    LONG s = SUCCEEDED(standard_->get_accState(child, &system)) && system.vt == VT_I4 ? system.lVal : 0;
    if (Checkable(c->NativeKind())) {
      // For check boxes and option buttons, the checked bit comes from the control alone: it is
      // cleared, then set only if GetCheck reports a check.
      s &= ~STATE_SYSTEM_CHECKED;
      if (Checked(*c)) s |= STATE_SYSTEM_CHECKED;
    }
    // Disabled is added from the control's own view, on top of whatever the system reported.
    if (!c->EnabledInHost()) s |= STATE_SYSTEM_UNAVAILABLE;
    return Number(s, state);
  }

  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* text) override {
    return standard_->get_accDescription(child, text);
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* text) override {
    return standard_->get_accHelp(child, text);
  }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override {
    return standard_->get_accHelpTopic(file, child, topic);
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* text) override {
    return standard_->get_accKeyboardShortcut(child, text);
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override { return standard_->get_accFocus(child); }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override {
    return standard_->get_accSelection(children);
  }

  // Buttons are pressed, check boxes and options marked, in the program's language.
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
    TWinControl* c = IsSelf(child) ? Control() : nullptr;
    if (!c) return IsSelf(child) ? CO_E_OBJNOTCONNECTED : standard_->get_accDefaultAction(child, action);
    switch (c->NativeKind()) {
      case TNativeKind::PushButton: return Text(L"Pressionar", action);
      // The check box action names the opposite of its current state.
      case TNativeKind::CheckBox: return Text(Checked(*c) ? L"Desmarcar" : L"Marcar", action);
      case TNativeKind::RadioButton: return Text(L"Marcar", action);
      default: return standard_->get_accDefaultAction(child, action);
    }
  }

  // A click posted, as a tool's click message: what it opens must not hold the screen reader's call.
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
    TWinControl* c = IsSelf(child) ? Control() : nullptr;
    if (!c) return IsSelf(child) ? CO_E_OBJNOTCONNECTED : standard_->accDoDefaultAction(child);
    const TNativeKind kind = c->NativeKind();
    if (kind != TNativeKind::PushButton && !Checkable(kind)) return standard_->accDoDefaultAction(child);
    // The click is posted rather than sent, so this call returns before the click runs. A failed
    // post is reported as E_FAIL.
    return PostMessageW(hwnd_, BM_CLICK, 0, 0) ? S_OK : E_FAIL;
  }

  HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override { return standard_->accSelect(flags, child); }
  HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child) override {
    return standard_->accLocation(left, top, width, height, child);
  }
  HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override {
    return standard_->accNavigate(direction, start, end);
  }
  HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* child) override {
    return standard_->accHitTest(x, y, child);
  }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
    return standard_->put_accName(child, name);
  }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
    return standard_->put_accValue(child, value);
  }

 private:
  // Releases the reference to the standard object that AnswerGetObject handed over.
  ~TAccessible() { standard_->Release(); }
  // Looks the control up again from the window each time, so a control that is gone yields null.
  TWinControl* Control() const { return ControlFromWindow(hwnd_); }

  HWND hwnd_;
  IAccessible* standard_;
  // Starts at one for the creator's reference, which AnswerGetObject drops after handing the
  // object out.
  ULONG refs_ = 1;
};

}  // namespace

bool AnswerGetObject(HWND hwnd, WPARAM wp, LPARAM lp, LRESULT& result) {
  // Only the client object is customised; any other object id falls back to default handling.
  if (static_cast<LONG>(lp) != OBJID_CLIENT) return false;
  TWinControl* control = ControlFromWindow(hwnd);
  // Windows that are not the framework's controls, or whose kind has no role, fall back to default
  // handling.
  if (!control || !RoleOf(control->NativeKind())) return false;
  const TOleacc& oleacc = Oleacc();
  // If any of the three functions is missing, default handling answers instead.
  if (!oleacc.Loaded()) return false;
  IAccessible* standard = nullptr;
  if (FAILED(oleacc.CreateStdAccessibleObject(hwnd, OBJID_CLIENT, __uuidof(IAccessible),
                                              reinterpret_cast<void**>(&standard))) ||
      !standard)
    return false;
  // Ownership of the standard object's reference passes to the new wrapper.
  auto* object = new TAccessible(hwnd, standard);
  // The result holds its own reference to the object (marshalled for the asking process).
  result = oleacc.LresultFromObject(__uuidof(IAccessible), wp, object);
  // Drops the creation reference. If LresultFromObject took no reference of its own, this deletes
  // the object.
  object->Release();
  return true;
}

}  // namespace qev::win32
