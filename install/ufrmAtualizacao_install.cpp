// The installation as the operator sees it: the guards, the folder, one file per plan entry,
// each written by the engine and reported in the window's dialogs.
#include "framework/core/Application.h"
#include "framework/skin/suiCheckBox.h"
#include "framework/skin/suiComboBox.h"
#include "framework/skin/suiProgressBar.h"
#include "install/InstallEngine.h"
#include "install/Payloads.h"
#include "install/ufrmAtualizacao.h"

namespace qev {

void TfrmAtualizacao::btInstalarClick(TObject*) {
  os::TOsServices& os = os::Os();
  if (os::TWindowHandle module = FindRunningModule(os)) {
    msg_atencao->Text = "Para executar a atualização, feche o Controle de Acesso Topdata.";
    msg_atencao->ShowModal();
    os.ShowTopLevelWindow(module, os::TShowCommand::Restore);
    return;
  }

  progresso->SetPosition(0);
  btInstalar->SetEnabled(false);

  std::optional<std::string> folder = LocateInstallation(os);
  if (!folder) {
    msg_info->Text = "Não foi possível localizar o sistema em seu computador! Verifique se foi corretamente instalado!";
    msg_info->ShowModal();
    return;
  }

  progresso->SetMax(FullPlanLength);
  int failed = 0;
  for (const TPlanEntry& entry :
       InstallationPlan(cbEscolha->ItemIndex(), opt1->Checked(), opt2->Checked(), opt3->Checked()))
    if (!GravaRecurso(entry.Number, TargetPath(*folder, entry))) ++failed;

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
  TFileResult result = WritePayload(os::Os(), number, path);
  if (result.Written()) {
    progresso->SetPosition(progresso->Position() + 1);
    return true;
  }
  Screen->SetCursor(TCursor::crDefault);
  msg_atencao->Text = result.ErrorText;
  msg_atencao->ShowModal();
  msg_atencao->Text = "Erro na atualização do arquivo [ " + number + " ]\rContate o suporte!";
  msg_atencao->ShowModal();
  return false;
}

}  // namespace qev
