// Other programs of a workstation as the tests stand them up: one that holds a file or a folder's
// lock, and a setting of the environment that the programs started meanwhile inherit.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "tests/e2e/Driver.h"

namespace e2e {

// The test program qev_testholder: "load" a library, "open" a file without sharing, or "lock" the
// installation lock of a folder. Killed when this object goes, as a program that crashed would end.
class THolder : public TProcess {
 public:
  // Starts it and waits until it holds what it was asked to; false if it could not.
  bool Hold(const wchar_t* mode, const std::wstring& path);
};

// An environment variable of the driver, set for the programs it starts, put back when this goes.
class TScopedEnvironment {
 public:
  TScopedEnvironment(const wchar_t* name, const std::wstring& value);
  ~TScopedEnvironment();
  TScopedEnvironment(const TScopedEnvironment&) = delete;
  TScopedEnvironment& operator=(const TScopedEnvironment&) = delete;

 private:
  std::wstring name_;
  std::optional<std::wstring> old_;
};

}  // namespace e2e
