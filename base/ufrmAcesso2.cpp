#include "base/ufrmAcesso2.h"

namespace qev {

TfrmAcesso2* frmAcesso2 = nullptr;

TfrmAcesso2::TfrmAcesso2(TComponent* owner) : TForm(owner) {
  SetName("frmAcesso2");
  SetCaption("frmAcesso2");
  SetBorderStyle(TFormBorderStyle::bsSizeable);
  SetBounds(-2, 116, 332, 208);
}

TfrmAcesso2::~TfrmAcesso2() {
  if (frmAcesso2 == this) frmAcesso2 = nullptr;
}

}  // namespace qev
