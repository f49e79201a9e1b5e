#include "framework/skin/suiCheckBox.h"

#include "framework/core/Canvas.h"
#include "framework/skin/SkinMetrics.h"

namespace qev {

TsuiCheckBox::TsuiCheckBox(TComponent* owner) : TWinControl(owner) {
  SetTabStop(true);
  Font().SetName(kSkinFontName);
  Font().SetHeight(-12);
}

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

void TsuiCheckBox::AdjustSize() {
  if (!autoSize_) return;
  TWidgetSet* ws = WidgetSet();
  if (!ws) return;
  TPoint t = ws->MeasureText(Font(), Caption(), 0, tfSingleLine);
  // Box of 13, a gap, the caption, and room for the focus frame.
  SetBounds(Left(), Top(), 13 + 6 + t.X + 4, Height());
}

void TsuiCheckBox::KeyDown(std::uint16_t& key, TShiftState shift) {
  TWinControl::KeyDown(key, shift);
  if (key == vkSpace && Enabled()) {
    key = 0;
    Toggle();
  }
}

TsuiRadioButton::TsuiRadioButton(TComponent* owner) : TsuiCheckBox(owner) {}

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

}  // namespace qev
