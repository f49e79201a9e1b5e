#include "framework/core/StdCtrls.h"

namespace qev {

TCustomEdit::TCustomEdit(TComponent* owner) : TWinControl(owner) {
  SetTabStop(true);
  SetColor(clWindow);
  SetCursor(TCursor::crIBeam);
}

void TCustomEdit::SetReadOnly(bool v) {
  if (v == readOnly_) return;
  readOnly_ = v;
  StateChanged();
}

void TCustomEdit::NativeTextChanged(const std::string& text) {
  if (text == Caption()) return;
  SetCaption(text);
  if (OnChange) OnChange(this);
}

}  // namespace qev
