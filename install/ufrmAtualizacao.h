// The installation window, the operator's only screen.
#pragma once

#include "framework/core/Form.h"

namespace qev {

class TfrmAtualizacao : public TForm {
 public:
  explicit TfrmAtualizacao(TComponent* owner);
  ~TfrmAtualizacao() override;
};

extern TfrmAtualizacao* frmAtualizacao;

}  // namespace qev
