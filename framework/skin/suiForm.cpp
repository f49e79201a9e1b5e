#include "framework/skin/suiForm.h"

#include "framework/skin/SkinMetrics.h"

namespace qev {

TsuiForm::TsuiForm(TComponent* owner) : TWinControl(owner) {
  SetColor(ColorRGB(239, 235, 222));
  Font().SetName(kSkinFontName);
  Font().SetHeight(-11);
  Font().SetStyle(fsBold);
  Font().SetColor(clWhite);
  Close.Visible = true;
}

TCustomForm* TsuiForm::Form() const { return dynamic_cast<TCustomForm*>(Parent()); }

void TsuiForm::SetParent(TWinControl* parent) {
  TWinControl::SetParent(parent);
  // The frame draws the border and title bar, so the window itself has none.
  if (TCustomForm* f = Form()) f->SetBorderStyle(TFormBorderStyle::bsNone);
}

void TsuiForm::ApplyToForm() {
  TCustomForm* f = Form();
  TWidgetSet* ws = WidgetSet();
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
  // From the right edge inwards, 21 x 21 at top 5, just inside the border.
  int right = Width() - borderWidth_;
  for (TsuiTitleBarButton* b : {&Close, &Max, &Min, &ControlBox}) {
    b->Bounds = {right - 21, 5, right, 26};
    if (b->Visible) right -= 22;
  }
}

void TsuiForm::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TWinControl::MouseDown(button, shift, x, y);
  if (button != TMouseButton::mbLeft || y >= kTitleBarHeight) return;
  if (Close.Visible && Close.Bounds.Contains(x, y)) {
    closePressed_ = true;
    Invalidate();
    return;
  }
  if (TCustomForm* f = Form())
    if (TWidgetSet* ws = WidgetSet()) ws->BeginMoveDrag(*f);
}

void TsuiForm::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  TWinControl::MouseUp(button, shift, x, y);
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

}  // namespace qev
