// The skinned drop-down list.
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
  TsuiUIStyle UIStyle() const { return uiStyle_; }
  void SetUIStyle(TsuiUIStyle s) { uiStyle_ = s; }
  TColor BorderColor() const { return borderColor_; }
  void SetBorderColor(TColor c) { borderColor_ = c; }
  TColor ArrowColor() const { return arrowColor_; }
  void SetArrowColor(TColor c) { arrowColor_ = c; }
  TColor ButtonColor() const { return buttonColor_; }
  void SetButtonColor(TColor c) { buttonColor_ = c; }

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

class TsuiGroupBox : public TWinControl {
 public:
  explicit TsuiGroupBox(TComponent* owner);
  TsuiUIStyle UIStyle() const { return uiStyle_; }
  void SetUIStyle(TsuiUIStyle s) { uiStyle_ = s; }
  TColor BorderColor() const { return borderColor_; }
  void SetBorderColor(TColor c) { borderColor_ = c; }
  void Paint(TCanvas& canvas) override;

 private:
  TsuiUIStyle uiStyle_ = TsuiUIStyle::WinXP;
  TColor borderColor_ = ColorRGB(149, 149, 149);
};

// The whole percentage of a bar, rounded down; 0 when minimum and maximum are equal.
int ProgressPercent(int min, int max, int position);

class TsuiProgressBar : public TWinControl {
 public:
  explicit TsuiProgressBar(TComponent* owner);

  int Min() const { return min_; }
  int Max() const { return max_; }
  int Position() const { return position_; }
  void SetMin(int v);
  void SetMax(int v);
  // Repaints at once: the installation changes it without returning to the message loop.
  void SetPosition(int v);
  int Percent() const { return ProgressPercent(min_, max_, position_); }
  std::string CaptionText() const { return std::to_string(Percent()) + "%"; }
  // Width of the done part inside the border, at least one pixel.
  int DoneWidth() const;

  TsuiUIStyle UIStyle() const { return uiStyle_; }
  void SetUIStyle(TsuiUIStyle s) { uiStyle_ = s; }
  TColor BorderColor() const { return borderColor_; }
  void SetBorderColor(TColor c) { borderColor_ = c; }
  bool ShowCaption() const { return showCaption_; }
  void SetShowCaption(bool v) { showCaption_ = v; }
  TColor CaptionColor() const { return captionColor_; }
  void SetCaptionColor(TColor c) { captionColor_ = c; }

  void Paint(TCanvas& canvas) override;

 private:
  void Changed();
  int min_ = 0, max_ = 100, position_ = 0;
  TsuiUIStyle uiStyle_ = TsuiUIStyle::MacOS;
  TColor borderColor_ = ColorRGB(127, 127, 127);
  bool showCaption_ = true;
  TColor captionColor_ = clBlack;
};

}  // namespace qev
