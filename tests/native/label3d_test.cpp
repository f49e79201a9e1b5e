// The shaded 3-D label and the standard label under it, against the recording canvas.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "components/Mylabel.h"
#include "framework/core/Label.h"
#include "framework/headless/Headless.h"

using namespace qev;
using headless::TDrawOp;

namespace {

// Left, Top, Right, Bottom on the parent, so 120 wide and 30 high; SetBounds below gets 10, 20,
// 120, 30, and each shifted copy is this rectangle moved by its offset.
constexpr TRect kBounds = {10, 20, 130, 50};  // the label on its parent

// The scoped headless world is declared first, so it is constructed before the parent and the
// label.
struct TLabelFixture {
  headless::TScopedHeadless ws;
  TWinControl parent{nullptr};
  TLabel3d* label = new TLabel3d(&parent);

  TLabelFixture() {
    label->SetParent(&parent);
    // Auto-size goes off before the bounds and caption are set, so the caption cannot resize the
    // label away from kBounds.
    label->SetAutoSize(false);
    label->SetBounds(kBounds.Left, kBounds.Top, kBounds.Width(), kBounds.Height());
    label->SetCaption("Selecione o modelo");
    label->Font().SetColor(clBlack);
    // Clears the invalidations caused by the setup itself, so tests count only their own writes.
    ws->ResetCounters();
  }

  // Paints through the parent, as the backend does, so the label's clip is the real one.
  std::vector<TDrawOp> Paint() {
    // The ops of the paint are collected here, in the order they are drawn.
    headless::TRecordingCanvas canvas;
    parent.PaintWindow(canvas);
    return canvas.Ops;
  }
  // Repaint requests for the label since the last ResetCounters.
  int Invalidations() { return ws->Invalidations(label); }
};

// One expected draw: a fill of the label's area or a text at an offset from it.
struct TExpectedOp {
  // Fill or Text, compared against the kind of each recorded draw.
  TDrawOp::Kind kind;
  TColor color;
  // Offsets from kBounds; zero for the fill and for the main text, which sit on the label's own
  // rectangle.
  int dx = 0, dy = 0;
};

}  // namespace

TEST(Label3d, NewLabelStartsTransparentPlainAndWithItsOwnColour) {
  headless::TScopedHeadless ws;
  TLabel3d label(nullptr);
  EXPECT_TRUE(label.Transparent());
  EXPECT_FALSE(label.ParentColor());
  EXPECT_EQ(label.AStyle3D(), T3DEffect::Normal3d);
  // These two shade defaults are the grey and white used by the drawing tests; the offsets 5 and
  // -5 put the default shadow to the right and up.
  EXPECT_EQ(label.AShadeRightBottom(), ColorRGB(128, 128, 128));
  EXPECT_EQ(label.AShadeLeftTop(), ColorRGB(255, 255, 255));
  EXPECT_EQ(label.AHShadeOffSet(), 5);
  EXPECT_EQ(label.AVShadeOffSet(), -5);
  EXPECT_FALSE(label.AShadeLTSet());
  EXPECT_FALSE(label.OnMouseOut);
  EXPECT_TRUE(label.ShowAccelChar());
  EXPECT_TRUE(label.AutoSize());
  // T3DEffect must stay one byte in size.
  static_assert(sizeof(T3DEffect) == 1);
  // The standard label it derives from is opaque and takes its parent's colour.
  TLabel plain(nullptr);
  EXPECT_FALSE(plain.Transparent());
  EXPECT_TRUE(plain.ParentColor());
}

