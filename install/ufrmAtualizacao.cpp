/*
 * Builds the installation window and keeps its SDK options in step with the chosen model. The
 * checked option is shown in bold. When the biometric model is chosen, the first option is greyed
 * out and its check moves to the second.
 */
#include "install/ufrmAtualizacao.h"

#include "framework/core/Application.h"
#include "framework/skin/suiCheckBox.h"
#include "framework/skin/suiComboBox.h"
#include "install/Payloads.h"

namespace qev {

// Cleared by the destructor only while it still points at that window.
TfrmAtualizacao* frmAtualizacao = nullptr;

TfrmAtualizacao::TfrmAtualizacao(TComponent* owner) : TModelo(owner) { CreateInstallationLayout(); }

TfrmAtualizacao::~TfrmAtualizacao() {
  if (frmAtualizacao == this) frmAtualizacao = nullptr;
}

void TfrmAtualizacao::btFecharClick(TObject*) { Close(); }

void TfrmAtualizacao::clickOpts(TObject*) {
  // Every option is reset to regular first, so only the checked one ends up bold.
  for (TsuiRadioButton* o : {opt1, opt2, opt3}) o->Font().SetStyle(TFontStyles{});  // regular
  for (TsuiRadioButton* o : {opt1, opt2, opt3})
    if (o->Checked()) o->Font().SetStyle(fsBold);
}

void TfrmAtualizacao::cbEscolhaChange(TObject* sender) {
  if (cbEscolha->ItemIndex() == CardModelIndex) {
    opt1->Font().SetColor(clBlack);
    opt1->SetEnabled(true);
    return;
  }
  opt1->SetEnabled(false);
  opt1->Font().SetColor(clSilver);
  // The first option has no biometric module, so its check moves to opt2 before the bold style is
  // redone.
  if (opt1->Checked()) opt2->SetChecked(true);
  clickOpts(sender);
}

}  // namespace qev
