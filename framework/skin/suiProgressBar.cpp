/*
 * Keeps a progress bar's range and position and paints it. SetPosition clamps its value into the
 * range, and every change goes through Changed, which signals the state change and repaints at
 * once. AnswerNative serves native position and range queries from the same fields. Paint draws
 * the border, tiles the done part up to DoneWidth and writes the percentage on top.
 */
#include "framework/skin/suiProgressBar.h"

#include <algorithm>

#include "framework/skin/SkinDraw.h"
#include "framework/skin/SkinPictures.h"

namespace qev {

int ProgressPercent(int min, int max, int position) {
  if (max == min) return 0;
  // Widened to 64 bits so the product with 100 cannot overflow. For example, a range of 0..200 at
  // 50 gives 25.
  return static_cast<int>(static_cast<long long>(position - min) * 100 / (max - min));
}

TsuiProgressBar::TsuiProgressBar(TComponent* owner) : TWinControl(owner) {}

bool TsuiProgressBar::AnswerNative(TNativeRequest& r) {
  switch (r.Id) {
    case TNativeRequestId::GetPos: r.Result = position_; return true;
    case TNativeRequestId::SetPos:
      // Reports the previous position, then applies the new one through the clamping setter.
      r.Result = position_;
      SetPosition(r.Arg);
      return true;
    // A nonzero argument asks for the minimum, zero for the maximum.
    case TNativeRequestId::GetRange: r.Result = r.Arg ? min_ : max_; return true;
    default: return false;
  }
}

void TsuiProgressBar::Changed() {
  StateChanged();
  if (TWinPeer* p = Peer()) p->Update();
}

void TsuiProgressBar::SetMin(int v) {
  if (v == min_) return;
  min_ = v;
  Changed();
}

void TsuiProgressBar::SetMax(int v) {
  if (v == max_) return;
  max_ = v;
  Changed();
}

void TsuiProgressBar::SetPosition(int v) {
  // The bounds are put in order first, so a range set with max below min still clamps correctly.
  v = std::clamp(v, std::min(min_, max_), std::max(min_, max_));
  if (v == position_) return;
  position_ = v;
  Changed();
}

int TsuiProgressBar::DoneWidth() const {
  int inner = std::max(0, Width() - 2);
  if (max_ == min_) return 1;
  // For example, width 102 gives inner 100; with range 0..200 and position 50 this yields 25
  // pixels. The result is then held between 1 and inner.
  long long w = static_cast<long long>(position_ - min_) * inner / (max_ - min_);
  return static_cast<int>(std::clamp<long long>(w, 1, inner));
}

void TsuiProgressBar::Paint(TCanvas& c) {
  FillArea(c, ClientRect(), Color());
  c.Pen.Color = borderColor_;
  c.Pen.Width = 1;
  c.Brush.Style = TBrushStyle::bsClear;
  c.Rectangle(ClientRect());

  int inner = Height() - 2;
  if (inner > 0 && Width() > 2) {
    TPixelImage tile = ScaleHeight(MacOSBarPicture(), inner);
    int done = DoneWidth();
    // The clip cuts the last tile off at the done width.
    c.PushClip({1, 1, 1 + done, 1 + inner});
    for (int x = 0; x < done; x += tile.Width) c.Draw(x, 0, tile);
    c.PopClip();
  }
  if (showCaption_)
    DrawTextIn(c, Font(), captionColor_, CaptionText(), ClientRect(), tfSingleLine | tfVCenter | tfCenter);
}

}  // namespace qev
