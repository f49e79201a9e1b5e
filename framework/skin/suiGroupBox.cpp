/*
 * Paints the skinned group box. The frame's top edge runs through the middle of the caption's
 * height, and the caption is drawn over a patch of background 8 pixels in from the left.
 */
#include "framework/skin/suiGroupBox.h"

#include "framework/skin/SkinDraw.h"
#include "framework/skin/SkinMetrics.h"

namespace qev {

TsuiGroupBox::TsuiGroupBox(TComponent* owner) : TWinControl(owner) {
  Font().SetName(kSkinFontName);
  Font().SetHeight(-12);
}

void TsuiGroupBox::Paint(TCanvas& c) {
  FillArea(c, ClientRect(), Color());
  c.Font.Assign(Font());
  // A space is measured for an empty caption, so the frame still drops by half a text line.
  TPoint text = c.TextExtent(Caption().empty() ? std::string(" ") : Caption());
  c.Pen.Color = borderColor_;
  c.Pen.Width = 1;
  c.Brush.Style = TBrushStyle::bsClear;
  c.Rectangle({0, text.Y / 2, Width(), Height()});
  if (Caption().empty()) return;
  TRect r{8, 0, 8 + text.X, text.Y};
  // Clears the frame line behind the caption before drawing it.
  FillArea(c, r, Color());
  DrawTextIn(c, Font(), Font().Color(), Caption(), r, tfSingleLine | tfNoPrefix);
}

}  // namespace qev
