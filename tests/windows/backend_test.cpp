// The Win32 backend with real windows: the error box and the message loop that goes on after it.
#include <gtest/gtest.h>

#include "app/Program.h"
#include "framework/core/Application.h"
#include "framework/core/Exception.h"
#include "framework/win32/Text.h"
#include "framework/win32/Win32WidgetSet.h"
#include "tests/windows/WinTestSupport.h"

using namespace qev;

TEST(Win32Backend, AnErrorLeftByAHandlerShowsTheErrorBoxWithTheTitleAndTheProgramGoesOn) {
  wintest::UseWin32Backend();
  Application->SetTitle(ApplicationTitle);
  auto* form = new TForm(nullptr);
  form->SetBounds(100, 100, 300, 200);
  form->SetCaption("probe window");
  form->OnClose = [](TObject*, TCloseAction&) { throw Exception("falha de teste"); };
  form->Show();
  HWND hwnd = win32::WindowOf(form);
  ASSERT_NE(hwnd, nullptr);

  std::wstring boxText;
  wintest::TWindowWatcher watcher(win32::Widen(ApplicationTitle), [&](HWND box) {
    boxText = wintest::TextOf(GetDlgItem(box, 0xFFFF));
    PostMessageW(box, WM_COMMAND, IDOK, 0);
  });
  PostMessageW(hwnd, WM_CLOSE, 0, 0);
  ASSERT_TRUE(wintest::PumpUntil([&] { return watcher.Done(); }, 15000));
  EXPECT_TRUE(watcher.Found()) << "no error box captioned with the application title";
  EXPECT_EQ(boxText, L"falha de teste");
  EXPECT_TRUE(IsWindow(hwnd) && IsWindowVisible(hwnd)) << "the window should survive the error";
  delete form;
  EXPECT_FALSE(IsWindow(hwnd));
}
