// The installation as the operator sees it: the guards, the folder, one file per plan entry,
// each written by the engine and reported in the window's dialogs.
#include "framework/core/Application.h"
#include "framework/skin/suiCheckBox.h"
#include "framework/skin/suiComboBox.h"
#include "framework/skin/suiProgressBar.h"
#include "install/InstallEngine.h"
#include "install/InstallLog.h"
#include "install/Payloads.h"
#include "install/Unattended.h"
#include "install/ufrmAtualizacao.h"

namespace qev {

void TfrmAtualizacao::Mostra(TsuiMessageDialog* dialog, const std::string& text) {
  dialog->Text = text;
  Log("Dialog " + dialog->Name() + ": " + text);
  dialog->ShowModal();
}

void TfrmAtualizacao::btInstalarClick(TObject*) {
  os::TOsServices& os = os::Os();
  if (InstallLog()) {
    int sdk = opt1->Checked() ? 1 : opt2->Checked() ? 2 : 3;
    Log("Instalar pressed. Choice: " + DescribeChoice(cbEscolha->ItemIndex(), sdk));
  }
  if (os::TWindowHandle module = FindRunningModule(os)) {
    Mostra(msg_atencao, "Para executar a atualização, feche o Controle de Acesso Topdata.");
    os.ShowTopLevelWindow(module, os::TShowCommand::Restore);
    return;
  }

  progresso->SetPosition(0);
  btInstalar->SetEnabled(false);

  std::optional<std::string> folder = LocateInstallation(os, DirSwitch);
  if (!folder) {
    Mostra(msg_info,
           "Não foi possível localizar o sistema em seu computador! Verifique se foi corretamente instalado!");
    return;
  }

  progresso->SetMax(FullPlanLength);
  int failed = 0;
  for (const TPlanEntry& entry :
       InstallationPlan(cbEscolha->ItemIndex(), opt1->Checked(), opt2->Checked(), opt3->Checked()))
    if (!GravaRecurso(entry.Number, TargetPath(*folder, entry))) ++failed;

  Screen->SetCursor(TCursor::crDefault);
  if (failed == 0)
    Mostra(msg_info, "Instalação executada com sucesso!");
  else
    Mostra(msg_atencao, "Instalação concluída com erros! Arquivos não atualizados: " + std::to_string(failed) +
                            "\rContate o suporte!");
  btInstalar->SetEnabled(true);
}

bool TfrmAtualizacao::GravaRecurso(const std::string& number, const std::string& path) {
  os::TOsServices& os = os::Os();
  const TFileFacts old = InstallLog() ? FactsOfFile(os, path) : TFileFacts{};
  TFileResult result = WritePayload(os, number, path);
  LogFile(os, path, old, number, result.Written() ? "written" : DescribeFailure(result) + "; kept as it was");
  if (result.Written()) {
    progresso->SetPosition(progresso->Position() + 1);
    return true;
  }
  Screen->SetCursor(TCursor::crDefault);
  Mostra(msg_atencao, result.ErrorText);
  Mostra(msg_atencao, "Erro na atualização do arquivo [ " + number + " ]\rContate o suporte!");
  return false;
}

void TfrmAtualizacao::EscolheInstalacao(int model, int sdk) {
  cbEscolha->SetItemIndex(model);
  cbEscolhaChange(cbEscolha);
  (sdk == 1 ? opt1 : sdk == 2 ? opt2 : opt3)->SetChecked(true);
}

int TfrmAtualizacao::InstalaSemPerguntas(const TCommandLine& cl) {
  btInstalar->SetEnabled(false);
  progresso->SetPosition(0);
  progresso->SetMax(FullPlanLength);
  TRunOutcome outcome = RunUnattendedInstallation(os::Os(), cl, [this](int staged) { progresso->SetPosition(staged); });
  // The bar shows what is in place: all of it, or, as the folder is as before, nothing.
  if (outcome.ExitCode != kExitInPlace) progresso->SetPosition(0);
  if (cl.MessageBoxes()) Mostra(outcome.Attention ? msg_atencao : msg_info, outcome.Text);
  return outcome.ExitCode;
}

}  // namespace qev
