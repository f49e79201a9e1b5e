/*
 * Paints the panel, bevel and picture controls using one pair of edge colours and two shared
 * drawing helpers, and loads a picture control's image from a JPEG resource. Each setter stores
 * its value and asks for a repaint only when the value changed; Paint later draws from the stored
 * fields. LoadJpegResource finds the resource, decodes it with DecodeJpeg and only then calls
 * SetPicture, so a failed load leaves the current picture in place.
 */
#include "framework/core/ExtCtrls.h"

#include <utility>

#include "framework/core/Exception.h"
#include "framework/core/Jpeg.h"
#include "framework/os/OsServices.h"

namespace qev {

namespace {

// The system's 3-D edge colours, fixed so the look does not follow the desktop theme.
constexpr TColor kEdgeShadow = ColorRGB(160, 160, 160);
constexpr TColor kEdgeHighlight = clWhite;

// Sets the pen on every call, so a line never takes a colour or width left on the canvas by
// earlier drawing.
void DrawLine(TCanvas& canvas, TColor color, int x1, int y1, int x2, int y2) {
  canvas.Pen.Color = color;
  canvas.Pen.Width = 1;
  canvas.Line(x1, y1, x2, y2);
}

// A 1-pixel frame inside r: top and left in one colour, bottom and right (with both far
// corners) in the other.
void Frame3D(TCanvas& canvas, const TRect& r, TColor topLeft, TColor bottomRight) {
  if (r.Width() <= 0 || r.Height() <= 0) return;
  DrawLine(canvas, topLeft, r.Left, r.Top, r.Right, r.Top);
  DrawLine(canvas, topLeft, r.Left, r.Top, r.Left, r.Bottom);
  // Right and Bottom lie just outside the rectangle, so the far edges are drawn one pixel in: for
  // {0, 0, 10, 5} the bottom line runs at y = 4 and the right one at x = 9.
  DrawLine(canvas, bottomRight, r.Left, r.Bottom - 1, r.Right, r.Bottom - 1);
  DrawLine(canvas, bottomRight, r.Right - 1, r.Top, r.Right - 1, r.Bottom);
}

}  // namespace

// ---- TPanel

TPanel::TPanel(TComponent* owner) : TWinControl(owner) {
  SetColor(clBtnFace);
  SetBounds(0, 0, 185, 41);
}

void TPanel::SetBevelOuter(TBevelCut v) {
  if (v == bevelOuter_) return;
  bevelOuter_ = v;
  Invalidate();
}

void TPanel::Paint(TCanvas& canvas) {
  TRect r = ClientRect();
  canvas.Brush.Color = Color();
  canvas.Brush.Style = TBrushStyle::bsSolid;
  canvas.FillRect(r);
  // Raised puts the light colour on top and left and the shadow on bottom and right, and lowered
  // swaps them; the caption rectangle then shrinks by one pixel per side so centred text stays
  // inside the frame.
  if (bevelOuter_ != TBevelCut::bvNone) {
    bool raised = bevelOuter_ == TBevelCut::bvRaised;
    Frame3D(canvas, r, raised ? kEdgeHighlight : kEdgeShadow, raised ? kEdgeShadow : kEdgeHighlight);
    r = {r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
  }
  if (Caption().empty()) return;
  canvas.Font.Assign(Font());
  if (!Enabled()) canvas.Font.SetColor(clGrayText);
  // A clear brush keeps the text from painting its own background over the fill and the bevel.
  canvas.Brush.Style = TBrushStyle::bsClear;
  canvas.DrawText(Caption(), r, tfCenter | tfVCenter | tfSingleLine);
}

// ---- TBevel

TBevel::TBevel(TComponent* owner) : TGraphicControl(owner) { SetBounds(0, 0, 50, 50); }

void TBevel::SetShape(TBevelShape v) {
  if (v == shape_) return;
  shape_ = v;
  Invalidate();
}

void TBevel::SetStyle(TBevelStyle v) {
  if (v == style_) return;
  style_ = v;
  Invalidate();
}

void TBevel::Paint(TCanvas& canvas) {
  // Light falls from the top left: a cut-in edge is dark along its top and left.
  const bool lowered = style_ == TBevelStyle::bsLowered;
  const TColor c1 = lowered ? kEdgeShadow : kEdgeHighlight;
  const TColor c2 = lowered ? kEdgeHighlight : kEdgeShadow;
  const int w = Width(), h = Height();
  switch (shape_) {
    case TBevelShape::bsBox: Frame3D(canvas, ClientRect(), c1, c2); break;
    case TBevelShape::bsFrame:
      // Two outlines one pixel apart: a groove when lowered, a ridge when raised.
      Frame3D(canvas, {0, 0, w - 1, h - 1}, c1, c1);
      // With w = 10 the first outline puts c1 at x = 0 and x = 8, and the second puts c2 at x = 1
      // and x = 9, so each side shows a dark line and a light line next to each other.
      Frame3D(canvas, {1, 1, w, h}, c2, c2);
      break;
    case TBevelShape::bsTopLine:
      DrawLine(canvas, c1, 0, 0, w, 0);
      DrawLine(canvas, c2, 0, 1, w, 1);
      break;
    case TBevelShape::bsBottomLine:
      DrawLine(canvas, c1, 0, h - 2, w, h - 2);
      DrawLine(canvas, c2, 0, h - 1, w, h - 1);
      break;
    case TBevelShape::bsLeftLine:
      DrawLine(canvas, c1, 0, 0, 0, h);
      DrawLine(canvas, c2, 1, 0, 1, h);
      break;
    case TBevelShape::bsRightLine:
      DrawLine(canvas, c1, w - 2, 0, w - 2, h);
      DrawLine(canvas, c2, w - 1, 0, w - 1, h);
      break;
    case TBevelShape::bsSpacer: break;
  }
}

// ---- TImage

TImage::TImage(TComponent* owner) : TGraphicControl(owner) { SetBounds(0, 0, 105, 105); }

void TImage::SetPicture(TPixelImage picture) {
  picture_ = std::move(picture);
  Invalidate();
}

void TImage::LoadJpegResource(const std::string& name) {
  auto res = os::Os().FindRawResource(name);
  if (!res) throw EResNotFound("Resource " + name + " not found");
  try {
    // Only the decoder's errors are caught, and they are rethrown as a plain Exception that
    // carries the resource name, so the message tells which picture failed.
    SetPicture(DecodeJpeg(res->Data, res->Size));
  } catch (const Exception& e) {
    throw Exception("Resource " + name + ": " + e.Message());
  }
}

void TImage::Paint(TCanvas& canvas) {
  if (!picture_.Empty()) canvas.Draw(0, 0, picture_);
}

}  // namespace qev
