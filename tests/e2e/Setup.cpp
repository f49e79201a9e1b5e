/*
 * Prepares and cleans up what the tests touch. TRegistryGuard records HKCU\Software\QEV3 and its
 * Caminho value when built, and its destructor puts them back as they were. TDemoFolder creates a
 * unique temporary folder holding an empty dados.mdb and deletes the whole tree when destroyed.
 * Free functions read and write whole files, load build payloads, collapse doubled separators,
 * convert text to UTF-8 and map Z: paths to Linux form.
 */
#include "tests/e2e/Setup.h"

#include <algorithm>

#include "test_paths.h"

namespace e2e {

namespace {

const wchar_t* const KeyPath = L"Software\\QEV3";
const wchar_t* const ValueName = L"Caminho";

// folder must end with a backslash; the recursion appends one for each subfolder.
void RemoveTree(const std::wstring& folder) {
  WIN32_FIND_DATAW fd;
  HANDLE h = FindFirstFileW((folder + L"*").c_str(), &fd);
  if (h != INVALID_HANDLE_VALUE) {
    do {
      std::wstring name = fd.cFileName;
      if (name == L"." || name == L"..") continue;
      std::wstring full = folder + name;
      if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        RemoveTree(full + L"\\");
      } else {
        // Clears read-only and other attributes so that the delete can succeed.
        SetFileAttributesW(full.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileW(full.c_str());
      }
    } while (FindNextFileW(h, &fd));
    FindClose(h);
  }
  // The folder goes last, after its contents; if anything in it is still held, it stays without
  // any error.
  RemoveDirectoryW(folder.c_str());
}

}  // namespace

TRegistryGuard::TRegistryGuard() {
  HKEY key = nullptr;
  // If the key is missing, keyExisted_ stays false, and the destructor deletes whatever key the
  // test created.
  if (RegOpenKeyExW(HKEY_CURRENT_USER, KeyPath, 0, KEY_READ, &key) != ERROR_SUCCESS) return;
  keyExisted_ = true;
  DWORD size = 0;
  // The first query only learns the size and type; the second one reads the data.
  if (RegQueryValueExW(key, ValueName, nullptr, &type_, nullptr, &size) == ERROR_SUCCESS) {
    data_.resize(size);
    valueExisted_ = RegQueryValueExW(key, ValueName, nullptr, &type_, data_.empty() ? nullptr : data_.data(), &size) ==
                    ERROR_SUCCESS;
  }
  RegCloseKey(key);
}

TRegistryGuard::~TRegistryGuard() {
  if (!keyExisted_) {
    RegDeleteKeyW(HKEY_CURRENT_USER, KeyPath);
    return;
  }
  HKEY key = nullptr;
  // Recreates the key if the test removed it, so the saved value can be restored.
  if (RegCreateKeyExW(HKEY_CURRENT_USER, KeyPath, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) != ERROR_SUCCESS)
    return;
  if (valueExisted_)
    RegSetValueExW(key, ValueName, 0, type_, data_.empty() ? nullptr : data_.data(), static_cast<DWORD>(data_.size()));
  else
    RegDeleteValueW(key, ValueName);
  RegCloseKey(key);
}

bool TRegistryGuard::SetCaminho(const std::wstring& folder) {
  HKEY key = nullptr;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, KeyPath, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) != ERROR_SUCCESS)
    return false;
  LONG r = RegSetValueExW(key, ValueName, 0, REG_SZ, reinterpret_cast<const BYTE*>(folder.c_str()),
                          static_cast<DWORD>((folder.size() + 1) * sizeof(wchar_t)));
  RegCloseKey(key);
  return r == ERROR_SUCCESS;
}

bool TRegistryGuard::RemoveKey() {
  LONG r = RegDeleteKeyW(HKEY_CURRENT_USER, KeyPath);
  // A key that is already missing counts as removed.
  return r == ERROR_SUCCESS || r == ERROR_FILE_NOT_FOUND;
}

