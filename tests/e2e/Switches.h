// What the tests of the program's switches share: a run watched from start to end, and the folder
// and registry as they were, to prove that a run changed nothing.
#pragma once

#include <windows.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tests/e2e/Setup.h"

namespace e2e {

// The exit codes a deployment tool reads.
enum : int { InPlace = 0, BadCommandLine = 1, FolderNotFound = 2, NotInPlace = 3, NotWritten = 4, ModuleOpen = 7 };

// A run of the program that nobody answers.
struct TFinishedRun {
  int ExitCode = -1;  // -1: still running at the time limit, then ended
  // "title [class]" of every visible top-level window of the process seen while it ran.
  std::vector<std::wstring> Windows;
  std::wstring CommandLine;
};
// Starts the program with these arguments and watches its windows until it ends by itself.
TFinishedRun RunToEnd(const std::wstring& arguments, DWORD limit = 30000);
// Readable in a failure message.
std::string Listed(const std::vector<std::wstring>& items);

// A path as a command line carries it: in double quotes, the final backslash kept.
std::wstring Quoted(const std::wstring& path);

// Every file of a folder, with its bytes and last write time; subfolders as "name\".
struct TFileState {
  TBytes Bytes;
  std::uint64_t Written = 0;
  bool operator==(const TFileState&) const = default;
};
using TFolderState = std::map<std::wstring, TFileState>;
TFolderState FolderState(const std::wstring& folder);
// The names that differ between two states, for a failure message; empty when they are equal.
std::string Differences(const TFolderState& before, const TFolderState& after);

// Every value (type and data) and subkey of HKCU\Software\QEV3; "(no key)" alone when it is missing.
using TRegistryState = std::map<std::wstring, std::pair<DWORD, TBytes>>;
TRegistryState RegistryState();

// A file's bytes as text; empty when it cannot be read.
std::string TextOf(const std::wstring& path);

// The version record of a file as the system reads it ("2.2.8.0"), empty without one.
std::string FileVersion(const std::wstring& path);

}  // namespace e2e
