// The skinned progress bar: a flat border, the done part in striped tiles, the percentage on top.
#pragma once

#include <string>

#include "framework/core/Control.h"
#include "framework/skin/SkinTypes.h"

namespace qev {

// The whole percentage of a bar, rounded down; 0 when minimum and maximum are equal.
int ProgressPercent(int min, int max, int position);

class TsuiProgressBar : public TWinControl {
 public:
  explicit TsuiProgressBar(TComponent* owner);
  TNativeKind NativeKind() const override { return TNativeKind::ProgressBar; }
  // The position read and set, and the range read.
  bool AnswerNative(TNativeRequest& request) override;

  int Min() const { return min_; }
  int Max() const { return max_; }
  int Position() const { return position_; }
  void SetMin(int v);
  void SetMax(int v);
  // Repaints at once: the installation changes it without returning to the message loop.
  void SetPosition(int v);
  int Percent() const { return ProgressPercent(min_, max_, position_); }
  std::string CaptionText() const { return std::to_string(Percent()) + "%"; }
  // The percentage as the bar shows it.
  std::string AccessibleValue() const override { return CaptionText(); }
  // Width of the done part inside the border, at least one pixel.
  int DoneWidth() const;

  TColor BorderColor() const { return borderColor_; }
  void SetBorderColor(TColor c) { borderColor_ = c; }
  bool ShowCaption() const { return showCaption_; }
  void SetShowCaption(bool v) { showCaption_ = v; }
  TColor CaptionColor() const { return captionColor_; }
  void SetCaptionColor(TColor c) { captionColor_ = c; }
  // Stored setting; the bar always wears the striped tiles.
  TsuiUIStyle UIStyle() const { return uiStyle_; }
  void SetUIStyle(TsuiUIStyle s) { uiStyle_ = s; }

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
