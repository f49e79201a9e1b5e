// The standard edit and drop-down list: the bases that the skinned and data controls build on.
#pragma once

#include <string>
#include <vector>

#include "framework/core/Control.h"

namespace qev {

class TCustomEdit : public TWinControl {
 public:
  explicit TCustomEdit(TComponent* owner);
  TNativeKind NativeKind() const override { return TNativeKind::Edit; }

  const std::string& Text() const { return Caption(); }
  void SetText(const std::string& t) { SetCaption(t); }
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool v);
  // The edit's own clear: the text becomes empty.
  virtual void Clear() { SetText(""); }

  TNotifyEvent OnChange;
  // Backend entry: the operator changed the text in the native edit.
  void NativeTextChanged(const std::string& text);

 private:
  bool readOnly_ = false;
};

// How one item of a list is to be drawn: the list leaves its items to the control.
struct TItemDrawState {
  bool Selected = false;
  bool Disabled = false;
  bool Focused = false;
  bool InField = false;  // the closed list's field, not a line of the dropped list
};

// A drop-down list to choose one of its items from. The backend shows the closed list and, while
// it is dropped, the list of items; it leaves the drawing of the items, and of the frame, to the
// control.
class TCustomComboBox : public TWinControl {
 public:
  explicit TCustomComboBox(TComponent* owner);
  TNativeKind NativeKind() const override { return TNativeKind::ComboBox; }
  // Return and Escape belong to a dropped list (they pick or close), not to the form.
  bool WantsKeyFirst(std::uint16_t key) const override { return droppedDown_ && (key == vkReturn || key == vkEscape); }
  // The chosen item's text.
  std::string AccessibleValue() const override {
    return itemIndex_ >= 0 ? items_[static_cast<size_t>(itemIndex_)] : "";
  }

  bool DroppedDown() const { return droppedDown_; }
  // Opening marks the selected item in the dropped list.
  void SetDroppedDown(bool v);
  // The item the dropped list marks (under the pointer, or moved to with the keys); -1 for none.
  int HotIndex() const { return hotIndex_; }
  void SetHotIndex(int i);
  // Where a navigation key moves from item `from` (Up, Down, Left, Right, Home, End, Page Up,
  // Page Down; a page is `page` items), or -2 when the key does not move.
  int IndexAfterKey(int from, std::uint16_t key, int page) const;
  // The next item after `from` whose text starts with the letter, round the end; -1 for none.
  int IndexOfLetter(int from, wchar_t letter) const;

  const std::vector<std::string>& Items() const { return items_; }
  void SetItems(const std::vector<std::string>& items);
  int ItemIndex() const { return itemIndex_; }
  // A change by the program raises no OnChange.
  void SetItemIndex(int i);
  int ItemHeight() const { return itemHeight_; }
  void SetItemHeight(int h) { itemHeight_ = h; }

  TNotifyEvent OnChange;
  // The operator chose an item (in the list or with the keys): raises OnChange.
  void UserSelect(int i);

  // Draws one item, or the empty field when index is not an item's.
  virtual void DrawItem(TCanvas& canvas, int index, const TRect& rect, TItemDrawState state) = 0;
  // Draws the closed list's border and drop-down button over its field; `button` is where the button
  // stands.
  virtual void PaintFrame(TCanvas& canvas, const TRect& client, const TRect& button) {
    (void)canvas, (void)client, (void)button;
  }

 private:
  std::vector<std::string> items_;
  int itemIndex_ = -1;
  int itemHeight_ = 16;
  int hotIndex_ = -1;
  bool droppedDown_ = false;
};

}  // namespace qev
