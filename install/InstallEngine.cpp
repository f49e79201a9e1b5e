#include "install/InstallEngine.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <vector>

#include "framework/core/Exception.h"
#include "install/InstallLog.h"

namespace qev {

const char* const CardModuleTitle = "QEV :: Controle de Acesso - Topdata Catraca Inner";
const char* const BiometricModuleTitle = "QEV :: Controle de Acesso - Topdata Catraca Inner Biométrica";

namespace {

const char* const RegistryKey = "\\Software\\QEV3";
const char* const RegistryValue = "Caminho";
const char* const RegistryValuePath = "HKCU\\Software\\QEV3\\Caminho";

const char* TypeName(os::TRegValueType t) {
  switch (t) {
    case os::TRegValueType::String: return "REG_SZ";
    case os::TRegValueType::ExpandString: return "REG_EXPAND_SZ";
    case os::TRegValueType::Other: return "not text";
    case os::TRegValueType::Missing: return "missing";
  }
  return "";
}

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }
// A folder counts as an installation only when it holds the system's database.
const char* const DatabaseFile = "dados.mdb";

TFileResult Failure(TFileOutcome outcome, std::string text, const os::EOSError* cause = nullptr) {
  if (!cause) return {outcome, std::move(text), std::nullopt, {}};
  return {outcome, std::move(text), cause->Code, cause->SystemText};
}

TFileResult CannotCreate(const std::string& target, const os::EOSError& e) {
  return Failure(TFileOutcome::CannotCreate, "Cannot create file \"" + target + "\". " + e.SystemText, &e);
}

constexpr std::size_t kCopyBuffer = 256 * 1024;

void RemoveQuietly(os::TOsServices& os, const std::string& path) {
  try {
    os.RemoveFile(path);
  } catch (...) {
    // Cleaning up must not hide the failure being reported.
  }
}

}  // namespace

os::TWindowHandle FindRunningModule(os::TOsServices& os) {
  for (const char* title : {CardModuleTitle, BiometricModuleTitle})
    if (os::TWindowHandle module = os.FindTopLevelWindow("", title)) return module;
  return 0;
}

TFolderLookup LookUpFolder(os::TOsServices& os, const std::string& dirSwitch) {
  TFolderLookup lookup;
  if (!dirSwitch.empty()) {
    lookup.Folder = dirSwitch;
    Log("Folder " + Quoted(dirSwitch) + " from /DIR");
  } else if (std::unique_ptr<os::TRegistryKey> key = os.OpenCurrentUserKey(RegistryKey)) {
    os::TRegValue value = key->ReadValue(RegistryValue);
    lookup.WrongType = value.Type == os::TRegValueType::Other;
    lookup.Folder = value.Text;
    Log("Folder " + Quoted(value.Text) + " from the registry value " + RegistryValuePath + " (" + TypeName(value.Type) +
        ")");
    if (lookup.WrongType) return lookup;
  } else {
    Log(std::string("Folder not named: the registry key HKCU\\Software\\QEV3 cannot be opened"));
    return lookup;
  }
  // Both tests are made, in this order, whatever the first one says.
  bool folderExists = os.DirectoryExists(lookup.Folder);
  bool databaseExists = os.FileExists(lookup.Folder + DatabaseFile);
  lookup.Found = folderExists && databaseExists;
  Log(std::string(!folderExists    ? "The folder does not exist"
                  : databaseExists ? "dados.mdb found"
                                   : "dados.mdb not found") +
      (lookup.Found ? "" : ": installation folder not found"));
  return lookup;
}

std::optional<std::string> LocateInstallation(os::TOsServices& os, const std::string& dirSwitch) {
  TFolderLookup lookup = LookUpFolder(os, dirSwitch);
  if (lookup.WrongType) throw ERegistryException(std::string("Invalid data type for '") + RegistryValue + "'");
  if (!lookup.Found) return std::nullopt;
  return lookup.Folder;
}

std::string TargetPath(const std::string& folder, const TPlanEntry& entry) { return folder + entry.FileName; }

std::string StagingPath(const std::string& target, std::uint32_t processId) {
  return target + ".~qev" + std::to_string(processId);
}

