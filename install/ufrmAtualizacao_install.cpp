// The installation as the operator sees it: the guards, the folder, one file per plan entry,
// each written by the engine and reported in the window's dialogs.
#include <algorithm>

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

  const int positionBefore = progresso->Position();
  progresso->SetPosition(0);
  btInstalar->SetEnabled(false);

  std::optional<std::string> folder = LocateInstallation(os, DirSwitch);
  if (!folder) {
    Mostra(msg_info,
           "Não foi possível localizar o sistema em seu computador! Verifique se foi corretamente instalado!");
    return;
  }

  // One installation per folder at a time, from before the first write to after the last.
  std::unique_ptr<os::TFolderLock> lock = os.LockFolder(*folder);
  if (!lock) {
    // As when a module is open: nothing written, the button and the bar as they were.
    progresso->SetPosition(positionBefore);
    btInstalar->SetEnabled(true);
    Log("Another installation is in progress in this folder: nothing written");
    Mostra(msg_atencao, kAnotherInstallationText);
    return;
  }
  const std::vector<TPlanEntry> plan =
      InstallationPlan(cbEscolha->ItemIndex(), opt1->Checked(), opt2->Checked(), opt3->Checked());
  // What a run cut short by an error left staged is ours to remove, before the folder is cleaned.
  auto discardStaged = [&] {
    for (TStageResult& stage : staged_) DiscardStaged(os, stage.File);
    staged_.clear();
  };
  discardStaged();
  CleanLeftovers(os, *folder, plan);

  heldBefore_.clear();
  if (InstallLog()) {
    std::vector<std::string> present;
    for (const TPlanEntry& e : plan)
      if (os.FileExists(TargetPath(*folder, e))) present.push_back(TargetPath(*folder, e));
    std::vector<std::vector<os::TProcessInfo>> held = os.FileHoldersOf(present);
    for (size_t i = 0; i < present.size(); ++i) heldBefore_[present[i]] = held[i];
  }

  progresso->SetMax(FullPlanLength);
  // Every payload goes to the disk beside its target first: flushed together, they cost less.
  staged_ = StagePayloads(os, *folder, plan);
  int failed = 0;
  for (const TPlanEntry& entry : plan)
    if (!GravaRecurso(entry.Number, TargetPath(*folder, entry))) ++failed;
  discardStaged();
  lock.reset();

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
  // Who holds the file, before writing for the log, and after a failure for the operator too.
  std::vector<os::TProcessInfo> holders;
  TFileFacts old;
  if (InstallLog()) {
    old = FactsOfFile(os, path);
    if (auto it = heldBefore_.find(path); it != heldBefore_.end()) holders = it->second;
  }
  TFileResult result;
  auto stage =
      std::find_if(staged_.begin(), staged_.end(), [&](const TStageResult& s) { return s.File.Target == path; });
  if (stage == staged_.end()) {
    result = WritePayload(os, number, path);
  } else {
    result = stage->Result.Written() ? ReplaceTarget(os, stage->File) : stage->Result;
    staged_.erase(stage);
  }
  if (!result.Written()) holders = os.FileHolders(path);
  std::string outcome = result.Written() ? "written" : DescribeFailure(result, holders) + "; kept as it was";
  if (result.Written() && !holders.empty()) outcome += " (it was in use by " + HoldersLogText(holders) + ")";
  LogFile(os, path, old, number, outcome);
  if (result.Written()) {
    progresso->SetPosition(progresso->Position() + 1);
    return true;
  }
  Screen->SetCursor(TCursor::crDefault);
  Mostra(msg_atencao, holders.empty() ? result.ErrorText : result.ErrorText + "\rEm uso por: " + HoldersText(holders));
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
