// The standard text label: a windowless control that paints its caption on its parent.
#pragma once

#include "framework/core/Control.h"

namespace qev {

class TLabel : public TGraphicControl {
 public:
  explicit TLabel(TComponent* owner);
  ~TLabel() override;

  bool Transparent() const { return transparent_; }
  void SetTransparent(bool v);
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment v);
  // With it on, "&" underlines the next character and "&&" draws one ampersand.
  bool ShowAccelChar() const { return showAccelChar_; }
  void SetShowAccelChar(bool v);
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool v);
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool v);
  // The control this label names (screen readers announce it by the label's caption), and the one
  // its accelerator would move the focus to.
  TWinControl* FocusControl() const { return focusControl_; }
  void SetFocusControl(TWinControl* c);

  void Paint(TCanvas& canvas) override;

 protected:
  // The horizontal part of the drawing flags, from Alignment.
  unsigned AlignmentFlags() const;
  // Draws (or, with tfCalcRect, measures) the caption in the label's font.
  void DoDrawText(TCanvas& canvas, TRect& r, unsigned flags) const;
  void AdjustSize() override;

 private:
  friend class TWinControl;
  bool transparent_ = false;
  TAlignment alignment_ = TAlignment::taLeftJustify;
  bool showAccelChar_ = true;
  bool autoSize_ = true;
  bool wordWrap_ = false;
  TWinControl* focusControl_ = nullptr;
};

}  // namespace qev
