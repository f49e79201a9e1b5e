// The skin's own pictures and the text colours of its controls, without a screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "framework/headless/Headless.h"
#include "framework/skin/Edits.h"
#include "framework/skin/SkinPictures.h"
#include "framework/skin/suiButton.h"
#include "framework/skin/suiCheckBox.h"
#include "framework/skin/suiComboBox.h"
#include "framework/skin/suiDlg.h"
#include "framework/skin/suiForm.h"
#include "framework/skin/suiGroupBox.h"
#include "framework/skin/suiProgressBar.h"

using namespace qev;

namespace {

// Checks the skin's generated pictures and the colours its controls paint, using a recording
// canvas in place of a screen. A pixel is read as three 8-bit channels at bits 16, 8 and 0.
// Brightness sums them, from 0 to 765; Difference sums their absolute gaps; MeanBrightness
// averages Brightness over an image with integer division. The tests cover glyph pictures and
// their state shading, title button corners against the bar's row colours, and the progress tile's
// wrap. They also cover the text colour, native kind and state answers of painted controls, and
// list item drawing.
int Brightness(std::uint32_t p) { return int((p >> 16) & 0xFF) + int((p >> 8) & 0xFF) + int(p & 0xFF); }

int Difference(std::uint32_t a, std::uint32_t b) {
  return std::abs(int((a >> 16) & 0xFF) - int((b >> 16) & 0xFF)) +
         std::abs(int((a >> 8) & 0xFF) - int((b >> 8) & 0xFF)) + std::abs(int(a & 0xFF) - int(b & 0xFF));
}

int MeanBrightness(const TPixelImage& image) {
  long sum = 0;
  for (std::uint32_t p : image.Pixels) sum += Brightness(p);
  return static_cast<int>(sum / static_cast<long>(image.Pixels.size()));
}

// Turns a TColor into the pixel form the pictures use, so colours and picture pixels compare
// directly.
std::uint32_t Pixel(TColor c) { return PixelOf(c); }

// All seven glyphs, None included, so every pair of them gets compared.
const TTitleGlyph kGlyphs[] = {TTitleGlyph::None, TTitleGlyph::Close, TTitleGlyph::Minimize, TTitleGlyph::Maximize,
                               TTitleGlyph::Menu, TTitleGlyph::Tray,  TTitleGlyph::Turnstile};

}  // namespace

// Guards against two glyphs drawn alike (a case falling through) and against states that do not
// read as mouse-over lighter and pressed darker.
TEST(SkinPictures, EachTitleGlyphIsItsOwnAndItsStatesLightenAndDarken) {
  std::vector<TPixelImage> normal;
  for (TTitleGlyph g : kGlyphs) {
    SCOPED_TRACE(static_cast<int>(g));
    TPixelImage n = TitleButtonPicture(g, TButtonState::Normal);
    TPixelImage hot = TitleButtonPicture(g, TButtonState::Hot);
    TPixelImage pressed = TitleButtonPicture(g, TButtonState::Pressed);
    ASSERT_EQ(n.Width, kTitleButtonSize);
    ASSERT_EQ(n.Height, kTitleButtonSize);
    // Hot must average brighter than Normal and Pressed darker. A case returning the same picture
    // for two states fails here.
    EXPECT_GT(MeanBrightness(hot), MeanBrightness(n));
    EXPECT_LT(MeanBrightness(pressed), MeanBrightness(n));
    // Each normal picture is compared with every earlier one, so all pairs among the seven must
    // differ.
    for (const TPixelImage& other : normal) EXPECT_NE(n.Pixels, other.Pixels);
    normal.push_back(n);
  }
}

// Guards against a button whose corners show a different band than the title bar behind it.
TEST(SkinPictures, TitleButtonCornersShowTheTitleBarRowsTheyStandOn) {
  // Each top places the button at a different row of the bar. Its top-left pixel must match the
  // bar colour at that row, and pixel (20, 20) the colour 20 rows lower.
  for (int top : {0, kTitleButtonTop, 7}) {
    SCOPED_TRACE(top);
    TPixelImage pic = TitleButtonPicture(TTitleGlyph::Tray, TButtonState::Normal, kTitleBarColor, top);
    EXPECT_EQ(pic.At(0, 0), Pixel(TitleBarColorAt(top)));
    EXPECT_EQ(pic.At(20, 20), Pixel(TitleBarColorAt(top + 20)));
  }
  TPixelImage middle = TitleBarPicture(TTitleSection::Middle);
  // Column 0 of the middle section must follow TitleBarColorAt row by row over the bar's whole
  // height.
  for (int y = 0; y < kTitleBarHeight; ++y) EXPECT_EQ(middle.At(0, y), Pixel(TitleBarColorAt(y))) << y;
  // Row 0 gives back the colour passed in, here RGB 10, 20, 30, rather than a shade of it.
  EXPECT_EQ(Pixel(TitleBarColorAt(0, ColorRGB(10, 20, 30))), Pixel(ColorRGB(10, 20, 30))) << "top edge is the border";
}

