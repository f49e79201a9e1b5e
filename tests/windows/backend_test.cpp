// The Win32 backend with real windows: the error box and the message loop that goes on after it.
#include <gtest/gtest.h>

#include <functional>

#include "app/Program.h"
#include "framework/core/Application.h"
#include "framework/core/Exception.h"
#include "framework/skin/Edits.h"
#include "framework/win32/Text.h"
#include "framework/win32/Win32WidgetSet.h"
#include "tests/windows/WinTestSupport.h"

using namespace qev;

// Guards against an error that escapes into the system (the process ends) or shows no text, whatever
// its type and whether it leaves a handler of our own window or of a system edit.
TEST(Win32Backend, AnErrorLeftByAHandlerShowsTheErrorBoxWithTheTitleAndTheProgramGoesOn) {
  wintest::UseWin32Backend();
  Application->SetTitle(ApplicationTitle);
  struct {
    const char* name;
    bool inEdit;  // raised by the edit's pointer handler, else by the window's close handler
    std::function<void()> raise;
    std::wstring expected;
  } const cases[] = {
      {"program error, window", false, [] { throw Exception("falha de teste"); }, L"falha de teste"},
      {"error without a message, window", false, [] { throw 42; }, win32::Widen(kUnknownErrorText)},
      {"program error, system edit", true, [] { throw Exception("falha no campo"); }, L"falha no campo"},
      {"error without a message, system edit", true, [] { throw 42; }, win32::Widen(kUnknownErrorText)},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.name);
    auto* form = new TForm(nullptr);
    form->SetBounds(100, 100, 300, 200);
    form->SetCaption("probe window");
    auto* edit = new TsuiEdit(form);
    edit->SetParent(form);
    edit->SetBounds(10, 10, 200, 21);
    if (tc.inEdit)
      edit->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { tc.raise(); };
    else
      form->OnClose = [&](TObject*, TCloseAction&) { tc.raise(); };
    form->Show();
    HWND hwnd = win32::WindowOf(form);
    HWND target = tc.inEdit ? win32::WindowOf(edit) : hwnd;
    ASSERT_NE(target, nullptr);

    std::wstring boxText;
    wintest::TWindowWatcher watcher(win32::Widen(ApplicationTitle), [&](HWND box) {
      boxText = wintest::TextOf(GetDlgItem(box, 0xFFFF));
      PostMessageW(box, WM_COMMAND, IDOK, 0);
    });
    if (tc.inEdit)
      PostMessageW(target, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    else
      PostMessageW(target, WM_CLOSE, 0, 0);
    ASSERT_TRUE(wintest::PumpUntil([&] { return watcher.Done(); }, 15000));
    EXPECT_TRUE(watcher.Found()) << "no error box captioned with the application title";
    EXPECT_EQ(boxText, tc.expected);
    EXPECT_TRUE(IsWindow(target) && IsWindowVisible(target)) << "the window should survive the error";
    delete form;
    EXPECT_FALSE(IsWindow(hwnd));
  }
}
