#include "components/Mylabel.h"

#include <utility>

namespace qev {

TLabel3d::TLabel3d(TComponent* owner) : TLabel(owner) {
  SetTransparent(true);
  SetParentColor(false);
}

TLabel3d::~TLabel3d() = default;

void TLabel3d::SetAStyle3D(T3DEffect v) {
  if (v == style3D_) return;
  style3D_ = v;
  Invalidate();
}

void TLabel3d::SetAShadeRightBottom(TColor v) {
  if (v == shadeRightBottom_) return;
  shadeRightBottom_ = v;
  Invalidate();
}

void TLabel3d::SetAShadeLeftTop(TColor v) {
  if (v == shadeLeftTop_ || shadeLTSet_) return;
  shadeLeftTop_ = v;
  Invalidate();
}

void TLabel3d::SetAHShadeOffSet(int v) {
  if (v == hShadeOffSet_) return;
  hShadeOffSet_ = v;
  Invalidate();
}

void TLabel3d::SetAVShadeOffSet(int v) {
  if (v == vShadeOffSet_) return;
  vShadeOffSet_ = v;
  Invalidate();
}

void TLabel3d::SetAShadeLTSet(bool v) {
  // Only a change moves the colour, so locking twice cannot overwrite the saved colour with white.
  if (v != shadeLTSet_) {
    shadeLTSet_ = v;
    if (v) {
      savedShadeLeftTop_ = shadeLeftTop_;
      shadeLeftTop_ = clWhite;
    } else {
      shadeLeftTop_ = savedShadeLeftTop_;
    }
  }
  Invalidate();
}

void TLabel3d::Paint(TCanvas& canvas) {
  if (!Transparent()) {
    canvas.Brush.Color = Color();
    canvas.Brush.Style = TBrushStyle::bsSolid;
    canvas.FillRect(ClientRect());
  }
  canvas.Brush.Style = TBrushStyle::bsClear;
  // Always word-broken and top-aligned, whatever WordWrap says.
  DoDrawText3d(canvas, ClientRect(), AlignmentFlags() | tfExpandTabs | tfWordBreak);
}

void TLabel3d::DoDrawText3d(TCanvas& canvas, const TRect& r, unsigned flags) {
  const std::string& text = Caption();
  if (!ShowAccelChar()) flags |= tfNoPrefix;
  canvas.Font.Assign(Font());

  TColor first = shadeRightBottom_;
  TColor second = shadeLeftTop_;
  if (style3D_ == T3DEffect::Resit3d) std::swap(first, second);

  // The raised and recessed looks put each shade one pixel off the text.
  constexpr int kEdge = 1;
  auto copyAt = [&](TColor color, int dx, int dy) {
    TRect moved = r.Offset(dx, dy);
    canvas.Font.SetColor(color);
    canvas.DrawText(text, moved, flags);
  };
  switch (style3D_) {
    case T3DEffect::Resit3d:
    case T3DEffect::Raised3d:
      copyAt(first, kEdge, kEdge);
      copyAt(second, -kEdge, -kEdge);
      break;
    case T3DEffect::Shadowed3d: copyAt(first, hShadeOffSet_, vShadeOffSet_); break;
    case T3DEffect::Normal3d: break;
  }

  // Only the text itself turns grey on a disabled label; the shades stay as they are.
  canvas.Font.SetColor(Enabled() ? Font().Color() : clGrayText);
  TRect textRect = r;
  canvas.DrawText(text, textRect, flags);
}

void TLabel3d::WMMouseMove(TShiftState shift, int x, int y) {
  TrackMouseMove(x, y);
  // Passed on so that the published OnMouseMove still fires.
  TLabel::WMMouseMove(shift, x, y);
}

void TLabel3d::TrackMouseMove(int x, int y) {
  // Holding the capture makes the parent send the moves outside the label here too.
  if (!MouseCapture()) SetMouseCapture(true);
  if (!MouseCapture()) return;
  // The right and bottom edges themselves count as inside.
  if (x < 0 || y < 0 || x > Width() || y > Height()) {
    SetMouseCapture(false);
    DoMouseOut();
  }
}

void TLabel3d::DoMouseOut() {
  if (OnMouseOut) OnMouseOut(this);
}

}  // namespace qev
