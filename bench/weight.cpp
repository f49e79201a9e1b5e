// The program's own weight: its file size minus the RCDATA resources it carries (the payloads and
// the pictures), and whether its layout lets Wine map the resource section from the file.
// Run: tools/wine-run.sh build/windows/wine build/windows/bench/bench_weight.exe
#include <windows.h>

#include <cstdio>
#include <vector>

#include "test_paths.h"

namespace {

// Called once for each RCDATA resource name; it adds that resource's size to the counter whose
// address came through the last parameter, and returns TRUE so the enumeration goes on.
BOOL CALLBACK AddSize(HMODULE module, LPCWSTR type, LPWSTR name, LONG_PTR total) {
  if (HRSRC r = FindResourceW(module, name, type))
    *reinterpret_cast<unsigned long long*>(total) += SizeofResource(module, r);
  return TRUE;
}

// Returns the whole file, or an empty vector when the file cannot be opened or fewer bytes arrive
// than its size; main reports either case as unreadable.
std::vector<char> ReadFileBytes(const wchar_t* path) {
  std::vector<char> bytes;
  HANDLE f = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (f == INVALID_HANDLE_VALUE) return bytes;
  bytes.resize(GetFileSize(f, nullptr));
  DWORD got = 0;
  if (!ReadFile(f, bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr) || got != bytes.size()) bytes.clear();
  CloseHandle(f);
  return bytes;
}

}  // namespace

int main() {
  const std::vector<char> file = ReadFileBytes(qev::testpaths::Exe);
  // The DOS header must fit in the bytes read, because e_lfanew is read from it further down.
  if (file.size() < sizeof(IMAGE_DOS_HEADER)) {
    std::printf("cannot read the program\n");
    return 1;
  }
  // Loaded only as data and as an image resource, so its resources can be enumerated without
  // running the program.
  HMODULE m = LoadLibraryExW(qev::testpaths::Exe, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  unsigned long long carried = 0;
  EnumResourceNamesW(m, MAKEINTRESOURCEW(10) /* RT_RCDATA */, AddSize, reinterpret_cast<LONG_PTR>(&carried));
  FreeLibrary(m);
  // For example, a 600 KiB file carrying 250 KiB of RCDATA has an own weight of 350 KiB.
  const unsigned long long own = file.size() - carried;

  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(file.data());
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(file.data() + dos->e_lfanew);
  const auto* section = IMAGE_FIRST_SECTION(nt);
  std::printf("file %zu bytes, RCDATA %llu bytes, own weight %llu bytes = %.1f KiB\n", file.size(), carried, own,
              own / 1024.0);
  std::printf("file alignment %lu, section alignment %lu, ASLR %s, relocations %lu bytes\n",
              nt->OptionalHeader.FileAlignment, nt->OptionalHeader.SectionAlignment,
              nt->OptionalHeader.DllCharacteristics & IMAGE_DLLCHARACTERISTICS_DYNAMIC_BASE ? "on" : "OFF",
              nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_BASERELOC].Size);
  // A section with raw data is flagged when its file offset is not a multiple of 4096: an offset
  // of 0x400 leaves 1024 and is flagged, while 0x1000 is not; a section with no raw data is never
  // flagged.
  for (int i = 0; i < nt->FileHeader.NumberOfSections; ++i, ++section)
    std::printf(
        "  %-8.8s %8lu bytes at file offset %#8lx%s\n", reinterpret_cast<const char*>(section->Name),
        section->SizeOfRawData, section->PointerToRawData,
        section->SizeOfRawData && section->PointerToRawData % 4096 ? "  (not page-aligned: read, not mapped)" : "");
  std::printf("| own weight (file size minus RCDATA) | %.1f KiB | <= 400 KiB | <= 256 KiB |\n", own / 1024.0);
  return 0;
}
