// The skinned controls in real windows: what automation tools and the end-to-end tests see
// (standard messages, window texts, modal results) and what the skin paints (GDI pixels).
#include <windows.h>
#include <gtest/gtest.h>
// commctrl.h and oleacc.h need windows.h first.
#include <commctrl.h>
#include <oleacc.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "framework/core/Form.h"
#include "framework/skin/Edits.h"
#include "framework/skin/SkinPictures.h"
#include "framework/skin/suiButton.h"
#include "framework/skin/suiCheckBox.h"
#include "framework/skin/suiComboBox.h"
#include "framework/skin/suiDlg.h"
#include "framework/skin/suiForm.h"
#include "framework/skin/suiGroupBox.h"
#include "framework/skin/suiProgressBar.h"
#include "framework/win32/Text.h"
#include "framework/win32/Win32WidgetSet.h"
#include "test_paths.h"
#include "tests/windows/WinTestSupport.h"

using namespace qev;

namespace {

using wintest::FromPixel;
using wintest::TPixels;
using wintest::TRgb;

TRgb RgbOf(TColor c) { return {RedOf(c), GreenOf(c), BlueOf(c)}; }
int Brightness(TRgb c) { return c.r + c.g + c.b; }
bool Bluish(TRgb c) { return c.b > 150 && c.b >= c.r + 40; }
bool Reddish(TRgb c) { return c.r > 150 && c.r > c.b + 60; }
bool Greenish(TRgb c) { return c.g > 120 && c.g > c.r + 50 && c.g > c.b + 50; }
bool Dark(TRgb c) { return Brightness(c) < 150; }
bool NearWhite(TRgb c) { return c.r > 215 && c.g > 215 && c.b > 215; }

HWND Hwnd(const TWinControl* c) { return win32::WindowOf(c); }

// Paints everything now and lets the native lists finish their own painting.
void Settle(TCustomForm& form) {
  RedrawWindow(Hwnd(&form), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_ERASE);
  DWORD end = GetTickCount() + 60;
  wintest::PumpUntil([&] { return static_cast<LONG>(end - GetTickCount()) <= 0; }, 1000);
}

// What a window paints into a memory DC when asked to print its client area.
std::vector<std::uint32_t> PrintedClient(HWND h, int width, int height) {
  BITMAPINFO bi = wintest::TopDownBitmap(width, height);
  void* bits = nullptr;
  HDC screen = GetDC(nullptr);
  HDC mem = CreateCompatibleDC(screen);
  HBITMAP dib = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  std::vector<std::uint32_t> out;
  if (dib && bits) {
    HGDIOBJ old = SelectObject(mem, dib);
    // A colour no control paints, so an area left unpainted shows.
    std::fill_n(static_cast<std::uint32_t*>(bits), static_cast<size_t>(width) * height, 0x00FF00FFu);
    SendMessageW(h, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(mem), PRF_CLIENT);
    GdiFlush();
    const auto* px = static_cast<const std::uint32_t*>(bits);
    out.assign(px, px + static_cast<size_t>(width) * height);
    SelectObject(mem, old);
  }
  if (dib) DeleteObject(dib);
  DeleteDC(mem);
  ReleaseDC(nullptr, screen);
  return out;
}

// A control's own area, cut from the picture of its form.
TRgb PixelIn(const TPixels& px, const TWinControl& c, int x, int y) {
  TPoint o = c.OriginInHost();
  POINT pt{x + o.X, y + o.Y};
  MapWindowPoints(Hwnd(c.Host()), Hwnd(c.ParentForm()), &pt, 1);
  return px.At(pt.x, pt.y);
}

template <class T>
T* Add(TWinControl* parent, int left, int top, int width, int height) {
  auto* c = new T(parent->ParentForm() ? static_cast<TComponent*>(parent->ParentForm()) : parent);
  c->SetParent(parent);
  c->SetBounds(left, top, width, height);
  return c;
}

// A skinned window with one of each control, as the program's windows put them together.
struct TShowcase {
  TForm* form = new TForm(nullptr);
  TsuiForm* frame = nullptr;
  TsuiProgressBar* bar = nullptr;
  TsuiGroupBox* group = nullptr;
  TsuiCheckBox* checkOn = nullptr;
  TsuiCheckBox* checkOff = nullptr;
  std::vector<TsuiRadioButton*> radios;
  TsuiComboBox* combo = nullptr;
  TsuiEdit* edit = nullptr;
  TsuiButton* button = nullptr;

