/*
 * Declares the GDI canvas, together with the colour and font conversions that Glue.cpp uses as
 * well. A TGdiCanvas wraps a DC it neither gets nor releases, so the DC must outlive the canvas.
 */
#pragma once

#include <windows.h>

#include "framework/core/Canvas.h"

namespace qev::win32 {

// The GDI font for a font description, cached for the life of the process.
HFONT FontHandle(const TFont& font);
// Turns a framework colour into a GDI one, resolving system colours to their current values.
COLORREF ToColorRef(TColor c);

class TGdiCanvas : public TCanvas {
 public:
  explicit TGdiCanvas(HDC dc) : dc_(dc) {}

  void FillRect(const TRect& r) override;
  void Rectangle(const TRect& r) override;
  void Line(int x1, int y1, int x2, int y2) override;
  void FocusRect(const TRect& r) override;
  void GradientFillV(const TRect& r, TColor top, TColor bottom) override;
  void DrawText(const std::string& text, TRect& r, unsigned flags) override;
  TPoint TextExtent(const std::string& text) override;
  void Draw(int x, int y, const TPixelImage& image) override;
  void StretchDraw(const TRect& r, const TPixelImage& image) override;
  void PushClip(const TRect& r) override;
  void PopClip() override;

 private:
  // Borrowed from the caller, for example from a TWindowDC or a DRAWITEMSTRUCT.
  HDC dc_;
};

}  // namespace qev::win32