namespace {

// Writes the whole payload to a new temporary file and leaves it open and unflushed.
TStageResult WriteStage(os::TOsServices& os, const std::string& number, const std::string& target) {
  TStageResult stage{{}, {target, StagingPath(target, os.ProcessId()), nullptr}};
  const std::string& temporary = stage.File.Temporary;
  std::string name = PayloadResourceName(number);
  std::unique_ptr<os::TFileReader> payload;
  try {
    payload = os.OpenRawResource(name);
  } catch (const os::EOSError& e) {
    stage.Result = Failure(TFileOutcome::ReadError, "Stream read error", &e);
    return stage;
  }
  if (!payload) {
    stage.Result = Failure(TFileOutcome::ResourceNotFound, "Resource " + name + " not found");
    return stage;
  }
  std::unique_ptr<os::TFileWriter>& writer = stage.File.Writer;
  try {
    writer = os.CreateNewFile(temporary);
  } catch (const os::EOSError& e) {
    if (e.Code != os::kErrorFileExists) {
      stage.Result = CannotCreate(target, e);
      return stage;
    }
    // A leftover of an interrupted run of the same process id: removed, then made again.
    try {
      os.RemoveFile(temporary);
    } catch (const os::EOSError& removal) {
      stage.Result = Failure(TFileOutcome::CannotCreate, removal.SystemText, &removal);
      return stage;
    }
    try {
      writer = os.CreateNewFile(temporary);
    } catch (const os::EOSError& again) {
      stage.Result = CannotCreate(target, again);
      return stage;
    }
  }
  // Through one fixed buffer: a payload of any size costs the same memory.
  const std::size_t bufferSize = static_cast<std::size_t>(std::min<std::uint64_t>(payload->Size(), kCopyBuffer));
  std::unique_ptr<std::uint8_t[]> buffer(new std::uint8_t[std::max<std::size_t>(bufferSize, 1)]);
  bool reading = true;
  try {
    for (std::uint64_t left = payload->Size(); left > 0;) {
      reading = true;
      std::size_t n = payload->Read(buffer.get(), static_cast<std::size_t>(std::min<std::uint64_t>(left, bufferSize)));
      if (n == 0) throw os::EOSError("Unexpected end of the payload", 38);
      reading = false;
      writer->Write(buffer.get(), n);
      left -= n;
    }
  } catch (const os::EOSError& e) {
    DiscardStaged(os, stage.File);
    stage.Result = reading ? Failure(TFileOutcome::ReadError, "Stream read error", &e)
                           : Failure(TFileOutcome::WriteError, "Stream write error", &e);
  }
  return stage;
}

// Puts a written stage on the disk; on failure it is discarded and the result says why.
void FlushStage(os::TOsServices& os, TStageResult& stage) {
  if (!stage.Result.Written()) return;
  try {
    stage.File.Writer->Flush();
  } catch (const os::EOSError& e) {
    DiscardStaged(os, stage.File);
    stage.Result = Failure(TFileOutcome::WriteError, "Stream write error", &e);
  }
}

}  // namespace

TStageResult StagePayload(os::TOsServices& os, const std::string& number, const std::string& target) {
  TStageResult stage = WriteStage(os, number, target);
  FlushStage(os, stage);
  return stage;
}

std::vector<TStageResult> StagePayloads(os::TOsServices& os, const std::string& folder,
                                        const std::vector<TPlanEntry>& plan,
                                        const std::function<void(int staged)>& progress) {
  std::vector<TStageResult> stages;
  stages.reserve(plan.size());
  for (const TPlanEntry& entry : plan) stages.push_back(WriteStage(os, entry.Number, TargetPath(folder, entry)));
  // Flushed only once all are written: the disk then commits the new files together, not one by one.
  int staged = 0;
  for (TStageResult& stage : stages) {
    FlushStage(os, stage);
    if (stage.Result.Written() && progress) progress(++staged);
  }
  return stages;
}

TFileResult ReplaceTarget(os::TOsServices& os, TStagedFile& staged) {
  try {
    staged.Writer->RenameOver(staged.Target);
    staged.Writer.reset();
  } catch (const os::EOSError& e) {
    DiscardStaged(os, staged);
    return CannotCreate(staged.Target, e);
  }
  return {};
}

void DiscardStaged(os::TOsServices& os, TStagedFile& staged) {
  staged.Writer.reset();  // closed first, or the file could not be removed
  RemoveQuietly(os, staged.Temporary);
}

TFileResult WritePayload(os::TOsServices& os, const std::string& number, const std::string& target) {
  TStageResult stage = StagePayload(os, number, target);
  if (!stage.Result.Written()) return stage.Result;
  return ReplaceTarget(os, stage.File);
}

