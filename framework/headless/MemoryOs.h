// In-memory operating-system services with fault injection, for native tests.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "framework/os/OsServices.h"

namespace qev::headless {

class TMemoryOs : public os::TOsServices {
 public:
  // Registry of HKEY_CURRENT_USER: key path (without leading backslash) -> value name -> value.
  std::map<std::string, std::map<std::string, os::TRegValue>> registry;
  std::set<std::string> unreadableKeys;  // exist but cannot be opened
  int openKeys = 0;                      // keys opened and not yet released

  // File system; paths compare without regard to letter case, as on Windows.
  std::map<std::string, std::vector<std::uint8_t>> files;  // key: lower-case path
  std::map<std::string, std::string> fileNames;            // lower-case -> name as created
  std::set<std::string> directories;                       // lower-case, without final backslash
  std::set<std::string> lockedFiles;                       // held open without sharing by another program
  std::set<std::string> readOnlyFiles;                     // read-only attribute
  std::set<std::string> readOnlyDirs;                      // no file can be created inside
  // Bytes that fit on the disk for each new file; beyond them a write fails (disk full).
  long long diskSpace = -1;
  // Renames and replacements that fail, by the lower-case path of the file that would be
  // created, with the system's error code.
  std::map<std::string, std::uint32_t> failingMoves;
  // Files whose flush to the disk fails, by lower-case path, with the system's error code.
  std::map<std::string, std::uint32_t> failingFlushes;
  // Folders (lower case, final backslash) whose lock another process holds, and those this one holds.
  std::set<std::string> foreignLocks;
  std::set<std::string> heldLocks;
  // Processes that hold a file, by its lower-case path, as the system would name them.
  std::map<std::string, std::vector<os::TProcessInfo>> holders;
  std::vector<std::string> writeLog;  // "create P", "replace S -> T", "delete P"

  std::map<std::string, std::vector<std::uint8_t>> resources;

  struct Window {
    os::TWindowHandle handle;
    std::string className;
    std::string title;
  };
  std::vector<Window> windows;
  std::vector<std::pair<os::TWindowHandle, os::TShowCommand>> shows;
  std::vector<os::TWindowHandle> foregrounds;
  std::vector<std::string> findWindowCalls;  // titles asked for

  struct Start {
    std::string application;
    std::string commandLine;
  };
  std::vector<Start> started;
  bool failStart = false;
  bool throwOnFileExists = false;

  std::string programPath = "C:\\Programa\\qevConfigura_Topdata.exe";
  std::string systemFolder = "C:\\windows\\system32\\";
  std::string tempFolder = "C:\\users\\operador\\Temp\\";
  os::TLocalTime localTime{2026, 12, 13, 9, 5, 7, 42};
  std::string processCommandLine = "\"C:\\Programa\\qevConfigura_Topdata.exe\"";
  std::string programVersion = "1.1.0.0";

  // Helpers for tests.
  void AddDirectory(const std::string& path);
  void AddFile(const std::string& path, const std::vector<std::uint8_t>& bytes);
  bool HasFile(const std::string& path) const;
  std::vector<std::uint8_t> FileBytes(const std::string& path) const;
  // Names of the files directly inside a folder (folder text with its final backslash).
  std::vector<std::string> FilesIn(const std::string& folder) const;

  std::unique_ptr<os::TRegistryKey> OpenCurrentUserKey(const std::string& path) override;
  bool DirectoryExists(const std::string& path) override;
  bool FileExists(const std::string& path) override;
  std::unique_ptr<os::TFileWriter> CreateNewFile(const std::string& path) override;
  void ReplaceFile(const std::string& source, const std::string& target) override;
  void RemoveFile(const std::string& path) override;
  void MoveAside(const std::string& path, const std::string& newPath) override;
  std::optional<os::TResourceData> FindRawResource(const std::string& name) override;
  std::unique_ptr<os::TFileReader> OpenRawResource(const std::string& name) override;
  // Resources whose reading fails after this many bytes, with a read error.
  std::map<std::string, std::size_t> failingResourceReads;
  os::TWindowHandle FindTopLevelWindow(const std::string& className, const std::string& title) override;
  void ShowTopLevelWindow(os::TWindowHandle window, os::TShowCommand command) override;
  void BringToForeground(os::TWindowHandle window) override { foregrounds.push_back(window); }
  bool StartProcess(const std::string& applicationPath, const std::string& commandLine) override;
  std::string ProgramPath() override { return programPath; }
  std::string SystemFolder() override { return systemFolder; }
  std::uint32_t ProcessId() override { return 4242; }
  std::unique_ptr<os::TFileWriter> OpenForAppend(const std::string& path, std::uint64_t& size) override;
  std::string TempFolder() override { return tempFolder; }
  os::TLocalTime LocalTime() override { return localTime; }
  std::unique_ptr<os::TFileReader> OpenForRead(const std::string& path) override;
  std::vector<std::string> FilesStartingWith(const std::string& folder, const std::string& prefix) override;
  std::unique_ptr<os::TFolderLock> LockFolder(const std::string& folder) override;
  std::vector<std::vector<os::TProcessInfo>> FileHoldersOf(const std::vector<std::string>& paths) override;
  std::string CommandLine() override { return processCommandLine; }
  std::string WindowsVersion() override { return "Windows 10.0.19045"; }
  std::string UserName() override { return "operador"; }
  std::string ProgramVersion() override { return programVersion; }

  static std::string Lower(const std::string& s);
  static std::string ParentOf(const std::string& path);
};

}  // namespace qev::headless
