/*
 * Builds and runs the skinned message and input dialogs. Both components pass their settings to
 * BuildDialog. It measures the text, sizes the window to fit it, and adds a frame, an optional
 * icon, the text control, an optional edit and a row of buttons, each created with the form as
 * owner. ShowModal then runs that form. The input dialog copies ValueText into the edit beforehand
 * and copies it back only on mrOk. The form handles Escape and Return itself, and when shown it
 * focuses the edit or else the first button.
 */
#include "framework/skin/suiDlg.h"

#include <algorithm>
#include <memory>

#include "framework/skin/SkinDraw.h"
#include "framework/skin/SkinMetrics.h"
#include "framework/skin/SkinPictures.h"

namespace qev {

namespace {

constexpr int kMargin = 16;
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 25;
constexpr int kButtonGap = 10;

TPoint Measure(const TFont& font, const std::string& text, int maxWidth) {
  TWidgetSet* ws = WidgetSet();
  // Without a widget set, the text is taken as full width and one 16-pixel line, so the layout can
  // still be computed.
  return ws ? ws->MeasureText(font, text, maxWidth, tfWordBreak | tfNoPrefix) : TPoint{maxWidth, 16};
}

// Builds the window: frame with the caption, icon, text, optional edit, buttons; sized to the text.
std::unique_ptr<TsuiDialogForm> BuildDialog(const std::string& caption, const TFont& captionFont,
                                            const std::string& text, const TFont& textFont, TsuiIconType icon,
                                            const std::vector<TsuiDialogButton>& buttons, TCursor cursor,
                                            bool withEdit) {
  auto form = std::make_unique<TsuiDialogForm>(nullptr);
  form->SetCaption(caption);
  form->SetPosition(TPosition::poScreenCenter);

  // Text wraps at 360 pixels, which caps the text column unless the button row needs more room.
  TPoint textSize = Measure(textFont, text, 360);
  int textLeft = kMargin + (icon != TsuiIconType::suiNone ? kDialogIconSize + 12 : 0);
  // Each button takes its width plus a gap, less one trailing gap. With no buttons this comes to
  // -10, so the button row never sets the width.
  int buttonsWidth = static_cast<int>(buttons.size()) * (kButtonWidth + kButtonGap) - kButtonGap;
  // The widest of three: the text column (at least 260 wide when there is an edit), the button row
  // with its margins, and a 240 minimum. For example, three buttons need 3*90-10+32 = 292.
  int contentWidth =
      std::max({textLeft + std::max(textSize.X, withEdit ? 260 : 0) + kMargin, buttonsWidth + 2 * kMargin, 240});
  int top = kTitleBarHeight + kMargin;
  // The text band is at least as tall as the icon, so the buttons never overlap the icon.
  int textHeight = std::max(textSize.Y, icon != TsuiIconType::suiNone ? kDialogIconSize : 0);
  int editTop = top + textHeight + 8;
  // With an edit, the buttons sit below the edit's 21-pixel height; without one they sit directly
  // below the text. A margin follows in both cases.
  int buttonsTop = (withEdit ? editTop + 21 : top + textHeight) + kMargin;
  int height = buttonsTop + kButtonHeight + kMargin;

  form->SetBounds(0, 0, contentWidth, height);
  // The frame and every child get the form as owner, and the form keeps typed pointers to them for
  // the dialog and for tests.
  auto* frame = new TsuiForm(form.get());
  frame->SetName("suiForm");
  frame->SetParent(form.get());
  frame->SetBounds(0, 0, contentWidth, height);
  frame->SetCaption(caption);
  frame->Font().Assign(captionFont);
  form->Frame = frame;

  if (icon != TsuiIconType::suiNone) {
    form->Icon = new TsuiDialogIcon(form.get(), icon);
    form->Icon->SetParent(frame);
    form->Icon->SetBounds(kMargin, top, kDialogIconSize, kDialogIconSize);
  }
  form->TextControl = new TsuiMessageText(form.get());
  form->TextControl->SetParent(frame);
  form->TextControl->Font().Assign(textFont);
  form->TextControl->SetBounds(textLeft, top, contentWidth - textLeft - kMargin, textHeight);
  form->TextControl->SetCaption(text);

  if (withEdit) {
    form->Edit = new TsuiEdit(form.get());
    form->Edit->SetParent(frame);
    form->Edit->SetBounds(textLeft, editTop, contentWidth - textLeft - kMargin, 21);
  }

  // Centres the button row in the window; each button then steps right by its width plus the gap.
  int left = (contentWidth - buttonsWidth) / 2;
  for (const auto& b : buttons) {
    auto* button = new TsuiButton(form.get());
    button->SetParent(frame);
    button->SetBounds(left, buttonsTop, kButtonWidth, kButtonHeight);
    button->SetCaption(b.Caption);
    button->SetModalResult(b.Result);
    button->SetCursor(cursor);
    form->Buttons.push_back(button);
    left += kButtonWidth + kButtonGap;
  }
  return form;
}

}  // namespace

TsuiMessageText::TsuiMessageText(TComponent* owner) : TWinControl(owner) {}

TsuiDialogIcon::TsuiDialogIcon(TComponent* owner, TsuiIconType type) : TWinControl(owner), type_(type) {}

TsuiDialogForm::TsuiDialogForm(TComponent* owner) : TForm(owner) {
  SetBorderStyle(TFormBorderStyle::bsNone);
  SetKeyPreview(true);
  // Key preview lets the form see keys before the focused control does, and zeroing the key keeps
  // it from the control. Return confirms only while the edit has the focus, so on a button it
  // keeps its usual effect.
  OnKeyDown = [this](TObject*, std::uint16_t& key, TShiftState) {
    if (key == vkEscape) {
      key = 0;
      Close();
    } else if (key == vkReturn && Edit && Edit->Focused()) {
      key = 0;
      SetModalResult(mrOk);
    }
  };
  // Focus goes to the edit if there is one, otherwise to the first button, which matches the
  // header's promise that the first button has the focus.
  OnShow = [this](TObject*) {
    if (Edit)
      Edit->SetFocus();
    else if (!Buttons.empty())
      Buttons.front()->SetFocus();
  };
}

TsuiMessageDialog::TsuiMessageDialog(TComponent* owner) : TComponent(owner) {
  Font.Set(kSkinFontName, -12, fsBold, clBlack);
  CaptionFont.Set(kSkinFontName, -11, fsBold, clWhite);
}

TModalResult TsuiMessageDialog::ShowModal() {
  // The message dialog asks for no edit, so form->Edit stays null here.
  auto form = BuildDialog(Caption, CaptionFont, Text, Font, IconType, Buttons, ButtonCursor, false);
  return form->ShowModal();
}

TsuiInputDialog::TsuiInputDialog(TComponent* owner) : TComponent(owner) {
  Font.Set(kSkinFontName, -12, 0, clBlack);
  CaptionFont.Set(kSkinFontName, -11, fsBold, clWhite);
}

TModalResult TsuiInputDialog::ShowModal() {
  auto form = BuildDialog(Caption, CaptionFont, PromptText, Font, TsuiIconType::suiNone,
                          {{OkCaption, mrOk}, {CancelCaption, mrCancel}}, ButtonCursor, true);
  // The edit exists because BuildDialog was asked for one, so no null check is needed.
  form->Edit->SetText(ValueText);
  TModalResult r = form->ShowModal();
  // Any result other than mrOk leaves ValueText as it was.
  if (r == mrOk) ValueText = form->Edit->Text();
  return r;
}

void TsuiMessageText::Paint(TCanvas& c) {
  FillArea(c, ClientRect(), Color());
  DrawTextIn(c, Font(), Font().Color(), Caption(), ClientRect(), tfWordBreak | tfNoPrefix);
}

void TsuiDialogIcon::Paint(TCanvas& c) {
  FillArea(c, ClientRect(), Color());
  // Centres the fixed-size icon picture within the control's bounds.
  c.Draw((Width() - kDialogIconSize) / 2, (Height() - kDialogIconSize) / 2, DialogIconPicture(type_, Color()));
}

void TsuiDialogForm::Paint(TCanvas& c) { FillArea(c, ClientRect(), Color()); }

}  // namespace qev