TEST(SkinPictures, UseTitleGlyphGivesAPictureButtonItsThreeStates) {
  headless::TScopedHeadless ws;
  TsuiImageButton button(nullptr);
  // UseTitleGlyph fills the normal, mouse-over and pressed pictures with the Normal, Hot and
  // Pressed renderings of one glyph.
  UseTitleGlyph(button, TTitleGlyph::Turnstile);
  EXPECT_EQ(button.PicNormal.Pixels, TitleButtonPicture(TTitleGlyph::Turnstile, TButtonState::Normal).Pixels);
  EXPECT_EQ(button.PicMouseOn.Pixels, TitleButtonPicture(TTitleGlyph::Turnstile, TButtonState::Hot).Pixels);
  EXPECT_EQ(button.PicMouseDown.Pixels, TitleButtonPicture(TTitleGlyph::Turnstile, TButtonState::Pressed).Pixels);
}

// Guards against a seam where one tile of the bar meets the next.
TEST(SkinPictures, ProgressTileJoinsItselfWithoutASeam) {
  TPixelImage tile = MacOSBarPicture();
  ASSERT_EQ(tile.Width, kBarPictureWidth);
  ASSERT_EQ(tile.Height, kBarPictureHeight);
  for (int y = 0; y < tile.Height; ++y) {
    int inside = 0;
    // inside becomes the largest colour step between neighbouring pixels anywhere in this row.
    for (int x = 1; x < tile.Width; ++x) inside = std::max(inside, Difference(tile.At(x - 1, y), tile.At(x, y)));
    // The step from the last column back to the first, as where tiles are laid side by side, may
    // be no larger than that.
    EXPECT_LE(Difference(tile.At(tile.Width - 1, y), tile.At(0, y)), inside) << "row " << y;
  }
  // Scaling to 18 rows keeps the top row, and the bottom row, 17, takes row 9 of the tile.
  TPixelImage tall = ScaleHeight(tile, 18);
  ASSERT_EQ(tall.Height, 18);
  EXPECT_EQ(tall.At(5, 0), tile.At(5, 0));
  EXPECT_EQ(tall.At(5, 17), tile.At(5, 9));
}

// A disabled check box or radio button keeps a text colour the program chose (the installation
// window greys its disabled radio itself); only the default colour turns grey.
TEST(SkinPaint, DisabledCheckBoxCaptionKeepsAChosenColour) {
  headless::TScopedHeadless ws;
  struct {
    bool radio, enabled;
    TColor font, expected;
  } const cases[] = {
      {true, true, clWindowText, clWindowText},
      {true, false, clWindowText, clGrayText},
      {true, false, clSilver, clSilver},
      {false, false, clWindowText, clGrayText},
      {false, true, clRed, clRed},
  };
  for (const auto& tc : cases) {
    TWinControl parent(nullptr);
    // TsuiRadioButton converts to TsuiCheckBox*, so one pointer serves either kind of case.
    TsuiCheckBox* box = tc.radio ? new TsuiRadioButton(&parent) : new TsuiCheckBox(&parent);
    box->SetParent(&parent);
    box->SetBounds(0, 0, 150, 17);
    box->SetCaption("Catraca 2");
    box->Font().SetColor(tc.font);
    box->SetEnabled(tc.enabled);
    headless::TRecordingCanvas canvas;
    // Painting must issue exactly one text operation. It keeps the font colour unless the box is
    // disabled with clWindowText, which turns clGrayText; a disabled box in clSilver stays
    // clSilver.
    box->Paint(canvas);
    auto texts = canvas.TextOps();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].color, tc.expected) << "radio " << tc.radio << " enabled " << tc.enabled;
    EXPECT_EQ(texts[0].rect.Left, 19);
  }
}

