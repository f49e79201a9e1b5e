#include "framework/core/Control.h"

#include <algorithm>

#include "framework/core/Form.h"
#include "framework/core/Label.h"

namespace qev {

TControl::TControl(TComponent* owner) : TComponent(owner) {
  font_.OnChange = [this] { FontChanged(); };
}

TControl::~TControl() {
  font_.OnChange = nullptr;
  if (TWidgetSet* ws = WidgetSet()) {
    if (ws->GetCapture() == this) ws->SetCapture(nullptr);
    ws->ControlDestroyed(this);
  }
  if (parent_) parent_->RemoveControl(this);
}

void TControl::SetParent(TWinControl* parent) {
  if (parent == parent_) return;
  if (parent_) {
    Invalidate();
    parent_->RemoveControl(this);
  }
  parent_ = parent;
  if (parent_) {
    parent_->InsertControl(this);
    Invalidate();
  }
}

void TControl::SetBounds(int left, int top, int width, int height) {
  TRect r = Bounds(left, top, width, height);
  if (r == bounds_) return;
  Invalidate();
  bounds_ = r;
  Invalidate();
}

void TControl::SetVisible(bool v) {
  if (v == visible_) return;
  if (!v) Invalidate();
  visible_ = v;
  if (v) Invalidate();
}

void TControl::SetEnabled(bool v) {
  if (v == enabled_) return;
  enabled_ = v;
  Invalidate();
}

bool TControl::Showing() const {
  if (!visible_) return false;
  return parent_ ? parent_->Showing() : true;
}

void TControl::SetCaption(const std::string& v) {
  if (v == caption_) return;
  caption_ = v;
  TextChanged();
}

void TControl::TextChanged() {
  AdjustSize();
  Invalidate();
}

void TControl::FontChanged() {
  AdjustSize();
  Invalidate();
}

TColor TControl::Color() const {
  if (parentColor_ && parent_) return parent_->Color();
  return color_;
}

void TControl::SetColor(TColor c) {
  parentColor_ = false;
  if (c == color_) return;
  color_ = c;
  Invalidate();
}

void TControl::SetParentColor(bool v) {
  if (v == parentColor_) return;
  parentColor_ = v;
  Invalidate();
}

void TControl::Invalidate() {
  if (TWidgetSet* ws = WidgetSet()) ws->Invalidate(*this, ClientRect());
}

TCustomForm* TControl::ParentForm() const {
  const TControl* c = this;
  while (c->parent_) c = c->parent_;
  return dynamic_cast<TCustomForm*>(const_cast<TControl*>(c));
}

bool TControl::MouseCapture() const {
  TWidgetSet* ws = WidgetSet();
  return ws && ws->GetCapture() == this;
}

void TControl::SetMouseCapture(bool v) {
  TWidgetSet* ws = WidgetSet();
  if (!ws || v == MouseCapture()) return;
  ws->SetCapture(v ? this : nullptr);
}

TWinControl* TControl::Host() const {
  const TControl* c = this;
  while (c && !c->HasOwnWindow()) c = c->parent_;
  return static_cast<TWinControl*>(const_cast<TControl*>(c));
}

TPoint TControl::OriginInHost() const {
  TPoint p{0, 0};
  for (const TControl* c = this; c && !c->HasOwnWindow(); c = c->parent_) {
    p.X += c->Left();
    p.Y += c->Top();
  }
  return p;
}

void TControl::WMMouseMove(TShiftState shift, int x, int y) { MouseMove(shift, x, y); }

void TControl::WMMouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == TMouseButton::mbLeft) {
    if (captureOnPress_) SetMouseCapture(true);
    pressed_ = true;
  }
  MouseDown(button, shift, x, y);
}

void TControl::WMMouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  bool wasPressed = pressed_ && button == TMouseButton::mbLeft;
  if (button == TMouseButton::mbLeft) {
    pressed_ = false;
    if (captureOnPress_) SetMouseCapture(false);
  }
  MouseUp(button, shift, x, y);
  if (wasPressed && ClientRect().Contains(x, y) && enabled_) UserClick();
}

void TControl::MouseDown(TMouseButton b, TShiftState s, int x, int y) {
  if (OnMouseDown) OnMouseDown(this, b, s, x, y);
}
void TControl::MouseUp(TMouseButton b, TShiftState s, int x, int y) {
  if (OnMouseUp) OnMouseUp(this, b, s, x, y);
}
void TControl::MouseMove(TShiftState s, int x, int y) {
  if (OnMouseMove) OnMouseMove(this, s, x, y);
}

void TControl::Click() {
  if (OnClick) OnClick(this);
}

// ---- TWinControl

namespace {
// Whether c is outer or stands inside it.
bool Contains(const TControl* outer, const TControl* c) {
  for (; c; c = c->Parent())
    if (c == outer) return true;
  return false;
}
}  // namespace

