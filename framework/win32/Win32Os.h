/*
 * Declares the Windows implementation of the framework's operating-system services: the current
 * user's registry, files and folders, resources embedded in the program, top-level windows,
 * process start and facts about the system and the program. Callers reach each of them through a
 * virtual method of TOsServices. SysErrorMessage turns a Windows error code into readable text.
 * The class's only stored state is a handle to the program's own file.
 */
#pragma once

#include <windows.h>

#include "framework/os/OsServices.h"
#include "framework/win32/Handles.h"

namespace qev::win32 {

// The system's own description of an error code, without its final full stop.
std::string SysErrorMessage(DWORD code);

// Every member declared here overrides a TOsServices method, so code holding the base interface
// gets these Win32 versions.
class TWin32Os : public os::TOsServices {
 public:
  std::unique_ptr<os::TRegistryKey> OpenCurrentUserKey(const std::string& path) override;
  bool DirectoryExists(const std::string& path) override;
  bool FileExists(const std::string& path) override;
  std::unique_ptr<os::TFileWriter> CreateNewFile(const std::string& path) override;
  void ReplaceFile(const std::string& source, const std::string& target) override;
  void RemoveFile(const std::string& path) override;
  void MoveAside(const std::string& path, const std::string& newPath) override;
  std::optional<os::TResourceData> FindRawResource(const std::string& name) override;
  std::unique_ptr<os::TFileReader> OpenRawResource(const std::string& name) override;
  os::TWindowHandle FindTopLevelWindow(const std::string& className, const std::string& title) override;
  void ShowTopLevelWindow(os::TWindowHandle window, os::TShowCommand command) override;
  void BringToForeground(os::TWindowHandle window) override;
  bool StartProcess(const std::string& applicationPath, const std::string& commandLine) override;
  std::string ProgramPath() override;
  std::string SystemFolder() override;
  // The only method defined inline; it asks the system directly and keeps no state.
  std::uint32_t ProcessId() override { return GetCurrentProcessId(); }
  std::unique_ptr<os::TFileWriter> OpenForAppend(const std::string& path, std::uint64_t& size) override;
  std::string TempFolder() override;
  os::TLocalTime LocalTime() override;
  std::unique_ptr<os::TFileReader> OpenForRead(const std::string& path) override;
  std::vector<std::string> FilesStartingWith(const std::string& folder, const std::string& prefix) override;
  std::unique_ptr<os::TFolderLock> LockFolder(const std::string& folder) override;
  // Takes a list of paths and answers with a list of process lists, one nesting level deeper than
  // its input.
  std::vector<std::vector<os::TProcessInfo>> FileHoldersOf(const std::vector<std::string>& paths) override;
  std::string CommandLine() override;
  std::string WindowsVersion() override;
  std::string UserName() override;
  std::string ProgramVersion() override;

 private:
  TFileHandle programFile_;  // the program's own file, opened at the first payload read
};

}  // namespace qev::win32
