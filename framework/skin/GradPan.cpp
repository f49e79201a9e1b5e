/*
 * The gradient panel keeps its two colours and direction, and each setter repaints only on a real
 * change. Paint fills vertical gradients through the canvas and builds horizontal ones column by
 * column.
 */
#include "framework/skin/GradPan.h"

namespace qev {

// A new panel is 185 by 41 pixels at the origin.
TGradPan::TGradPan(TComponent* owner) : TWinControl(owner) { SetBounds(0, 0, 185, 41); }

void TGradPan::SetStartColor(TColor c) {
  // An unchanged value returns early, so no repaint is requested.
  if (c == startColor_) return;
  startColor_ = c;
  Invalidate();
}

void TGradPan::SetEndColor(TColor c) {
  if (c == endColor_) return;
  endColor_ = c;
  Invalidate();
}

void TGradPan::SetDirection(TGradDirection d) {
  if (d == direction_) return;
  direction_ = d;
  Invalidate();
}

void TGradPan::Paint(TCanvas& canvas) {
  const TRect r = ClientRect();
  if (direction_ == TGradDirection::gdVertical) {
    canvas.GradientFillV(r, startColor_, endColor_);
    return;
  }
  // The canvas has vertical gradients only: one column at a time, mixed as they are.
  TWidgetSet* ws = WidgetSet();
  // System colours are turned into RGB when a widget set exists, so their channels can be mixed.
  const TColor a = ws ? ws->ColorToRGB(startColor_) : startColor_;
  const TColor b = ws ? ws->ColorToRGB(endColor_) : endColor_;
  const int w = r.Width();
  canvas.Brush.Style = TBrushStyle::bsSolid;
  for (int x = 0; x < w; ++x) {
    // Linear integer mix per channel, from the first column to the last: with w 3 and red 0 to
    // 255, columns get 0, 127 and 255. A one-column panel gets the start colour.
    auto mix = [&](int ca, int cb) { return w > 1 ? ca + (cb - ca) * x / (w - 1) : ca; };
    canvas.Brush.Color = ColorRGB(mix(RedOf(a), RedOf(b)), mix(GreenOf(a), GreenOf(b)), mix(BlueOf(a), BlueOf(b)));
    canvas.FillRect({r.Left + x, r.Top, r.Left + x + 1, r.Bottom});
  }
}

}  // namespace qev
