// The shaded 3-D label on a real window: pixels read back from GDI, and pointer moves sent to
// the window.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "components/Mylabel.h"
#include "framework/core/Form.h"
#include "framework/win32/Win32WidgetSet.h"
#include "tests/windows/WinTestSupport.h"

using namespace qev;

namespace {

constexpr TColor kBackground = ColorRGB(0, 0, 160);

using wintest::FromPixel;
using wintest::TPixels;
using wintest::TRgb;

bool Dark(TRgb c) { return c.r < 40 && c.g < 40 && c.b < 40; }
bool Grey(TRgb c) {
  auto mid = [](int v) { return v >= 112 && v <= 144; };
  return mid(c.r) && mid(c.g) && mid(c.b) && std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) < 8;
}
bool White(TRgb c) { return c.r > 220 && c.g > 220 && c.b > 220; }

const TRgb kBack{RedOf(kBackground), GreenOf(kBackground), BlueOf(kBackground)};

// The smallest rectangle around the pixels of a kind inside an area; empty when there are none.
template <class Pred>
TRect Extent(const TPixels& px, const TRect& area, Pred pred, int* count = nullptr) {
  TRect out{area.Right, area.Bottom, area.Left, area.Top};
  int n = 0;
  for (int y = area.Top; y < area.Bottom; ++y)
    for (int x = area.Left; x < area.Right; ++x)
      if (pred(px.At(x, y))) {
        ++n;
        out = {std::min(out.Left, x), std::min(out.Top, y), std::max(out.Right, x + 1), std::max(out.Bottom, y + 1)};
      }
  if (count) *count = n;
  return n ? out : TRect{};
}

class Label3dWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    wintest::UseWin32Backend();
    form_ = new TForm(nullptr);
    form_->SetBorderStyle(TFormBorderStyle::bsNone);
    form_->SetBounds(300, 200, 640, 320);
    form_->SetColor(kBackground);
  }
  void TearDown() override { delete form_; }

  TLabel3d* AddLabel(const TRect& bounds, const std::string& caption, T3DEffect style) {
    auto* label = new TLabel3d(form_);
    label->SetParent(form_);
    label->SetAutoSize(false);
    label->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
    label->Font().SetName("Tahoma");
    label->Font().SetHeight(-40);
    label->Font().SetStyle(fsBold);
    label->Font().SetColor(clBlack);
    label->SetCaption(caption);
    label->SetAStyle3D(style);
    return label;
  }

  HWND ShowAndPaint() {
    form_->Show();
    HWND h = win32::WindowOf(form_);
    EXPECT_TRUE(wintest::PumpUntil([&] { return h && IsWindowVisible(h); }, 5000));
    UpdateWindow(h);
    return h;
  }

  TForm* form_ = nullptr;
};

}  // namespace

TEST_F(Label3dWindow, ShadowLiesThreePixelsBelowRightOfTheTextAndNowhereAboveLeft) {
  const TRect bounds = Bounds(40, 40, 200, 80);
  TLabel3d* label = AddLabel(bounds, "HT", T3DEffect::Shadowed3d);
  label->SetAHShadeOffSet(3);
  label->SetAVShadeOffSet(3);
  TPixels px(ShowAndPaint());

  int greys = 0;
  TRect text = Extent(px, bounds, Dark);
  TRect shadow = Extent(px, bounds, Grey, &greys);
  ASSERT_GT(text.Width(), 20) << "no text painted";
  ASSERT_GT(greys, 30) << "no grey shadow painted";
  // The text hides the shadow's top-left parts, never its bottom-right ones.
  EXPECT_EQ(shadow.Right, text.Right + 3);
  EXPECT_EQ(shadow.Bottom, text.Bottom + 3);
  EXPECT_GE(shadow.Left, text.Left + 3) << "shadow reaches left of the offset";
  EXPECT_GE(shadow.Top, text.Top + 3) << "shadow reaches above the offset";
  // Each fully grey pixel is the copy of a text pixel three to the left and three up.
  int unmatched = 0;
  for (int y = bounds.Top; y < bounds.Bottom; ++y)
    for (int x = bounds.Left; x < bounds.Right; ++x)
      if (Grey(px.At(x, y)) && !Dark(px.At(x - 3, y - 3))) ++unmatched;
  EXPECT_EQ(unmatched, 0);
}