TEST(Label3d, EachStyleDrawsItsCopiesInOrderThenTheText) {
  // grey and white are the default right-bottom and left-top shades; text is the font colour the
  // fixture sets.
  const TColor grey = ColorRGB(128, 128, 128), white = clWhite, text = clBlack;
  // A colour that no default uses, so a fill in this colour can only come from SetColor.
  const TColor own = ColorRGB(10, 200, 30);
  struct Case {
    const char* name;
    T3DEffect style;
    std::function<void(TLabel3d&)> setUp;
    std::vector<TExpectedOp> ops;
  } cases[] = {
      {"plain", T3DEffect::Normal3d, nullptr, {{TDrawOp::Text, text}}},
      {"raised",
       T3DEffect::Raised3d,
       nullptr,
       {{TDrawOp::Text, grey, 1, 1}, {TDrawOp::Text, white, -1, -1}, {TDrawOp::Text, text}}},
      {"recessed swaps the colours, not the order",
       T3DEffect::Resit3d,
       nullptr,
       {{TDrawOp::Text, white, 1, 1}, {TDrawOp::Text, grey, -1, -1}, {TDrawOp::Text, text}}},
      {"recessed with its own shades",
       T3DEffect::Resit3d,
       [](TLabel3d& l) {
         l.SetAShadeLeftTop(clYellow);
         l.SetAShadeRightBottom(clRed);
       },
       {{TDrawOp::Text, clYellow, 1, 1}, {TDrawOp::Text, clRed, -1, -1}, {TDrawOp::Text, text}}},
      {"shadow at the default offsets",
       T3DEffect::Shadowed3d,
       nullptr,
       {{TDrawOp::Text, grey, 5, -5}, {TDrawOp::Text, text}}},
      {"shadow below-right",
       T3DEffect::Shadowed3d,
       [](TLabel3d& l) {
         l.SetAHShadeOffSet(3);
         l.SetAVShadeOffSet(3);
       },
       {{TDrawOp::Text, grey, 3, 3}, {TDrawOp::Text, text}}},
      {"offsets leave raised alone",
       T3DEffect::Raised3d,
       [](TLabel3d& l) {
         l.SetAHShadeOffSet(7);
         l.SetAVShadeOffSet(-9);
       },
       {{TDrawOp::Text, grey, 1, 1}, {TDrawOp::Text, white, -1, -1}, {TDrawOp::Text, text}}},
      {"offsets leave recessed alone",
       T3DEffect::Resit3d,
       [](TLabel3d& l) {
         l.SetAHShadeOffSet(7);
         l.SetAVShadeOffSet(-9);
       },
       {{TDrawOp::Text, white, 1, 1}, {TDrawOp::Text, grey, -1, -1}, {TDrawOp::Text, text}}},
      {"disabled greys only the text",
       T3DEffect::Raised3d,
       [](TLabel3d& l) { l.SetEnabled(false); },
       {{TDrawOp::Text, grey, 1, 1}, {TDrawOp::Text, white, -1, -1}, {TDrawOp::Text, clGrayText}}},
      {"opaque fills first",
       T3DEffect::Shadowed3d,
       [&](TLabel3d& l) {
         l.SetTransparent(false);
         l.SetColor(own);
         l.SetAHShadeOffSet(3);
         l.SetAVShadeOffSet(3);
       },
       {{TDrawOp::Fill, own}, {TDrawOp::Text, grey, 3, 3}, {TDrawOp::Text, text}}},
      {"opaque plain",
       T3DEffect::Normal3d,
       [&](TLabel3d& l) { l.SetTransparent(false); },
       {{TDrawOp::Fill, clBtnFace}, {TDrawOp::Text, text}}},
  };
  // Each case gets a fresh fixture, so a disabled label or changed offsets do not leak into the
  // next case.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TLabelFixture f;
    // The style goes in before setUp, so a setUp that changes offsets or shades works on the
    // chosen style.
    f.label->SetAStyle3D(c.style);
    if (c.setUp) c.setUp(*f.label);
    std::vector<TDrawOp> ops = f.Paint();
    // The number of draws is checked first, so a missing or extra copy stops the case before the
    // indexed comparisons.
    ASSERT_EQ(ops.size(), c.ops.size());
    for (size_t i = 0; i < ops.size(); ++i) {
      SCOPED_TRACE("draw " + std::to_string(i));
      EXPECT_EQ(ops[i].kind, c.ops[i].kind);
      EXPECT_EQ(ops[i].color, c.ops[i].color);
      // Each draw sits on kBounds moved by its offset; the default shadow, for example, lands on
      // {15, 15, 135, 45}.
      EXPECT_EQ(ops[i].rect, kBounds.Offset(c.ops[i].dx, c.ops[i].dy));
      // Every copy, shifted or not, must be clipped to the label's own rectangle.
      EXPECT_EQ(ops[i].clip, kBounds) << "not clipped to the label";
      // Fills carry no text or flags to check.
      if (ops[i].kind != TDrawOp::Text) continue;
      EXPECT_EQ(ops[i].text, "Selecione o modelo");
      // The 3-D label asks for word breaking in every case here, although WordWrap is never turned
      // on.
      EXPECT_EQ(ops[i].flags, tfLeft | tfWordBreak | tfExpandTabs);
      // Text is drawn without a background, so the copies underneath stay visible.
      EXPECT_FALSE(ops[i].opaque) << "text drawn with a background";
    }
  }
}

