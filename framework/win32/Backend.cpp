#include "framework/win32/Backend.h"

#include <windows.h>

#include "framework/core/WidgetSet.h"
#include "framework/win32/Win32Os.h"
#include "framework/win32/Win32WidgetSet.h"

namespace qev::win32 {

void InstallBackend() {
  // Libraries load from the system folder only, never from the program's or current folder.
  using SetDefaultDllDirectoriesFn = BOOL(WINAPI*)(DWORD);
  auto setDirs = reinterpret_cast<SetDefaultDllDirectoriesFn>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "SetDefaultDllDirectories")));
  if (setDirs) setDirs(0x00000800 /* LOAD_LIBRARY_SEARCH_SYSTEM32 */);
  SetDllDirectoryW(L"");

  static TWin32Os osServices;
  static TWin32WidgetSet widgetSet;
  os::SetOs(&osServices);
  SetWidgetSet(&widgetSet);
}

}  // namespace qev::win32
