// The standard panel, bevel and picture controls.
#pragma once

#include <string>

#include "framework/core/Control.h"
#include "framework/core/Image.h"

namespace qev {

// Which edge of the parent a control keeps to. Stored only: every control stands where its own
// bounds put it, and nothing moves a control by its alignment.
enum class TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };

enum class TBevelCut { bvNone, bvLowered, bvRaised };

// A plain container: its colour, an optional 1-pixel bevel and a centred caption. It needs no
// window of its own: the window it stands in paints it.
class TPanel : public TWinControl {
 public:
  explicit TPanel(TComponent* owner);
  bool HasOwnWindow() const override { return false; }

  TBevelCut BevelOuter() const { return bevelOuter_; }
  void SetBevelOuter(TBevelCut v);
  TAlign Align() const { return align_; }
  void SetAlign(TAlign v) { align_ = v; }

  void Paint(TCanvas& canvas) override;

 private:
  TBevelCut bevelOuter_ = TBevelCut::bvRaised;
  TAlign align_ = TAlign::alNone;
};

enum class TBevelShape { bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer };
enum class TBevelStyle { bsLowered, bsRaised };

// Lines that look cut into (lowered) or standing out of (raised) the surface below.
class TBevel : public TGraphicControl {
 public:
  explicit TBevel(TComponent* owner);

  TBevelShape Shape() const { return shape_; }
  void SetShape(TBevelShape v);
  TBevelStyle Style() const { return style_; }
  void SetStyle(TBevelStyle v);

  void Paint(TCanvas& canvas) override;

 private:
  TBevelShape shape_ = TBevelShape::bsBox;
  TBevelStyle style_ = TBevelStyle::bsLowered;
};

// A picture drawn at its natural size from the control's top-left corner; what falls
// outside the control is cut, what the picture does not cover shows the parent.
class TImage : public TGraphicControl {
 public:
  explicit TImage(TComponent* owner);

  const TPixelImage& Picture() const { return picture_; }
  void SetPicture(TPixelImage picture);
  // Decodes a JPEG raw-data resource of the program. Throws EResNotFound naming the
  // resource when it is missing, Exception naming it when its data is not a JPEG picture.
  void LoadJpegResource(const std::string& name);

  TAlign Align() const { return align_; }
  void SetAlign(TAlign v) { align_ = v; }

  void Paint(TCanvas& canvas) override;

 private:
  TPixelImage picture_;
  TAlign align_ = TAlign::alNone;
};

}  // namespace qev
