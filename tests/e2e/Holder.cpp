/*
 * Starts the holder program with a mode and a quoted path, and hands it a fresh marker-file path
 * through QEV_HOLDER_READY, which is set only while the program starts. It then waits up to 15
 * seconds for that file to appear or for the holder to end. TScopedEnvironment saves a variable's
 * earlier value and restores it when destroyed, or removes the variable if it had none.
 */
#include "tests/e2e/Holder.h"

#include <vector>

#include "test_paths.h"
#include "tests/e2e/Setup.h"

namespace e2e {

bool THolder::Hold(const wchar_t* mode, const std::wstring& path) {
  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  // The process id and this serial make every marker name unique, across holders and across
  // concurrent test processes.
  static int serial = 0;
  const std::wstring ready = std::wstring(temp) + L"qev holder ready " + std::to_wstring(GetCurrentProcessId()) + L"-" +
                             std::to_wstring(++serial);
  // Deletes a stale marker, so that a file left over cannot end the wait early.
  DeleteFileW(ready.c_str());
  // It reads its arguments by the C runtime's rules, where a final backslash would escape the quote.
  std::wstring quoted = path;
  if (!quoted.empty() && quoted.back() == L'\\') quoted += L'\\';
  bool started = false;
  {
    // The scope closes before the wait, so only the started program inherits the variable.
    TScopedEnvironment say(L"QEV_HOLDER_READY", ready);
    started = Start(CleanPath(qev::testpaths::TestHolder), std::wstring(mode) + L" \"" + quoted + L"\"");
  }
  if (!started) return false;
  const bool holds =
      WaitUntil([&] { return GetFileAttributesW(ready.c_str()) != INVALID_FILE_ATTRIBUTES || !Running(); }, 15000);
  DeleteFileW(ready.c_str());
  // A holder that wrote the marker and then exited still counts as a failure.
  return holds && Running();
}

TScopedEnvironment::TScopedEnvironment(const wchar_t* name, const std::wstring& value) : name_(name) {
  DWORD n = GetEnvironmentVariableW(name, nullptr, 0);
  // When the variable is absent, old_ stays empty and the destructor removes the variable.
  if (n > 0) {
    std::vector<wchar_t> buffer(n);
    DWORD got = GetEnvironmentVariableW(name, buffer.data(), n);
    // n counts the terminating null, while got does not, so the null is left out of old_.
    old_ = std::wstring(buffer.data(), got);
  }
  SetEnvironmentVariableW(name, value.c_str());
}

TScopedEnvironment::~TScopedEnvironment() { SetEnvironmentVariableW(name_.c_str(), old_ ? old_->c_str() : nullptr); }

}  // namespace e2e
