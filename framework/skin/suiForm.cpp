/*
 * Draws a skinned window frame as a child control that stands in for the form's system border and
 * title bar. Setting the parent strips the form's border. Once the form has a window handle,
 * ApplyToForm gives it a rounded region. Title-bar buttons are laid out from the right edge
 * whenever the size or border width changes. Paint draws the visible buttons and the caption to
 * their left. The mouse handlers track hover and press on the close button, and any other press in
 * the title bar starts a window drag.
 */
#include "framework/skin/suiForm.h"

#include <algorithm>

#include "framework/skin/SkinDraw.h"
#include "framework/skin/SkinMetrics.h"
#include "framework/skin/SkinPictures.h"

namespace qev {

TsuiForm::TsuiForm(TComponent* owner) : TWinControl(owner) {
  SetColor(ColorRGB(239, 235, 222));
  Font().SetName(kSkinFontName);
  Font().SetHeight(-11);
  Font().SetStyle(fsBold);
  Font().SetColor(clWhite);
  Close.Visible = true;
}

// Null when the parent is not a form; every form-side step below then does nothing.
TCustomForm* TsuiForm::Form() const { return dynamic_cast<TCustomForm*>(Parent()); }

void TsuiForm::SetParent(TWinControl* parent) {
  TWinControl::SetParent(parent);
  // The frame draws the border and title bar, so the window itself has none.
  if (TCustomForm* f = Form()) f->SetBorderStyle(TFormBorderStyle::bsNone);
}

void TsuiForm::ApplyToForm() {
  TCustomForm* f = Form();
  TWidgetSet* ws = WidgetSet();
  // Before the form has a handle this does nothing; HandleCreated calls it again once a handle
  // exists.
  if (f && ws && f->HandleAllocated()) ws->SetRoundRegion(*f, roundCorner_);
}

void TsuiForm::SetBorderColor(TColor c) {
  if (c == borderColor_) return;
  borderColor_ = c;
  Invalidate();
}

void TsuiForm::SetBorderWidth(int w) {
  if (w == borderWidth_) return;
  borderWidth_ = w;
  // The buttons hang just inside the border, so a new border width moves them.
  PlaceTitleButtons();
  Invalidate();
}

void TsuiForm::SetRoundCorner(int r) {
  if (r == roundCorner_) return;
  roundCorner_ = r;
  ApplyToForm();
  Invalidate();
}

void TsuiForm::SetBounds(int left, int top, int width, int height) {
  TWinControl::SetBounds(left, top, width, height);
  PlaceTitleButtons();
}

void TsuiForm::PlaceTitleButtons() {
  // From the right edge inwards, just inside the border, one pixel apart.
  int right = Width() - borderWidth_;
  for (TsuiTitleBarButton* b : {&Close, &Max, &Min, &ControlBox}) {
    b->Bounds = {right - kTitleButtonSize, kTitleButtonTop, right, kTitleButtonTop + kTitleButtonSize};
    if (b->Visible) right -= kTitleButtonSize + 1;
  }
}

void TsuiForm::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TWinControl::MouseDown(button, shift, x, y);
  // Only a left press inside the title-bar band acts here; other presses just reach the base
  // class.
  if (button != TMouseButton::mbLeft || y >= kTitleBarHeight) return;
  if (Close.Visible && Close.Bounds.Contains(x, y)) {
    closePressed_ = true;
    Invalidate();
    return;
  }
  // A press anywhere else in the title bar starts moving the form's window.
  if (TCustomForm* f = Form())
    if (TWidgetSet* ws = WidgetSet()) ws->BeginMoveDrag(*f);
}

void TsuiForm::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  TWinControl::MouseUp(button, shift, x, y);
  // The form closes only when the press began on the close button and the release is still on it.
  // A release elsewhere just clears the pressed look.
  bool wasPressed = closePressed_;
  closePressed_ = false;
  if (wasPressed) {
    Invalidate();
    if (Close.Bounds.Contains(x, y))
      if (TCustomForm* f = Form()) f->Close();
  }
}

void TsuiForm::MouseMove(TShiftState shift, int x, int y) {
  TWinControl::MouseMove(shift, x, y);
  // The frame repaints only when the hover state actually changes, not on every move.
  bool hot = Close.Visible && Close.Bounds.Contains(x, y);
  if (hot != closeHot_) {
    closeHot_ = hot;
    Invalidate();
  }
}

void TsuiForm::MouseLeave() {
  if (closeHot_) {
    closeHot_ = false;
    Invalidate();
  }
}

void TsuiForm::Paint(TCanvas& c) {
  const int w = Width(), h = Height(), bw = borderWidth_, th = kTitleBarHeight;
  // Fills the client colour inside the border, then the left, right and bottom border strips. The
  // top edge is covered by the title-bar pictures.
  FillArea(c, {bw, th, w - bw, h - bw}, Color());
  FillArea(c, {0, th, bw, h}, borderColor_);
  FillArea(c, {w - bw, th, w, h}, borderColor_);
  FillArea(c, {0, h - bw, w, h}, borderColor_);

  // The middle picture is stretched between the two fixed-width ends, which carry the rounded
  // corners.
  c.StretchDraw({kTitleEndWidth, 0, w - kTitleEndWidth, th}, TitleBarPicture(TTitleSection::Middle, borderColor_));
  c.Draw(0, 0, TitleBarPicture(TTitleSection::LeftEnd, borderColor_, roundCorner_));
  c.Draw(w - kTitleEndWidth, 0, TitleBarPicture(TTitleSection::RightEnd, borderColor_, roundCorner_));

  int buttonsLeft = w - bw;
  struct {
    const TsuiTitleBarButton& button;
    TTitleGlyph glyph;
  } const buttons[] = {{Close, TTitleGlyph::Close},
                       {Max, TTitleGlyph::Maximize},
                       {Min, TTitleGlyph::Minimize},
                       {ControlBox, TTitleGlyph::Menu}};
  for (const auto& b : buttons) {
    if (!b.button.Visible) continue;
    TButtonState state = TButtonState::Normal;
    // Only the close button shows hot and pressed states, and pressed takes precedence over hot.
    if (&b.button == &Close) state = closePressed_ ? TButtonState::Pressed : closeHot_ ? TButtonState::Hot : state;
    c.Draw(b.button.Bounds.Left, b.button.Bounds.Top,
           TitleButtonPicture(b.glyph, state, borderColor_, b.button.Bounds.Top));
    // buttonsLeft ends at the leftmost visible button, which is where the caption must stop.
    buttonsLeft = std::min(buttonsLeft, b.button.Bounds.Left);
  }

  // A dark shadow under the white caption, as XP titles have.
  TRect r{bw + 5, 0, buttonsLeft - 4, th};
  const unsigned flags = tfSingleLine | tfVCenter | tfNoPrefix | tfEndEllipsis;
  // The shadow is the same caption drawn one pixel down and right, in a colour taken from the
  // title bar at height th.
  DrawTextIn(c, Font(), TitleBarColorAt(th, borderColor_), Caption(), r.Offset(1, 1), flags);
  DrawTextIn(c, Font(), Font().Color(), Caption(), r, flags);
}

}  // namespace qev
