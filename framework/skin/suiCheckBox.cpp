/*
 * Gives the skinned check box and radio button their behaviour and painting. checked_ holds the
 * state: SetCheckedState changes it without a click, and SetChecked also calls Click when the
 * value really changes. The radio button overrides SetChecked to clear its siblings. Paint draws
 * the check picture over the background colour, then the caption and a focus frame.
 */
#include "framework/skin/suiCheckBox.h"

#include <algorithm>

#include "framework/core/Canvas.h"
#include "framework/skin/SkinDraw.h"
#include "framework/skin/SkinMetrics.h"
#include "framework/skin/SkinPictures.h"

namespace qev {

namespace {
// The caption starts after the box and a gap.
constexpr int kCaptionLeft = kCheckSize + 6;
}  // namespace

TsuiCheckBox::TsuiCheckBox(TComponent* owner) : TWinControl(owner) {
  SetTabStop(true);
  Font().SetName(kSkinFontName);
  Font().SetHeight(-12);
}

bool TsuiCheckBox::AnswerNative(TNativeRequest& r) {
  switch (r.Id) {
    case TNativeRequestId::Click:
      if (Enabled()) UserClick();
      return true;
    // The native check state is 1 when checked and 0 otherwise; SetCheck treats any nonzero
    // argument as checked.
    case TNativeRequestId::GetCheck: r.Result = checked_ ? 1 : 0; return true;
    case TNativeRequestId::SetCheck: SetChecked(r.Arg != 0); return true;
    default: return false;
  }
}

// Setting the same value is ignored, so StateChanged runs only on a real change.
void TsuiCheckBox::SetCheckedState(bool v) {
  if (v == checked_) return;
  checked_ = v;
  StateChanged();
}

void TsuiCheckBox::SetChecked(bool v) {
  if (v == checked_) return;
  SetCheckedState(v);
  Click();
}

void TsuiCheckBox::SetAutoSize(bool v) {
  autoSize_ = v;
  AdjustSize();
}

// Only the width changes; nothing happens without auto-size or a widget set.
void TsuiCheckBox::AdjustSize() {
  if (!autoSize_) return;
  TWidgetSet* ws = WidgetSet();
  if (!ws) return;
  TPoint t = ws->MeasureText(Font(), Caption(), 0, tfSingleLine);
  // Room for the focus frame after the caption.
  SetBounds(Left(), Top(), kCaptionLeft + t.X + 4, Height());
}

void TsuiCheckBox::KeyDown(std::uint16_t& key, TShiftState shift) {
  TWinControl::KeyDown(key, shift);
  // Only Space toggles the control; Return is left to the base handling.
  if (key == vkSpace && Enabled()) {
    key = 0;
    Toggle();
  }
}

TsuiRadioButton::TsuiRadioButton(TComponent* owner) : TsuiCheckBox(owner) {}

// Unchecking a radio button raises no Click. Checking one clears the TsuiRadioButton siblings
// under the same parent through SetCheckedState, so they raise no Click of their own.
void TsuiRadioButton::SetChecked(bool v) {
  if (v == checked_) return;
  SetCheckedState(v);
  if (!v) return;
  if (TWinControl* p = Parent())
    for (int i = 0; i < p->ControlCount(); ++i)
      if (auto* other = dynamic_cast<TsuiRadioButton*>(p->Controls(i)); other && other != this)
        other->SetCheckedState(false);
  Click();
}

void TsuiCheckBox::Paint(TCanvas& c) {
  bool radio = NativeKind() == TNativeKind::RadioButton;
  // A transparent control uses its parent's colour when it has a parent.
  TColor back = transparent_ && Parent() ? Parent()->Color() : Color();
  FillArea(c, ClientRect(), back);
  // The box is centred vertically in the control.
  c.Draw(0, (Height() - kCheckSize) / 2, CheckPicture(radio, checked_, Enabled(), back));

  // A disabled control keeps a colour the program chose; the default text colour turns grey.
  TColor color = Font().Color();
  if (!Enabled() && color == clWindowText) color = clGrayText;
  TRect r{kCaptionLeft, 0, Width(), Height()};
  DrawTextIn(c, Font(), color, Caption(), r, tfSingleLine | tfVCenter);
  if (Focused() && !Caption().empty()) {
    TRect t = r;
    // tfCalcRect measures the caption into t, which is then centred vertically; the frame extends
    // 2 pixels left and 1 pixel above and below, and is clipped on the right at the control's
    // width.
    c.DrawText(Caption(), t, tfSingleLine | tfVCenter | tfCalcRect);
    int textHeight = t.Height();
    t.Top = (Height() - textHeight) / 2;
    t.Bottom = t.Top + textHeight;
    DottedFrame(c, {t.Left - 2, t.Top - 1, std::min(Width(), t.Right + 2), t.Bottom + 1}, clBlack);
  }
}

}  // namespace qev
