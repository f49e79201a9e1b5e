// The skinned drop-down list: a native list with a flat border and button drawn over it.
#pragma once

#include <string>
#include <vector>

#include "framework/core/Control.h"
#include "framework/skin/SkinTypes.h"

namespace qev {

class TsuiComboBox : public TWinControl {
 public:
  explicit TsuiComboBox(TComponent* owner);
  TNativeKind NativeKind() const override { return TNativeKind::ComboBox; }

  const std::vector<std::string>& Items() const { return items_; }
  void SetItems(const std::vector<std::string>& items);
  int ItemIndex() const { return itemIndex_; }
  // A change by the program raises no OnChange.
  void SetItemIndex(int i);
  int ItemHeight() const { return itemHeight_; }
  void SetItemHeight(int h) { itemHeight_ = h; }
  TColor BorderColor() const { return borderColor_; }
  void SetBorderColor(TColor c) { borderColor_ = c; }
  TColor ArrowColor() const { return arrowColor_; }
  void SetArrowColor(TColor c) { arrowColor_ = c; }
  TColor ButtonColor() const { return buttonColor_; }
  void SetButtonColor(TColor c) { buttonColor_ = c; }
  // Stored setting; the look here does not depend on it.
  TsuiUIStyle UIStyle() const { return uiStyle_; }
  void SetUIStyle(TsuiUIStyle s) { uiStyle_ = s; }

  TNotifyEvent OnChange;
  // The operator chose an item (in the list or with the keys): raises OnChange.
  void UserSelect(int i);

 private:
  std::vector<std::string> items_;
  int itemIndex_ = -1;
  int itemHeight_ = 16;
  TsuiUIStyle uiStyle_ = TsuiUIStyle::WinXP;
  TColor borderColor_ = ColorRGB(104, 104, 104);
  TColor arrowColor_ = clBlack;
  TColor buttonColor_ = ColorRGB(239, 235, 222);
};

}  // namespace qev
