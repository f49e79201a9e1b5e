// The skinned drop-down list: a flat border, a flat button and the skin's item colours.
#pragma once

#include "framework/core/StdCtrls.h"
#include "framework/skin/SkinTypes.h"

namespace qev {

class TsuiComboBox : public TCustomComboBox {
 public:
  explicit TsuiComboBox(TComponent* owner);

  TColor BorderColor() const { return borderColor_; }
  void SetBorderColor(TColor c) { borderColor_ = c; }
  TColor ArrowColor() const { return arrowColor_; }
  void SetArrowColor(TColor c) { arrowColor_ = c; }
  TColor ButtonColor() const { return buttonColor_; }
  void SetButtonColor(TColor c) { buttonColor_ = c; }
  // Stored setting; the look here does not depend on it.
  TsuiUIStyle UIStyle() const { return uiStyle_; }
  void SetUIStyle(TsuiUIStyle s) { uiStyle_ = s; }

  void DrawItem(TCanvas& canvas, int index, const TRect& rect, TItemDrawState state) override;
  void PaintFrame(TCanvas& canvas, const TRect& client, const TRect& button) override;

 private:
  TsuiUIStyle uiStyle_ = TsuiUIStyle::WinXP;
  TColor borderColor_ = ColorRGB(104, 104, 104);
  TColor arrowColor_ = clBlack;
  TColor buttonColor_ = ColorRGB(239, 235, 222);
};

}  // namespace qev
