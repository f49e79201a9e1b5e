// The skinned group box: a flat frame with its caption set into the top edge.
#pragma once

#include "framework/core/Control.h"
#include "framework/skin/SkinTypes.h"

namespace qev {

class TsuiGroupBox : public TWinControl {
 public:
  explicit TsuiGroupBox(TComponent* owner);
  TNativeKind NativeKind() const override { return TNativeKind::GroupBox; }
  TColor BorderColor() const { return borderColor_; }
  void SetBorderColor(TColor c) { borderColor_ = c; }
  // Stored setting; the look here does not depend on it.
  TsuiUIStyle UIStyle() const { return uiStyle_; }
  void SetUIStyle(TsuiUIStyle s) { uiStyle_ = s; }

  void Paint(TCanvas& canvas) override;

 private:
  TsuiUIStyle uiStyle_ = TsuiUIStyle::WinXP;
  TColor borderColor_ = ColorRGB(149, 149, 149);
};

}  // namespace qev
