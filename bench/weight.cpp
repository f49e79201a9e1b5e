// Prints the program's own weight: file size minus the payload and picture bytes it carries.
// Run: tools/wine-run.sh build/windows/wine build/windows/bench/bench_weight.exe
#include <windows.h>

#include <cstdio>

#include "install/Payloads.h"
#include "test_paths.h"

int main() {
  HANDLE f = CreateFileW(qev::testpaths::Exe, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (f == INVALID_HANDLE_VALUE) {
    std::printf("cannot open the program\n");
    return 1;
  }
  unsigned long long fileSize = GetFileSize(f, nullptr);
  CloseHandle(f);
  HMODULE m = LoadLibraryExW(qev::testpaths::Exe, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  unsigned long long carried = 0;
  for (int n = 1; n <= qev::PayloadCount; ++n) {
    std::string name = qev::PayloadResourceName(n);
    std::wstring w(name.begin(), name.end());
    if (HRSRC r = FindResourceW(m, w.c_str(), MAKEINTRESOURCEW(10))) carried += SizeofResource(m, r);
  }
  for (const wchar_t* pic : {L"SIDE_JPG", L"LOGO_QEV_JPG", L"LOGO_TOPDATA_JPG"})
    if (HRSRC r = FindResourceW(m, pic, MAKEINTRESOURCEW(10))) carried += SizeofResource(m, r);
  std::printf("file %llu bytes, payloads and pictures %llu bytes, own weight %llu bytes (%.1f KiB; target 512 KiB)\n",
              fileSize, carried, fileSize - carried, (fileSize - carried) / 1024.0);
  return 0;
}