TEST(Label3d, AlignmentAndAccelCharReachEveryDraw) {
  struct Case {
    TAlignment alignment;
    bool showAccelChar;
    unsigned flags;
  } cases[] = {
      {TAlignment::taLeftJustify, true, tfLeft | tfWordBreak | tfExpandTabs},
      {TAlignment::taRightJustify, true, tfRight | tfWordBreak | tfExpandTabs},
      {TAlignment::taCenter, false, tfCenter | tfWordBreak | tfExpandTabs | tfNoPrefix},
  };
  for (const Case& c : cases) {
    TLabelFixture f;
    // Raised gives three draws, so the flags and font are checked on both shades as well as on the
    // main text.
    f.label->SetAStyle3D(T3DEffect::Raised3d);
    f.label->SetWordWrap(false);  // the 3-D label breaks lines whatever this says
    f.label->SetAlignment(c.alignment);
    // Turning the accelerator character off adds tfNoPrefix, as the centred case shows.
    f.label->SetShowAccelChar(c.showAccelChar);
    f.label->Font().SetName("Tahoma");
    f.label->Font().SetHeight(-12);
    std::vector<TDrawOp> ops = f.Paint();
    ASSERT_EQ(ops.size(), 3u);
    for (const TDrawOp& op : ops) {
      EXPECT_EQ(op.flags, c.flags) << "alignment " << static_cast<int>(c.alignment);
      EXPECT_EQ(op.fontName, "Tahoma");
      EXPECT_EQ(op.fontHeight, -12);
    }
  }
}

TEST(Label3d, A300CharacterCaptionIsDrawnInFullAndSizesTheLabel) {
  TLabelFixture f;
  std::string caption;
  while (caption.size() < 300) caption += "catraca ";
  // Eight-character words are repeated until there are at least 300 characters: 38 of them give
  // 304, trimmed here to exactly 300.
  caption.resize(300);
  // Auto-size is turned on before the caption is set, so the caption decides the size.
  f.label->SetAutoSize(true);
  f.label->SetCaption(caption);
  // The size of the caption measured on one line in the label's font; the label must take exactly
  // this size.
  TPoint size = headless::MeasureHeadless(f.label->Font(), caption, 0, 0);
  EXPECT_EQ(f.label->Width(), size.X) << "one line, as wide as the text";
  EXPECT_EQ(f.label->Height(), size.Y);
  // Shadowed gives a shadow and the text, hence two draws.
  f.label->SetAStyle3D(T3DEffect::Shadowed3d);
  std::vector<TDrawOp> ops = f.Paint();
  ASSERT_EQ(ops.size(), 2u);
  for (const TDrawOp& op : ops) {
    EXPECT_EQ(op.text, caption);
    // Neither flag is set, so the text is neither cut off with an ellipsis nor forced onto one
    // line.
    EXPECT_EQ(op.flags & (tfEndEllipsis | tfSingleLine), 0u);
  }
  // The clip of the main text follows the grown label, so none of the 300 characters is clipped
  // away.
  EXPECT_EQ(ops[1].clip.Width(), size.X);
}

