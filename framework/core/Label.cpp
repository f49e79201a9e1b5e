/*
 * Keeps a label's drawing options and, with AutoSize on, resizes the label to its measured caption
 * whenever an option that changes the text's extent is set. Paint and AdjustSize build their flags
 * from the same fields, so measuring and drawing agree on tabs, wrapping and the prefix rule.
 */
#include "framework/core/Label.h"

#include <algorithm>

namespace qev {

TLabel::TLabel(TComponent* owner) : TGraphicControl(owner) { SetBounds(0, 0, 65, 17); }

// Detaches from the named control, so that control's list of naming labels keeps no pointer to
// this label once it is destroyed.
TLabel::~TLabel() { SetFocusControl(nullptr); }

void TLabel::SetFocusControl(TWinControl* c) {
  if (c == focusControl_) return;
  // Keeps the back-reference in step: this label leaves the old control's namedBy_ list and joins
  // the new one's.
  if (focusControl_) std::erase(focusControl_->namedBy_, this);
  focusControl_ = c;
  if (c) c->namedBy_.push_back(this);
}

void TLabel::SetTransparent(bool v) {
  if (v == transparent_) return;
  transparent_ = v;
  Invalidate();
}

void TLabel::SetAlignment(TAlignment v) {
  if (v == alignment_) return;
  alignment_ = v;
  Invalidate();
}

void TLabel::SetShowAccelChar(bool v) {
  if (v == showAccelChar_) return;
  showAccelChar_ = v;
  // "&" counts as a character only without the prefix rule, so the width may change.
  AdjustSize();
  Invalidate();
}

void TLabel::SetAutoSize(bool v) {
  if (v == autoSize_) return;
  autoSize_ = v;
  AdjustSize();
}

void TLabel::SetWordWrap(bool v) {
  if (v == wordWrap_) return;
  wordWrap_ = v;
  AdjustSize();
  Invalidate();
}

unsigned TLabel::AlignmentFlags() const {
  switch (alignment_) {
    case TAlignment::taLeftJustify: return tfLeft;
    case TAlignment::taRightJustify: return tfRight;
    case TAlignment::taCenter: return tfCenter;
  }
  return tfLeft;
}

void TLabel::Paint(TCanvas& canvas) {
  if (!transparent_) {
    canvas.Brush.Color = Color();
    canvas.Brush.Style = TBrushStyle::bsSolid;
    canvas.FillRect(ClientRect());
  }
  canvas.Brush.Style = TBrushStyle::bsClear;
  TRect r = ClientRect();
  DoDrawText(canvas, r, tfExpandTabs | (wordWrap_ ? tfWordBreak : 0u) | AlignmentFlags());
}

void TLabel::DoDrawText(TCanvas& canvas, TRect& r, unsigned flags) const {
  if (!showAccelChar_) flags |= tfNoPrefix;
  canvas.Font.Assign(Font());
  if (!Enabled()) canvas.Font.SetColor(clGrayText);
  canvas.DrawText(Caption(), r, flags);
}

void TLabel::AdjustSize() {
  if (!autoSize_) return;
  TWidgetSet* ws = WidgetSet();
  // Measuring needs the widget set; without one, the label keeps its current size.
  if (!ws) return;
  unsigned flags = tfExpandTabs | (wordWrap_ ? tfWordBreak : 0u) | (showAccelChar_ ? 0u : tfNoPrefix);
  TPoint size = ws->MeasureText(Font(), Caption(), wordWrap_ ? Width() : 0, flags);
  // A right-aligned label keeps its right edge where it was.
  int left = alignment_ == TAlignment::taRightJustify ? Left() + Width() - size.X : Left();
  SetBounds(left, Top(), size.X, size.Y);
}

}  // namespace qev
