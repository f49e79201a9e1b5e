/*
 * Paints the skinned combo box. DrawItem fills each list row and writes its text in colours chosen
 * by the row's state. PaintFrame replaces the sunken edge with a one-pixel border, a flat button
 * face and a small triangular arrow, using the colours the header stores.
 */
#include "framework/skin/suiComboBox.h"

#include "framework/skin/SkinDraw.h"

namespace qev {

TsuiComboBox::TsuiComboBox(TComponent* owner) : TCustomComboBox(owner) { SetColor(clWhite); }

void TsuiComboBox::DrawItem(TCanvas& c, int index, const TRect& r, TItemDrawState state) {
  // The highlight is used only for rows that are selected and not disabled, so a selected disabled
  // row keeps the control's own colour.
  FillArea(c, r, state.Selected && !state.Disabled ? clHighlight : Color());
  // An index outside the item list, such as -1 for an empty edit field, still gets its background
  // and focus rectangle but no text.
  if (index >= 0 && index < static_cast<int>(Items().size())) {
    TColor color = state.Disabled ? clGrayText : state.Selected ? clHighlightText : Font().Color();
    DrawTextIn(c, Font(), color, Items()[static_cast<size_t>(index)], {r.Left + 3, r.Top, r.Right - 2, r.Bottom},
               tfSingleLine | tfVCenter | tfNoPrefix | tfEndEllipsis);
  }
  if (state.Focused && state.InField) c.FocusRect(r);
}

void TsuiComboBox::PaintFrame(TCanvas& c, const TRect& client, const TRect& button) {
  // A flat border in place of the sunken edge, and a flat button with a plain arrow.
  c.Brush.Style = TBrushStyle::bsClear;
  c.Pen.Color = borderColor_;
  c.Rectangle(client);
  c.Pen.Color = Color();
  c.Rectangle({1, 1, client.Right - 1, client.Bottom - 1});
  TRect face{button.Left, 1, client.Right - 1, client.Bottom - 1};
  FillArea(c, face, buttonColor_);
  c.Pen.Color = borderColor_;
  c.Line(face.Left - 1, face.Top, face.Left - 1, face.Bottom);
  int cx = (face.Left + face.Right) / 2, cy = (face.Top + face.Bottom) / 2 - 1;
  c.Brush.Color = Enabled() ? arrowColor_ : clGrayText;
  // Four rows, each one pixel shorter at both ends, form a downward triangle: with cx 10 the first
  // row spans 7..14 and the last spans 10..11.
  for (int i = 0; i < 4; ++i) c.FillRect({cx - 3 + i, cy + i, cx + 4 - i, cy + i + 1});
}

}  // namespace qev
