// Access window shown after a base window when the settings ask for it. This program's settings
// never do; the base window offers it to the programs whose settings do.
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
