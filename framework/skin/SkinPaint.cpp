// How the skinned controls look. Placeholder drawing; the skin's own pictures come later.
#include "../core/Canvas.h"
#include "suiButton.h"
#include "suiCheckBox.h"
#include "suiComboBox.h"
#include "suiDlg.h"
#include "suiForm.h"

namespace qev {

namespace {
void Fill(TCanvas& c, const TRect& r, TColor color) {
  c.Brush.Style = TBrushStyle::bsSolid;
  c.Brush.Color = color;
  c.FillRect(r);
}
void DrawCaption(TCanvas& c, const TControl& ctl, TRect r, unsigned flags) {
  c.Font.Assign(ctl.Font());
  c.Brush.Style = TBrushStyle::bsClear;
  c.DrawText(ctl.Caption(), r, flags);
}
}  // namespace

void TsuiForm::Paint(TCanvas& c) {
  Fill(c, ClientRect(), Color());
  Fill(c, {0, 0, Width(), TitleBarHeight}, borderColor_);
  DrawCaption(c, *this, {8, 0, Width() - 60, TitleBarHeight}, tfSingleLine | tfVCenter | tfNoPrefix);
}

void TsuiButton::Paint(TCanvas& c) {
  Fill(c, ClientRect(), ColorRGB(239, 235, 222));
  DrawCaption(c, *this, ClientRect(), tfSingleLine | tfVCenter | tfCenter);
}

void TsuiImageButton::Paint(TCanvas& c) {
  const TPixelImage& pic = Down() ? PicMouseDown : Hot() ? PicMouseOn : PicNormal;
  if (!pic.Empty())
    c.Draw(0, 0, pic);
  else
    Fill(c, ClientRect(), ColorRGB(0, 44, 200));
}

void TsuiCheckBox::Paint(TCanvas& c) {
  Fill(c, ClientRect(), Color());
  DrawCaption(c, *this, {19, 0, Width(), Height()}, tfSingleLine | tfVCenter);
}

void TsuiGroupBox::Paint(TCanvas& c) {
  Fill(c, ClientRect(), Color());
  DrawCaption(c, *this, {8, 0, Width(), 16}, tfSingleLine);
}

void TsuiProgressBar::Paint(TCanvas& c) {
  Fill(c, ClientRect(), Color());
  Fill(c, {1, 1, 1 + DoneWidth(), Height() - 1}, ColorRGB(80, 130, 230));
  c.Font.Assign(Font());
  c.Font.SetColor(captionColor_);
  c.Brush.Style = TBrushStyle::bsClear;
  TRect r = ClientRect();
  if (showCaption_) c.DrawText(CaptionText(), r, tfSingleLine | tfVCenter | tfCenter);
}

void TsuiMessageText::Paint(TCanvas& c) {
  Fill(c, ClientRect(), Parent() ? Parent()->Color() : clWhite);
  DrawCaption(c, *this, ClientRect(), tfWordBreak | tfNoPrefix);
}

void TsuiDialogIcon::Paint(TCanvas& c) { Fill(c, ClientRect(), Parent() ? Parent()->Color() : clWhite); }

void TsuiDialogForm::Paint(TCanvas& c) { Fill(c, ClientRect(), Color()); }

}  // namespace qev
