// The drawing surface. The Win32 backend draws with GDI; tests record the calls.
#pragma once

#include <string>

#include "framework/core/Font.h"
#include "framework/core/Image.h"
#include "framework/core/Types.h"

namespace qev {

// Text flags, with the values of the Win32 DrawText flags so a backend passes them through.
enum TTextFlag : unsigned {
  tfLeft = 0x0,
  tfCenter = 0x1,
  tfRight = 0x2,
  tfVCenter = 0x4,
  tfBottom = 0x8,
  tfWordBreak = 0x10,
  tfSingleLine = 0x20,
  tfExpandTabs = 0x40,
  tfCalcRect = 0x400,
  tfNoPrefix = 0x800,
  tfEndEllipsis = 0x8000,
};

enum class TBrushStyle { bsSolid, bsClear };

struct TBrush {
  TColor Color = clWhite;
  TBrushStyle Style = TBrushStyle::bsSolid;
};

struct TPen {
  TColor Color = clBlack;
  int Width = 1;
};

class TCanvas {
 public:
  virtual ~TCanvas() = default;

  TBrush Brush;
  TPen Pen;
  TFont Font;

  // Fills with Brush.Color.
  virtual void FillRect(const TRect& r) = 0;
  // Outline with Pen, filled with Brush unless the brush is clear.
  virtual void Rectangle(const TRect& r) = 0;
  virtual void Line(int x1, int y1, int x2, int y2) = 0;
  // The system's dotted focus frame; drawn by inverting, so drawing it again takes it away.
  virtual void FocusRect(const TRect& r) = 0;
  // Vertical gradient from top colour to bottom colour.
  virtual void GradientFillV(const TRect& r, TColor top, TColor bottom) = 0;
  // Text in Font; the background is filled with Brush unless the brush is clear.
  // With tfCalcRect the rectangle is adjusted and nothing is drawn.
  virtual void DrawText(const std::string& text, TRect& r, unsigned flags) = 0;
  virtual TPoint TextExtent(const std::string& text) = 0;
  // Copies a picture at its natural size, cut to the clip area.
  virtual void Draw(int x, int y, const TPixelImage& image) = 0;
  virtual void StretchDraw(const TRect& r, const TPixelImage& image) = 0;

  // Moves the origin to the rectangle's top-left corner and clips to it, for a child's paint.
  virtual void PushClip(const TRect& r) = 0;
  virtual void PopClip() = 0;
};

}  // namespace qev
