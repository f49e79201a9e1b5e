// The installation window, the operator's only screen, and the installation it runs.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "base/ufbase.h"
#include "framework/os/OsServices.h"
#include "install/CommandLine.h"
#include "install/InstallEngine.h"

namespace qev {

class TGradPan;
class TPanel;
class TBevel;
class TImage;
class TLabel3d;
class TsuiComboBox;
class TsuiGroupBox;
class TsuiRadioButton;
class TsuiProgressBar;

class TfrmAtualizacao : public TModelo {
 public:
  explicit TfrmAtualizacao(TComponent* owner);
  ~TfrmAtualizacao() override;

  TGradPan* GradPan1 = nullptr;
  TPanel* Panel2 = nullptr;
  TBevel* Bevel1 = nullptr;
  TsuiButton* btFechar = nullptr;
  TsuiButton* btInstalar = nullptr;
  TImage* Image1 = nullptr;
  TsuiComboBox* cbEscolha = nullptr;
  TsuiGroupBox* suiGroupBox1 = nullptr;
  TsuiRadioButton* opt1 = nullptr;
  TsuiRadioButton* opt2 = nullptr;
  TLabel3d* Label3d1 = nullptr;
  TsuiRadioButton* opt3 = nullptr;
  TsuiProgressBar* progresso = nullptr;
  TImage* Image2 = nullptr;
  TImage* Image3 = nullptr;

  void btFecharClick(TObject* sender);
  void btInstalarClick(TObject* sender);
  void clickOpts(TObject* sender);
  void cbEscolhaChange(TObject* sender);

  // The installation folder given on the command line (/DIR), used instead of the registry's.
  std::string DirSwitch;
  // Picks the model (0 card, 1 biometric) and the SDK option (1 to 3) as the operator would.
  void EscolheInstalacao(int model, int sdk);
  // /SILENT: the whole set or nothing, the bar moving, the result in the usual dialog unless
  // message boxes are suppressed; returns the exit code.
  int InstalaSemPerguntas(const TCommandLine& cl);

 private:
  // Who held each target before the writing began, for the installation log.
  std::map<std::string, std::vector<os::TProcessInfo>> heldBefore_;
  // Payloads the click wrote to the disk ahead, each waiting for the GravaRecurso of its target.
  std::vector<TStageResult> staged_;
  // Sets a dialog's text, writes it to the installation log and shows it.
  void Mostra(TsuiMessageDialog* dialog, const std::string& text);
  void CreateInstallationLayout();
  // Writes one payload into one file, putting in place what the click staged for it; reports its
  // own failure and returns false.
  bool GravaRecurso(const std::string& number, const std::string& path);
};

extern TfrmAtualizacao* frmAtualizacao;

}  // namespace qev
