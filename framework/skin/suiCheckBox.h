// Skinned check box and radio button; a radio button is a check box that clears its siblings.
#pragma once

#include "framework/core/Control.h"
#include "framework/skin/SkinTypes.h"

namespace qev {

class TsuiCheckBox : public TWinControl {
 public:
  explicit TsuiCheckBox(TComponent* owner);
  TNativeKind NativeKind() const override { return TNativeKind::CheckBox; }
  // A click, and the check state read and set.
  bool AnswerNative(TNativeRequest& request) override;

  bool Checked() const { return checked_; }
  virtual void SetChecked(bool v);
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool v);
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool v) { transparent_ = v; }
  // Stored setting; the look here does not depend on it.
  TsuiUIStyle UIStyle() const { return uiStyle_; }
  void SetUIStyle(TsuiUIStyle s) { uiStyle_ = s; }

  void KeyDown(std::uint16_t& key, TShiftState shift) override;
  void Paint(TCanvas& canvas) override;
  // The operator's click changes the state, which raises OnClick.
  void UserClick() override { Toggle(); }

 protected:
  virtual void Toggle() { SetChecked(!checked_); }
  void AdjustSize() override;
  void SetCheckedState(bool v);
  bool checked_ = false;

 private:
  TsuiUIStyle uiStyle_ = TsuiUIStyle::WinXP;
  bool autoSize_ = false;
  bool transparent_ = false;
};

class TsuiRadioButton : public TsuiCheckBox {
 public:
  explicit TsuiRadioButton(TComponent* owner);
  TNativeKind NativeKind() const override { return TNativeKind::RadioButton; }
  // Turning selected clears the other radio buttons of the same parent and raises OnClick.
  void SetChecked(bool v) override;

 protected:
  void Toggle() override { SetChecked(true); }
};

}  // namespace qev
