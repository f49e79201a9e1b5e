#include "base/ufrmAcesso3.h"

namespace qev {

TfrmAcesso3* frmAcesso3 = nullptr;

TfrmAcesso3::TfrmAcesso3(TComponent* owner) : TForm(owner) {
  SetName("frmAcesso3");
  SetCaption("frmAcesso3");
  SetBorderStyle(TFormBorderStyle::bsSizeable);
  SetBounds(-2, 116, 312, 177);
}

TfrmAcesso3::~TfrmAcesso3() {
  if (frmAcesso3 == this) frmAcesso3 = nullptr;
}

}  // namespace qev
