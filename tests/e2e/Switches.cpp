/*
 * Supports the tests of the program's command-line switches. RunToEnd starts the program and polls
 * its visible top-level windows until it exits or a time limit passes, recording each window as
 * "title [class]". FolderState and RegistryState take snapshots of a folder and of
 * HKCU\Software\QEV3, so comparing them before and after a run, and Differences, show whether the
 * run changed anything. Small helpers read text, quote paths and format a file's version record.
 */
#include "tests/e2e/Switches.h"

#include <set>

#include "tests/e2e/Driver.h"

namespace e2e {

namespace {

const wchar_t* const KeyPath = L"Software\\QEV3";

std::wstring Describe(HWND h) {
  wchar_t cls[128] = {};
  GetClassNameW(h, cls, 128);
  return WindowText(h) + L" [" + cls + L"]";
}

}  // namespace

TFinishedRun RunToEnd(const std::wstring& arguments, DWORD limit) {
  TFinishedRun run;
  TProgram program;
  if (!program.Start(arguments)) return run;
  run.CommandLine = program.CommandLine();
  std::set<std::wstring> seen;
  // Polled as often as the system allows: a window that shows only for a moment must still be seen.
  const DWORD end = GetTickCount() + limit;
  // The signed difference keeps the deadline correct even when GetTickCount wraps past zero.
  while (program.Running() && static_cast<LONG>(end - GetTickCount()) > 0) {
    for (HWND h : VisibleWindowsOf(program.Id())) seen.insert(Describe(h));
    Sleep(1);
  }
  // The set has already removed repeats and sorted the descriptions.
  run.Windows.assign(seen.begin(), seen.end());
  run.ExitCode = program.WaitExit(0);
  return run;
}

std::string Listed(const std::vector<std::wstring>& items) {
  std::wstring all;
  // For example, {a, b} becomes "a, b", with no separator before the first item.
  for (const std::wstring& s : items) all += (all.empty() ? L"" : L", ") + s;
  return Utf8(all);
}

std::wstring Quoted(const std::wstring& path) { return L"\"" + path + L"\""; }

TFolderState FolderState(const std::wstring& folder) {
  TFolderState state;
  WIN32_FIND_DATAW fd;
  HANDLE h = FindFirstFileW((folder + L"*").c_str(), &fd);
  if (h == INVALID_HANDLE_VALUE) return state;
  do {
    std::wstring name = fd.cFileName;
    if (name == L"." || name == L"..") continue;
    if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      // A subfolder is recorded only by its name, so changes inside it are not compared.
      state[name + L"\\"] = {};
      continue;
    }
    TFileState& file = state[name];
    // Joins the two halves of the FILETIME into a single comparable number.
    file.Written = (std::uint64_t{fd.ftLastWriteTime.dwHighDateTime} << 32) | fd.ftLastWriteTime.dwLowDateTime;
    // An unreadable file shows as one byte that no file of the tests holds alone.
    file.Bytes = ReadAll(folder + name).value_or(TBytes{0xFF});
  } while (FindNextFileW(h, &fd));
  FindClose(h);
  return state;
}

std::string Differences(const TFolderState& before, const TFolderState& after) {
  std::vector<std::wstring> lines;
  for (const auto& [name, file] : before) {
    auto now = after.find(name);
    // Checks run in this order, so "rewritten" is reported only when the bytes are equal.
    if (now == after.end())
      lines.push_back(name + L" gone");
    else if (now->second.Bytes != file.Bytes)
      lines.push_back(name + L" has other bytes");
    else if (now->second.Written != file.Written)
      lines.push_back(name + L" was rewritten");
  }
  // Names found only in the later state are reported as added.
  for (const auto& [name, file] : after)
    if (!before.count(name)) lines.push_back(name + L" added");
  return Listed(lines);
}

TRegistryState RegistryState() {
  TRegistryState state;
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, KeyPath, 0, KEY_READ, &key) != ERROR_SUCCESS) {
    // A single marker entry makes a missing key differ from an empty one.
    state[L"(no key)"] = {};
    return state;
  }
  for (DWORD i = 0;; ++i) {
    wchar_t name[256];
    DWORD nameLength = 256, type = 0, size = 0;
    // The first call only learns the data size; nameLength is reset because the call overwrites
    // it.
    if (RegEnumValueW(key, i, name, &nameLength, nullptr, &type, nullptr, &size) != ERROR_SUCCESS) break;
    TBytes data(size);
    nameLength = 256;
    RegEnumValueW(key, i, name, &nameLength, nullptr, &type, data.empty() ? nullptr : data.data(), &size);
    state[name] = {type, data};
  }
  for (DWORD i = 0;; ++i) {
    wchar_t name[256];
    DWORD nameLength = 256;
    if (RegEnumKeyExW(key, i, name, &nameLength, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    // The trailing backslash keeps a subkey's name apart from a value with the same name.
    state[std::wstring(name) + L"\\"] = {};
  }
  RegCloseKey(key);
  return state;
}

std::string TextOf(const std::wstring& path) {
  const TBytes bytes = ReadAll(path).value_or(TBytes{});
  // Bytes are copied as they are, with no decoding.
  return std::string(bytes.begin(), bytes.end());
}

std::string FileVersion(const std::wstring& path) {
  DWORD ignored = 0;
  DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
  if (size == 0) return "";
  std::vector<std::uint8_t> record(size);
  if (!GetFileVersionInfoW(path.c_str(), 0, size, record.data())) return "";
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  // The root block "\\" holds the VS_FIXEDFILEINFO, and a short one is rejected.
  if (!VerQueryValueW(record.data(), L"\\", reinterpret_cast<void**>(&fixed), &length) || length < sizeof(*fixed))
    return "";
  return std::to_string(HIWORD(fixed->dwFileVersionMS)) + "." + std::to_string(LOWORD(fixed->dwFileVersionMS)) + "." +
         std::to_string(HIWORD(fixed->dwFileVersionLS)) + "." + std::to_string(LOWORD(fixed->dwFileVersionLS));
}

}  // namespace e2e