TWinControl::TWinControl(TComponent* owner) : TControl(owner) {}

TWinControl::~TWinControl() {
  // Owned components go first, while this object is still whole.
  DestroyComponents();
  // A label naming this control would otherwise keep a dangling pointer.
  for (TLabel* label : namedBy_) label->focusControl_ = nullptr;
  // The host may be tracking the pointer over something inside this control.
  if (TWinControl* host = Parent() ? Parent()->Host() : nullptr; host && Contains(this, host->hover_))
    host->hover_ = nullptr;
  for (TControl* c : controls_)
    if (auto* w = dynamic_cast<TWinControl*>(c)) w->DestroyHandle();
  peer_.reset();
  for (TControl* c : controls_) c->parent_ = nullptr;
  controls_.clear();
  tabList_.clear();
}

void TWinControl::SetParent(TWinControl* parent) {
  if (parent == Parent()) return;
  DestroyHandle();
  TControl::SetParent(parent);
  if (parent && parent->HandleAllocated()) HandleNeeded();
}

void TWinControl::InsertControl(TControl* c) {
  controls_.push_back(c);
  if (auto* w = dynamic_cast<TWinControl*>(c)) tabList_.push_back(w);
}

void TWinControl::RemoveControl(TControl* c) {
  if (TWinControl* host = Host(); host && Contains(c, host->hover_)) host->hover_ = nullptr;
  controls_.erase(std::remove(controls_.begin(), controls_.end(), c), controls_.end());
  tabList_.erase(std::remove(tabList_.begin(), tabList_.end(), c), tabList_.end());
}

template <class F>
void TWinControl::EachHostedPeer(F f) {
  for (TControl* c : controls_) {
    auto* w = dynamic_cast<TWinControl*>(c);
    if (!w) continue;
    if (w->HasOwnWindow()) {
      if (w->peer_) f(*w->peer_);
    } else {
      w->EachHostedPeer(f);
    }
  }
}

void TWinControl::SetBounds(int left, int top, int width, int height) {
  TRect old = BoundsRect();
  TControl::SetBounds(left, top, width, height);
  if (old == BoundsRect()) return;
  if (peer_) peer_->BoundsChanged();
  // What this windowless container holds moves with it.
  if (!HasOwnWindow() && (old.Left != Left() || old.Top != Top()))
    EachHostedPeer([](TWinPeer& p) { p.BoundsChanged(); });
}

void TWinControl::SetVisible(bool v) {
  if (v == Visible()) return;
  TControl::SetVisible(v);
  if (peer_) peer_->VisibleChanged();
  if (!HasOwnWindow()) EachHostedPeer([](TWinPeer& p) { p.VisibleChanged(); });
}

void TWinControl::SetEnabled(bool v) {
  if (v == Enabled()) return;
  TControl::SetEnabled(v);
  if (peer_) peer_->EnabledChanged();
  if (!HasOwnWindow()) EachHostedPeer([](TWinPeer& p) { p.EnabledChanged(); });
}

TRect TWinControl::BoundsInHost() const {
  TPoint o = Parent() ? Parent()->OriginInHost() : TPoint{0, 0};
  return BoundsRect().Offset(o.X, o.Y);
}

bool TWinControl::VisibleInHost() const {
  if (!Visible()) return false;
  for (const TControl* c = Parent(); c && !c->HasOwnWindow(); c = c->Parent())
    if (!c->Visible()) return false;
  return true;
}

bool TWinControl::EnabledInHost() const {
  if (!Enabled()) return false;
  for (const TControl* c = Parent(); c && !c->HasOwnWindow(); c = c->Parent())
    if (!c->Enabled()) return false;
  return true;
}

void TWinControl::TextChanged() {
  if (peer_) peer_->TextChanged();
  TControl::TextChanged();
}

void TWinControl::StateChanged() {
  if (peer_) peer_->StateChanged();
  Invalidate();
}

