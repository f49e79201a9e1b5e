#include "framework/skin/suiComboBox.h"

#include <algorithm>

#include "framework/skin/SkinMetrics.h"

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

TsuiGroupBox::TsuiGroupBox(TComponent* owner) : TWinControl(owner) {
  Font().SetName(kSkinFontName);
  Font().SetHeight(-12);
}

int ProgressPercent(int min, int max, int position) {
  if (max == min) return 0;
  return static_cast<int>(static_cast<long long>(position - min) * 100 / (max - min));
}

TsuiProgressBar::TsuiProgressBar(TComponent* owner) : TWinControl(owner) {}

void TsuiProgressBar::Changed() {
  StateChanged();
  if (TWinPeer* p = Peer()) p->Update();
}

void TsuiProgressBar::SetMin(int v) {
  if (v == min_) return;
  min_ = v;
  Changed();
}

void TsuiProgressBar::SetMax(int v) {
  if (v == max_) return;
  max_ = v;
  Changed();
}

void TsuiProgressBar::SetPosition(int v) {
  v = std::clamp(v, std::min(min_, max_), std::max(min_, max_));
  if (v == position_) return;
  position_ = v;
  Changed();
}

int TsuiProgressBar::DoneWidth() const {
  int inner = std::max(0, Width() - 2);
  if (max_ == min_) return 1;
  long long w = static_cast<long long>(position_ - min_) * inner / (max_ - min_);
  return static_cast<int>(std::clamp<long long>(w, 1, inner));
}

}  // namespace qev