TEST(Label3d, WritingTheCurrentValueDoesNotRepaintExceptTheLock) {
  struct Case {
    const char* name;
    std::function<void(TLabel3d&)> writeSame, writeNew;
    std::function<bool(const TLabel3d&)> tookNew;
    // Invalidations expected when the current value is written again.
    int repaintsOnSame;
  } cases[] = {
      {"AStyle3D", [](TLabel3d& l) { l.SetAStyle3D(T3DEffect::Normal3d); },
       [](TLabel3d& l) { l.SetAStyle3D(T3DEffect::Raised3d); },
       [](const TLabel3d& l) { return l.AStyle3D() == T3DEffect::Raised3d; }, 0},
      {"AShadeRightBottom", [](TLabel3d& l) { l.SetAShadeRightBottom(clGray); },
       [](TLabel3d& l) { l.SetAShadeRightBottom(clRed); },
       [](const TLabel3d& l) { return l.AShadeRightBottom() == clRed; }, 0},
      {"AShadeLeftTop", [](TLabel3d& l) { l.SetAShadeLeftTop(clWhite); },
       [](TLabel3d& l) { l.SetAShadeLeftTop(clYellow); },
       [](const TLabel3d& l) { return l.AShadeLeftTop() == clYellow; }, 0},
      {"AHShadeOffSet", [](TLabel3d& l) { l.SetAHShadeOffSet(5); }, [](TLabel3d& l) { l.SetAHShadeOffSet(-2); },
       [](const TLabel3d& l) { return l.AHShadeOffSet() == -2; }, 0},
      {"AVShadeOffSet", [](TLabel3d& l) { l.SetAVShadeOffSet(-5); }, [](TLabel3d& l) { l.SetAVShadeOffSet(4); },
       [](const TLabel3d& l) { return l.AVShadeOffSet() == 4; }, 0},
      {"AShadeLTSet", [](TLabel3d& l) { l.SetAShadeLTSet(false); }, [](TLabel3d& l) { l.SetAShadeLTSet(true); },
       [](const TLabel3d& l) { return l.AShadeLTSet(); }, 1},
  };
  // The same-value writes use the defaults checked in the first test, so each one must change
  // nothing.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TLabelFixture f;
    c.writeSame(*f.label);
    // Only AShadeLTSet repaints on the same value: writing false while already unlocked still asks
    // for one repaint.
    EXPECT_EQ(f.Invalidations(), c.repaintsOnSame);
    EXPECT_FALSE(c.tookNew(*f.label));
    // Cleared so that the change below is counted on its own, exactly once.
    f.ws->ResetCounters();
    c.writeNew(*f.label);
    EXPECT_EQ(f.Invalidations(), 1);
    EXPECT_TRUE(c.tookNew(*f.label));
  }
}

TEST(Label3d, TheLockHoldsTheLightShadeWhiteAndGivesBackTheSavedColour) {
  TLabelFixture f;
  f.label->SetAStyle3D(T3DEffect::Raised3d);
  f.label->SetAShadeLeftTop(clYellow);
  // Locking saves the yellow and forces the left-top shade to white.
  f.label->SetAShadeLTSet(true);
  EXPECT_EQ(f.label->AShadeLeftTop(), clWhite);
  // In raised style the second draw is the left-top shade, at -1, -1.
  EXPECT_EQ(f.Paint().at(1).color, clWhite) << "the locked shade is not the one painted";

  f.ws->ResetCounters();
  // While the shade is locked, the write is dropped and nothing repaints.
  f.label->SetAShadeLeftTop(clRed);
  EXPECT_EQ(f.label->AShadeLeftTop(), clWhite) << "a locked shade took a write";
  EXPECT_EQ(f.Invalidations(), 0);

  // Locking again must not save the white in place of the yellow.
  f.label->SetAShadeLTSet(true);
  // A second lock repaints once but must keep yellow as the saved colour, not the white now in
  // force.
  EXPECT_EQ(f.Invalidations(), 1);
  f.label->SetAShadeLTSet(false);
  // Unlocking gives back the colour saved by the first lock.
  EXPECT_EQ(f.label->AShadeLeftTop(), clYellow);
  EXPECT_EQ(f.Paint().at(1).color, clYellow);

  // Unlocking again leaves a colour written since alone.
  f.label->SetAShadeLeftTop(clRed);
  // Unlocking while already unlocked must not restore anything over the red.
  f.label->SetAShadeLTSet(false);
  EXPECT_EQ(f.label->AShadeLeftTop(), clRed);
}

TEST(Label3d, CaptionRepaintsAndHintChangesNothingElse) {
  TLabelFixture f;
  // A hint is not drawn, so setting it must not repaint.
  f.label->SetHint("Dica");
  EXPECT_EQ(f.Invalidations(), 0);
  EXPECT_EQ(f.label->Hint(), "Dica");
  f.label->SetCaption("Outro texto");
  // Greater-or-equal leaves room for the caption to request more than one repaint.
  EXPECT_GE(f.Invalidations(), 1);
  EXPECT_EQ(f.Paint().at(0).text, "Outro texto");
}

