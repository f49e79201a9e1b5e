// The gradient panel: a container whose background runs from one colour to another, painted by the
// window it stands in.
#pragma once

#include "framework/core/Control.h"

namespace qev {

// gdVertical runs from StartColor at the top to EndColor at the bottom; gdHorizontal from
// the left edge to the right one.
enum class TGradDirection { gdVertical, gdHorizontal };

class TGradPan : public TWinControl {
 public:
  explicit TGradPan(TComponent* owner);

  TColor StartColor() const { return startColor_; }
  void SetStartColor(TColor c);
  TColor EndColor() const { return endColor_; }
  void SetEndColor(TColor c);
  TGradDirection Direction() const { return direction_; }
  void SetDirection(TGradDirection d);

  bool HasOwnWindow() const override { return false; }
  // Draws the gradient only: the panel shows no caption.
  void Paint(TCanvas& canvas) override;

 private:
  TColor startColor_ = clWhite;
  TColor endColor_ = clSilver;
  TGradDirection direction_ = TGradDirection::gdVertical;
};

}  // namespace qev
