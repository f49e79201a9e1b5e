/*
 * Holds the edit and combo box state; each setter calls StateChanged only when a value really
 * changed. The combo box's index helpers only compute a target item for a key or a typed letter;
 * they never move the selection themselves.
 */
#include "framework/core/StdCtrls.h"

#include <algorithm>
#include <cctype>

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
  // Text the native control reports back unchanged raises no OnChange.
  if (text == Caption()) return;
  SetCaption(text);
  if (OnChange) OnChange(this);
}

TCustomComboBox::TCustomComboBox(TComponent* owner) : TWinControl(owner) {
  SetTabStop(true);
  SetColor(clWindow);
  // The dropped list takes the pointer while it is open.
  captureOnPress_ = false;
}

void TCustomComboBox::SetItems(const std::vector<std::string>& items) {
  items_ = items;
  if (itemIndex_ >= static_cast<int>(items_.size())) itemIndex_ = -1;
  if (hotIndex_ >= static_cast<int>(items_.size())) hotIndex_ = -1;
  StateChanged();
}

void TCustomComboBox::SetDroppedDown(bool v) {
  if (v == droppedDown_) return;
  droppedDown_ = v;
  // Opening the list highlights the selected item; closing it clears the highlight.
  hotIndex_ = v ? itemIndex_ : -1;
  StateChanged();
}

void TCustomComboBox::SetHotIndex(int i) {
  if (i < -1 || i >= static_cast<int>(items_.size())) i = -1;
  if (i == hotIndex_) return;
  hotIndex_ = i;
  StateChanged();
}

int TCustomComboBox::IndexAfterKey(int from, std::uint16_t key, int page) const {
  const int last = static_cast<int>(items_.size()) - 1;
  // -2 means no move, for an empty list or a key that does not navigate. Example: from 2 with
  // vkPrior and page 10, 2 - 10 = -8 clamps to 0.
  if (last < 0) return -2;
  int to = from;
  switch (key) {
    case vkUp:
    case vkLeft: to = from - 1; break;
    case vkDown:
    case vkRight: to = from + 1; break;
    case vkHome: to = 0; break;
    case vkEnd: to = last; break;
    case vkPrior: to = from - std::max(1, page); break;
    case vkNext: to = from + std::max(1, page); break;
    default: return -2;
  }
  // From no selection, any move lands on the first item.
  if (from < 0) to = key == vkEnd ? last : 0;
  return std::clamp(to, 0, last);
}

int TCustomComboBox::IndexOfLetter(int from, wchar_t letter) const {
  // Only ASCII is folded to lower case; other codes compare as they are, and only the first byte
  // of each item is checked.
  auto lower = [](unsigned c) { return c < 128 ? static_cast<unsigned>(std::tolower(static_cast<int>(c))) : c; };
  const int n = static_cast<int>(items_.size());
  for (int step = 1; step <= n; ++step) {
    // The search starts just after from and wraps: with n = 3 and from = 1 it checks 2, 0, 1, and
    // with from = -1 it starts at 0. An empty list skips the loop and returns -1.
    int i = ((from < 0 ? -1 : from) + step) % n;
    const std::string& t = items_[static_cast<size_t>(i)];
    if (!t.empty() && lower(static_cast<unsigned char>(t[0])) == lower(static_cast<unsigned>(letter))) return i;
  }
  return -1;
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
