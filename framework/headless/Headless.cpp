/*
 * Records drawing and backend requests so a native test can inspect them instead of a screen.
 * TRecordingCanvas keeps a stack of origin and clip pairs. Each drawing call moves its rectangle
 * into root coordinates by the top origin and appends a TDrawOp, carrying the clip, colour and
 * font in force, to Ops. MeasureHeadless gives fixed-width text metrics to both the canvas and the
 * widget set. THeadlessWidgetSet counts invalidations per control, holds the focus, capture and
 * active-form pointers (ControlDestroyed clears them), and answers modal shows through
 * ModalHandler. Components queued by PostRelease are deleted only when ProcessMessages runs.
 */
#include "framework/headless/Headless.h"

#include <algorithm>
#include <cstdlib>

namespace qev::headless {

// ---- recording canvas

TRecordingCanvas::TRecordingCanvas(TRect clip) { stack_.push_back({{0, 0}, clip}); }

// The state is read at the moment of the call, so a later PushClip, PopClip or font change does
// not alter ops already recorded. Only the origin is applied to the rectangle; it is not cut to
// the clip, which is stored beside it.
TDrawOp TRecordingCanvas::Make(TDrawOp::Kind k, const TRect& r, TColor c) const {
  const State& s = stack_.back();
  TDrawOp op;
  op.kind = k;
  op.rect = r.Offset(s.origin.X, s.origin.Y);
  op.color = c;
  op.clip = s.clip;
  op.fontName = Font.Name();
  op.fontHeight = Font.Height();
  op.fontStyle = Font.Style();
  return op;
}

// Fills take the brush colour, while outlines and lines take the pen colour; focus rectangles and
// images record colour 0.
void TRecordingCanvas::FillRect(const TRect& r) { Ops.push_back(Make(TDrawOp::Fill, r, Brush.Color)); }
void TRecordingCanvas::Rectangle(const TRect& r) { Ops.push_back(Make(TDrawOp::Rect, r, Pen.Color)); }
// The two end points are stored in the rect fields (x1,y1 as Left/Top, x2,y2 as Right/Bottom), so
// Width and Height give the deltas.
void TRecordingCanvas::Line(int x1, int y1, int x2, int y2) {
  Ops.push_back(Make(TDrawOp::Line, {x1, y1, x2, y2}, Pen.Color));
}
void TRecordingCanvas::FocusRect(const TRect& r) { Ops.push_back(Make(TDrawOp::Focus, r, 0)); }
// Only the top colour is kept; the bottom colour is dropped.
void TRecordingCanvas::GradientFillV(const TRect& r, TColor top, TColor) {
  Ops.push_back(Make(TDrawOp::Gradient, r, top));
}

// With tfCalcRect nothing is recorded: r keeps Left/Top and is resized in place to the measured
// text, and r's incoming width is the word-break limit.
void TRecordingCanvas::DrawText(const std::string& text, TRect& r, unsigned flags) {
  if (flags & tfCalcRect) {
    TPoint size = MeasureHeadless(Font, text, r.Width(), flags);
    r.Right = r.Left + size.X;
    r.Bottom = r.Top + size.Y;
    return;
  }
  TDrawOp op = Make(TDrawOp::Text, r, Font.Color());
  op.text = text;
  op.flags = flags;
  op.opaque = Brush.Style == TBrushStyle::bsSolid;
  Ops.push_back(op);
}

// Passing maxWidth 0 means the text is always measured as one unwrapped line.
TPoint TRecordingCanvas::TextExtent(const std::string& text) { return MeasureHeadless(Font, text, 0, tfSingleLine); }

// The image's own size is placed at (x, y).
void TRecordingCanvas::Draw(int x, int y, const TPixelImage& image) {
  Ops.push_back(Make(TDrawOp::Image, Bounds(x, y, image.Width, image.Height), 0));
}
void TRecordingCanvas::StretchDraw(const TRect& r, const TPixelImage&) { Ops.push_back(Make(TDrawOp::Image, r, 0)); }

// The new clip is the clip in force intersected with r moved into root coordinates, and r's corner
// becomes the new origin. For example, with origin (10,10), PushClip({5,5,50,50}) sets origin
// (15,15) and clips to {15,15,60,60} within the old clip. Disjoint rectangles give a clip whose
// Right is below its Left.
void TRecordingCanvas::PushClip(const TRect& r) {
  State s = stack_.back();
  TRect abs = r.Offset(s.origin.X, s.origin.Y);
  s.clip = {std::max(s.clip.Left, abs.Left), std::max(s.clip.Top, abs.Top), std::min(s.clip.Right, abs.Right),
            std::min(s.clip.Bottom, abs.Bottom)};
  s.origin = {abs.Left, abs.Top};
  stack_.push_back(s);
}

// The root state from the constructor is never popped, so an unmatched PopClip is ignored.
void TRecordingCanvas::PopClip() {
  if (stack_.size() > 1) stack_.pop_back();
}

std::vector<TDrawOp> TRecordingCanvas::TextOps() const {
  std::vector<TDrawOp> out;
  for (const auto& op : Ops)
    if (op.kind == TDrawOp::Text) out.push_back(op);
  return out;
}

// The absolute height is used because font heights may be negative. charW is at least 1, so a tiny
// font still has width and the division below cannot be by zero. For example, height 16 gives
// charW 8 and lineH 18, so "hello" measures {40,18}. With tfWordBreak and maxWidth 20, perLine is
// 2 and there are 3 lines, giving {16,54}.
TPoint MeasureHeadless(const TFont& font, const std::string& text, int maxWidth, unsigned flags) {
  int h = std::abs(font.Height());
  int charW = std::max(1, h / 2);
  int lineH = h + 2;
  // Counts characters, not bytes, of UTF-8 text.
  int chars = 0;
  // Bytes of the form 10xxxxxx continue a UTF-8 sequence and are skipped, so a two-byte "é" counts
  // once.
  for (unsigned char ch : text)
    if ((ch & 0xC0) != 0x80) ++chars;
  int width = chars * charW;
  if ((flags & tfWordBreak) && maxWidth > 0 && width > maxWidth) {
    int perLine = std::max(1, maxWidth / charW);
    int lines = (chars + perLine - 1) / perLine;
    return {perLine * charW, lines * lineH};
  }
  return {width, lineH};
}

// ---- widget set

THeadlessWidgetSet::THeadlessWidgetSet() = default;

// Every windowed control gets a TNullPeer, so native notifications go nowhere.
std::unique_ptr<TWinPeer> THeadlessWidgetSet::CreatePeer(TWinControl&) { return std::make_unique<TNullPeer>(); }

// This replaces the base's host lookup: it only counts calls per control, and the rectangle is
// ignored.
void THeadlessWidgetSet::Invalidate(TControl& control, const TRect&) { ++invalidations[&control]; }

// Pointers to the dying control are cleared so later calls never hand it back.
void THeadlessWidgetSet::ControlDestroyed(TControl* control) {
  if (focused == control) focused = nullptr;
  if (activeForm == control) activeForm = nullptr;
  if (capture == control) capture = nullptr;
  invalidations.erase(control);
}

// A control that was never invalidated reports 0.
int THeadlessWidgetSet::Invalidations(const TControl* c) const {
  auto it = invalidations.find(c);
  return it == invalidations.end() ? 0 : it->second;
}

// Focus, capture, the active form, message boxes, released components, round regions and moveDrags
// are left as they are.
void THeadlessWidgetSet::ResetCounters() {
  invalidations.clear();
  cursors.clear();
  modalForms.clear();
  errorBoxes.clear();
  minimizeCount = 0;
}

// Without a handler the result is mrCancel. With one, a ModalResult set on the form outranks the
// handler's return value. The previous active form is restored afterwards, and modalForms keeps
// every form shown.
TModalResult THeadlessWidgetSet::RunModal(TCustomForm& form) {
  modalForms.push_back(&form);
  TCustomForm* previous = activeForm;
  activeForm = &form;
  TModalResult result = mrCancel;
  if (ModalHandler) {
    result = ModalHandler(form);
    if (form.ModalResult() != mrNone) result = form.ModalResult();
  }
  activeForm = previous;
  return result;
}

// The script runs once and queued releases are then deleted; this returns without waiting for
// Terminate.
void THeadlessWidgetSet::RunLoop(TApplication& app) {
  if (LoopScript) LoopScript(app);
  ProcessMessages();
}

void THeadlessWidgetSet::ShowErrorBox(const std::string& caption, const std::string& message) {
  errorBoxes.emplace_back(caption, message);
}

// Plain colours pass through unchanged; an unknown system index gives clGray.
TColor THeadlessWidgetSet::ColorToRGB(TColor c) {
  if (!IsSystemColor(c)) return c;
  switch (SystemColorIndex(c)) {
    case 5: return clWhite;                   // window
    case 8: return clBlack;                   // window text
    case 13: return ColorRGB(0, 120, 215);    // highlight
    case 14: return clWhite;                  // highlight text
    case 15: return ColorRGB(240, 240, 240);  // button face
    case 17: return ColorRGB(109, 109, 109);  // grey text
    default: return clGray;
  }
}

// Setting the same control again does nothing. The field is updated before DoExit and DoEnter, so
// both handlers already see the new focus, and the old control exits before the new one enters.
void THeadlessWidgetSet::SetFocus(TWinControl* c) {
  if (c == focused) return;
  TWinControl* old = focused;
  focused = c;
  if (old) old->DoExit();
  if (c) c->DoEnter();
}

TPoint THeadlessWidgetSet::MeasureText(const TFont& font, const std::string& text, int maxWidth, unsigned flags) {
  return MeasureHeadless(font, text, maxWidth, flags);
}

// The queue is swapped out first, so components released by a destructor wait for the next call
// instead of changing the vector being walked.
void THeadlessWidgetSet::ProcessMessages() {
  std::vector<TComponent*> pending;
  pending.swap(released);
  for (TComponent* c : pending) delete c;
}

// The backend installed before is saved here so the destructor can put it back.
TScopedHeadless::TScopedHeadless() : previous_(WidgetSet()) { SetWidgetSet(&ws_); }

// Releases are flushed while this backend is still installed, so destructors that call WidgetSet()
// still reach it.
TScopedHeadless::~TScopedHeadless() {
  ws_.ProcessMessages();
  SetWidgetSet(previous_);
}

}  // namespace qev::headless
