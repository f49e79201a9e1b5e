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

TCustomComboBox::TCustomComboBox(TComponent* owner) : TWinControl(owner) {
  SetTabStop(true);
  SetColor(clWindow);
}

void TCustomComboBox::SetItems(const std::vector<std::string>& items) {
  items_ = items;
  if (itemIndex_ >= static_cast<int>(items_.size())) itemIndex_ = -1;
  StateChanged();
}

void TCustomComboBox::SetItemIndex(int i) {
  if (i < -1 || i >= static_cast<int>(items_.size())) i = -1;
  if (i == itemIndex_) return;
  itemIndex_ = i;
  SetCaption(i >= 0 ? items_[static_cast<size_t>(i)] : std::string());
  StateChanged();
}

void TCustomComboBox::UserSelect(int i) {
  SetItemIndex(i);
  if (OnChange) OnChange(this);
}

}  // namespace qev
