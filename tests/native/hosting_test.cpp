// Containers without windows of their own: their host window paints them and brings them the
// pointer, and the windowed controls inside them get windows placed, shown and enabled as if the
// container had one. Also the drop-down list's key moves, which its window uses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/ExtCtrls.h"
#include "framework/core/Form.h"
#include "framework/core/StdCtrls.h"
#include "framework/headless/Headless.h"

using namespace qev;
using qev::headless::TDrawOp;
using qev::headless::TRecordingCanvas;

namespace {

// Records its paints and presses; windowless.
class TProbe : public TGraphicControl {
 public:
  using TGraphicControl::TGraphicControl;
  // Filling the whole client area with the control's own color leaves one Fill op of a known color
  // per paint, which the painting test looks for.
  void Paint(TCanvas& c) override {
    c.Brush.Color = Color();
    c.FillRect(ClientRect());
  }
  std::vector<TPoint> presses;

 protected:
  // Keeps the coordinates exactly as delivered, so the pointer test can check that they are
  // relative to the probe.
  void MouseDown(TMouseButton, TShiftState, int x, int y) override { presses.push_back({x, y}); }
};

class TPressPanel : public TPanel {
 public:
  using TPanel::TPanel;
  std::vector<TPoint> presses, moves;

 protected:
  void MouseDown(TMouseButton, TShiftState, int x, int y) override { presses.push_back({x, y}); }
  void MouseMove(TShiftState, int x, int y) override { moves.push_back({x, y}); }
};

// Paints in its own window; the host must leave it out.
class TWindowed : public TWinControl {
 public:
  using TWinControl::TWinControl;
  void Paint(TCanvas& c) override {
    c.Brush.Color = ColorRGB(5, 5, 5);
    c.FillRect(ClientRect());
  }
};

// A form holding a panel at (10, 20) inside a panel at (100, 50); the inner one holds a probe
// at (5, 6) and a windowed control at (30, 40).
struct THosting {
  // Declared first, so it is built before the form and its controls and is destroyed after the
  // destructor body has deleted the form.
  headless::TScopedHeadless ws;
  // The form owns every control, so deleting it in the destructor frees them all; parents are set
  // apart from owners in the constructor.
  TForm* form = new TForm(nullptr);
  TPanel* outer = new TPanel(form);
  TPressPanel* inner = new TPressPanel(form);
  TProbe* probe = new TProbe(form);
  TWindowed* windowed = new TWindowed(form);

  THosting() {
    form->SetBounds(0, 0, 400, 300);
    outer->SetParent(form);
    outer->SetBounds(100, 50, 200, 200);
    outer->SetColor(ColorRGB(1, 1, 1));
    inner->SetParent(outer);
    inner->SetBounds(10, 20, 150, 150);
    inner->SetColor(ColorRGB(2, 2, 2));
    probe->SetParent(inner);
    probe->SetBounds(5, 6, 20, 20);
    probe->SetParentColor(false);
    probe->SetColor(ColorRGB(3, 3, 3));
    windowed->SetParent(inner);
    windowed->SetBounds(30, 40, 50, 25);
    form->Show();
  }
  ~THosting() { delete form; }
};

}  // namespace

// Offsets add up along the parents: the windowed control sits at 100 + 10 + 30 = 140 and 50 + 20 +
// 40 = 110, and the probe at 115 and 76.
TEST(Hosting, OnlyWindowedControlsGetPeersPlacedInTheirHostsCoordinates) {
  THosting h;
  EXPECT_NE(h.form->Peer(), nullptr);
  EXPECT_EQ(h.outer->Peer(), nullptr);
  EXPECT_EQ(h.inner->Peer(), nullptr);
  // The inner panel has no peer of its own, yet it still reports a handle as allocated.
  EXPECT_TRUE(h.inner->HandleAllocated());
  ASSERT_NE(h.windowed->Peer(), nullptr);
  EXPECT_EQ(h.windowed->Host(), h.windowed);
  EXPECT_EQ(h.probe->Host(), h.form);
  EXPECT_EQ(h.inner->Host(), h.form);
  EXPECT_EQ(h.windowed->BoundsInHost(), Bounds(140, 110, 50, 25));
  EXPECT_EQ(h.probe->OriginInHost(), (TPoint{115, 76}));

  // Moving the outer panel to x 0 shifts the windowed control to 0 + 10 + 30 = 40, with y
  // unchanged.
  h.outer->SetLeft(0);
  EXPECT_EQ(h.windowed->BoundsInHost(), Bounds(40, 110, 50, 25));
  EXPECT_TRUE(h.windowed->VisibleInHost());
  h.outer->SetVisible(false);
  EXPECT_FALSE(h.windowed->VisibleInHost()) << "a hidden container left its window showing";
  h.outer->SetVisible(true);
  h.inner->SetEnabled(false);
  EXPECT_FALSE(h.windowed->EnabledInHost()) << "a disabled container left its window taking input";
}

