// A click on the realised turnstile button really starts the module beside the program.
#include <gtest/gtest.h>

#include "base/uBD.h"
#include "base/ufbase.h"
#include "framework/win32/Text.h"
#include "framework/win32/Win32WidgetSet.h"
#include "test_paths.h"
#include "tests/windows/WinTestSupport.h"

using namespace qev;

TEST(RealLauncher, TheTurnstileButtonStartsTheModuleWithItsQuotedPath) {
  wintest::UseWin32Backend();
  wchar_t self[MAX_PATH];
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring folder(self);
  // Cuts the path just after its last backslash, keeping the backslash, so module sits beside the
  // test executable.
  folder.resize(folder.rfind(L'\\') + 1);
  std::wstring module = folder + L"vuzUzurovo.exe";
  ASSERT_TRUE(CopyFileW(qev::testpaths::Payloads[0], module.c_str(), FALSE));
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  std::wstring log = std::wstring(temp) + L"qev-launcher.log";
  // The old log is deleted so that a line from an earlier run cannot satisfy the wait below.
  DeleteFileW(log.c_str());
  SetEnvironmentVariableW(L"QEV_STANDIN_LOG", log.c_str());

  BD = new TBD(nullptr);
  BD->ModeloCatraca = 1;
  BD->CatracaAtiva = true;
  BD->ParametroCatraca = "1";
  auto* form = new TModelo(nullptr);
  form->Show();
  HWND button = win32::WindowOf(form->btZCatracaZ);
  ASSERT_TRUE(button && IsWindowVisible(button));
  // BM_CLICK is posted, not sent, so the click is handled inside the message loop that PumpUntil
  // runs.
  PostMessageW(button, BM_CLICK, 0, 0);

  const wchar_t* title = L"QEV :: Controle de Acesso - Topdata Catraca Inner";
  HWND started = nullptr;
  wintest::PumpUntil([&] { return (started = FindWindowW(nullptr, title)) != nullptr; }, 15000);
  ASSERT_NE(started, nullptr) << "the module's window never appeared";
  std::string line;
  wintest::PumpUntil(
      [&] {
        // Opening with read and write sharing lets the log be read while another process may still
        // hold it open. At most 2048 bytes are read, and the wait repeats until a newline arrives.
        HANDLE h = CreateFileW(log.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                               nullptr);
        if (h == INVALID_HANDLE_VALUE) return false;
        char buf[2048];
        DWORD got = 0;
        ReadFile(h, buf, sizeof buf, &got, nullptr);
        CloseHandle(h);
        line.assign(buf, got);
        return line.find('\n') != std::string::npos;
      },
      5000);
  // Expects the quoted module path followed by "1", the value given to ParametroCatraca.
  EXPECT_EQ(line, "\"" + win32::Narrow(module) + "\" 1\n");
  PostMessageW(started, WM_CLOSE, 0, 0);
  // Waits for the started window to close before deleting the module, because Windows cannot
  // delete the file of a running program.
  wintest::PumpUntil([&] { return !IsWindow(started); }, 5000);
  delete form;
  delete BD;
  SetEnvironmentVariableW(L"QEV_STANDIN_LOG", nullptr);
  DeleteFileW(module.c_str());
}