namespace {

// The leftover kinds after "<target>.~qev": digits for a temporary file, "old" and digits for a
// kept old file; anything else is not ours.
bool AllDigits(const std::string& s) { return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos; }

// Letter case aside, as the file system compares the plan's names.
bool SameLetters(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

std::string JoinHolders(const std::vector<os::TProcessInfo>& holders, const char* process) {
  std::string s;
  for (const os::TProcessInfo& p : holders) {
    if (!s.empty()) s += ", ";
    s += p.ImageName + " (" + process + " " + std::to_string(p.ProcessId) + ")";
  }
  return s;
}

}  // namespace

std::string HoldersText(const std::vector<os::TProcessInfo>& holders) { return JoinHolders(holders, "processo"); }
std::string HoldersLogText(const std::vector<os::TProcessInfo>& holders) { return JoinHolders(holders, "process"); }

void CleanLeftovers(os::TOsServices& os, const std::string& folder, const std::vector<TPlanEntry>& plan) {
  // One look at the folder for all the targets: each look costs a read of the whole folder.
  const std::vector<std::string> names = os.FilesStartingWith(folder, "");
  for (const TPlanEntry& entry : plan) {
    const std::string target = TargetPath(folder, entry);
    const std::string mark = entry.FileName + ".~qev";
    for (const std::string& name : names) {
      if (!SameLetters(name.substr(0, mark.size()), mark)) continue;
      const std::string rest = name.substr(mark.size());
      const bool temporary = AllDigits(rest);
      const bool kept = rest.size() > 3 && rest.compare(0, 3, "old") == 0 && AllDigits(rest.substr(3));
      if (!temporary && !kept) continue;
      const std::string path = folder + name;
      try {
        if (kept && !os.FileExists(target)) {
          os.ReplaceFile(path, target);
          Log("Leftover " + path + " put back as " + target);
        } else {
          os.RemoveFile(path);
          Log("Leftover " + path + " removed");
        }
      } catch (const os::EOSError& e) {
        Log("Leftover " + path + " stays: system code " + std::to_string(e.Code) + ", " + e.SystemText);
      }
    }
  }
}

std::string KeptPath(const std::string& target, std::uint32_t processId) {
  return target + ".~qevold" + std::to_string(processId);
}

namespace {

// Puts a replaced file's old bytes back, or removes the new file when there was none before.
void PutBack(os::TOsServices& os, TSetFileResult& file, const std::string& kept) {
  try {
    if (kept.empty())
      os.RemoveFile(file.Target);
    else
      os.ReplaceFile(kept, file.Target);
    file.State = TSetFileState::KeptAsItWas;
  } catch (const os::EOSError& e) {
    // The new file stays; say where the old one waits.
    file.Result = CannotCreate(file.Target, e);
    file.Leftover = kept;
  }
}

}  // namespace

TSetResult InstallSet(os::TOsServices& os, const std::string& folder, const std::vector<TPlanEntry>& plan,
                      const std::function<void(int staged)>& progress) {
  TSetResult set;
  for (const TPlanEntry& entry : plan) {
    TSetFileResult file;
    file.Entry = entry;
    file.Target = TargetPath(folder, entry);
    set.Files.push_back(file);
  }
  const std::size_t n = set.Files.size();

  // Every payload on the disk beside its target before any target changes.
  std::vector<TStageResult> stages = StagePayloads(os, folder, plan, progress);
  auto discardFrom = [&](std::size_t first) {
    for (std::size_t i = first; i < n; ++i) {
      if (set.Files[i].State == TSetFileState::Staged) DiscardStaged(os, stages[i].File);
      if (set.Files[i].State != TSetFileState::Failed) set.Files[i].State = TSetFileState::KeptAsItWas;
    }
  };
  for (std::size_t i = 0; i < n; ++i)
    if (stages[i].Result.Written()) set.Files[i].State = TSetFileState::Staged;
  for (std::size_t i = 0; i < n; ++i) {
    if (stages[i].Result.Written()) continue;
    // The first failure is the one told; every other file stays as it was.
    set.Files[i].State = TSetFileState::Failed;
    set.Files[i].Result = stages[i].Result;
    discardFrom(0);
    return set;
  }

  // Then each target in turn, its old file kept aside until the whole set is in place.
  std::vector<std::string> kept(n);
  for (std::size_t i = 0; i < n; ++i) {
    TSetFileResult& file = set.Files[i];
    try {
      if (os.FileExists(file.Target)) {
        const std::string aside = KeptPath(file.Target, os.ProcessId());
        os.RemoveFile(aside);  // a leftover of an interrupted run
        os.MoveAside(file.Target, aside);
        kept[i] = aside;
      }
      stages[i].File.Writer->RenameOver(file.Target);
      stages[i].File.Writer.reset();
      file.State = TSetFileState::Written;
    } catch (const os::EOSError& e) {
      file.State = TSetFileState::Failed;
      file.Result = CannotCreate(file.Target, e);
      DiscardStaged(os, stages[i].File);
      if (!kept[i].empty()) {
        try {
          os.ReplaceFile(kept[i], file.Target);
        } catch (const os::EOSError&) {
          file.Leftover = kept[i];
        }
      }
      for (std::size_t j = i; j-- > 0;) PutBack(os, set.Files[j], kept[j]);
      discardFrom(i);
      return set;
    }
  }

  for (std::size_t i = 0; i < n; ++i) {
    if (kept[i].empty()) continue;
    try {
      os.RemoveFile(kept[i]);
    } catch (const os::EOSError&) {
      // The new file is in place; the old one stays beside it under its temporary name.
      set.Files[i].Leftover = kept[i];
    }
  }
  set.Written = true;
  return set;
}

}  // namespace qev
