/*
 * Builds an empty sizeable window from its settings alone, with no component rows, and clears the
 * global frmAcesso2 when that same instance is destroyed, so the global does not keep pointing at
 * a freed window.
 */
#include "base/ufrmAcesso2.h"

#include "base/Layout.h"

namespace qev {

TfrmAcesso2* frmAcesso2 = nullptr;

namespace {

constexpr TWindowSettings kWindow = {
    .Name = "frmAcesso2",
    .Caption = "frmAcesso2",
    .BorderStyle = TFormBorderStyle::bsSizeable,
    .Bounds = Bounds(-2, 116, 332, 208),
};

}  // namespace

TfrmAcesso2::TfrmAcesso2(TComponent* owner) : TForm(owner) { BuildLayout(*this, kWindow, {}); }

TfrmAcesso2::~TfrmAcesso2() {
  if (frmAcesso2 == this) frmAcesso2 = nullptr;
}

}  // namespace qev
