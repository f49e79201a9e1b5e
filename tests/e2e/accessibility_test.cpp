// The installation window and its dialogs as a screen reader reads them: from this process, through
// the accessibility interface of each control's window.
#include <windows.h>
#include <gtest/gtest.h>
// oleacc.h and tlhelp32.h need windows.h first.
#include <oleacc.h>
#include <tlhelp32.h>

#include <memory>

#include "tests/e2e/TestSupport.h"

namespace e2e {

namespace {

struct TRelease {
  void operator()(IUnknown* p) const { p->Release(); }
};
using TAccessible = std::unique_ptr<IAccessible, TRelease>;

TAccessible ObjectOf(HWND h) {
  IAccessible* object = nullptr;
  if (!h || FAILED(AccessibleObjectFromWindow(h, OBJID_CLIENT, IID_IAccessible, reinterpret_cast<void**>(&object))))
    return nullptr;
  return TAccessible(object);
}

VARIANT Self() {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_I4;
  v.lVal = CHILDID_SELF;
  return v;
}

// One of the object's texts, or empty when it has none.
template <class Get>
std::wstring TextOf(Get get) {
  BSTR text = nullptr;
  HRESULT hr = get(&text);
  std::wstring s = SUCCEEDED(hr) && text ? std::wstring(text, SysStringLen(text)) : std::wstring();
  SysFreeString(text);
  return s;
}

// What a screen reader announces of one window.
struct TReading {
  bool Found = false;
  LONG Role = -1;
  std::wstring Name;
  LONG State = 0;
  std::wstring Value;
  std::wstring Action;  // the default action
};

TReading Read(IAccessible* object) {
  TReading r;
  if (!object) return r;
  r.Found = true;
  VARIANT out;
  VariantInit(&out);
  if (SUCCEEDED(object->get_accRole(Self(), &out)) && out.vt == VT_I4) r.Role = out.lVal;
  VariantClear(&out);
  if (SUCCEEDED(object->get_accState(Self(), &out)) && out.vt == VT_I4) r.State = out.lVal;
  VariantClear(&out);
  r.Name = TextOf([&](BSTR* t) { return object->get_accName(Self(), t); });
  r.Value = TextOf([&](BSTR* t) { return object->get_accValue(Self(), t); });
  r.Action = TextOf([&](BSTR* t) { return object->get_accDefaultAction(Self(), t); });
  return r;
}

TReading Read(HWND h) { return Read(ObjectOf(h).get()); }

struct TExpected {
  const char* what;
  HWND window;
  LONG role;
  std::wstring name;
  bool checked = false;
  bool unavailable = false;
  const wchar_t* value = nullptr;  // compared when given
};

void Expect(const TExpected& e) {
  SCOPED_TRACE(e.what);
  ASSERT_NE(e.window, nullptr) << "no such window";
  TReading r = Read(e.window);
  ASSERT_TRUE(r.Found) << "no accessible object";
  EXPECT_EQ(r.Role, e.role);
  EXPECT_EQ(Utf8(r.Name), Utf8(e.name));
  EXPECT_EQ((r.State & STATE_SYSTEM_CHECKED) != 0, e.checked) << std::hex << r.State;
  EXPECT_EQ((r.State & STATE_SYSTEM_UNAVAILABLE) != 0, e.unavailable) << std::hex << r.State;
  if (e.value) {
    EXPECT_EQ(Utf8(r.Value), Utf8(e.value));
  }
}

// A message dialog as read while it is open: its text window and its button.
void ExpectReadable(const TDialog& d) {
  Expect({"dialog text", FindChild(d.Window, d.Text), ROLE_SYSTEM_STATICTEXT, d.Text});
  Expect({"dialog button", FindChild(d.Window, L"OK"), ROLE_SYSTEM_PUSHBUTTON, L"OK"});
}

bool LoadedIn(DWORD pid, const wchar_t* module) {
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, pid);
  if (snapshot == INVALID_HANDLE_VALUE) return false;
  MODULEENTRY32W entry{};
  entry.dwSize = sizeof(entry);
  bool found = false;
  for (BOOL more = Module32FirstW(snapshot, &entry); more && !found; more = Module32NextW(snapshot, &entry))
    found = lstrcmpiW(entry.szModule, module) == 0;
  CloseHandle(snapshot);
  return found;
}

const wchar_t* const Prompt = L"Selecione qual o modelo da catraca:";
const wchar_t* const CardModel = L"1 - Catraca de Cart\u00e3o ( vuzUzurovo.exe )";
const wchar_t* const BiometricModel = L"2 - Catraca Biom\u00e9trica ( vuzUzurovo2.exe )";

// The program on a demo installation, read from a single-threaded apartment as screen readers do.
class Accessibility : public ProgramOnDemo {
 protected:
  void SetUp() override {
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
    ProgramOnDemo::SetUp();
  }
  void TearDown() override {
    ProgramOnDemo::TearDown();
    CoUninitialize();
  }
  HWND Group() const { return FindChild(window->Window(), L" Selecione qual o SDK "); }
};

}  // namespace

