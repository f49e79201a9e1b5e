#include "install/InstallEngine.h"

#include <memory>

#include "framework/core/Exception.h"

namespace qev {

const char* const CardModuleTitle = "QEV :: Controle de Acesso - Topdata Catraca Inner";
const char* const BiometricModuleTitle = "QEV :: Controle de Acesso - Topdata Catraca Inner Biométrica";

namespace {

const char* const RegistryKey = "\\Software\\QEV3";
const char* const RegistryValue = "Caminho";
// A folder counts as an installation only when it holds the system's database.
const char* const DatabaseFile = "dados.mdb";

TFileResult Failure(TFileOutcome outcome, std::string text, std::optional<std::uint32_t> code = std::nullopt) {
  return {outcome, std::move(text), code};
}

TFileResult CannotCreate(const std::string& target, const os::EOSError& e) {
  return Failure(TFileOutcome::CannotCreate, "Cannot create file \"" + target + "\". " + e.SystemText, e.Code);
}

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

std::optional<std::string> LocateInstallation(os::TOsServices& os) {
  // Read access is all that reading one value needs; the key closes on every path.
  std::unique_ptr<os::TRegistryKey> key = os.OpenCurrentUserKey(RegistryKey);
  if (!key) return std::nullopt;
  os::TRegValue value = key->ReadValue(RegistryValue);
  if (value.Type == os::TRegValueType::Other)
    throw ERegistryException(std::string("Invalid data type for '") + RegistryValue + "'");
  // Both tests are made, in this order, whatever the first one says.
  bool folderExists = os.DirectoryExists(value.Text);
  bool databaseExists = os.FileExists(value.Text + DatabaseFile);
  if (!folderExists || !databaseExists) return std::nullopt;
  return value.Text;
}

std::string TargetPath(const std::string& folder, const TPlanEntry& entry) { return folder + entry.FileName; }

std::string StagingPath(const std::string& target, std::uint32_t processId) {
  return target + ".~qev" + std::to_string(processId);
}

TStageResult StagePayload(os::TOsServices& os, const std::string& number, const std::string& target) {
  TStageResult stage{{}, {target, StagingPath(target, os.ProcessId())}};
  const std::string& temporary = stage.File.Temporary;
  std::string name = PayloadResourceName(number);
  std::optional<os::TResourceData> payload = os.FindRawResource(name);
  if (!payload) {
    stage.Result = Failure(TFileOutcome::ResourceNotFound, "Resource " + name + " not found");
    return stage;
  }
  try {
    os.RemoveFile(temporary);  // a leftover of an interrupted run
  } catch (const os::EOSError& e) {
    // A leftover that stays would make the creation fail; say the system's reason instead.
    stage.Result = Failure(TFileOutcome::CannotCreate, e.SystemText, e.Code);
    return stage;
  }
  std::unique_ptr<os::TFileWriter> writer;
  try {
    writer = os.CreateNewFile(temporary);
  } catch (const os::EOSError& e) {
    stage.Result = CannotCreate(target, e);
    return stage;
  }
  try {
    writer->Write(payload->Data, payload->Size);
    writer->Flush();
    writer->Close();
  } catch (const os::EOSError& e) {
    writer.reset();  // closed first, or the file could not be removed
    RemoveQuietly(os, temporary);
    stage.Result = Failure(TFileOutcome::WriteError, "Stream write error", e.Code);
  }
  return stage;
}

TFileResult ReplaceTarget(os::TOsServices& os, const TStagedFile& staged) {
  try {
    os.ReplaceFile(staged.Temporary, staged.Target);
  } catch (const os::EOSError& e) {
    DiscardStaged(os, staged);
    return CannotCreate(staged.Target, e);
  }
  return {};
}

void DiscardStaged(os::TOsServices& os, const TStagedFile& staged) { RemoveQuietly(os, staged.Temporary); }

TFileResult WritePayload(os::TOsServices& os, const std::string& number, const std::string& target) {
  TStageResult stage = StagePayload(os, number, target);
  if (!stage.Result.Written()) return stage.Result;
  return ReplaceTarget(os, stage.File);
}

}  // namespace qev
