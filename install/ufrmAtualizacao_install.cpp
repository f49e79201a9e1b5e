// The installation: guards, the installation folder from the registry, one file per plan entry.
#include <memory>

#include "framework/core/Application.h"
#include "framework/os/OsServices.h"
#include "framework/skin/suiCheckBox.h"
#include "framework/skin/suiComboBox.h"
#include "framework/skin/suiProgressBar.h"
#include "install/Payloads.h"
#include "install/ufrmAtualizacao.h"

namespace qev {

const char* const CardModuleTitle = "QEV :: Controle de Acesso - Topdata Catraca Inner";
const char* const BiometricModuleTitle = "QEV :: Controle de Acesso - Topdata Catraca Inner Biométrica";

namespace {

const char* const RegistryKey = "\\Software\\QEV3";
const char* const RegistryValue = "Caminho";

std::string CannotCreate(const std::string& path, const os::EOSError& e) {
  return "Cannot create file \"" + path + "\". " + e.SystemText;
}

}  // namespace

void TfrmAtualizacao::btInstalarClick(TObject*) {
  os::TOsServices& os = os::Os();
  // One message at most: the biometric module is looked for only when the card module is not open.
  for (const char* title : {CardModuleTitle, BiometricModuleTitle}) {
    if (os::TWindowHandle module = os.FindTopLevelWindow("", title)) {
      msg_atencao->Text = "Para executar a atualização, feche o Controle de Acesso Topdata.";
      msg_atencao->ShowModal();
      os.ShowTopLevelWindow(module, os::TShowCommand::Restore);
      return;
    }
  }

  progresso->SetPosition(0);
  btInstalar->SetEnabled(false);

  std::string folder;
  bool found = false;
  {
    // Read access is all that reading one value needs; the key closes on every path.
    std::unique_ptr<os::TRegistryKey> key = os.OpenCurrentUserKey(RegistryKey);
    if (key) {
      os::TRegValue value = key->ReadValue(RegistryValue);
      if (value.Type == os::TRegValueType::Other)
        throw ERegistryException(std::string("Invalid data type for '") + RegistryValue + "'");
      folder = value.Text;
      bool folderExists = os.DirectoryExists(folder);
      bool databaseExists = os.FileExists(folder + "dados.mdb");
      found = folderExists && databaseExists;
    }
  }

  if (!found) {
    msg_info->Text = "Não foi possível localizar o sistema em seu computador! Verifique se foi corretamente instalado!";
    msg_info->ShowModal();
    return;
  }

  progresso->SetMax(FullPlanLength);
  int failed = 0;
  for (const TPlanEntry& entry :
       InstallationPlan(cbEscolha->ItemIndex(), opt1->Checked(), opt2->Checked(), opt3->Checked()))
    if (!GravaRecurso(entry.Number, folder + entry.FileName)) ++failed;

  Screen->SetCursor(TCursor::crDefault);
  if (failed == 0) {
    msg_info->Text = "Instalação executada com sucesso!";
    msg_info->ShowModal();
  } else {
    msg_atencao->Text =
        "Instalação concluída com erros! Arquivos não atualizados: " + std::to_string(failed) + "\rContate o suporte!";
    msg_atencao->ShowModal();
  }
  btInstalar->SetEnabled(true);
}

bool TfrmAtualizacao::GravaRecurso(const std::string& number, const std::string& path) {
  os::TOsServices& os = os::Os();
  // Written beside the target and put in its place in one step, so the target is never half-written.
  const std::string temp = path + ".~qev" + std::to_string(os.ProcessId());
  std::unique_ptr<os::TFileWriter> writer;
  bool tempCreated = false;
  try {
    std::string name = PayloadResourceName(number);
    std::optional<os::TResourceData> payload = os.FindRawResource(name);
    if (!payload) throw EResNotFound("Resource " + name + " not found");

    os.RemoveFile(temp);  // a leftover of an interrupted run
    try {
      writer = os.CreateNewFile(temp);
    } catch (const os::EOSError& e) {
      throw EFCreateError(CannotCreate(path, e));
    }
    tempCreated = true;
    try {
      writer->Write(payload->Data, payload->Size);
      writer->Flush();
      writer->Close();
    } catch (const os::EOSError&) {
      throw EWriteError("Stream write error");
    }
    writer.reset();
    try {
      os.ReplaceFile(temp, path);
    } catch (const os::EOSError& e) {
      throw EFCreateError(CannotCreate(path, e));
    }
    tempCreated = false;
    progresso->SetPosition(progresso->Position() + 1);
    return true;
  } catch (const std::exception& e) {
    writer.reset();
    if (tempCreated) {
      try {
        os.RemoveFile(temp);
      } catch (...) {
      }
    }
    Screen->SetCursor(TCursor::crDefault);
    msg_atencao->Text = e.what();
    msg_atencao->ShowModal();
    msg_atencao->Text = "Erro na atualização do arquivo [ " + number + " ]\rContate o suporte!";
    msg_atencao->ShowModal();
    return false;
  }
}

}  // namespace qev
