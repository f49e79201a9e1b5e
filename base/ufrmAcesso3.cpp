/*
 * Builds an empty sizeable window from its settings alone, with no component rows, and clears the
 * global frmAcesso3 when that same instance is destroyed, so the global does not keep pointing at
 * a freed window.
 */
#include "base/ufrmAcesso3.h"

#include "base/Layout.h"

namespace qev {

TfrmAcesso3* frmAcesso3 = nullptr;

namespace {

constexpr TWindowSettings kWindow = {
    .Name = "frmAcesso3",
    .Caption = "frmAcesso3",
    .BorderStyle = TFormBorderStyle::bsSizeable,
    .Bounds = Bounds(-2, 116, 312, 177),
};

}  // namespace

TfrmAcesso3::TfrmAcesso3(TComponent* owner) : TForm(owner) { BuildLayout(*this, kWindow, {}); }

TfrmAcesso3::~TfrmAcesso3() {
  if (frmAcesso3 == this) frmAcesso3 = nullptr;
}

}  // namespace qev
