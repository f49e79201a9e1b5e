// Access window shown after a base window when the settings ask for it.
#pragma once

#include "framework/core/Form.h"

namespace qev {

class TfrmAcesso3 : public TForm {
 public:
  explicit TfrmAcesso3(TComponent* owner);
  ~TfrmAcesso3() override;
};

extern TfrmAcesso3* frmAcesso3;

}  // namespace qev
