// Skinned buttons: the push button and the picture button of title bars.
#pragma once

#include "framework/core/Control.h"
#include "framework/core/Image.h"
#include "framework/skin/SkinTypes.h"

namespace qev {

class TsuiCustomButton : public TWinControl {
 public:
  explicit TsuiCustomButton(TComponent* owner);
  TNativeKind NativeKind() const override { return TNativeKind::PushButton; }
  // A click, and a check state that is always clear.
  bool AnswerNative(TNativeRequest& request) override;

  TModalResult ModalResult() const { return modalResult_; }
  void SetModalResult(TModalResult r) { modalResult_ = r; }
  // Stored setting; the look here does not depend on it.
  TsuiUIStyle UIStyle() const { return uiStyle_; }
  void SetUIStyle(TsuiUIStyle s) { uiStyle_ = s; }

  bool Hot() const { return hot_; }
  bool Down() const { return down_; }

  // A click also ends the modal show of the form it sits on when it carries a modal result.
  void Click() override;
  void KeyDown(std::uint16_t& key, TShiftState shift) override;

 protected:
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseEnter() override;
  void MouseLeave() override;

 private:
  TsuiUIStyle uiStyle_ = TsuiUIStyle::WinXP;
  TModalResult modalResult_ = mrNone;
  bool hot_ = false;
  bool down_ = false;
};

class TsuiButton : public TsuiCustomButton {
 public:
  explicit TsuiButton(TComponent* owner);
  void Paint(TCanvas& canvas) override;
};

class TsuiImageButton : public TsuiCustomButton {
 public:
  explicit TsuiImageButton(TComponent* owner);

  // Pictures for the normal, mouse-over and pressed states.
  TPixelImage PicNormal, PicMouseOn, PicMouseDown;
  bool DrawFocused() const { return drawFocused_; }
  void SetDrawFocused(bool v) { drawFocused_ = v; }
  bool Stretch() const { return stretch_; }
  void SetStretch(bool v) { stretch_ = v; }
  // Stored settings: the button keeps its own size and paints over the parent's colour.
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool v) { transparent_ = v; }
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool v) { autoSize_ = v; }

  void Paint(TCanvas& canvas) override;

 private:
  bool drawFocused_ = false;
  bool stretch_ = false;
  bool transparent_ = false;
  bool autoSize_ = false;
};

}  // namespace qev