TEST_F(Label3dWindow, RaisedLabelLosesTheWhiteCopyThatFallsAboveItsTopEdge) {
  // "Ô" reaches the top row of the text in this font, so its white copy starts one row higher.
  const TRect raised = Bounds(40, 40, 120, 70);
  const TRect plain = Bounds(240, 40, 120, 70);
  AddLabel(raised, "Ô", T3DEffect::Raised3d);
  AddLabel(plain, "Ô", T3DEffect::Normal3d);
  TPixels px(ShowAndPaint());

  int touched = 0;
  Extent(
      px, {plain.Left, plain.Top, plain.Right, plain.Top + 1}, [](TRgb c) { return !(c == kBack); }, &touched);
  ASSERT_GT(touched, 0) << "the text does not reach the label's top edge; the check below proves nothing";

  int whites = 0, greys = 0;
  Extent(px, raised, White, &whites);
  Extent(px, raised, Grey, &greys);
  EXPECT_GT(whites, 10) << "no white copy inside the label";
  EXPECT_GT(greys, 10) << "no grey copy inside the label";
  // Nothing at all is drawn on the ring of pixels around the label.
  std::vector<std::pair<int, int>> ring;
  for (int x = raised.Left - 1; x <= raised.Right; ++x) {
    ring.emplace_back(x, raised.Top - 1);
    ring.emplace_back(x, raised.Bottom);
  }
  for (int y = raised.Top; y < raised.Bottom; ++y) {
    ring.emplace_back(raised.Left - 1, y);
    ring.emplace_back(raised.Right, y);
  }
  int outside = 0;
  for (auto [x, y] : ring)
    if (!(px.At(x, y) == kBack)) ++outside;
  EXPECT_EQ(outside, 0) << "a copy was drawn outside the label";
}

TEST_F(Label3dWindow, AmpersandIsACharacterOnlyWithoutShowAccelChar) {
  struct Case {
    const char* caption;
    bool showAccelChar;
    TRect bounds;
    TRect ink;
  } cases[] = {
      {"AB", true, Bounds(20, 20, 260, 70), {}},
      {"A&B", false, Bounds(20, 110, 260, 70), {}},
      {"A&B", true, Bounds(20, 200, 260, 70), {}},
  };
  for (Case& c : cases) AddLabel(c.bounds, c.caption, T3DEffect::Normal3d)->SetShowAccelChar(c.showAccelChar);
  TPixels px(ShowAndPaint());
  for (Case& c : cases) c.ink = Extent(px, c.bounds, Dark).Offset(-c.bounds.Left, -c.bounds.Top);
  const TRect& ab = cases[0].ink;
  const TRect& literal = cases[1].ink;
  ASSERT_GT(ab.Width(), 20) << "no text painted";
  EXPECT_GT(literal.Width(), ab.Width() + 15) << "the ampersand was not drawn as a character";
  // The underline runs below the letters and may be wider than B's ink, so the letters are
  // measured on the rows of the plain "AB".
  const TRect& accelBox = cases[2].bounds;
  TRect letters = Extent(px, {accelBox.Left, accelBox.Top + ab.Top, accelBox.Right, accelBox.Top + ab.Bottom}, Dark);
  EXPECT_NEAR(letters.Width(), ab.Width(), 1) << "with the prefix rule the ampersand takes no room";
  EXPECT_GT(cases[2].ink.Bottom, ab.Bottom) << "the accelerator is not underlined";
}

TEST_F(Label3dWindow, PointerLeavingTheLabelRaisesOnMouseOutOnce) {
  const TRect bounds = Bounds(100, 80, 200, 60);
  TLabel3d* label = AddLabel(bounds, "Passe aqui", T3DEffect::Raised3d);
  int outs = 0;
  label->OnMouseOut = [&](TObject* sender) {
    EXPECT_EQ(sender, label);
    ++outs;
  };
  // The real pointer stays away from the window, so no move of its own reaches it.
  SetCursorPos(2, 2);
  HWND h = ShowAndPaint();
  wintest::PumpUntil([] { return false; }, 100);

  struct Step {
    const char* what;
    int x, y;
    bool captured;
    int outs;
  } steps[] = {
      {"beside the label", 50, 50, false, 0},
      {"onto the label", 150, 100, true, 0},
      {"on its right and bottom edges", bounds.Right, bounds.Bottom, true, 0},
      {"one past the right edge", bounds.Right + 1, 100, false, 1},
      {"further out", 400, 200, false, 1},
      {"above the form's other parts", 20, 20, false, 1},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    SendMessageW(h, WM_MOUSEMOVE, 0, MAKELPARAM(s.x, s.y));
    EXPECT_EQ(label->MouseCapture(), s.captured);
    EXPECT_EQ(GetCapture() == h, s.captured) << "the window's capture does not follow the label";
    EXPECT_EQ(outs, s.outs);
  }
  // Moves posted through the message loop: in and out once more.
  PostMessageW(h, WM_MOUSEMOVE, 0, MAKELPARAM(120, 90));
  PostMessageW(h, WM_MOUSEMOVE, 0, MAKELPARAM(120, 79));
  EXPECT_TRUE(wintest::PumpUntil([&] { return outs == 2; }, 2000));
  wintest::PumpUntil([] { return false; }, 100);
  EXPECT_EQ(outs, 2);
  EXPECT_FALSE(label->MouseCapture());
}
