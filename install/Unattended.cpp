/*
 * Runs the installation and the verification without a window, and builds the log's descriptions
 * of files and payloads. The unattended run checks in a fixed order: no module open, the folder
 * found, its lock taken, leftovers cleaned, and no present target held by a program. Only after
 * all of these does InstallSet write, and the lock object lives until the function returns. Each
 * file's result is logged, and a failed file picks the exit code and the dialog text. Verification
 * compares each target byte by byte with its payload and, when it differs, with every other
 * payload to name what the target holds.
 */
#include "install/Unattended.h"

#include <cstring>
#include <memory>
#include <optional>

#include "framework/os/FileVersion.h"
#include "framework/os/Sha256.h"
#include "install/InstallEngine.h"
#include "install/InstallLog.h"

namespace qev {

const char* const kAnotherInstallationText =
    "Outra instalação está em andamento nesta pasta. Aguarde o término e tente novamente.";

namespace {

// Piece size, 64 KiB, for both the payload comparison and the version scan.
constexpr std::size_t kChunk = 64 * 1024;

const char* const kModuleOpenText = "Para executar a atualização, feche o Controle de Acesso Topdata.";
const char* const kNotFoundText =
    "Não foi possível localizar o sistema em seu computador! Verifique se foi corretamente instalado!";
const char* const kSuccessText = "Instalação executada com sucesso!";

// The pieces are joined with \r, which breaks the lines of the dialog text.
std::string InUseText(const std::string& target, const std::vector<os::TProcessInfo>& holders) {
  return "O arquivo " + target + " está em uso.\rEm uso por: " + HoldersText(holders) +
         "\rFeche o programa e tente novamente.";
}

const char* SdkName(int sdk) {
  // Any value other than 1 or 2 gets the third name.
  return sdk == 1 ? "Dll antiga" : sdk == 2 ? "SDK EasyInner Versão 1" : "SDK EasyInner Versão 2";
}

// Whether the file at `path` holds exactly these bytes, read a piece at a time.
// Whether the file at `path` holds exactly payload `number`, both read a piece at a time.
bool SamePayload(os::TOsServices& os, const std::string& path, const std::string& number) {
  try {
    std::unique_ptr<os::TFileReader> payload = os.OpenRawResource(PayloadResourceName(number));
    // A payload the program does not carry counts as a mismatch, not as an error.
    if (!payload) return false;
    std::unique_ptr<os::TFileReader> file = os.OpenForRead(path);
    // Unequal sizes decide without reading; with equal sizes the loop below reads exactly the
    // payload's size from both.
    if (file->Size() != payload->Size()) return false;
    std::vector<std::uint8_t> mine(kChunk), theirs(kChunk);
    for (std::uint64_t left = payload->Size(); left > 0;) {
      std::size_t n = payload->Read(mine.data(), static_cast<std::size_t>(std::min<std::uint64_t>(left, kChunk)));
      std::size_t got = 0;
      // The file may return fewer bytes than asked, so it is read until it matches the payload
      // piece; a zero read before then means it ended early, so the result is a mismatch.
      while (got < n)
        if (std::size_t m = file->Read(theirs.data() + got, n - got))
          got += m;
        else
          return false;
      // A payload read of zero would otherwise loop forever, because left never shrinks; it counts
      // as a mismatch.
      if (n == 0 || std::memcmp(mine.data(), theirs.data(), n) != 0) return false;
      left -= n;
    }
    return true;
  } catch (const os::EOSError&) {
    return false;
  }
}

}  // namespace

namespace {

// Size and version of what a reader reads; the version record is looked for a piece at a time.
TFileFacts FactsOf(const std::function<std::unique_ptr<os::TFileReader>()>& open) {
  TFileFacts facts;
  try {
    std::unique_ptr<os::TFileReader> reader = open();
    // A null reader means nothing to read, so Present stays false.
    if (!reader) return facts;
    facts.Present = true;
    facts.Size = reader->Size();
    TFileVersionScanner scanner;
    std::vector<std::uint8_t> buffer(kChunk);
    // The scan stops as soon as a version is found, so a versioned file is often not read to its
    // end; without a version record the whole file is read.
    while (!scanner.Version())
      if (std::size_t n = reader->Read(buffer.data(), buffer.size()))
        scanner.Feed(buffer.data(), n);
      else
        break;
    if (scanner.Version()) facts.Version = scanner.Version()->Text();
  } catch (const os::EOSError& e) {
    // A file that could not be opened or read is still reported present, with the system code and
    // text as the reason.
    facts.Present = true;
    facts.Unreadable = "system code " + std::to_string(e.Code) + ", " + e.SystemText;
  }
  return facts;
}

}  // namespace

TFileFacts FactsOfFile(os::TOsServices& os, const std::string& path) {
  // Absence is settled before opening, so a missing file is reported "absent" rather than
  // unreadable.
  if (!os.FileExists(path)) return {};
  return FactsOf([&] { return os.OpenForRead(path); });
}

TFileFacts FactsOfPayload(os::TOsServices& os, const std::string& number) {
  return FactsOf([&] { return os.OpenRawResource(PayloadResourceName(number)); });
}

std::vector<std::string> CarriedPayloads(os::TOsServices& os) {
  std::vector<std::string> lines;
  std::vector<std::uint8_t> buffer(kChunk);
  for (int n = 1; n <= PayloadCount; ++n) {
    std::string names;
    // Every name the payload is installed as across all plans, joined by " or ", e.g.
    // "vuzUzurovo.exe or vuzUzurovo2.exe".
    for (const std::string& name : InstalledNames(n)) names += (names.empty() ? "" : " or ") + name;
    std::string line = "Payload " + std::to_string(n) + " (" + names + "): ";
    try {
      std::unique_ptr<os::TFileReader> payload = os.OpenRawResource(PayloadResourceName(n));
      if (!payload) {
        lines.push_back(line + "missing");
        continue;
      }
      TSha256 sha;
      TFileVersionScanner version;
      // One pass feeds both the hash and the version scanner, so each payload is read to its end
      // exactly once.
      while (std::size_t got = payload->Read(buffer.data(), buffer.size())) {
        sha.Feed(buffer.data(), got);
        version.Feed(buffer.data(), got);
      }
      line += std::to_string(payload->Size()) + " bytes, " +
              (version.Version() ? "version " + version.Version()->Text() : std::string("no version")) + ", SHA-256 " +
              sha.HexDigest();
    } catch (const os::EOSError& e) {
      line += "unreadable (system code " + std::to_string(e.Code) + ", " + e.SystemText + ")";
    }
    lines.push_back(line);
  }
  return lines;
}

std::string Describe(const TFileFacts& f) {
  if (!f.Present) return "absent";
  if (!f.Unreadable.empty()) return "unreadable (" + f.Unreadable + ")";
  return std::to_string(f.Size) + " bytes, " + (f.Version.empty() ? "no version" : "version " + f.Version);
}

std::vector<TPlanEntry> PlanOf(int model, int sdk) { return InstallationPlan(model, sdk == 1, sdk == 2, sdk == 3); }

std::string DescribeChoice(int model, int sdk) {
  std::string s = model == CardModelIndex ? "card turnstile" : "biometric turnstile";
  s += ", SDK " + std::to_string(sdk) + " (" + SdkName(sdk) + "); plan: payloads";
  const char* separator = " ";
  for (const TPlanEntry& e : PlanOf(model, sdk)) {
    s += separator + e.Number;
    separator = ", ";
  }
  return s;
}

std::string DescribeFailure(const TFileResult& r, const std::vector<os::TProcessInfo>& holders) {
  // With a system code the cause is that code and its text; without one it is the failing
  // operation's own words.
  std::string cause = r.SystemCode ? "system code " + std::to_string(*r.SystemCode) + ", " + r.SystemText : r.ErrorText;
  if (holders.empty()) return "failed: " + cause;
  return "failed: in use by " + HoldersLogText(holders) + " (" + cause + ")";
}

void LogFile(os::TOsServices& os, const std::string& target, const TFileFacts& old, const std::string& number,
             const std::string& outcome) {
  // Without a log the payload's facts are not read at all.
  if (!InstallLog()) return;
  Log(target + ": old " + Describe(old) + "; new " + Describe(FactsOfPayload(os, number)) + "; " + outcome);
}

TRunOutcome RunUnattendedInstallation(os::TOsServices& os, const TCommandLine& cl,
                                      const std::function<void(int staged)>& staged) {
  Log("Unattended installation. Choice: " + DescribeChoice(cl.Model, cl.Sdk));
  // Checked before the folder is even looked up, so an open module ends the run with nothing read
  // from the folder.
  if (FindRunningModule(os)) {
    Log("A turnstile-control module is open: nothing written");
    return {kExitModuleOpen, kModuleOpenText, true};
  }
  TFolderLookup folder = LookUpFolder(os, cl.Dir);
  if (!folder.Found) return {kExitFolderNotFound, kNotFoundText, false};

  // Held from before the first write to after the last.
  std::unique_ptr<os::TFolderLock> lock = os.LockFolder(folder.Folder);
  // A null lock means another installation holds the folder; the run shares exit code 7 with an
  // open module, so a tool retries later.
  if (!lock) {
    Log("Another installation is in progress in this folder: nothing written");
    return {kExitModuleOpen, kAnotherInstallationText, true};
  }
  const std::vector<TPlanEntry> plan = PlanOf(cl.Model, cl.Sdk);
  // Cleanup runs under the lock, as CleanLeftovers requires.
  CleanLeftovers(os, folder.Folder, plan);

  // What the folder held before, for the log only; and a file in use stops the run before it writes.
  std::vector<TFileFacts> old(plan.size());
  // Old facts are read only when there is a log; otherwise old stays default, and LogFile never
  // reads it because it returns early.
  if (InstallLog())
    for (size_t i = 0; i < plan.size(); ++i) old[i] = FactsOfFile(os, TargetPath(folder.Folder, plan[i]));
  std::vector<std::string> present;
  for (const TPlanEntry& e : plan)
    if (os.FileExists(TargetPath(folder.Folder, e))) present.push_back(TargetPath(folder.Folder, e));
  // held[i] gives the holders of present[i].
  const std::vector<std::vector<os::TProcessInfo>> held = os.FileHoldersOf(present);
  // Every held file is logged before the first one ends the run, so the log names all holders
  // while the dialog names only the first.
  for (size_t i = 0; i < present.size(); ++i)
    if (!held[i].empty()) Log(present[i] + ": in use by " + HoldersLogText(held[i]) + "; nothing written");
  for (size_t i = 0; i < present.size(); ++i)
    if (!held[i].empty()) return {kExitModuleOpen, InUseText(present[i], held[i]), true};

  TSetResult set = InstallSet(os, folder.Folder, plan, staged);

  const TSetFileResult* failed = nullptr;
  std::vector<os::TProcessInfo> holders;
  // old[i] pairs with set.Files[i], which holds only while InstallSet returns one result per plan
  // entry, in plan order.
  for (size_t i = 0; i < set.Files.size(); ++i) {
    const TSetFileResult& f = set.Files[i];
    std::string outcome;
    switch (f.State) {
      case TSetFileState::Written: outcome = "written"; break;
      case TSetFileState::Failed:
        failed = &f;
        // Taken meanwhile by another program: named as in use, not as a permission problem.
        holders = os.FileHolders(f.Target);
        outcome = DescribeFailure(f.Result, holders);
        break;
      // NotReached, Staged and KeptAsItWas all end up as "kept as it was".
      default: outcome = "kept as it was"; break;
    }
    if (!f.Leftover.empty()) outcome += "; the old file remains as " + f.Leftover;
    LogFile(os, f.Target, old[i], f.Entry.Number, outcome);
  }
  if (set.Written) return {kExitInPlace, kSuccessText, false};
  Log("Nothing changed: every file of the folder is as it was");
  // A failed file that a program now holds gets the in-use text and exit 7, so it can be retried;
  // otherwise the run ends with exit 4, the failing operation's text and the payload number.
  if (failed && !holders.empty()) return {kExitModuleOpen, InUseText(failed->Target, holders), true};
  std::string text =
      failed ? failed->Result.ErrorText + "\rErro na atualização do arquivo [ " + failed->Entry.Number + " ]\r"
             : std::string();
  return {kExitNotWritten, text + "Nenhum arquivo foi alterado. Contate o suporte!", true};
}

TRunOutcome RunVerification(os::TOsServices& os, const TCommandLine& cl) {
  Log("Verification, writing nothing. Choice: " + DescribeChoice(cl.Model, cl.Sdk));
  TFolderLookup folder = LookUpFolder(os, cl.Dir);
  if (!folder.Found) return {kExitFolderNotFound, kNotFoundText, false};

  int differing = 0;
  for (const TPlanEntry& e : PlanOf(cl.Model, cl.Sdk)) {
    const std::string target = TargetPath(folder.Folder, e);
    std::string verdict;
    if (!os.FileExists(target)) {
      verdict = "absent";
    } else if (SamePayload(os, target, e.Number)) {
      verdict = "equals payload " + e.Number;
    } else {
      verdict = "unknown";
      // The other payloads are tried in turn, and the first equal one is named: a target expected
      // as payload 3 but equal to payload 1 logs "equals payload 1, not 3".
      for (int n = 1; n <= PayloadCount; ++n) {
        if (std::to_string(n) != e.Number && SamePayload(os, target, std::to_string(n))) {
          verdict = "equals payload " + std::to_string(n) + ", not " + e.Number;
          break;
        }
      }
    }
    // The match is read from the verdict text, so "absent", "unknown" and another payload's name
    // all count as differing.
    bool match = verdict == "equals payload " + e.Number;
    if (!match) ++differing;
    Log(target + ": " + verdict + (match ? "" : " (expected payload " + e.Number + ")"));
  }
  if (differing == 0) return {kExitInPlace, "Os arquivos da pasta conferem com a instalação escolhida.", false};
  return {kExitNotInPlace,
          "Os arquivos da pasta não conferem com a instalação escolhida: " + std::to_string(differing) +
              " arquivo(s) diferente(s).",
          true};
}

}  // namespace qev
