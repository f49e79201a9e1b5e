#include "framework/skin/suiButton.h"

#include "framework/core/Form.h"
#include "framework/skin/SkinMetrics.h"

namespace qev {

TsuiCustomButton::TsuiCustomButton(TComponent* owner) : TWinControl(owner) {
  SetTabStop(true);
  SetCursor(TCursor::crHandPoint);
}

void TsuiCustomButton::Click() {
  if (modalResult_ != mrNone)
    if (TCustomForm* f = ParentForm()) f->SetModalResult(modalResult_);
  TWinControl::Click();
}

void TsuiCustomButton::KeyDown(std::uint16_t& key, TShiftState shift) {
  TWinControl::KeyDown(key, shift);
  if ((key == vkReturn || key == vkSpace) && Enabled()) {
    key = 0;
    UserClick();
  }
}

void TsuiCustomButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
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
  SetBounds(0, 0, 21, 21);
  SetTabStop(false);
}

}  // namespace qev