// Moves and presses in the parent's coordinates; the label sits at kBounds, 120 x 30.
TEST(Label3d, OnMouseOutFiresOnceAtTheFirstPositionOutside) {
  enum Kind { Move, Down, Up };
  // Each step gives the expected capture and the running count of OnMouseOut calls after it.
  struct Step {
    const char* what;
    Kind kind;
    int x, y;
    bool captured;
    int outs;
  } steps[] = {
      {"beside the label", Move, 5, 5, false, 0},
      {"onto the label", Move, 15, 25, true, 0},
      {"right and bottom edges count as inside", Move, 130, 50, true, 0},
      {"one past the right edge", Move, 131, 30, false, 1},
      {"still outside", Move, 140, 30, false, 1},
      {"back onto it", Move, 60, 30, true, 1},
      {"above it", Move, 60, 19, false, 2},
      {"back onto it", Move, 60, 30, true, 2},
      {"below it", Move, 60, 51, false, 3},
      {"back onto it", Move, 60, 30, true, 3},
      {"left of it", Move, 9, 30, false, 4},
      // The standard press and release keep working: the release gives up the capture.
      {"press", Down, 60, 30, true, 4},
      {"release", Up, 60, 30, false, 4},
      {"moving again takes it", Move, 61, 30, true, 4},
      {"and leaving raises it", Move, 200, 30, false, 5},
  };
  TLabelFixture f;
  std::vector<TObject*> senders;
  // Records each sender, to check afterwards that every call came from the label.
  f.label->OnMouseOut = [&](TObject* s) { senders.push_back(s); };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    // Positions are in the parent's coordinates; the label spans x 10 to 130 and y 20 to 50 with
    // both ends counted as inside, so x 131 or y 19 is the first position outside.
    if (s.kind == Move) f.parent.DispatchMouseMove(0, s.x, s.y);
    if (s.kind == Down) f.parent.DispatchMouseDown(TMouseButton::mbLeft, ssLeft, s.x, s.y);
    // A release gives up the capture without an OnMouseOut; the next move onto the label takes it
    // again.
    if (s.kind == Up) f.parent.DispatchMouseUp(TMouseButton::mbLeft, 0, s.x, s.y);
    // Capture follows the pointer: it is taken on a move onto the label and let go at the first
    // position outside, which is where OnMouseOut fires once.
    EXPECT_EQ(f.ws->GetCapture() == f.label, s.captured);
    EXPECT_EQ(static_cast<int>(senders.size()), s.outs);
  }
  for (TObject* s : senders) EXPECT_EQ(s, f.label);
}

// The label passes every move on after tracking it, so OnMouseMove still works.
TEST(Label3d, OnMouseMoveSeesEachMoveAfterTheTracking) {
  TLabelFixture f;
  int outs = 0;
  struct Seen {
    int x, y, outs;
    bool captured;
  };
  std::vector<Seen> seen;
  f.label->OnMouseOut = [&](TObject*) { ++outs; };
  // Records where the move landed, along with the out count and the capture at that moment, to
  // show the order of tracking and handler.
  f.label->OnMouseMove = [&](TObject*, TShiftState, int x, int y) {
    seen.push_back({x, y, outs, f.label->MouseCapture()});
  };
  // (15, 25) on the parent is (5, 5) on the label, which starts at 10, 20.
  f.parent.DispatchMouseMove(0, 15, 25);
  // (200, 25) is outside, but the label still holds the capture and receives the move as (190, 5).
  f.parent.DispatchMouseMove(0, 200, 25);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].x, 5);
  EXPECT_EQ(seen[0].y, 5);
  EXPECT_TRUE(seen[0].captured);
  EXPECT_EQ(seen[1].x, 190);
  // outs is already 1 and the capture is gone when OnMouseMove runs, so the tracking comes first.
  EXPECT_EQ(seen[1].outs, 1) << "OnMouseMove ran before the tracking";
  EXPECT_FALSE(seen[1].captured);
}

