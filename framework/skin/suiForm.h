// The skinned frame: draws the window's border, rounded corners and title bar in place of the
// system's, and moves the window when its title bar is dragged.
#pragma once

#include "framework/core/Form.h"
#include "framework/skin/SkinMetrics.h"
#include "framework/skin/SkinTypes.h"

namespace qev {

struct TsuiTitleBarButton {
  bool Visible = false;
  TRect Bounds;  // where it stands on the title bar, in the frame's coordinates
};

class TsuiForm : public TWinControl {
 public:
  explicit TsuiForm(TComponent* owner);

  TColor BorderColor() const { return borderColor_; }
  void SetBorderColor(TColor c);
  int BorderWidth() const { return borderWidth_; }
  void SetBorderWidth(int w);
  int RoundCorner() const { return roundCorner_; }
  void SetRoundCorner(int r);

  // Stored settings; the look here does not depend on them.
  TsuiUIStyle UIStyle() const { return uiStyle_; }
  void SetUIStyle(TsuiUIStyle s) { uiStyle_ = s; }
  bool UIStyleAutoUpdateSub() const { return autoUpdateSub_; }
  void SetUIStyleAutoUpdateSub(bool v) { autoUpdateSub_ = v; }
  bool TitleBarCustom() const { return titleBarCustom_; }
  void SetTitleBarCustom(bool v) { titleBarCustom_ = v; }
  bool TitleBarDrawAppIcon() const { return drawAppIcon_; }
  void SetTitleBarDrawAppIcon(bool v) { drawAppIcon_ = v; }

  // The four standard title-bar buttons; only the close button is visible by default.
  TsuiTitleBarButton ControlBox, Close, Max, Min;

  // The form the frame decorates.
  TCustomForm* Form() const;
  // Puts the frame's look on the form: no system border, rounded corners.
  void ApplyToForm();

  // Painted by the form's window, which also brings it the pointer for its title bar.
  bool HasOwnWindow() const override { return false; }
  void Paint(TCanvas& canvas) override;
  void HandleCreated() override { ApplyToForm(); }
  void SetParent(TWinControl* parent) override;
  void SetBounds(int left, int top, int width, int height) override;

 protected:
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseLeave() override;

 private:
  void PlaceTitleButtons();
  TsuiUIStyle uiStyle_ = TsuiUIStyle::WinXP;
  bool autoUpdateSub_ = false;
  bool titleBarCustom_ = false;
  TColor borderColor_ = ColorRGB(0, 44, 200);
  int borderWidth_ = 3;
  int roundCorner_ = 13;
  bool drawAppIcon_ = false;
  bool closeHot_ = false;
  bool closePressed_ = false;
};

}  // namespace qev