  TShowcase() {
    wintest::UseWin32Backend();
    form->SetBounds(60, 60, 520, 400);
    form->SetCaption("Vitrine do skin");
    frame = Add<TsuiForm>(form, 0, 0, 520, 400);
    frame->SetCaption("  Sistema QEV :: Vitrine");

    const TTitleGlyph glyphs[] = {TTitleGlyph::Turnstile, TTitleGlyph::Tray, TTitleGlyph::Minimize};
    for (int i = 0; i < 3; ++i)
      UseTitleGlyph(*Add<TsuiImageButton>(frame, 520 - 3 - 22 * (i + 2), 5, 21, 21), glyphs[i]);

    group = Add<TsuiGroupBox>(frame, 16, 40, 230, 130);
    group->SetCaption(" Modelo da catraca ");
    checkOn = Add<TsuiCheckBox>(group, 12, 24, 200, 17);
    checkOn->SetCaption("Atualizar o banco");
    checkOn->SetChecked(true);
    checkOff = Add<TsuiCheckBox>(group, 12, 46, 200, 17);
    checkOff->SetCaption("Criar atalho");
    for (int i = 0; i < 3; ++i) {
      auto* r = Add<TsuiRadioButton>(group, 12, 70 + 20 * i, 200, 17);
      r->SetCaption("Catraca " + std::to_string(i + 1));
      radios.push_back(r);
    }
    radios[0]->SetChecked(true);
    radios[2]->SetEnabled(false);

    combo = Add<TsuiComboBox>(frame, 270, 48, 220, 22);
    combo->Font().SetName("Tahoma");
    combo->Font().SetStyle(fsBold);
    combo->SetItems({"Catraca Revolution", "Catraca Box", "Catraca Ação"});
    combo->SetItemIndex(0);
    edit = Add<TsuiEdit>(frame, 270, 84, 220, 21);
    edit->SetText("C:\\Topdata");

    button = Add<TsuiButton>(frame, 270, 120, 100, 27);
    button->SetCaption("Instalar");
    auto* disabled = Add<TsuiButton>(frame, 390, 120, 100, 27);
    disabled->SetCaption("Fechar");
    disabled->SetEnabled(false);

    bar = Add<TsuiProgressBar>(frame, 16, 190, 474, 20);
    bar->SetColor(ColorRGB(231, 231, 231));
    bar->SetMax(7);
    bar->SetPosition(3);

    const TsuiIconType icons[] = {TsuiIconType::suiInformation, TsuiIconType::suiHelp, TsuiIconType::suiStop,
                                  TsuiIconType::suiWarning};
    for (int i = 0; i < 4; ++i) {
      auto* icon = new TsuiDialogIcon(form, icons[i]);
      icon->SetParent(frame);
      icon->SetBounds(16 + 44 * i, 230, 32, 32);
    }
    auto* text = Add<TsuiMessageText>(frame, 200, 230, 290, 40);
    text->Font().SetName("Tahoma");
    text->Font().SetStyle(fsBold);
    text->SetCaption("A instalação terminou: os arquivos foram copiados para a pasta.");

    form->Show();
    Settle(*form);
  }
  ~TShowcase() { delete form; }
};

}  // namespace

// ---- what automation tools see

// Guards against a dialog that a tool cannot read or answer: its title, its text as a child
// window's text, and each button pressed by BM_CLICK from another thread ending the modal show.
TEST(SkinDialogs, EachDialogShowsItsTextInAChildAndReturnsTheButtonPressed) {
  wintest::UseWin32Backend();
  const std::string message = "A catraca não respondeu. Deseja tentar de novo?";
  struct {
    const char* name;
    bool input;
    std::vector<TsuiDialogButton> buttons;
    const wchar_t* press;
    const char* typed;
    TModalResult expected;
    const char* value;  // the input dialog's ValueText afterwards
  } const cases[] = {
      {"message OK", false, {{"OK", mrOk}}, L"OK", nullptr, mrOk, ""},
      {"message Sim", false, {{"Sim", mrYes}, {"Não", mrNo}}, L"Sim", nullptr, mrYes, ""},
      {"message Não", false, {{"Sim", mrYes}, {"Não", mrNo}}, L"Não", nullptr, mrNo, ""},
      {"input OK", true, {}, L"OK", "Catraca ção 7", mrOk, "Catraca ção 7"},
      {"input Cancelar", true, {}, L"Cancelar", "descartado", mrCancel, "inicial"},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.name);
    bool textFound = false, buttonFound = false, editFound = false;
    wintest::TWindowWatcher watcher(L"  Atenção", [&](HWND dialog) {
      struct Find {
        std::wstring text;
        const wchar_t* cls;
        HWND found = nullptr;
        static BOOL CALLBACK Each(HWND h, LPARAM lp) {
          auto* f = reinterpret_cast<Find*>(lp);
          wchar_t name[64] = {};
          GetClassNameW(h, name, 64);
          if (f->cls ? _wcsicmp(name, f->cls) == 0 : wintest::TextOf(h) == f->text) {
            f->found = h;
            return FALSE;
          }
          return TRUE;
        }
        static HWND In(HWND parent, std::wstring t, const wchar_t* c = nullptr) {
          Find f{std::move(t), c};
          EnumChildWindows(parent, Each, reinterpret_cast<LPARAM>(&f));
          return f.found;
        }
      };
      textFound = Find::In(dialog, win32::Widen(message)) != nullptr;
      TPixels(dialog).SaveBmp(std::wstring(testpaths::BuildDir) + L"\\skin_dialog_" + std::to_wstring(&tc - cases) +
                              L".bmp");
      if (tc.typed)
        if (HWND e = Find::In(dialog, L"", L"Edit")) {
          editFound = true;
          SendMessageW(e, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(win32::Widen(tc.typed).c_str()));
        }
      if (HWND b = Find::In(dialog, tc.press)) {
        buttonFound = true;
        PostMessageW(b, BM_CLICK, 0, 0);
      }
    });
    TModalResult result = mrNone;
    std::string value;
    if (tc.input) {
      TsuiInputDialog dlg(nullptr);
      dlg.Caption = "  Atenção";
      dlg.PromptText = message;
      dlg.ValueText = "inicial";
      result = dlg.ShowModal();
      value = dlg.ValueText;
    } else {
      TsuiMessageDialog dlg(nullptr);
      dlg.Caption = "  Atenção";
      dlg.Text = message;
      dlg.IconType = TsuiIconType::suiHelp;
      dlg.Buttons = tc.buttons;
      result = dlg.ShowModal();
    }
    ASSERT_TRUE(wintest::PumpUntil([&] { return watcher.Done(); }, 15000));
    EXPECT_TRUE(watcher.Found()) << "no visible window titled with the dialog's caption";
    EXPECT_TRUE(textFound) << "no child window carries the message as its text";
    EXPECT_TRUE(buttonFound) << "no button child with the caption to press";
    EXPECT_EQ(editFound, tc.typed != nullptr) << "no edit child to type into";
    EXPECT_EQ(result, tc.expected);
    EXPECT_EQ(value, tc.value);
  }
}

