// The base window realised as a native window under Wine: region, title-bar buttons, dialogs.
#include <gtest/gtest.h>

#include <atomic>

#include "base/uBD.h"
#include "base/ufbase.h"
#include "framework/core/Exception.h"
#include "framework/win32/Text.h"
#include "framework/win32/Win32WidgetSet.h"
#include "tests/windows/WinTestSupport.h"

using namespace qev;

namespace {

// Each test gets a real TModelo on the Win32 backend, with the global BD created before the form
// and deleted after it.
class RealBase : public ::testing::Test {
 protected:
  void SetUp() override {
    wintest::UseWin32Backend();
    BD = new TBD(nullptr);
    form = new TModelo(nullptr);
  }
  void TearDown() override {
    delete form;
    delete BD;
  }
  TModelo* form = nullptr;
};

}  // namespace

TEST_F(RealBase, ShownWindowHasRoundedCornersAndPlacedTitleButtons) {
  form->SetBounds(50, 50, 512, 420);
  form->Show();
  HWND hwnd = win32::WindowOf(form);
  ASSERT_NE(hwnd, nullptr);
  // An empty region serves as the buffer GetWindowRgn copies into; ERROR means the window has no
  // region.
  HRGN rgn = CreateRectRgn(0, 0, 0, 0);
  ASSERT_NE(GetWindowRgn(hwnd, rgn), ERROR) << "no window region";
  // On the 512x420 window the corners (0,0) and (511,419) must fall outside the region, while
  // points just inside the top and left edges stay in.
  EXPECT_FALSE(PtInRegion(rgn, 0, 0)) << "the top-left corner should be cut off";
  EXPECT_FALSE(PtInRegion(rgn, 511, 419)) << "the bottom-right corner should be cut off";
  EXPECT_TRUE(PtInRegion(rgn, 256, 3));
  EXPECT_TRUE(PtInRegion(rgn, 6, 200));
  DeleteObject(rgn);

  // The frame is painted by the form's window; the title-bar buttons are children of that window.
  EXPECT_EQ(win32::WindowOf(form->suiForm1), nullptr);
  struct {
    TsuiImageButton* button;
    int left;
  } cases[] = {{form->btYMinimizarY, 461}, {form->btXMinimizarX, 439}};
  // Each title button must be a child of the form's own window, 21 pixels wide, 5 below the
  // frame's top and at the given offset from its left.
  for (const auto& c : cases) {
    HWND b = win32::WindowOf(c.button);
    ASSERT_NE(b, nullptr);
    RECT r;
    GetWindowRect(b, &r);
    EXPECT_EQ(GetParent(b), hwnd);
    // MapWindowPoints converts the screen RECT, read as two POINTs, into the form's client
    // coordinates.
    MapWindowPoints(nullptr, hwnd, reinterpret_cast<POINT*>(&r), 2);
    EXPECT_EQ(r.left - form->suiForm1->Left(), c.left);
    EXPECT_EQ(r.top - form->suiForm1->Top(), 5);
    EXPECT_EQ(r.right - r.left, 21);
  }
  // The third image button exists as a window but must stay hidden.
  EXPECT_FALSE(IsWindowVisible(win32::WindowOf(form->btZCatracaZ)));
}

TEST_F(RealBase, StandardDialogsAreTopLevelWindowsAnsweredByClickMessages) {
  form->Show();
  struct {
    TsuiMessageDialog* dialog;
    const wchar_t* caption;
    const wchar_t* press;
    TModalResult result;
  } cases[] = {
      {form->msg_info, L"  Aten\u00e7\u00e3o", L"OK", mrOk},
      {form->msg_sn, L"  Aten\u00e7\u00e3o", L"Sim", mrYes},
      {form->msg_sn, L"  Aten\u00e7\u00e3o", L"N\u00e3o", mrNo},
      {form->msg_atencao, L" Aten\u00e7\u00e3o", L"OK", mrOk},
  };
  // msg_sn appears twice, once per button, so both of its answers are checked.
  for (const auto& c : cases) {
    SCOPED_TRACE(win32::Narrow(std::wstring(c.press)));
    // The text is set in UTF-8 and looked for below in its wide form among the dialog's children.
    c.dialog->Text = "Instala\xC3\xA7\xC3\xA3o executada com sucesso!";
    bool textFound = false;
    wintest::TWindowWatcher watcher(c.caption, [&](HWND dlg) {
      textFound = wintest::ChildWithText(dlg, L"Instala\u00e7\u00e3o executada com sucesso!") != nullptr;
      if (HWND button = wintest::ChildWithText(dlg, c.press))
        PostMessageW(button, BM_CLICK, 0, 0);
      else
        PostMessageW(dlg, WM_CLOSE, 0, 0);  // no such button: end the show so the test can fail
    });
    // ShowModal blocks in its own loop on this thread while the watcher thread finds the dialog
    // and clicks it.
    TModalResult r = c.dialog->ShowModal();
    // Waits for the watcher to finish, so Found and textFound are final before they are checked.
    wintest::PumpUntil([&] { return watcher.Done(); }, 5000);
    EXPECT_TRUE(watcher.Found()) << "no top-level window with the dialog's caption";
    EXPECT_TRUE(textFound) << "the text is not the window text of a child";
    EXPECT_EQ(r, c.result);
  }
}

// Guards against a derived window whose show-time work fails and leaves it hidden (only a task-bar
// entry), and against an access window that opens before its base window is on the screen.
TEST(DerivedBaseWindow, AFailingShowLeavesItShownWithItsAccessWindowAfterIt) {
  // Its OnShow runs the base FormShow and then throws, giving a base window whose show-time work
  // fails.
  struct TDerived : TModelo {
    explicit TDerived(TComponent* owner) : TModelo(owner) {
      SetCaption("Janela derivada");
      OnShow = [this](TObject* sender) {
        FormShow(sender);
        throw Exception("falha ao mostrar");
      };
    }
  };
  wintest::UseWin32Backend();
  BD = new TBD(nullptr);
  // With TipoAcesso at 1, the test expects an access window titled frmAcesso2 to appear when the
  // form shows.
  BD->TipoAcesso = 1;
  auto* form = new TDerived(nullptr);
  std::atomic<bool> baseShownUnderAccess{false};
  {
    wintest::TWindowWatcher watcher(L"frmAcesso2", [&](HWND access) {
      baseShownUnderAccess = wintest::FindOwnWindow(L"Janela derivada") != nullptr;
      PostMessageW(access, WM_CLOSE, 0, 0);
    });
    EXPECT_THROW(form->Show(), Exception);
    EXPECT_TRUE(watcher.Found()) << "no access window";
  }
  EXPECT_TRUE(baseShownUnderAccess) << "the access window came before its base window";
  HWND h = win32::WindowOf(form);
  ASSERT_NE(h, nullptr);
  EXPECT_TRUE(IsWindowVisible(h)) << "the window hid after its failing show";
  EXPECT_TRUE(IsWindowEnabled(h)) << "the window does not take input after its failing show";
  // Pumps for 100 ms so pending messages run before the form is deleted.
  wintest::PumpUntil([] { return false; }, 100);
  delete form;
  delete BD;
  // Clears the global so nothing later sees the deleted object.
  BD = nullptr;
}
