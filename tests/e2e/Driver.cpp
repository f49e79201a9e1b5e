#include "Driver.h"

#include <vector>

#include "test_paths.h"

namespace e2e {

TProgram::~TProgram() {
  if (pi_.hProcess) {
    if (WaitForSingleObject(pi_.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(pi_.hProcess, 99);
    CloseHandle(pi_.hProcess);
    CloseHandle(pi_.hThread);
  }
}

bool TProgram::Start() {
  std::wstring cmd = L"\"" + std::wstring(qev::testpaths::Exe) + L"\"";
  std::vector<wchar_t> buf(cmd.begin(), cmd.end());
  buf.push_back(0);
  STARTUPINFOW si{};
  si.cb = sizeof(si);
  return CreateProcessW(qev::testpaths::Exe, buf.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi_) !=
         FALSE;
}

int TProgram::WaitExit(DWORD ms) {
  if (WaitForSingleObject(pi_.hProcess, ms) != WAIT_OBJECT_0) return -1;
  DWORD code = 0;
  GetExitCodeProcess(pi_.hProcess, &code);
  return static_cast<int>(code);
}

void Pause(DWORD ms) {
  DWORD end = GetTickCount() + ms;
  while (static_cast<LONG>(end - GetTickCount()) > 0) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    Sleep(10);
  }
}

HWND WaitForWindow(const wchar_t* title, DWORD ms) {
  DWORD end = GetTickCount() + ms;
  do {
    HWND h = FindWindowW(nullptr, title);
    if (h && IsWindowVisible(h)) return h;
    Pause(20);
  } while (static_cast<LONG>(end - GetTickCount()) > 0);
  return nullptr;
}

std::wstring WindowText(HWND h) {
  int n = GetWindowTextLengthW(h);
  std::wstring s(static_cast<size_t>(n) + 1, L'\0');
  GetWindowTextW(h, s.data(), n + 1);
  s.resize(static_cast<size_t>(n));
  return s;
}

}  // namespace e2e
