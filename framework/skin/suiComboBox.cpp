#include "framework/skin/suiComboBox.h"

namespace qev {

TsuiComboBox::TsuiComboBox(TComponent* owner) : TWinControl(owner) {
  SetTabStop(true);
  SetColor(clWhite);
}

void TsuiComboBox::SetItems(const std::vector<std::string>& items) {
  items_ = items;
  if (itemIndex_ >= static_cast<int>(items_.size())) itemIndex_ = -1;
  StateChanged();
}

void TsuiComboBox::SetItemIndex(int i) {
  if (i < -1 || i >= static_cast<int>(items_.size())) i = -1;
  if (i == itemIndex_) return;
  itemIndex_ = i;
  SetCaption(i >= 0 ? items_[static_cast<size_t>(i)] : std::string());
  StateChanged();
}

void TsuiComboBox::UserSelect(int i) {
  SetItemIndex(i);
  if (OnChange) OnChange(this);
}

}  // namespace qev
