// TLabel3d: a label that gives its caption a recessed, raised or drop-shadow look, and says when
// the pointer has left it.
#pragma once

#include <cstdint>

#include "framework/core/Label.h"

namespace qev {

enum class T3DEffect : std::uint8_t { Normal3d, Resit3d, Raised3d, Shadowed3d };

class TLabel3d : public TLabel {
 public:
  explicit TLabel3d(TComponent* owner);
  ~TLabel3d() override;

  T3DEffect AStyle3D() const { return style3D_; }
  void SetAStyle3D(T3DEffect v);
  TColor AShadeRightBottom() const { return shadeRightBottom_; }
  void SetAShadeRightBottom(TColor v);
  TColor AShadeLeftTop() const { return shadeLeftTop_; }
  void SetAShadeLeftTop(TColor v);
  int AHShadeOffSet() const { return hShadeOffSet_; }
  void SetAHShadeOffSet(int v);
  int AVShadeOffSet() const { return vShadeOffSet_; }
  void SetAVShadeOffSet(int v);
  // While true the light shade is held at white; clearing it gives back the colour it had.
  bool AShadeLTSet() const { return shadeLTSet_; }
  void SetAShadeLTSet(bool v);

  // Raised once each time the pointer, having been over the label, is seen outside it.
  TNotifyEvent OnMouseOut;

  void Paint(TCanvas& canvas) override;
  void WMMouseMove(TShiftState shift, int x, int y) override;

 protected:
  void TrackMouseMove(int x, int y);

 private:
  void DoDrawText3d(TCanvas& canvas, const TRect& r, unsigned flags);
  void DoMouseOut();

  T3DEffect style3D_ = T3DEffect::Normal3d;
  TColor shadeRightBottom_ = clGray;
  TColor shadeLeftTop_ = clWhite;
  TColor savedShadeLeftTop_ = clWhite;
  std::int32_t hShadeOffSet_ = 5;
  std::int32_t vShadeOffSet_ = -5;
  bool shadeLTSet_ = false;
};

}  // namespace qev
