#include "install/ufrmAtualizacao.h"

namespace qev {

TfrmAtualizacao* frmAtualizacao = nullptr;

TfrmAtualizacao::TfrmAtualizacao(TComponent* owner) : TForm(owner) {
  SetName("frmAtualizacao");
  SetCaption("  Sistema QEV :: Configuração do Controle de Acesso Topdata");
  SetBorderStyle(TFormBorderStyle::bsSingle);
  SetPosition(TPosition::poScreenCenter);
  SetClientSize(506, 394);
}

TfrmAtualizacao::~TfrmAtualizacao() {
  if (frmAtualizacao == this) frmAtualizacao = nullptr;
}

}  // namespace qev
