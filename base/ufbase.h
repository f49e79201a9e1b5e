// The base window of the program's windows: skinned frame, title-bar buttons, keys, the rule
// that keeps windows on the screen, access windows, standard dialogs and component helpers.
#pragma once

#include <cstdint>
#include <string>

#include "framework/core/Form.h"
#include "framework/skin/suiButton.h"
#include "framework/skin/suiDlg.h"
#include "framework/skin/suiForm.h"

namespace qev {

class TModelo : public TForm {
 public:
  explicit TModelo(TComponent* owner);

  TsuiForm* suiForm1 = nullptr;
  TsuiMessageDialog* msg_info = nullptr;
  // Offered to derived windows that search; this program's own windows do not show it.
  TsuiInputDialog* msg_procura = nullptr;
  // Offered to derived windows that ask a question; this program's own windows do not show it.
  TsuiMessageDialog* msg_sn = nullptr;
  TsuiMessageDialog* msg_atencao = nullptr;
  TsuiImageButton* btXMinimizarX = nullptr;
  TsuiImageButton* btYMinimizarY = nullptr;
  // Hidden unless the settings name a turnstile module, which this program's settings never do.
  TsuiImageButton* btZCatracaZ = nullptr;

  // Offered to derived windows with edits and queries; this program's own windows do not call them.
  void BloqueiaComponentes(TComponent* component);
  void LimpaEdits(TComponent* component);
  void FechaQuerys(TComponent* component);
  // Focus colours for the edits of derived windows; this program's own windows do not bind them.
  void focus(TObject* sender);
  void semfocus(TObject* sender);

  void FormKeyDown(TObject* sender, std::uint16_t& key, TShiftState shift);
  void FormShow(TObject* sender);
  void FormResize(TObject* sender);
  void btXMinimizarXClick(TObject* sender);
  void btYMinimizarYClick(TObject* sender);
  void btZCatracaZClick(TObject* sender);

  void CreateParams(TCreateParams& params) override;
  void WMMove() override;

 protected:
  void AjustaTermos(TComponent* owner);
  std::string TermoPublico(bool capitalised, bool plural) const;
  bool AbreControleCatraca();

 private:
  void CreateLayout();
  void PlaceTitleButtons();
  void BringUpCalculator();
};

}  // namespace qev