// Guards against radio buttons that a tool sees all checked, or a click that leaves the others on.
TEST(SkinMessages, ButtonsAnswerBmClickAndBmGetCheckAsTheirControlsAre) {
  TShowcase s;
  auto checks = [&] {
    std::vector<LRESULT> v;
    for (auto* r : s.radios) v.push_back(SendMessageW(Hwnd(r), BM_GETCHECK, 0, 0));
    return v;
  };
  int radioClicks = 0;
  for (auto* r : s.radios) r->OnClick = [&](TObject*) { ++radioClicks; };
  EXPECT_EQ(checks(), (std::vector<LRESULT>{BST_CHECKED, BST_UNCHECKED, BST_UNCHECKED}));

  SendMessageW(Hwnd(s.radios[1]), BM_CLICK, 0, 0);
  EXPECT_EQ(checks(), (std::vector<LRESULT>{BST_UNCHECKED, BST_CHECKED, BST_UNCHECKED}));
  EXPECT_EQ(radioClicks, 1);
  SendMessageW(Hwnd(s.radios[1]), BM_CLICK, 0, 0);
  EXPECT_EQ(checks(), (std::vector<LRESULT>{BST_UNCHECKED, BST_CHECKED, BST_UNCHECKED})) << "a second click unchecks";
  SendMessageW(Hwnd(s.radios[2]), BM_CLICK, 0, 0);
  EXPECT_TRUE(s.radios[1]->Checked()) << "a disabled radio button took the click";

  EXPECT_EQ(SendMessageW(Hwnd(s.checkOff), BM_GETCHECK, 0, 0), BST_UNCHECKED);
  SendMessageW(Hwnd(s.checkOff), BM_CLICK, 0, 0);
  EXPECT_TRUE(s.checkOff->Checked());
  EXPECT_EQ(SendMessageW(Hwnd(s.checkOff), BM_GETCHECK, 0, 0), BST_CHECKED);
  SendMessageW(Hwnd(s.checkOff), BM_SETCHECK, BST_UNCHECKED, 0);
  EXPECT_FALSE(s.checkOff->Checked());

  int clicks = 0;
  s.button->OnClick = [&](TObject*) { ++clicks; };
  SendMessageW(Hwnd(s.button), BM_CLICK, 0, 0);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(SendMessageW(Hwnd(s.button), BM_GETCHECK, 0, 0), BST_UNCHECKED);
  s.button->SetEnabled(false);
  SendMessageW(Hwnd(s.button), BM_CLICK, 0, 0);
  EXPECT_EQ(clicks, 1) << "a disabled button took the click";
}

TEST(SkinMessages, ProgressBarAnswersItsPositionAndRange) {
  TShowcase s;
  s.bar->SetMin(5);
  s.bar->SetMax(40);
  s.bar->SetPosition(17);
  HWND h = Hwnd(s.bar);
  EXPECT_EQ(SendMessageW(h, PBM_GETPOS, 0, 0), 17);
  EXPECT_EQ(SendMessageW(h, PBM_GETRANGE, TRUE, 0), 5);
  EXPECT_EQ(SendMessageW(h, PBM_GETRANGE, FALSE, 0), 40);
  PBRANGE range{-1, -1};
  SendMessageW(h, PBM_GETRANGE, FALSE, reinterpret_cast<LPARAM>(&range));
  EXPECT_EQ(range.iLow, 5);
  EXPECT_EQ(range.iHigh, 40);
  EXPECT_EQ(SendMessageW(h, PBM_SETPOS, 30, 0), 17) << "PBM_SETPOS answers the previous position";
  EXPECT_EQ(s.bar->Position(), 30);
}