std::optional<std::wstring> ReadCaminho() {
  wchar_t text[1024] = {};
  // The size is one character less than the buffer, so the zeroed last element always terminates
  // the text; a longer value fails and yields nullopt.
  DWORD size = sizeof(text) - sizeof(wchar_t);
  // Only REG_SZ is accepted; a value of any other type reads as absent.
  if (RegGetValueW(HKEY_CURRENT_USER, KeyPath, ValueName, RRF_RT_REG_SZ | RRF_NOEXPAND, nullptr, text, &size) !=
      ERROR_SUCCESS)
    return std::nullopt;
  return std::wstring(text);
}

TDemoFolder::TDemoFolder(const std::wstring& name) {
  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  static int serial = 0;
  path_ = std::wstring(temp) + name + L" " + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(++serial) +
          L"\\";
  // Clears any tree left under the same name before creating the folder.
  RemoveTree(path_);
  // Ready only when both the folder and the empty dados.mdb were created.
  ready_ = CreateDirectoryW(path_.c_str(), nullptr) && WriteAll(path_ + L"dados.mdb", {});
}

TDemoFolder::~TDemoFolder() { RemoveTree(path_); }

std::vector<std::wstring> TDemoFolder::Files() const {
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW fd;
  HANDLE h = FindFirstFileW((path_ + L"*").c_str(), &fd);
  if (h == INVALID_HANDLE_VALUE) return names;
  do {
    std::wstring name = fd.cFileName;
    // dados.mdb is left out, so only files the installer wrote are listed.
    if (name != L"." && name != L".." && name != L"dados.mdb") names.push_back(name);
  } while (FindNextFileW(h, &fd));
  FindClose(h);
  std::sort(names.begin(), names.end());
  return names;
}

void TDemoFolder::Clear() const {
  for (const std::wstring& name : Files()) {
    std::wstring full = path_ + name;
    SetFileAttributesW(full.c_str(), FILE_ATTRIBUTE_NORMAL);
    // A name that cannot be deleted as a file is removed as a folder tree.
    if (!DeleteFileW(full.c_str())) RemoveTree(full + L"\\");
  }
}

std::optional<TBytes> ReadAll(const std::wstring& path) {
  // Sharing only reading means a file open for writing elsewhere yields nullopt.
  HANDLE f = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (f == INVALID_HANDLE_VALUE) return std::nullopt;
  TBytes bytes(GetFileSize(f, nullptr));
  DWORD got = 0;
  // An empty file skips ReadFile, and a short read counts as a failure.
  bool ok = bytes.empty() ||
            (ReadFile(f, bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr) && got == bytes.size());
  CloseHandle(f);
  if (!ok) return std::nullopt;
  return bytes;
}

bool WriteAll(const std::wstring& path, const TBytes& bytes) {
  // CREATE_ALWAYS truncates an existing file, and no sharing is allowed while writing.
  HANDLE f = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (f == INVALID_HANDLE_VALUE) return false;
  DWORD put = 0;
  bool ok = bytes.empty() ||
            (WriteFile(f, bytes.data(), static_cast<DWORD>(bytes.size()), &put, nullptr) && put == bytes.size());
  CloseHandle(f);
  return ok;
}

// n is 1-based; a payload that cannot be read comes back as empty bytes.
TBytes Payload(int n) { return ReadAll(CleanPath(qev::testpaths::Payloads[n - 1])).value_or(TBytes{}); }

std::wstring CleanPath(std::wstring path) {
  // Each pass erases one backslash, so any run of them collapses to one: "a\\\\b" becomes "a\b".
  for (size_t at; (at = path.find(L"\\\\")) != std::wstring::npos;) path.erase(at, 1);
  return path;
}

std::string Utf8(const std::wstring& s) {
  // The first call only measures; empty input gives 0 and so an empty string.
  int n = WideCharToMultiByte(CP_UTF8, 0, s.c_str(), static_cast<int>(s.size()), nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, s.c_str(), static_cast<int>(s.size()), out.data(), n, nullptr, nullptr);
  return out;
}

std::string LinuxPath(const std::wstring& winePath) {
  std::wstring p = CleanPath(winePath);
  // Only a Z: drive is mapped: Z:\work\x becomes /work/x, and other paths are only converted to
  // UTF-8.
  if (p.size() < 2 || (p[0] != L'Z' && p[0] != L'z') || p[1] != L':') return Utf8(p);
  p.erase(0, 2);
  std::replace(p.begin(), p.end(), L'\\', L'/');
  return Utf8(p);
}

}  // namespace e2e
