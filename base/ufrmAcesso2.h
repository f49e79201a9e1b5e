// Access window shown after a base window when the settings ask for it. This program's settings
// never do; the base window offers it to the programs whose settings do.
#pragma once

#include "framework/core/Form.h"

namespace qev {

class TfrmAcesso2 : public TForm {
 public:
  explicit TfrmAcesso2(TComponent* owner);
  ~TfrmAcesso2() override;
};

extern TfrmAcesso2* frmAcesso2;

}  // namespace qev