// Guards against a list whose native items or selection differ from the control's, and a choice
// made in the native list that never reaches OnChange.
TEST(SkinMessages, ComboBoxKeepsTheNativeListAndReportsTheOperatorsChoice) {
  TShowcase s;
  HWND h = Hwnd(s.combo);
  int changes = 0;
  s.combo->OnChange = [&](TObject*) { ++changes; };

  ASSERT_EQ(SendMessageW(h, CB_GETCOUNT, 0, 0), 3);
  wchar_t item[64] = {};
  SendMessageW(h, CB_GETLBTEXT, 2, reinterpret_cast<LPARAM>(item));
  EXPECT_EQ(std::wstring(item), L"Catraca Ação");
  EXPECT_EQ(SendMessageW(h, CB_GETCURSEL, 0, 0), 0);
  s.combo->SetItemIndex(2);
  EXPECT_EQ(SendMessageW(h, CB_GETCURSEL, 0, 0), 2);
  EXPECT_EQ(changes, 0) << "a change by the program raised OnChange";

  // A choice with the keys: the native list moves and notifies its parent itself.
  SendMessageW(h, WM_KEYDOWN, VK_UP, 0);
  EXPECT_EQ(SendMessageW(h, CB_GETCURSEL, 0, 0), 1);
  EXPECT_EQ(s.combo->ItemIndex(), 1);
  EXPECT_EQ(changes, 1);

  // A choice as a tool makes it: select, then the notification the list sends.
  SendMessageW(h, CB_SETCURSEL, 0, 0);
  SendMessageW(GetParent(h), WM_COMMAND, MAKEWPARAM(0, CBN_SELCHANGE), reinterpret_cast<LPARAM>(h));
  EXPECT_EQ(s.combo->ItemIndex(), 0);
  EXPECT_EQ(s.combo->Caption(), "Catraca Revolution");
  EXPECT_EQ(changes, 2);

  s.combo->SetItems({"Revolution", "Box"});
  EXPECT_EQ(SendMessageW(h, CB_GETCOUNT, 0, 0), 2);
  SendMessageW(h, CB_GETLBTEXT, 1, reinterpret_cast<LPARAM>(item));
  EXPECT_EQ(std::wstring(item), L"Box");

  // The closed list keeps its height; the dropped list has room for the items.
  RECT rc;
  GetWindowRect(h, &rc);
  EXPECT_EQ(rc.bottom - rc.top, 22);
  SendMessageW(h, CB_SHOWDROPDOWN, TRUE, 0);
  COMBOBOXINFO info{};
  info.cbSize = sizeof(info);
  ASSERT_TRUE(GetComboBoxInfo(h, &info));
  RECT list;
  GetWindowRect(info.hwndList, &list);
  EXPECT_GE(list.bottom - list.top, 2 * 16) << "the dropped list has no room for its items";
  SendMessageW(h, CB_SHOWDROPDOWN, FALSE, 0);
}

