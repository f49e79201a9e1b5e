// The services the program asks of the operating system, behind one interface so that the
// program's rules run against in-memory services in native tests and the real ones on Windows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/Exception.h"

namespace qev::os {

// An operating-system call failed; SystemText is the system's own description of the cause.
class EOSError : public Exception {
 public:
  EOSError(const std::string& systemText, std::uint32_t code)
      : Exception(systemText), SystemText(systemText), Code(code) {}
  std::string SystemText;
  std::uint32_t Code;
};

enum class TRegValueType { Missing, String, ExpandString, Other };

struct TRegValue {
  TRegValueType Type = TRegValueType::Missing;
  std::string Text;  // for String and ExpandString, exactly as stored
};

class TRegistryKey {
 public:
  virtual ~TRegistryKey() = default;
  virtual TRegValue ReadValue(const std::string& name) = 0;
};

// A file being written; every failure raises EOSError.
class TFileWriter {
 public:
  virtual ~TFileWriter() = default;
  virtual void Write(const void* data, std::size_t size) = 0;
  // Puts what was written on the disk.
  virtual void Flush() = 0;
  virtual void Close() = 0;
  // Puts this file, still open, in target's place in one step, replacing a file that is there,
  // then closes it; the caller flushes first. Target is in the same folder. A read-only target
  // is refused as Windows refuses it. On failure the file stays open under its own name.
  virtual void RenameOver(const std::string& target) = 0;
};

// A file being read; every failure raises EOSError.
class TFileReader {
 public:
  virtual ~TFileReader() = default;
  // Up to `size` bytes; 0 at the end of the file.
  virtual std::size_t Read(void* data, std::size_t size) = 0;
  virtual std::uint64_t Size() = 0;
};

// Bytes of one of the program's own resources, valid as long as the program runs.
struct TResourceData {
  const std::uint8_t* Data = nullptr;
  std::size_t Size = 0;
};

using TWindowHandle = std::uintptr_t;

// A lock on one installation folder, shared by every process of the machine; released when
// destroyed, or by the system when its process ends however it ends.
class TFolderLock {
 public:
  virtual ~TFolderLock() = default;
};

// A process that holds a file: has it open or has loaded it.
struct TProcessInfo {
  std::string ImageName;  // "InnerTool.exe"
  std::uint32_t ProcessId = 0;
  bool operator==(const TProcessInfo&) const = default;
};

struct TLocalTime {
  int Year = 0, Month = 0, Day = 0, Hour = 0, Minute = 0, Second = 0, Milliseconds = 0;
};

// The system error of a file that already exists.
constexpr std::uint32_t kErrorFileExists = 80;

enum class TShowCommand { Restore, Show, ShowNormal };

class TOsServices {
 public:
  virtual ~TOsServices() = default;

  // HKEY_CURRENT_USER, opened for reading only; null when the key cannot be opened.
  virtual std::unique_ptr<TRegistryKey> OpenCurrentUserKey(const std::string& path) = 0;

  virtual bool DirectoryExists(const std::string& path) = 0;
  // True only for a file; a folder of that name does not count.
  virtual bool FileExists(const std::string& path) = 0;
  // Creates a new file that must not exist yet, without sharing; it can be renamed while open.
  virtual std::unique_ptr<TFileWriter> CreateNewFile(const std::string& path) = 0;
  // Puts source in target's place in one step, on the disk before returning.
  virtual void ReplaceFile(const std::string& source, const std::string& target) = 0;
  // Removes a file; one that is not there counts as removed.
  virtual void RemoveFile(const std::string& path) = 0;
  // Moves a file that is about to be replaced to a new name in the same folder. Fails when the
  // new name is taken, and, as a replacement does, for a read-only file.
  virtual void MoveAside(const std::string& path, const std::string& newPath) = 0;

  // A raw-data resource of the program's own executable, by name alone.
  virtual std::optional<TResourceData> FindRawResource(const std::string& name) = 0;
  // The same bytes read from the program's file a piece at a time, so that a large resource never
  // has to be in memory; null when there is no such resource.
  virtual std::unique_ptr<TFileReader> OpenRawResource(const std::string& name) = 0;

  // A top-level window of any class (empty className) with exactly this title, or 0.
  virtual TWindowHandle FindTopLevelWindow(const std::string& className, const std::string& title) = 0;
  // Asks a window, maybe of another program, to show itself; never waits for that program.
  virtual void ShowTopLevelWindow(TWindowHandle window, TShowCommand command) = 0;
  virtual void BringToForeground(TWindowHandle window) = 0;

  // Starts a program as a separate process, shown normally, without waiting for it.
  // False when the system refused to start it.
  virtual bool StartProcess(const std::string& applicationPath, const std::string& commandLine) = 0;

  // Full path of the running program's own file.
  virtual std::string ProgramPath() = 0;
  // The system folder, with its final delimiter.
  virtual std::string SystemFolder() = 0;
  // A number unique to this process, for temporary file names.
  virtual std::uint32_t ProcessId() = 0;

  // Opens a file for writing at its end, creating it when missing; `size` is its length before.
  virtual std::unique_ptr<TFileWriter> OpenForAppend(const std::string& path, std::uint64_t& size) = 0;
  // The user's folder for temporary files, with its final backslash.
  virtual std::string TempFolder() = 0;
  virtual TLocalTime LocalTime() = 0;
  // Opens a file for reading, letting others read, write or delete it meanwhile.
  virtual std::unique_ptr<TFileReader> OpenForRead(const std::string& path) = 0;
  // The names of the files in a folder (text with its final backslash) that begin with `prefix`,
  // letter case ignored.
  virtual std::vector<std::string> FilesStartingWith(const std::string& folder, const std::string& prefix) = 0;

  // The lock of one installation folder, named after its full path; null while another process
  // holds it.
  virtual std::unique_ptr<TFolderLock> LockFolder(const std::string& folder) = 0;
  // The other processes that have each file open or loaded, one list per file; an empty list
  // when none is found. Asking for several files at once costs about what one costs.
  virtual std::vector<std::vector<TProcessInfo>> FileHoldersOf(const std::vector<std::string>& paths) = 0;
  std::vector<TProcessInfo> FileHolders(const std::string& path) { return FileHoldersOf({path}).front(); }

  // The process's whole command line, the program's own name first.
  virtual std::string CommandLine() = 0;
  // "Windows 10.0.19045" or the like.
  virtual std::string WindowsVersion() = 0;
  // The name of the user the program runs as.
  virtual std::string UserName() = 0;
  // The file version in the program's own version record; empty when it has none.
  virtual std::string ProgramVersion() = 0;
};

TOsServices& Os();
// The services in use; the caller keeps ownership.
void SetOs(TOsServices* services);

}  // namespace qev::os