// Guards against controls that a screen reader hears as plain "client" windows: each answers with its
// role, its caption as its name (the list by its prompt, the group box without the blanks that pad
// it), its checked and unavailable states as the window shows them, the list's chosen item and the
// bar's percentage as values; and against an option's default action that does not select it. The
// accessibility library is loaded only when the first question comes.
TEST_F(Accessibility, EveryControlOfTheWindowAnswersWithItsRoleNameStateAndValue) {
  EXPECT_FALSE(LoadedIn(program.Id(), L"oleacc.dll")) << "loaded at start";
  const TInstaller& w = *window;
  const TExpected atStart[] = {
      {"Instalar", w.Control(L"Instalar"), ROLE_SYSTEM_PUSHBUTTON, L"Instalar"},
      {"Fechar", w.Control(L"Fechar"), ROLE_SYSTEM_PUSHBUTTON, L"Fechar"},
      {"Dll antiga", w.Control(SdkOld), ROLE_SYSTEM_RADIOBUTTON, SdkOld},
      {"SDK 1", w.Control(SdkV1), ROLE_SYSTEM_RADIOBUTTON, SdkV1},
      {"SDK 2", w.Control(SdkV2), ROLE_SYSTEM_RADIOBUTTON, SdkV2, true},
      {"model list", w.ModelList(), ROLE_SYSTEM_COMBOBOX, Prompt, false, false, CardModel},
      {"bar", w.ProgressBar(), ROLE_SYSTEM_PROGRESSBAR, L"", false, false, L"0%"},
      {"group box", Group(), ROLE_SYSTEM_GROUPING, L"Selecione qual o SDK"},
  };
  for (const TExpected& e : atStart) Expect(e);
  EXPECT_TRUE(LoadedIn(program.Id(), L"oleacc.dll")) << "the module list does not show the library";

  ASSERT_TRUE(window->ChooseModel(1));
  const TExpected biometric[] = {
      {"Dll antiga", w.Control(SdkOld), ROLE_SYSTEM_RADIOBUTTON, SdkOld, false, true},
      {"SDK 2", w.Control(SdkV2), ROLE_SYSTEM_RADIOBUTTON, SdkV2, true},
      {"model list", w.ModelList(), ROLE_SYSTEM_COMBOBOX, Prompt, false, false, BiometricModel},
  };
  for (const TExpected& e : biometric) Expect(e);

  TAccessible option = ObjectOf(w.Control(SdkV1));
  ASSERT_TRUE(option);
  EXPECT_EQ(Utf8(Read(option.get()).Action), "Marcar");
  EXPECT_EQ(Utf8(Read(w.Control(L"Instalar")).Action), "Pressionar");
  EXPECT_EQ(option->accDoDefaultAction(Self()), S_OK);
  EXPECT_TRUE(WaitUntil([&] { return window->Checked(SdkV1); }, 5000)) << "the default action did not select it";
  EXPECT_TRUE(Read(option.get()).State & STATE_SYSTEM_CHECKED);
  EXPECT_FALSE(Read(w.Control(SdkV2)).State & STATE_SYSTEM_CHECKED);
}

// Guards against dialogs whose message and button a screen reader cannot read, a button left
// announced as available while the program has disabled it (during the closing dialog, and for good
// after a run that found no installation), a bar that does not announce its end, and an object held
// past its dialog that reaches into a control already gone.
TEST_F(Accessibility, DialogsAndTheStateAfterARunAreReadAsTheOperatorSeesThem) {
  TAccessible heldButton;
  std::vector<TDialog> dialogs = window->Install(1, SdkV2, [&](const TDialog& d) {
    ExpectReadable(d);
    Expect(
        {"Instalar during the dialog", window->Control(L"Instalar"), ROLE_SYSTEM_PUSHBUTTON, L"Instalar", false, true});
    heldButton = ObjectOf(FindChild(d.Window, L"OK"));
  });
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(dialogs[0].Text, Success) << Printable(dialogs[0].Text);
  Expect({"bar at the end", window->ProgressBar(), ROLE_SYSTEM_PROGRESSBAR, L"", false, false, L"100%"});

  ASSERT_TRUE(heldButton);
  EXPECT_TRUE(WaitUntil(
      [&] {
        BSTR name = nullptr;
        HRESULT hr = heldButton->get_accName(Self(), &name);
        SysFreeString(name);
        return hr == CO_E_OBJNOTCONNECTED;
      },
      5000))
      << "the closed dialog's button still answers";
  EXPECT_TRUE(program.Running());

  ASSERT_TRUE(registry.RemoveKey());
  ASSERT_TRUE(window->Press(L"Instalar"));
  TDialog notFound = WaitForDialog(program.Id(), 15000);
  ASSERT_NE(notFound.Window, nullptr);
  EXPECT_EQ(notFound.Text, NotFound) << Printable(notFound.Text);
  ExpectReadable(notFound);
  ASSERT_TRUE(Answer(notFound));
  const TExpected after[] = {
      {"Instalar", window->Control(L"Instalar"), ROLE_SYSTEM_PUSHBUTTON, L"Instalar", false, true},
      {"Fechar", window->Control(L"Fechar"), ROLE_SYSTEM_PUSHBUTTON, L"Fechar"},
      {"bar", window->ProgressBar(), ROLE_SYSTEM_PROGRESSBAR, L"", false, false, L"0%"},
  };
  for (const TExpected& e : after) Expect(e);
}

}  // namespace e2e