// Guards against a list that the operator cannot open, move in, pick from or leave as a drop-down
// list lets them: each way of picking raises OnChange once, each way of leaving raises none, and
// Escape closes the dropped list without reaching the form's key preview.
TEST(SkinMessages, ListDropsAndPicksWithKeysAndPointerAsADropDownListDoes) {
  TShowcase s;
  HWND h = Hwnd(s.combo);
  int changes = 0, previewedEscapes = 0;
  s.combo->OnChange = [&](TObject*) { ++changes; };
  s.form->SetKeyPreview(true);
  s.form->OnKeyDown = [&](TObject*, std::uint16_t& key, TShiftState) { previewedEscapes += key == vkEscape; };
  auto popup = [&] {
    COMBOBOXINFO info{};
    info.cbSize = sizeof(info);
    return GetComboBoxInfo(h, &info) ? info.hwndList : nullptr;
  };
  auto dropped = [&] {
    HWND list = popup();
    return SendMessageW(h, CB_GETDROPPEDSTATE, 0, 0) == TRUE && list && IsWindowVisible(list);
  };
  // Keys go through the program's own message handling, as the message loop hands them on.
  auto key = [&](UINT msg, WPARAM vk) {
    MSG m{h, msg, vk, msg == WM_SYSKEYDOWN ? LPARAM(1) << 29 : 0, 0, {}};
    win32::Backend().ProcessMessage(m);
  };
  // The pointer on the dropped list at the middle of an item, or at a point outside it.
  auto itemPoint = [&](int item) { return MAKELPARAM(20, item * s.combo->ItemHeight() + 8); };
  auto clickList = [&](LPARAM at) {
    SendMessageW(popup(), WM_MOUSEMOVE, 0, at);
    SendMessageW(popup(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageW(popup(), WM_LBUTTONUP, 0, at);
  };
  const LPARAM outside = MAKELPARAM(-40, -40);
  EXPECT_EQ(popup(), nullptr) << "the dropped list exists before the list first drops";

  struct {
    const char* name;
    std::function<void()> act;
    int index;    // afterwards
    int changes;  // raised by the act
  } const cases[] = {
      {"F4, Down, Return", [&] { key(WM_KEYDOWN, VK_F4), key(WM_KEYDOWN, VK_DOWN), key(WM_KEYDOWN, VK_RETURN); }, 1, 1},
      {"Alt+Down, Down, Escape",
       [&] { key(WM_SYSKEYDOWN, VK_DOWN), key(WM_KEYDOWN, VK_DOWN), key(WM_KEYDOWN, VK_ESCAPE); }, 1, 0},
      {"Alt+Down, End, Alt+Up",
       [&] { key(WM_SYSKEYDOWN, VK_DOWN), key(WM_KEYDOWN, VK_END), key(WM_SYSKEYDOWN, VK_UP); }, 2, 1},
      {"closed: Home", [&] { key(WM_KEYDOWN, VK_HOME); }, 0, 1},
      {"closed: Down twice", [&] { key(WM_KEYDOWN, VK_DOWN), key(WM_KEYDOWN, VK_DOWN); }, 2, 2},
      {"press on the field, click an item",
       [&] {
         SendMessageW(h, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
         SendMessageW(popup(), WM_LBUTTONUP, 0, MAKELPARAM(10, -10));  // the press's own release
         clickList(itemPoint(1));
       },
       1, 1},
      {"press on the field, click the same item",
       [&] { SendMessageW(h, WM_LBUTTONDOWN, MK_LBUTTON, 0), clickList(itemPoint(1)); }, 1, 0},
      {"F4, click outside", [&] { key(WM_KEYDOWN, VK_F4), clickList(outside); }, 1, 0},
      {"F4, focus elsewhere", [&] { key(WM_KEYDOWN, VK_F4), SetFocus(Hwnd(s.button)); }, 1, 0},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.name);
    SetFocus(h);
    changes = 0;
    tc.act();
    EXPECT_FALSE(dropped()) << "the list stayed open";
    EXPECT_EQ(s.combo->ItemIndex(), tc.index);
    EXPECT_EQ(SendMessageW(h, CB_GETCURSEL, 0, 0), tc.index);
    EXPECT_EQ(changes, tc.changes);
  }
  EXPECT_EQ(previewedEscapes, 0) << "Escape on the dropped list reached the form";

  // Open, the list shows every item and marks the one the keys moved to.
  SetFocus(h);
  key(WM_KEYDOWN, VK_F4);
  ASSERT_TRUE(dropped());
  EXPECT_EQ(s.combo->HotIndex(), 1);
  key(WM_KEYDOWN, VK_UP);
  EXPECT_EQ(s.combo->HotIndex(), 0);
  EXPECT_EQ(s.combo->ItemIndex(), 1) << "moving in the dropped list changed the selection before a pick";
  RECT list;
  GetClientRect(popup(), &list);
  EXPECT_EQ(list.bottom, 3 * s.combo->ItemHeight());
  key(WM_KEYDOWN, VK_ESCAPE);
  EXPECT_FALSE(dropped());
}

// Guards against a check box that a screen reader hears as a plain window, or whose state and
// default action do not follow the box: its action marks an empty box and clears a marked one.
TEST(SkinMessages, CheckBoxTellsAScreenReaderItsRoleStateAndAction) {
  TShowcase s;
  ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
  IAccessible* box = nullptr;
  ASSERT_TRUE(SUCCEEDED(AccessibleObjectFromWindow(Hwnd(s.checkOff), static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                                   reinterpret_cast<void**>(&box))));
  VARIANT self{};
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  auto state = [&] {
    VARIANT v{};
    return SUCCEEDED(box->get_accState(self, &v)) && v.vt == VT_I4 ? v.lVal : -1;
  };
  auto text = [&](HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, BSTR*)) {
    BSTR b = nullptr;
    std::wstring t = SUCCEEDED((box->*get)(self, &b)) && b ? std::wstring(b, SysStringLen(b)) : L"?";
    SysFreeString(b);
    return t;
  };
  VARIANT role{};
  ASSERT_TRUE(SUCCEEDED(box->get_accRole(self, &role)));
  EXPECT_EQ(role.lVal, ROLE_SYSTEM_CHECKBUTTON);
  EXPECT_EQ(text(&IAccessible::get_accName), L"Criar atalho");
  EXPECT_EQ(state() & STATE_SYSTEM_CHECKED, 0);
  EXPECT_EQ(text(&IAccessible::get_accDefaultAction), L"Marcar");

  EXPECT_EQ(box->accDoDefaultAction(self), S_OK);
  EXPECT_TRUE(wintest::PumpUntil([&] { return s.checkOff->Checked(); }, 2000)) << "the action did not mark it";
  EXPECT_NE(state() & STATE_SYSTEM_CHECKED, 0);
  EXPECT_EQ(text(&IAccessible::get_accDefaultAction), L"Desmarcar");
  s.checkOff->SetEnabled(false);
  EXPECT_NE(state() & STATE_SYSTEM_UNAVAILABLE, 0);
  box->Release();
  CoUninitialize();
}

// Guards against an edit that loses what is typed (its caret sent back on each change) or whose
// text and read-only state never reach the native window.
TEST(SkinMessages, EditTakesTypedTextInOrderAndShowsTheControlsText) {
  TShowcase s;
  HWND h = Hwnd(s.edit);
  std::vector<std::string> seen;
  s.edit->OnChange = [&](TObject*) { seen.push_back(s.edit->Text()); };
  SetFocus(h);
  SendMessageW(h, EM_SETSEL, 0, -1);
  for (wchar_t ch : std::wstring(L"Pç1")) SendMessageW(h, WM_CHAR, ch, 0);
  EXPECT_EQ(s.edit->Text(), "Pç1");
  EXPECT_EQ(seen, (std::vector<std::string>{"P", "Pç", "Pç1"}));

  s.edit->SetText("D:\\Catraca");
  EXPECT_EQ(wintest::TextOf(h), L"D:\\Catraca");
  EXPECT_EQ(seen.size(), 3u) << "a change by the program raised OnChange";
  s.edit->SetReadOnly(true);
  EXPECT_NE(GetWindowLongW(h, GWL_STYLE) & ES_READONLY, 0);
  s.edit->SetReadOnly(false);
  EXPECT_EQ(GetWindowLongW(h, GWL_STYLE) & ES_READONLY, 0);
}

// ---- what the skin paints

// Guards against a frame without its border, body, title bar, caption or close button, and
// against the title bar's corners left square. Saves a picture of the whole window for the eye.
TEST(SkinPaint, FrameDrawsBorderBodyTitleBarCaptionAndCloseButton) {
  TShowcase s;
  TPixels px(Hwnd(s.form));
  px.SaveBmp(std::wstring(testpaths::BuildDir) + L"\\skin_showcase.bmp");
  const TRgb border{0, 44, 200}, body{239, 235, 222};
  struct {
    const char* where;
    int x, y;
    TRgb expected;
  } const exact[] = {
      {"left border", 1, 300, border},   {"right border", 518, 300, border}, {"bottom border", 260, 398, border},
      {"border corner", 2, 397, border}, {"body", 260, 380, body},           {"body under title", 200, 31, body},
  };
  for (const auto& e : exact) EXPECT_EQ(px.At(e.x, e.y), e.expected) << e.where;

  EXPECT_TRUE(Bluish(px.At(260, 4))) << px.At(260, 4);
  EXPECT_TRUE(Bluish(px.At(260, 24))) << px.At(260, 24);
  EXPECT_GT(Brightness(px.At(260, 2)), Brightness(px.At(260, 20))) << "the title bar is lighter at the top";
  EXPECT_GT(px.Count({8, 6, 200, 24}, NearWhite), 20) << "no white caption on the title bar";
  TRect close = s.frame->Close.Bounds;
  EXPECT_TRUE(Reddish(px.At(close.Left + 3, close.Top + 10))) << px.At(close.Left + 3, close.Top + 10);
  EXPECT_TRUE(NearWhite(px.At(close.Left + 10, close.Top + 10))) << "no white cross on the close button";

  HRGN rgn = CreateRectRgn(0, 0, 0, 0);
  ASSERT_NE(GetWindowRgn(Hwnd(s.form), rgn), ERROR) << "the window has no rounded region";
  EXPECT_FALSE(PtInRegion(rgn, 0, 0));
  EXPECT_TRUE(PtInRegion(rgn, 6, 6));
  DeleteObject(rgn);
}

// Guards against a close button that does not show where the pointer is or that it is pressed.
TEST(SkinPaint, CloseButtonLightensUnderThePointerAndDarkensWhenPressed) {
  TShowcase s;
  // The frame has no window: the form's window brings it the pointer.
  HWND frame = Hwnd(s.frame->Host());
  TRect close = s.frame->Close.Bounds.Offset(s.frame->Left(), s.frame->Top());
  const int x = close.Left + 4, y = close.Top + 14;
  LPARAM at = MAKELPARAM(close.Left + 10, close.Top + 10);
  int normal = Brightness(TPixels(Hwnd(s.form)).At(x, y));
  SendMessageW(frame, WM_MOUSEMOVE, 0, at);
  Settle(*s.form);
  int hot = Brightness(TPixels(Hwnd(s.form)).At(x, y));
  SendMessageW(frame, WM_LBUTTONDOWN, MK_LBUTTON, at);
  Settle(*s.form);
  int pressed = Brightness(TPixels(Hwnd(s.form)).At(x, y));
  SendMessageW(frame, WM_LBUTTONUP, 0, MAKELPARAM(200, 200));  // released away: no close
  EXPECT_GT(hot, normal);
  EXPECT_LT(pressed, normal);
  EXPECT_TRUE(s.form->Visible());
}

namespace {
// Erase messages sent to windows of this thread, recorded by a hook.
std::vector<std::pair<HWND, UINT>> messagesSeen;
LRESULT CALLBACK RecordErase(int code, WPARAM wp, LPARAM lp) {
  const auto* m = reinterpret_cast<const CWPSTRUCT*>(lp);
  if (code == HC_ACTION && m->message == WM_ERASEBKGND) messagesSeen.push_back({m->hwnd, m->message});
  return CallNextHookEx(nullptr, code, wp, lp);
}
}  // namespace

// Guards against a skinned window whose show sends every child window through the system's erase
// pass before the program gets back to its loop (each child paints all of its pixels itself, so the
// pass only costs time), or that leaves a child unpainted.
TEST(SkinPaint, ShowingASkinnedWindowErasesNoChildOnTheWayAndPaintsThemAll) {
  wintest::UseWin32Backend();
  TForm form(nullptr);
  form.SetBounds(80, 80, 300, 200);
  auto* frame = Add<TsuiForm>(&form, 0, 0, 300, 200);
  auto* group = Add<TsuiGroupBox>(frame, 10, 40, 200, 100);
  auto* option = Add<TsuiRadioButton>(group, 10, 20, 150, 17);
  option->SetCaption("Dll antiga");
  auto* button = Add<TsuiButton>(frame, 210, 160, 80, 25);
  button->SetCaption("Fechar");
  messagesSeen.clear();
  HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROC, RecordErase, nullptr, GetCurrentThreadId());
  ASSERT_NE(hook, nullptr);
  form.Show();
  UnhookWindowsHookEx(hook);
  HWND h = Hwnd(&form);
  int erased = 0;
  for (const auto& [hwnd, message] : messagesSeen) erased += hwnd != h && IsChild(h, hwnd) && message == WM_ERASEBKGND;
  EXPECT_EQ(erased, 0) << "the show erased child windows";

  // The loop then paints every child (paint messages are posted, not sent).
  std::vector<HWND> painted;
  DWORD end = GetTickCount() + 300;
  MSG msg;
  while (static_cast<LONG>(end - GetTickCount()) > 0) {
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_PAINT && msg.hwnd != h) painted.push_back(msg.hwnd);
      DispatchMessageW(&msg);
    }
    Sleep(5);
  }
  std::sort(painted.begin(), painted.end());
  painted.erase(std::unique(painted.begin(), painted.end()), painted.end());
  // The group box has a window of its own (screen readers find its options inside it); the frame has
  // none.
  std::vector<HWND> children = {Hwnd(group), Hwnd(option), Hwnd(button)};
  std::sort(children.begin(), children.end());
  EXPECT_EQ(painted, children) << "a child window was not painted, or a windowless one has a window";
  EXPECT_TRUE(IsWindowVisible(h));
}

