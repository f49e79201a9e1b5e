/*
 * Gives skinned buttons their behaviour and painting. TsuiCustomButton keeps hot_ while the mouse
 * is over it and down_ while the left button is held, and invalidates on each change. The
 * subclasses' Paint methods map those flags to a TButtonState. Native clicks and the Return and
 * Space keys go through UserClick.
 */
#include "framework/skin/suiButton.h"

#include "framework/core/Form.h"
#include "framework/skin/SkinDraw.h"
#include "framework/skin/SkinMetrics.h"
#include "framework/skin/SkinPictures.h"

namespace qev {

TsuiCustomButton::TsuiCustomButton(TComponent* owner) : TWinControl(owner) {
  SetTabStop(true);
  SetCursor(TCursor::crHandPoint);
}

// A native click acts only when the button is enabled but is reported as handled either way; the
// check state is always 0.
bool TsuiCustomButton::AnswerNative(TNativeRequest& r) {
  switch (r.Id) {
    case TNativeRequestId::Click:
      if (Enabled()) UserClick();
      return true;
    case TNativeRequestId::GetCheck: r.Result = 0; return true;
    default: return false;
  }
}

void TsuiCustomButton::Click() {
  // The parent form's modal result is set before the base class's click handling runs.
  if (modalResult_ != mrNone)
    if (TCustomForm* f = ParentForm()) f->SetModalResult(modalResult_);
  TWinControl::Click();
}

void TsuiCustomButton::KeyDown(std::uint16_t& key, TShiftState shift) {
  TWinControl::KeyDown(key, shift);
  // The base KeyDown runs first; setting key to 0 marks the key as used.
  if ((key == vkReturn || key == vkSpace) && Enabled()) {
    key = 0;
    UserClick();
  }
}

void TsuiCustomButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  // Only the left button presses the button, and down_ is cleared only on a left release after a
  // press.
  if (button == TMouseButton::mbLeft) {
    down_ = true;
    Invalidate();
  }
  TWinControl::MouseDown(button, shift, x, y);
}

void TsuiCustomButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == TMouseButton::mbLeft && down_) {
    down_ = false;
    Invalidate();
  }
  TWinControl::MouseUp(button, shift, x, y);
}

void TsuiCustomButton::MouseEnter() {
  hot_ = true;
  Invalidate();
}

void TsuiCustomButton::MouseLeave() {
  hot_ = false;
  Invalidate();
}

TsuiButton::TsuiButton(TComponent* owner) : TsuiCustomButton(owner) {
  Font().SetName(kSkinFontName);
  Font().SetHeight(-12);
}

TsuiImageButton::TsuiImageButton(TComponent* owner) : TsuiCustomButton(owner) {
  // Sized to the title-button square and left out of the tab order.
  SetBounds(0, 0, kTitleButtonSize, kTitleButtonSize);
  SetTabStop(false);
}

void TsuiButton::Paint(TCanvas& c) {
  // Pressed takes priority over Hot.
  TButtonState state = Down() ? TButtonState::Pressed : Hot() ? TButtonState::Hot : TButtonState::Normal;
  c.Draw(0, 0, PushButtonPicture(Width(), Height(), state, Focused(), Enabled(), ColorBehind(*this)));
  TRect r = ClientRect();
  // When pressed, the caption shifts one pixel right and down.
  if (state == TButtonState::Pressed) r = r.Offset(1, 1);
  DrawTextIn(c, Font(), Enabled() ? Font().Color() : clGrayText, Caption(), r, tfSingleLine | tfVCenter | tfCenter);
}

void TsuiImageButton::Paint(TCanvas& c) {
  TButtonState state = Down() ? TButtonState::Pressed : Hot() ? TButtonState::Hot : TButtonState::Normal;
  const TPixelImage* pic = state == TButtonState::Pressed ? &PicMouseDown
                           : state == TButtonState::Hot   ? &PicMouseOn
                                                          : &PicNormal;
  // A missing state picture falls back to the normal one; if that is also empty, a drawn Minimize
  // picture is used.
  if (pic->Empty()) pic = &PicNormal;
  TPixelImage fallback;
  if (pic->Empty()) {
    fallback = TitleButtonPicture(TTitleGlyph::Minimize, state);
    pic = &fallback;
  }
  if (stretch_) {
    c.StretchDraw(ClientRect(), *pic);
  } else {
    // When the picture is smaller than the control, the rest of the area is filled first with the
    // colour behind.
    if (pic->Width < Width() || pic->Height < Height()) FillArea(c, ClientRect(), ColorBehind(*this));
    c.Draw(0, 0, *pic);
  }
  if (drawFocused_ && Focused()) DottedFrame(c, {2, 2, Width() - 2, Height() - 2}, clWhite);
}

}  // namespace qev
