// The installation without a window: the running-module guard, the installation folder, and
// writing one payload so that its target holds either its old bytes or the whole new file.
// Per-file failures come back as results, never as exceptions; the caller reports them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/os/OsServices.h"
#include "install/Payloads.h"

namespace qev {

// Window titles of the two turnstile-control modules that must be closed before an installation.
extern const char* const CardModuleTitle;
extern const char* const BiometricModuleTitle;

// The window of an open turnstile-control module, or 0. The biometric module is looked for only
// when the card module is not open.
os::TWindowHandle FindRunningModule(os::TOsServices& os);

// The installation folder, from /DIR or from the registry, and what was found there.
struct TFolderLookup {
  std::string Folder;      // exactly as used, final backslash included
  bool WrongType = false;  // the registry value is not text
  bool Found = false;      // an existing folder holding dados.mdb
};
// Writes where the folder came from and whether dados.mdb was found to the log.
TFolderLookup LookUpFolder(os::TOsServices& os, const std::string& dirSwitch);

// The folder for the window: /DIR when given, otherwise what HKEY_CURRENT_USER\Software\QEV3\Caminho
// names, exactly as stored, when it exists and holds dados.mdb. A registry value of another type
// raises ERegistryException.
std::optional<std::string> LocateInstallation(os::TOsServices& os, const std::string& dirSwitch = "");

// The folder text followed directly by the file name.
std::string TargetPath(const std::string& folder, const TPlanEntry& entry);

enum class TFileOutcome { Written, ResourceNotFound, CannotCreate, ReadError, WriteError };

struct TFileResult {
  TFileOutcome Outcome = TFileOutcome::Written;
  std::string ErrorText;                    // the failing operation's own words; empty when written
  std::optional<std::uint32_t> SystemCode;  // the system's error code, when the failure has one
  std::string SystemText;                   // and its description
  bool Written() const { return Outcome == TFileOutcome::Written; }
};

// A payload whose bytes are on the disk in a temporary file beside its target. The file stays
// open until it replaces the target, so that the replacement opens nothing again.
struct TStagedFile {
  std::string Target;
  std::string Temporary;
  std::unique_ptr<os::TFileWriter> Writer;
};

struct TStageResult {
  TFileResult Result;  // Written: the temporary file holds the whole payload
  TStagedFile File;
};

// "<target>.~qev<process id>": beside the target, so that replacing it is one rename.
std::string StagingPath(const std::string& target, std::uint32_t processId);

// Writes and flushes the payload to the temporary file; the target is not touched. On failure
// no temporary file is left.
TStageResult StagePayload(os::TOsServices& os, const std::string& number, const std::string& target);
// The same for each entry of a plan, results in plan order: every payload is written first and
// then each is flushed, so that the disk commits the new files together rather than one by one.
// `staged` is told after each file on the disk.
std::vector<TStageResult> StagePayloads(os::TOsServices& os, const std::string& folder,
                                        const std::vector<TPlanEntry>& plan,
                                        const std::function<void(int staged)>& progress = {});
// Puts a staged file in its target's place in one step. On failure the target keeps its old
// bytes and the temporary file is discarded.
TFileResult ReplaceTarget(os::TOsServices& os, TStagedFile& staged);
// Closes and removes a staged file that will not be put in place.
void DiscardStaged(os::TOsServices& os, TStagedFile& staged);

// One file of the plan: staged, then put in place.
TFileResult WritePayload(os::TOsServices& os, const std::string& number, const std::string& target);

// "<target>.~qevold<process id>": where the old file waits while a whole set is put in place.
std::string KeptPath(const std::string& target, std::uint32_t processId);

enum class TSetFileState {
  NotReached,   // the run stopped before this file
  Staged,       // on the disk in its temporary file, then discarded
  Written,      // in place
  KeptAsItWas,  // put back after a later file failed, or never touched
  Failed,       // this file's own failure stopped the run
};

struct TSetFileResult {
  TPlanEntry Entry;
  std::string Target;
  TSetFileState State = TSetFileState::NotReached;
  TFileResult Result;    // the failure, when State is Failed
  std::string Leftover;  // an old file that could not be removed or put back, if any
};

struct TSetResult {
  bool Written = false;  // every file of the plan is in place
  std::vector<TSetFileResult> Files;
};

// Removes what interrupted runs left beside the plan's targets: temporary files, whatever process
// id they carry, and kept old files, each first put back when its target is missing. Call it with
// the folder's lock held, so that no other installation can be writing them. Says what it did, a
// line per file, in the log.
void CleanLeftovers(os::TOsServices& os, const std::string& folder, const std::vector<TPlanEntry>& plan);

// "InnerTool.exe (processo 4412), ..." as the operator reads it; "InnerTool.exe (process 4412), ..."
// in the log.
std::string HoldersText(const std::vector<os::TProcessInfo>& holders);
std::string HoldersLogText(const std::vector<os::TProcessInfo>& holders);

// All or nothing: every payload is first written to its temporary file and flushed; then each
// target is replaced while its old file waits under a temporary name, and if any replacement
// fails every file already replaced is put back. `staged` is told after each temporary file.
TSetResult InstallSet(os::TOsServices& os, const std::string& folder, const std::vector<TPlanEntry>& plan,
                      const std::function<void(int staged)>& progress = {});

}  // namespace qev