// Guards against a bar whose done part does not follow the position (or repaints only later).
TEST(SkinPaint, ProgressBarFillsTheDonePartAndNothingElse) {
  TShowcase s;
  TsuiProgressBar& bar = *s.bar;
  const int done = bar.DoneWidth();  // columns 1 .. done, at 3/7
  ASSERT_EQ(done, 472 * 3 / 7);
  TPixels px(Hwnd(s.form));
  const TRgb back{231, 231, 231};
  EXPECT_EQ(PixelIn(px, bar, 0, 10), (TRgb{127, 127, 127})) << "border";
  EXPECT_EQ(PixelIn(px, bar, 300, 0), (TRgb{127, 127, 127})) << "border";
  for (int y : {2, 10, 17}) {
    SCOPED_TRACE(y);
    EXPECT_TRUE(Bluish(PixelIn(px, bar, 3, y))) << PixelIn(px, bar, 3, y);
    EXPECT_TRUE(Bluish(PixelIn(px, bar, done, y))) << PixelIn(px, bar, done, y);
    EXPECT_EQ(PixelIn(px, bar, done + 2, 2), back);
    EXPECT_EQ(PixelIn(px, bar, 470, y), back);
  }
  EXPECT_GT(px.Count({16 + 200, 192, 16 + 274, 208}, Dark), 10) << "no caption";

  bar.SetPosition(7);  // repaints at once, as the installation does without a message loop
  TPixels after(Hwnd(s.form));
  EXPECT_TRUE(Bluish(PixelIn(after, bar, 470, 2))) << PixelIn(after, bar, 470, 2);
}