std::string TWinControl::AccessibleName() const {
  const std::string& text = namedBy_.empty() ? Caption() : namedBy_.front()->Caption();
  constexpr const char* kBlanks = " \t\r\n";
  size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

std::vector<TWinControl*> TWinControl::TabList() const { return tabList_; }

bool TWinControl::CanFocus() const {
  for (const TControl* c = this; c; c = c->Parent())
    if (!c->Visible() || !c->Enabled()) return false;
  return true;
}

void TWinControl::SetFocus() {
  if (TWidgetSet* ws = WidgetSet()) ws->SetFocus(this);
}

bool TWinControl::Focused() const {
  TWidgetSet* ws = WidgetSet();
  return ws && ws->FocusedControl() == this;
}

void TWinControl::HandleNeeded() {
  if (!realised_) {
    TWidgetSet* ws = WidgetSet();
    if (!ws) return;
    if (HasOwnWindow()) peer_ = ws->CreatePeer(*this);
    realised_ = true;
    HandleCreated();
  }
  RealiseChildren();
}

void TWinControl::RealiseChildren() {
  for (TControl* c : controls_)
    if (auto* w = dynamic_cast<TWinControl*>(c)) w->HandleNeeded();
}

void TWinControl::DestroyHandle() {
  for (TControl* c : controls_)
    if (auto* w = dynamic_cast<TWinControl*>(c)) w->DestroyHandle();
  peer_.reset();
  realised_ = false;
}

void TWinControl::PaintWindow(TCanvas& canvas) {
  Paint(canvas);
  PaintHosted(canvas);
}

void TWinControl::PaintHosted(TCanvas& canvas) {
  // Windowless children first; the containers after them, as they stood above them in windows of
  // their own.
  for (TControl* c : controls_) {
    if (dynamic_cast<TWinControl*>(c) || !c->Visible()) continue;
    canvas.PushClip(c->BoundsRect());
    c->Paint(canvas);
    canvas.PopClip();
  }
  for (TControl* c : controls_) {
    auto* w = dynamic_cast<TWinControl*>(c);
    if (!w || w->HasOwnWindow() || !w->Visible()) continue;
    // A fresh canvas state, as a window of its own would start with.
    TBrush brush = canvas.Brush;
    TPen pen = canvas.Pen;
    TFont font;
    font.Assign(canvas.Font);
    canvas.Brush = TBrush{};
    canvas.Pen = TPen{};
    canvas.Font.Assign(w->Font());
    canvas.PushClip(w->BoundsRect());
    w->PaintWindow(canvas);
    canvas.PopClip();
    canvas.Brush = brush;
    canvas.Pen = pen;
    canvas.Font.Assign(font);
  }
}

TControl* TWinControl::HostedControlAt(int x, int y) const {
  for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
    auto* w = dynamic_cast<TWinControl*>(*it);
    if (!w || w->HasOwnWindow() || !w->Visible() || !w->BoundsRect().Contains(x, y)) continue;
    TControl* inner = w->HostedControlAt(x - w->Left(), y - w->Top());
    return inner ? inner : w;
  }
  for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
    TControl* c = *it;
    if (dynamic_cast<TWinControl*>(c) || !c->Visible()) continue;
    if (c->BoundsRect().Contains(x, y)) return c;
  }
  return nullptr;
}

namespace {
// The hosted control holding the pointer capture through this window.
TControl* CapturedHosted(const TWinControl* self) {
  TWidgetSet* ws = WidgetSet();
  TControl* cap = ws ? ws->GetCapture() : nullptr;
  return cap && cap != self && cap->Host() == self ? cap : nullptr;
}

}  // namespace

void TWinControl::DispatchMouseMove(TShiftState shift, int x, int y) {
  if (TControl* cap = CapturedHosted(this)) {
    TPoint o = cap->OriginInHost();
    cap->WMMouseMove(shift, x - o.X, y - o.Y);
    return;
  }
  TControl* target = HostedControlAt(x, y);
  if (target != hover_) {
    if (hover_) hover_->MouseLeave();
    hover_ = target;
    if (target) target->MouseEnter();
  }
  if (target) {
    TPoint o = target->OriginInHost();
    target->WMMouseMove(shift, x - o.X, y - o.Y);
  } else {
    WMMouseMove(shift, x, y);
  }
}

void TWinControl::DispatchMouseDown(TMouseButton b, TShiftState shift, int x, int y) {
  TControl* target = CapturedHosted(this);
  if (!target) target = HostedControlAt(x, y);
  if (target && target->Enabled()) {
    TPoint o = target->OriginInHost();
    target->WMMouseDown(b, shift, x - o.X, y - o.Y);
  } else if (!target) {
    WMMouseDown(b, shift, x, y);
  }
}

void TWinControl::DispatchMouseUp(TMouseButton b, TShiftState shift, int x, int y) {
  TControl* target = CapturedHosted(this);
  if (!target) target = HostedControlAt(x, y);
  if (target) {
    TPoint o = target->OriginInHost();
    target->WMMouseUp(b, shift, x - o.X, y - o.Y);
  } else {
    WMMouseUp(b, shift, x, y);
  }
}

void TWinControl::DispatchMouseLeave() {
  if (hover_) hover_->MouseLeave();
  hover_ = nullptr;
  MouseLeave();
}

void TWinControl::KeyDown(std::uint16_t& key, TShiftState shift) {
  if (OnKeyDown) OnKeyDown(this, key, shift);
}

void TWinControl::DoEnter() {
  if (OnEnter) OnEnter(this);
}

void TWinControl::DoExit() {
  if (OnExit) OnExit(this);
}

}  // namespace qev
