// How the skinned controls look: XP-like, from the skin's own pictures (SkinPictures) and text.
#include <algorithm>

#include "framework/core/Canvas.h"
#include "framework/skin/SkinPictures.h"
#include "framework/skin/suiButton.h"
#include "framework/skin/suiCheckBox.h"
#include "framework/skin/suiComboBox.h"
#include "framework/skin/suiDlg.h"
#include "framework/skin/suiForm.h"

namespace qev {

namespace {

// Leaves the brush solid and in this colour for any later step.
void Fill(TCanvas& c, const TRect& r, TColor color) {
  c.Brush.Style = TBrushStyle::bsSolid;
  c.Brush.Color = color;
  c.FillRect(r);
}

// The clear brush keeps the background already painted behind the text.
void DrawTextIn(TCanvas& c, const TFont& font, TColor color, const std::string& text, TRect r, unsigned flags) {
  c.Font.Assign(font);
  c.Font.SetColor(color);
  c.Brush.Style = TBrushStyle::bsClear;
  c.DrawText(text, r, flags);
}

// Every other pixel of a rectangle's outline, as the system's focus frame.
void DottedFrame(TCanvas& c, const TRect& r, TColor color) {
  c.Brush.Style = TBrushStyle::bsSolid;
  c.Brush.Color = color;
  for (int x = r.Left; x < r.Right; x += 2) {
    c.FillRect({x, r.Top, x + 1, r.Top + 1});
    c.FillRect({x, r.Bottom - 1, x + 1, r.Bottom});
  }
  for (int y = r.Top; y < r.Bottom; y += 2) {
    c.FillRect({r.Left, y, r.Left + 1, y + 1});
    c.FillRect({r.Right - 1, y, r.Right, y + 1});
  }
}

// A parent-drawn colour for the pictures, which cannot show what is behind them.
TColor BackColor(const TControl& c) { return c.Parent() ? c.Parent()->Color() : c.Color(); }

}  // namespace

// Paints back to front: the area inside the side and bottom borders below the title bar, then the
// borders, the title bar, the visible buttons and the caption.
void TsuiForm::Paint(TCanvas& c) {
  const int w = Width(), h = Height(), bw = borderWidth_, th = kTitleBarHeight;
  Fill(c, {bw, th, w - bw, h - bw}, Color());
  Fill(c, {0, th, bw, h}, borderColor_);
  Fill(c, {w - bw, th, w, h}, borderColor_);
  Fill(c, {0, h - bw, w, h}, borderColor_);

  // The middle piece is stretched to fill exactly the gap between the two end pieces, each
  // kTitleEndWidth wide.
  c.StretchDraw({kTitleEndWidth, 0, w - kTitleEndWidth, th}, TitleBarPicture(TTitleSection::Middle, borderColor_));
  c.Draw(0, 0, TitleBarPicture(TTitleSection::LeftEnd, borderColor_, roundCorner_));
  c.Draw(w - kTitleEndWidth, 0, TitleBarPicture(TTitleSection::RightEnd, borderColor_, roundCorner_));

  // Ends at the left edge of the leftmost visible button, or at the inner right border when no
  // button is visible. The caption stops 4 pixels before it.
  int buttonsLeft = w - bw;
  struct {
    const TsuiTitleBarButton& button;
    TTitleGlyph glyph;
  } const buttons[] = {{Close, TTitleGlyph::Close},
                       {Max, TTitleGlyph::Maximize},
                       {Min, TTitleGlyph::Minimize},
                       {ControlBox, TTitleGlyph::Menu}};
  for (const auto& b : buttons) {
    if (!b.button.Visible) continue;
    TButtonState state = TButtonState::Normal;
    // Only the close button shows mouse state, with pressed winning over hot. The other buttons
    // always draw Normal.
    if (&b.button == &Close) state = closePressed_ ? TButtonState::Pressed : closeHot_ ? TButtonState::Hot : state;
    c.Draw(b.button.Bounds.Left, b.button.Bounds.Top,
           TitleButtonPicture(b.glyph, state, borderColor_, b.button.Bounds.Top));
    buttonsLeft = std::min(buttonsLeft, b.button.Bounds.Left);
  }

  // A dark shadow under the white caption, as XP titles have.
  TRect r{bw + 5, 0, buttonsLeft - 4, th};
  const unsigned flags = tfSingleLine | tfVCenter | tfNoPrefix | tfEndEllipsis;
  // The shadow is the caption one pixel down and right, in the colour TitleBarColorAt gives for
  // the bar's height. It is drawn first, so the caption covers it.
  DrawTextIn(c, Font(), TitleBarColorAt(th, borderColor_), Caption(), r.Offset(1, 1), flags);
  DrawTextIn(c, Font(), Font().Color(), Caption(), r, flags);
}

void TsuiButton::Paint(TCanvas& c) {
  TButtonState state = Down() ? TButtonState::Pressed : Hot() ? TButtonState::Hot : TButtonState::Normal;
  c.Draw(0, 0, PushButtonPicture(Width(), Height(), state, Focused(), Enabled(), BackColor(*this)));
  TRect r = ClientRect();
  // A pressed button shifts its caption one pixel down and right, and a disabled one writes it in
  // clGrayText.
  if (state == TButtonState::Pressed) r = r.Offset(1, 1);
  DrawTextIn(c, Font(), Enabled() ? Font().Color() : clGrayText, Caption(), r, tfSingleLine | tfVCenter | tfCenter);
}

void TsuiImageButton::Paint(TCanvas& c) {
  TButtonState state = Down() ? TButtonState::Pressed : Hot() ? TButtonState::Hot : TButtonState::Normal;
  // Chooses the state's picture, then PicNormal when that one is empty, then a generated minimize
  // title-button picture when PicNormal is empty too.
  const TPixelImage* pic = state == TButtonState::Pressed ? &PicMouseDown
                           : state == TButtonState::Hot   ? &PicMouseOn
                                                          : &PicNormal;
  if (pic->Empty()) pic = &PicNormal;
  // Declared outside the branch, so pic can still point at it while drawing.
  TPixelImage fallback;
  if (pic->Empty()) {
    fallback = TitleButtonPicture(TTitleGlyph::Minimize, state);
    pic = &fallback;
  }
  if (stretch_) {
    c.StretchDraw(ClientRect(), *pic);
  } else {
    // An unstretched picture smaller than the control in either direction leaves a margin, which
    // takes the colour behind the control.
    if (pic->Width < Width() || pic->Height < Height()) Fill(c, ClientRect(), BackColor(*this));
    c.Draw(0, 0, *pic);
  }
  if (drawFocused_ && Focused()) DottedFrame(c, {2, 2, Width() - 2, Height() - 2}, clWhite);
}

void TsuiCheckBox::Paint(TCanvas& c) {
  // Radio buttons share this painting and differ only in their picture.
  bool radio = dynamic_cast<const TsuiRadioButton*>(this) != nullptr;
  TColor back = transparent_ && Parent() ? Parent()->Color() : Color();
  Fill(c, ClientRect(), back);
  // The box is centred vertically: a control 17 high puts it at y 2, since (17 - 13) / 2 = 2.
  c.Draw(0, (Height() - kCheckSize) / 2, CheckPicture(radio, checked_, Enabled(), back));

  // A disabled control keeps a colour the program chose; the default text colour turns grey.
  TColor color = Font().Color();
  if (!Enabled() && color == clWindowText) color = clGrayText;
  TRect r{19, 0, Width(), Height()};
  DrawTextIn(c, Font(), color, Caption(), r, tfSingleLine | tfVCenter);
  if (Focused() && !Caption().empty()) {
    TRect t = r;
    // Measures the caption into t, then centres t vertically as tfVCenter placed the text. The
    // frame reaches 2 pixels past it sideways and 1 vertically, but no further than the control's
    // width.
    c.DrawText(Caption(), t, tfSingleLine | tfVCenter | tfCalcRect);
    int textHeight = t.Height();
    t.Top = (Height() - textHeight) / 2;
    t.Bottom = t.Top + textHeight;
    DottedFrame(c, {t.Left - 2, t.Top - 1, std::min(Width(), t.Right + 2), t.Bottom + 1}, clBlack);
  }
}

void TsuiGroupBox::Paint(TCanvas& c) {
  Fill(c, ClientRect(), Color());
  c.Font.Assign(Font());
  // A space is measured when the caption is empty, so the frame keeps the same top either way.
  TPoint text = c.TextExtent(Caption().empty() ? std::string(" ") : Caption());
  c.Pen.Color = borderColor_;
  c.Pen.Width = 1;
  c.Brush.Style = TBrushStyle::bsClear;
  // The frame's top runs through the middle of the caption line: text 14 high puts it at y 7.
  c.Rectangle({0, text.Y / 2, Width(), Height()});
  if (Caption().empty()) return;
  TRect r{8, 0, 8 + text.X, text.Y};
  // Clears the frame line behind the caption before writing it.
  Fill(c, r, Color());
  DrawTextIn(c, Font(), Font().Color(), Caption(), r, tfSingleLine | tfNoPrefix);
}

void TsuiProgressBar::Paint(TCanvas& c) {
  Fill(c, ClientRect(), Color());
  c.Pen.Color = borderColor_;
  c.Pen.Width = 1;
  c.Brush.Style = TBrushStyle::bsClear;
  c.Rectangle(ClientRect());

  // The bar fills the inside of the 1-pixel border. Nothing is drawn when there is no inner height
  // or the control is 2 pixels wide or less.
  int inner = Height() - 2;
  if (inner > 0 && Width() > 2) {
    // One tile scaled to the inner height repeats across DoneWidth, and the clip cuts the last
    // tile at the done edge.
    TPixelImage tile = ScaleHeight(MacOSBarPicture(), inner);
    int done = DoneWidth();
    c.PushClip({1, 1, 1 + done, 1 + inner});
    for (int x = 0; x < done; x += tile.Width) c.Draw(x, 0, tile);
    c.PopClip();
  }
  if (showCaption_)
    DrawTextIn(c, Font(), captionColor_, CaptionText(), ClientRect(), tfSingleLine | tfVCenter | tfCenter);
}

void TsuiMessageText::Paint(TCanvas& c) {
  Fill(c, ClientRect(), Color());
  DrawTextIn(c, Font(), Font().Color(), Caption(), ClientRect(), tfWordBreak | tfNoPrefix);
}

void TsuiDialogIcon::Paint(TCanvas& c) {
  Fill(c, ClientRect(), Color());
  // The icon is centred: a control 40 wide puts it at x 4.
  c.Draw((Width() - kDialogIconSize) / 2, (Height() - kDialogIconSize) / 2, DialogIconPicture(type_, Color()));
}

void TsuiDialogForm::Paint(TCanvas& c) { Fill(c, ClientRect(), Color()); }

}  // namespace qev