TEST(Hosting, HostPaintsContainersAboveItsPicturesWithTheirOffsetsAndNothingWindowed) {
  THosting h;
  // Placed at (90, 40) it overlaps the top-left of the outer panel, so the paint order between the
  // two shows in the fills.
  auto* picture = new TProbe(h.form);  // a windowless sibling under the outer container
  picture->SetParent(h.form);
  picture->SetBounds(90, 40, 30, 30);
  picture->SetParentColor(false);
  picture->SetColor(ColorRGB(4, 4, 4));
  TRecordingCanvas canvas;
  h.form->PaintWindow(canvas);
  std::vector<std::pair<TColor, TRect>> fills;
  for (const TDrawOp& op : canvas.Ops)
    if (op.kind == TDrawOp::Fill && op.color != h.form->Color()) fills.push_back({op.color, op.rect});
  // The windowless sibling comes first and the containers follow, nested in order; the inner panel
  // is at 100 + 10 and 50 + 20; the windowed control's (5, 5, 5) fill must not appear.
  const std::vector<std::pair<TColor, TRect>> expected = {
      {ColorRGB(4, 4, 4), Bounds(90, 40, 30, 30)},
      {ColorRGB(1, 1, 1), Bounds(100, 50, 200, 200)},
      {ColorRGB(2, 2, 2), Bounds(110, 70, 150, 150)},
      {ColorRGB(3, 3, 3), Bounds(115, 76, 20, 20)},
  };
  EXPECT_EQ(fills, expected);
  for (const TDrawOp& op : canvas.Ops) {
    if (op.color == ColorRGB(3, 3, 3)) {
      EXPECT_EQ(op.clip, Bounds(115, 76, 20, 20)) << "the probe is not cut to itself";
    }
  }
}

TEST(Hosting, HostBringsThePointerToTheInnermostWindowlessControlInItsOwnCoordinates) {
  THosting h;
  // The probe sits at (115, 76) in the form, so a press at (118, 80) reaches it as (3, 4).
  h.form->DispatchMouseDown(TMouseButton::mbLeft, ssLeft, 118, 80);
  EXPECT_EQ(h.probe->presses, (std::vector<TPoint>{{3, 4}}));
  h.form->DispatchMouseUp(TMouseButton::mbLeft, 0, 118, 80);

  // On the container's own area, the container; while pressed it keeps the pointer, even outside.
  h.form->DispatchMouseDown(TMouseButton::mbLeft, ssLeft, 200, 200);
  EXPECT_EQ(h.inner->presses, (std::vector<TPoint>{{90, 130}}));
  h.form->DispatchMouseMove(ssLeft, 5, 5);
  // With the button held, the move still reaches the panel, and the coordinates go negative: 5 -
  // 110 = -105 and 5 - 70 = -65.
  EXPECT_EQ(h.inner->moves.back(), (TPoint{-105, -65}));
  h.form->DispatchMouseUp(TMouseButton::mbLeft, 0, 5, 5);
  EXPECT_EQ(h.inner->MouseCapture(), false);
}

TEST(ComboBoxKeys, NavigationKeysAndLettersMoveAsADropDownListDoes) {
  headless::TScopedHeadless ws;
  TForm form(nullptr);
  class TList : public TCustomComboBox {
   public:
    using TCustomComboBox::TCustomComboBox;
    // Drawing does nothing here; only the key and letter logic is checked.
    void DrawItem(TCanvas&, int, const TRect&, TItemDrawState) override {}
  } list(&form);
  list.SetItems({"Alfa", "beta", "Bravo", "Charlie", "Delta"});
  struct {
    int from;
    std::uint16_t key;
    int to;
  } const moves[] = {
      {2, vkUp, 1},   {2, vkLeft, 1}, {0, vkUp, 0},      {2, vkDown, 3},  {4, vkDown, 4}, {2, vkRight, 3},
      {3, vkHome, 0}, {1, vkEnd, 4},  {4, vkPrior, 1},   {0, vkPrior, 0}, {1, vkNext, 4}, {-1, vkDown, 0},
      {-1, vkEnd, 4}, {-1, vkUp, 0},  {2, vkReturn, -2}, {2, 'A', -2},
  };
  for (const auto& m : moves) EXPECT_EQ(list.IndexAfterKey(m.from, m.key, 3), m.to) << m.from << " key " << m.key;
  // The search starts after `from`: from 0, 'b' finds "beta" at 1; from 1, 'B' finds "Bravo"; from
  // 2, it wraps around to "beta".
  EXPECT_EQ(list.IndexOfLetter(0, L'b'), 1);
  EXPECT_EQ(list.IndexOfLetter(1, L'B'), 2) << "letters match either case, from the next item on";
  EXPECT_EQ(list.IndexOfLetter(2, L'b'), 1) << "the search goes round the end";
  // From -1 the search starts at the first item, so 'd' finds "Delta" at 4; a letter that matches
  // no item gives -1.
  EXPECT_EQ(list.IndexOfLetter(-1, L'd'), 4);
  EXPECT_EQ(list.IndexOfLetter(0, L'z'), -1);

  list.SetItemIndex(3);
  list.SetDroppedDown(true);
  EXPECT_EQ(list.HotIndex(), 3) << "the dropped list marks the selected item";
  EXPECT_TRUE(list.WantsKeyFirst(vkEscape));
  list.SetDroppedDown(false);
  EXPECT_EQ(list.HotIndex(), -1);
  EXPECT_FALSE(list.WantsKeyFirst(vkEscape)) << "a closed list took Escape from the form";
}
