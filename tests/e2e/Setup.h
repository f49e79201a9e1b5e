// What the tests prepare around the program: the registry value, a demo installation, files.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

using TBytes = std::vector<std::uint8_t>;

// HKCU\Software\QEV3 as it was before the test, put back when this object goes.
class TRegistryGuard {
 public:
  TRegistryGuard();
  ~TRegistryGuard();
  TRegistryGuard(const TRegistryGuard&) = delete;
  TRegistryGuard& operator=(const TRegistryGuard&) = delete;

  bool SetCaminho(const std::wstring& folder);
  bool RemoveKey();

 private:
  bool keyExisted_ = false;
  bool valueExisted_ = false;
  DWORD type_ = 0;
  TBytes data_;
};

// The installation folder the registry names now, if any.
std::optional<std::wstring> ReadCaminho();

// A demo installation: a fresh folder under the temporary folder holding dados.mdb, removed at the end.
class TDemoFolder {
 public:
  explicit TDemoFolder(const std::wstring& name);
  ~TDemoFolder();
  TDemoFolder(const TDemoFolder&) = delete;
  TDemoFolder& operator=(const TDemoFolder&) = delete;

  bool Ready() const { return ready_; }
  // With its final backslash, as the registry value names it.
  const std::wstring& Path() const { return path_; }
  // Every file in it but dados.mdb, sorted by name.
  std::vector<std::wstring> Files() const;
  // Removes everything but dados.mdb.
  void Clear() const;

 private:
  std::wstring path_;
  bool ready_ = false;
};

std::optional<TBytes> ReadAll(const std::wstring& path);
bool WriteAll(const std::wstring& path, const TBytes& bytes);
// Payload n (1 .. 12) as the build made it.
TBytes Payload(int n);
// Collapses doubled separators (the generated paths carry them).
std::wstring CleanPath(std::wstring path);
// Z:\work\x as /work/x; other drives unchanged.
std::string LinuxPath(const std::wstring& winePath);
std::string Utf8(const std::wstring& s);

}  // namespace e2e