// Guards against WM_PRINTCLIENT left to the default (nothing printed) or painted otherwise than the
// screen: what a control prints into the DC given is what it shows, the skin over a list too. A
// windowless control prints as part of its host. Child windows print themselves, so their areas are
// left out.
TEST(SkinPaint, WhatAControlPrintsIsWhatItShows) {
  TShowcase s;
  TPixels screen(Hwnd(s.form));
  const struct {
    const char* name;
    TWinControl* control;
  } cases[] = {{"progress bar", s.bar},
               {"group box", s.group},
               {"check box", s.checkOn},
               {"combo box", s.combo},
               {"frame", s.frame}};
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.name);
    HWND host = Hwnd(tc.control->Host());
    const TPoint o = tc.control->OriginInHost();
    RECT hostRect;
    GetClientRect(host, &hostRect);
    std::vector<std::uint32_t> printed = PrintedClient(host, hostRect.right, hostRect.bottom);
    ASSERT_EQ(printed.size(), static_cast<size_t>(hostRect.right) * hostRect.bottom);
    const RECT rc{0, 0, std::min(tc.control->Width(), static_cast<int>(hostRect.right) - o.X),
                  std::min(tc.control->Height(), static_cast<int>(hostRect.bottom) - o.Y)};
    // Left out: child windows, which print themselves, and what the window's rounded corners cut off.
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    const bool cut = GetWindowRgn(host, region) != ERROR;
    auto leftOut = [&](int x, int y) {
      POINT pt{x + o.X, y + o.Y};
      return ChildWindowFromPointEx(host, pt, CWP_SKIPINVISIBLE) != host || (cut && !PtInRegion(region, pt.x, pt.y));
    };
    POINT onScreen{o.X, o.Y};
    MapWindowPoints(host, Hwnd(s.form), &onScreen, 1);
    int differing = 0, compared = 0;
    TRgb first{};
    for (int y = 0; y < rc.bottom; ++y)
      for (int x = 0; x < rc.right; ++x) {
        if (leftOut(x, y)) continue;
        ++compared;
        TRgb p = FromPixel(printed[static_cast<size_t>(y + o.Y) * hostRect.right + x + o.X]);
        if (p != screen.At(onScreen.x + x, onScreen.y + y) && differing++ == 0) first = p;
      }
    DeleteObject(region);
    EXPECT_GT(compared, rc.right * 2);
    EXPECT_EQ(differing, 0) << "first differing printed pixel " << first;
  }
}

