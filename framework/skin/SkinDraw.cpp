/*
 * Shared drawing steps. They fill a rectangle, write text in a recoloured font over what is
 * already drawn, dot a frame, and pick the parent's colour for pictures.
 */
#include "framework/skin/SkinDraw.h"

namespace qev {

void FillArea(TCanvas& c, const TRect& r, TColor color) {
  c.Brush.Style = TBrushStyle::bsSolid;
  c.Brush.Color = color;
  c.FillRect(r);
}

void DrawTextIn(TCanvas& c, const TFont& font, TColor color, const std::string& text, TRect r, unsigned flags) {
  // The canvas font is a copy, so changing its colour leaves the control's own font untouched.
  c.Font.Assign(font);
  c.Font.SetColor(color);
  c.Brush.Style = TBrushStyle::bsClear;
  c.DrawText(text, r, flags);
}

void DottedFrame(TCanvas& c, const TRect& r, TColor color) {
  c.Brush.Style = TBrushStyle::bsSolid;
  c.Brush.Color = color;
  // Dots start at the first pixel of each edge and skip every second one.
  for (int x = r.Left; x < r.Right; x += 2) {
    c.FillRect({x, r.Top, x + 1, r.Top + 1});
    c.FillRect({x, r.Bottom - 1, x + 1, r.Bottom});
  }
  for (int y = r.Top; y < r.Bottom; y += 2) {
    c.FillRect({r.Left, y, r.Left + 1, y + 1});
    c.FillRect({r.Right - 1, y, r.Right, y + 1});
  }
}

// A control without a parent falls back to its own colour.
TColor ColorBehind(const TControl& c) { return c.Parent() ? c.Parent()->Color() : c.Color(); }

}  // namespace qev