// Guards against a control that stands for the wrong standard control (a tool would take a radio
// button for a check box) or whose state cannot be read without knowing its class.
TEST(SkinControls, EachSaysWhatItStandsForAndAnswersItsStateThroughTheBaseClass) {
  headless::TScopedHeadless ws;
  TWinControl parent(nullptr);
  // add parents a control to parent and returns it, so controls can be built inside the case
  // table.
  auto add = [&](TWinControl* c) {
    c->SetParent(&parent);
    return c;
  };
  auto* checked = new TsuiCheckBox(&parent);
  add(checked);
  checked->SetChecked(true);
  auto* radio = new TsuiRadioButton(&parent);
  add(radio);
  auto* bar = new TsuiProgressBar(&parent);
  add(bar);
  bar->SetMin(2);
  bar->SetMax(9);
  bar->SetPosition(5);

  using enum TNativeRequestId;
  // Result starts at this value, and a request the control does not answer leaves it there.
  constexpr int kNoAnswer = -1000;
  const struct {
    const char* name;
    TWinControl* control;
    TNativeKind kind;
    TNativeRequestId ask;
    int arg;
    int answer;
  } cases[] = {
      {"push button", add(new TsuiButton(&parent)), TNativeKind::PushButton, GetCheck, 0, 0},
      {"picture button", add(new TsuiImageButton(&parent)), TNativeKind::PushButton, GetCheck, 0, 0},
      {"checked box", checked, TNativeKind::CheckBox, GetCheck, 0, 1},
      {"radio button", radio, TNativeKind::RadioButton, GetCheck, 0, 0},
      {"bar position", bar, TNativeKind::ProgressBar, GetPos, 0, 5},
      {"bar low end", bar, TNativeKind::ProgressBar, GetRange, 1, 2},
      {"bar high end", bar, TNativeKind::ProgressBar, GetRange, 0, 9},
      {"bar has no check", bar, TNativeKind::ProgressBar, GetCheck, 0, kNoAnswer},
      {"group box", add(new TsuiGroupBox(&parent)), TNativeKind::GroupBox, Click, 0, kNoAnswer},
      {"dialog text", add(new TsuiMessageText(&parent)), TNativeKind::StaticText, Click, 0, kNoAnswer},
      {"list", add(new TsuiComboBox(&parent)), TNativeKind::ComboBox, GetPos, 0, kNoAnswer},
      {"edit", add(new TsuiEdit(&parent)), TNativeKind::Edit, Click, 0, kNoAnswer},
      {"memo", add(new TsuiMemo(&parent)), TNativeKind::Memo, Click, 0, kNoAnswer},
      {"frame", add(new TsuiForm(&parent)), TNativeKind::Custom, Click, 0, kNoAnswer},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.name);
    // NativeKind must report the standard control each stands for: the picture button as a push
    // button, the frame as Custom.
    EXPECT_EQ(tc.control->NativeKind(), tc.kind);
    TNativeRequest request{tc.ask, tc.arg, kNoAnswer};
    // AnswerNative returns true only when it answered, and then Result holds the answer. That is 1
    // for the checked box, 0 for the radio and both push buttons, and 5 for the bar position. For
    // GetRange, argument 1 gives the low end 2 and 0 the high end 9.
    EXPECT_EQ(tc.control->AnswerNative(request), tc.answer != kNoAnswer);
    EXPECT_EQ(request.Result, tc.answer);
  }
}

// Guards against list items that lose the selection colours, show text where there is no item, or
// draw the focus frame in the dropped list instead of the closed field.
TEST(SkinPaint, ListItemsShowSelectionDisabledStateAndFocusInTheField) {
  headless::TScopedHeadless ws;
  TsuiComboBox combo(nullptr);
  // The red font lets plain item text be told apart from the highlight text colour.
  combo.SetItems({"Catraca Revolution", "Catraca Box"});
  combo.Font().SetColor(clRed);
  const TRect r{0, 0, 200, 16};
  const struct {
    const char* name;
    int index;
    TItemDrawState state;
    TColor fill;
    const char* text;  // null: no text drawn
    TColor textColor;
    bool focusFrame;
  } cases[] = {
      {"plain", 1, {}, clWhite, "Catraca Box", clRed, false},
      {"selected", 0, {.Selected = true}, clHighlight, "Catraca Revolution", clHighlightText, false},
      {"selected and disabled",
       0,
       {.Selected = true, .Disabled = true},
       clWhite,
       "Catraca Revolution",
       clGrayText,
       false},
      {"focused field",
       0,
       {.Selected = true, .Focused = true, .InField = true},
       clHighlight,
       "Catraca Revolution",
       clHighlightText,
       true},
      {"focused line of the dropped list", 1, {.Focused = true}, clWhite, "Catraca Box", clRed, false},
      {"empty field", -1, {.InField = true}, clWhite, nullptr, 0, false},
      {"index past the items", 2, {}, clWhite, nullptr, 0, false},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.name);
    headless::TRecordingCanvas canvas;
    combo.DrawItem(canvas, tc.index, r, tc.state);
    ASSERT_FALSE(canvas.Ops.empty());
    // Every state begins with a fill of the whole item rectangle. The fill is clHighlight when
    // selected and enabled, and clWhite otherwise, a selected disabled item included.
    EXPECT_EQ(canvas.Ops[0].kind, headless::TDrawOp::Fill);
    EXPECT_EQ(canvas.Ops[0].rect, r);
    EXPECT_EQ(canvas.Ops[0].color, tc.fill);
    auto texts = canvas.TextOps();
    // Text appears only for an index inside the items; -1 and 2, one past the last, draw the fill
    // alone.
    if (tc.text) {
      ASSERT_EQ(texts.size(), 1u);
      EXPECT_EQ(texts[0].text, tc.text);
      EXPECT_EQ(texts[0].color, tc.textColor);
    } else {
      EXPECT_TRUE(texts.empty());
    }
    // The focus frame is drawn only for a focused item in the closed field, never for a focused
    // row of the dropped list.
    bool focus = std::any_of(canvas.Ops.begin(), canvas.Ops.end(),
                             [](const headless::TDrawOp& op) { return op.kind == headless::TDrawOp::Focus; });
    EXPECT_EQ(focus, tc.focusFrame);
  }
}