// Guards against marks that do not show the state, and a radio button drawn as a square.
TEST(SkinPaint, CheckBoxesAndRadioButtonsShowTheirMark) {
  TShowcase s;
  TPixels px(Hwnd(s.form));
  const TRgb back = RgbOf(ColorRGB(239, 235, 222));
  int top = (17 - 13) / 2;
  EXPECT_TRUE(Greenish(PixelIn(px, *s.checkOn, 5, top + 8))) << "check mark";
  EXPECT_TRUE(NearWhite(PixelIn(px, *s.checkOff, 5, top + 8))) << PixelIn(px, *s.checkOff, 5, top + 8);
  EXPECT_TRUE(Greenish(PixelIn(px, *s.radios[0], 6, top + 6))) << "radio dot";
  EXPECT_TRUE(NearWhite(PixelIn(px, *s.radios[1], 6, top + 6))) << PixelIn(px, *s.radios[1], 6, top + 6);
  EXPECT_EQ(PixelIn(px, *s.radios[1], 0, top), back) << "the radio's corner is outside its circle";
  EXPECT_NE(PixelIn(px, *s.checkOff, 0, top), back) << "the check box's corner is its border";
  EXPECT_GT(px.Count({16 + 2 + 19, 40 + 24, 16 + 2 + 120, 40 + 41}, Dark), 10) << "no caption";
}

// Guards against a list that keeps the system's look, or an edit whose colour set by the program
// (a focus helper paints it black) never reaches the screen.
TEST(SkinPaint, ComboBoxAndEditWearTheSkinsColours) {
  TShowcase s;
  TPixels px(Hwnd(s.form));
  EXPECT_EQ(PixelIn(px, *s.combo, 0, 11), (TRgb{104, 104, 104})) << "list border";
  EXPECT_EQ(PixelIn(px, *s.combo, 219, 11), (TRgb{104, 104, 104})) << "list border";
  EXPECT_EQ(PixelIn(px, *s.combo, 212, 4), (TRgb{239, 235, 222})) << "list button";
  EXPECT_GT(px.Count({270 + 200, 48 + 6, 270 + 218, 48 + 16}, Dark), 4) << "no arrow on the list button";

  struct {
    TColor color;
    TRgb expected;
  } const colours[] = {{clBlack, {0, 0, 0}}, {ColorRGB(255, 255, 160), {255, 255, 160}}, {clWhite, {255, 255, 255}}};
  for (const auto& c : colours) {
    s.edit->SetColor(c.color);
    Settle(*s.form);
    TPixels now(Hwnd(s.form));
    RECT rc;
    GetClientRect(Hwnd(s.edit), &rc);
    EXPECT_EQ(PixelIn(now, *s.edit, rc.right - 3, rc.bottom / 2), c.expected) << c.expected;
  }
}
