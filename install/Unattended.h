// The installation as a deployment tool runs it: no questions, the whole set or nothing, an exit
// code that says what happened, and the facts of the run in the installation log.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "framework/os/OsServices.h"
#include "install/CommandLine.h"
#include "install/InstallEngine.h"
#include "install/Payloads.h"

namespace qev {

// Exit codes, numbered as Inno Setup numbers them so that deployment tools map them unchanged.
constexpr int kExitInPlace = 0;         // every file of the plan is in place
constexpr int kExitBadCommandLine = 1;  // or the program could not start
constexpr int kExitFolderNotFound = 2;  // nothing written
constexpr int kExitNotInPlace = 3;      // /VERIFY: the folder does not hold the plan's files
constexpr int kExitNotWritten = 4;      // the folder is as it was
// A turnstile-control module is open, another installation holds the folder, or a program holds
// a file: nothing written; try again later.
constexpr int kExitModuleOpen = 7;

// What the operator reads when another installation holds the folder.
extern const char* const kAnotherInstallationText;

// What a run ends with: its exit code and the text of the usual dialog.
struct TRunOutcome {
  int ExitCode = kExitInPlace;
  std::string Text;
  bool Attention = false;  // shown in the attention dialog, otherwise in the information dialog
};

// Size and file version of a file, or of a payload, as the log shows them.
struct TFileFacts {
  bool Present = false;
  std::uint64_t Size = 0;
  std::string Version;     // empty: the file has no version record
  std::string Unreadable;  // why the file could not be read, if it could not
};
TFileFacts FactsOfFile(os::TOsServices& os, const std::string& path);
TFileFacts FactsOfPayload(os::TOsServices& os, const std::string& number);
// "absent", "13312 bytes, version 2.0.0.0", "13312 bytes, no version", "unreadable: ..."
std::string Describe(const TFileFacts& facts);

// The plan of a model (0 card, any other biometric) and an SDK option (1 to 3).
std::vector<TPlanEntry> PlanOf(int model, int sdk);
// "card turnstile, SDK 3 (SDK EasyInner Versão 2); plan: payloads 9, 10, 11, 12, 3, 6, 8"
std::string DescribeChoice(int model, int sdk);
// How one file failed, as its log line ends: "failed: system code 32, ...", or, when programs hold
// it, "failed: in use by InnerTool.exe (process 4412) (system code 5, Access is denied)".
std::string DescribeFailure(const TFileResult& result, const std::vector<os::TProcessInfo>& holders = {});
// One file's line of the log: its path, old and new size and version, what happened.
void LogFile(os::TOsServices& os, const std::string& target, const TFileFacts& old, const std::string& number,
             const std::string& outcome);

// What the program carries, as /? and the log show it: a line per payload with its number, the
// files it is installed as, its file version and its SHA-256, each read from the payload itself.
std::vector<std::string> CarriedPayloads(os::TOsServices& os);

// /SILENT and /VERYSILENT. `staged` is told after each file is on the disk beside its target.
TRunOutcome RunUnattendedInstallation(os::TOsServices& os, const TCommandLine& cl,
                                      const std::function<void(int staged)>& staged = {});
// /VERIFY: reads the folder only.
TRunOutcome RunVerification(os::TOsServices& os, const TCommandLine& cl);

}  // namespace qev
