// A program of the tests that holds a file as another program of a site would:
//   qev_testholder load <library>   loads it, as a program that uses the library
//   qev_testholder open <file>      holds it open without sharing
//   qev_testholder lock <folder>    takes the installation lock of the folder
// Its arguments are split by the C runtime's rules, so a quoted folder that ends in a backslash must
// double it. It then says "ready" by creating the file named by QEV_HOLDER_READY (if set) and waits until it
// is ended.
#include <windows.h>

#include <cwchar>
#include <memory>
#include <string>

#include "framework/os/OsServices.h"
#include "framework/win32/Text.h"
#include "framework/win32/Win32Os.h"

int wmain(int argc, wchar_t** argv) {
  if (argc != 3) return 2;
  const std::wstring mode = argv[1], path = argv[2];
  qev::win32::TWin32Os os;
  std::unique_ptr<qev::os::TFolderLock> lock;
  if (mode == L"load") {
    if (!LoadLibraryExW(path.c_str(), nullptr, DONT_RESOLVE_DLL_REFERENCES)) return 3;
  } else if (mode == L"open") {
    if (CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr) ==
        INVALID_HANDLE_VALUE)
      return 3;
  } else if (mode == L"lock") {
    lock = os.LockFolder(qev::win32::Narrow(path));
    if (!lock) return 3;
  } else {
    return 2;
  }
  wchar_t ready[MAX_PATH];
  DWORD n = GetEnvironmentVariableW(L"QEV_HOLDER_READY", ready, MAX_PATH);
  if (n > 0 && n < MAX_PATH) {
    HANDLE f = CreateFileW(ready, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (f != INVALID_HANDLE_VALUE) CloseHandle(f);
  }
  Sleep(INFINITE);
  return 0;
}