TEST(Label, PaintsItsCaptionOverItsBackgroundUnlessTransparent) {
  struct Case {
    const char* name;
    // Settings written to the label; filled, textColor and flags are what the paint must show.
    bool transparent, enabled, showAccelChar, wordWrap;
    bool filled;
    TColor textColor;
    unsigned flags;
  } cases[] = {
      {"standard", false, true, true, false, true, clBlack, tfLeft | tfExpandTabs},
      {"transparent", true, true, true, false, false, clBlack, tfLeft | tfExpandTabs},
      {"disabled", false, false, true, false, true, clGrayText, tfLeft | tfExpandTabs},
      {"ampersand as itself", true, true, false, false, false, clBlack, tfLeft | tfExpandTabs | tfNoPrefix},
      {"word wrap", true, true, true, true, false, clBlack, tfLeft | tfExpandTabs | tfWordBreak},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    headless::TScopedHeadless ws;
    TWinControl parent(nullptr);
    // The standard label takes its parent's colour, so its fill must be silver.
    parent.SetColor(clSilver);
    auto* label = new TLabel(&parent);
    label->SetParent(&parent);
    // The ampersand stays in the drawn text in every case; only the flags change.
    label->SetCaption("R&elatório");
    label->Font().SetColor(clBlack);
    label->SetTransparent(c.transparent);
    label->SetEnabled(c.enabled);
    label->SetShowAccelChar(c.showAccelChar);
    label->SetWordWrap(c.wordWrap);
    headless::TRecordingCanvas canvas;
    parent.PaintWindow(canvas);
    // An opaque label fills first and then draws the text; a transparent one only draws the text.
    ASSERT_EQ(canvas.Ops.size(), c.filled ? 2u : 1u);
    if (c.filled) {
      EXPECT_EQ(canvas.Ops[0].kind, TDrawOp::Fill);
      EXPECT_EQ(canvas.Ops[0].color, clSilver) << "not the parent's colour";
      EXPECT_EQ(canvas.Ops[0].rect, label->BoundsRect());
    }
    const TDrawOp& text = canvas.Ops.back();
    EXPECT_EQ(text.kind, TDrawOp::Text);
    EXPECT_EQ(text.text, "R&elatório");
    EXPECT_EQ(text.color, c.textColor);
    EXPECT_EQ(text.flags, c.flags);
    EXPECT_FALSE(text.opaque);
  }
}

TEST(Label, AutoSizeFollowsCaptionAndFont) {
  headless::TScopedHeadless ws;
  TLabel label(nullptr);
  label.SetBounds(100, 40, 65, 17);
  label.SetCaption("abcd");  // four characters of half the font height each
  // Four characters of width 5 give 20 wide; the line is 13 high.
  EXPECT_EQ(label.BoundsRect(), Bounds(100, 40, 4 * 5, 13));
  label.Font().SetHeight(-20);
  // A -20 font doubles the character width to 10, giving 40 wide and 22 high; the position stays.
  EXPECT_EQ(label.BoundsRect(), Bounds(100, 40, 4 * 10, 22));

  // Right-aligned, it grows to the left.
  label.SetAlignment(TAlignment::taRightJustify);
  label.SetCaption("abcdef");
  // Six characters at 10 give 60; the right edge stays at 140, so Left moves from 100 to 80.
  EXPECT_EQ(label.BoundsRect(), Bounds(80, 40, 60, 22));

  // Word wrap breaks at the width it has.
  label.SetAlignment(TAlignment::taLeftJustify);
  label.SetWordWrap(true);
  // Twenty characters at 10 would need 200 pixels; six fit in the 60 it has, so 6 + 6 + 6 + 2 make
  // four lines of 22.
  label.SetCaption("abcdefghijklmnopqrst");
  EXPECT_EQ(label.BoundsRect(), Bounds(80, 40, 60, 4 * 22));

  label.SetAutoSize(false);
  label.SetCaption("a");
  // With auto-size off, the short caption leaves the bounds alone.
  EXPECT_EQ(label.BoundsRect(), Bounds(80, 40, 60, 4 * 22));
}

// Guards against a control named by a label that is gone, and a label pointing at a control that is
// gone (a screen reader would read freed memory): either side going unties them.
TEST(Label, NamesItsFocusControlUntilEitherGoes) {
  headless::TScopedHeadless ws;
  TWinControl parent(nullptr);
  auto* list = new TWinControl(&parent);
  // The padding shows that the accessible name comes back trimmed.
  list->SetCaption("  item  ");
  auto* prompt = new TLabel(&parent);
  prompt->SetCaption("Modelo:");
  EXPECT_EQ(list->AccessibleName(), "item") << "its own caption, without the padding";
  prompt->SetFocusControl(list);
  // The label's caption now names the list.
  EXPECT_EQ(list->AccessibleName(), "Modelo:");
  auto* second = new TLabel(&parent);
  second->SetCaption("Outro:");
  second->SetFocusControl(list);
  EXPECT_EQ(list->AccessibleName(), "Modelo:") << "the first label set names it";

  delete prompt;
  // The remaining label takes over once the first one is deleted.
  EXPECT_EQ(list->AccessibleName(), "Outro:");
  second->SetFocusControl(nullptr);
  // With no label left, the list falls back to its own trimmed caption.
  EXPECT_EQ(list->AccessibleName(), "item");

  second->SetFocusControl(list);
  // Deleting the control clears the label's pointer to it.
  delete list;
  EXPECT_EQ(second->FocusControl(), nullptr);
}
