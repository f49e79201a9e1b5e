#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/core/Canvas.h"
#include "framework/core/Component.h"
#include "framework/core/Font.h"
#include "framework/core/WidgetSet.h"

namespace qev {

class TWinControl;
class TCustomForm;
class TLabel;

class TControl : public TComponent {
 public:
  explicit TControl(TComponent* owner);
  ~TControl() override;

  TWinControl* Parent() const { return parent_; }
  virtual void SetParent(TWinControl* parent);

  int Left() const { return bounds_.Left; }
  int Top() const { return bounds_.Top; }
  int Width() const { return bounds_.Width(); }
  int Height() const { return bounds_.Height(); }
  TRect BoundsRect() const { return bounds_; }
  TRect ClientRect() const { return {0, 0, Width(), Height()}; }
  virtual void SetBounds(int left, int top, int width, int height);
  void SetLeft(int v) { SetBounds(v, Top(), Width(), Height()); }
  void SetTop(int v) { SetBounds(Left(), v, Width(), Height()); }
  void SetWidth(int v) { SetBounds(Left(), Top(), v, Height()); }
  void SetHeight(int v) { SetBounds(Left(), Top(), Width(), v); }

  bool Visible() const { return visible_; }
  virtual void SetVisible(bool v);
  bool Enabled() const { return enabled_; }
  virtual void SetEnabled(bool v);
  // Visible here and on every parent.
  bool Showing() const;

  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& v);
  const std::string& Hint() const { return hint_; }
  void SetHint(const std::string& v) { hint_ = v; }

  TFont& Font() { return font_; }
  const TFont& Font() const { return font_; }
  TColor Color() const;
  void SetColor(TColor c);
  bool ParentColor() const { return parentColor_; }
  void SetParentColor(bool v);
  TCursor Cursor() const { return cursor_; }
  void SetCursor(TCursor c) { cursor_ = c; }

  TNotifyEvent OnClick;
  TMouseEvent OnMouseDown;
  TMouseEvent OnMouseUp;
  TMouseMoveEvent OnMouseMove;

  // Marks the control's area for repainting at the next paint cycle.
  void Invalidate();
  // The form this control sits on, if any.
  TCustomForm* ParentForm() const;

  // Pointer input, in the control's own coordinates, as the backend delivers it.
  virtual void WMMouseMove(TShiftState shift, int x, int y);
  virtual void WMMouseDown(TMouseButton button, TShiftState shift, int x, int y);
  virtual void WMMouseUp(TMouseButton button, TShiftState shift, int x, int y);
  // Mouse entered / left the control (used for hot-tracking pictures).
  virtual void MouseEnter() {}
  virtual void MouseLeave() {}

  // Raises OnClick; controls that act on a click override it and call the base.
  virtual void Click();
  // A click by the operator (pointer, key or an automation tool's click message).
  virtual void UserClick() { Click(); }

  // Draws the control on a canvas in its own coordinates.
  virtual void Paint(TCanvas& canvas) { (void)canvas; }

  bool MouseCapture() const;
  void SetMouseCapture(bool v);

  // Whether the control has a native window of its own. Windowless ones are painted by, and get
  // their pointer input through, their host: the nearest windowed control above them.
  virtual bool HasOwnWindow() const { return false; }
  TWinControl* Host() const;
  // Where the control's top-left corner stands in its host's coordinates.
  TPoint OriginInHost() const;

 protected:
  virtual void TextChanged();
  virtual void FontChanged();
  virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
  virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
  virtual void MouseMove(TShiftState shift, int x, int y);
  // Controls that size themselves to their content recompute their size here.
  virtual void AdjustSize() {}
  // Whether a left press takes the pointer capture until release.
  bool captureOnPress_ = true;

 private:
  friend class TWinControl;
  TWinControl* parent_ = nullptr;
  TRect bounds_{};
  bool visible_ = true;
  bool enabled_ = true;
  bool parentColor_ = true;
  bool pressed_ = false;
  std::string caption_;
  std::string hint_;
  TFont font_;
  TColor color_ = clBtnFace;
  TCursor cursor_ = TCursor::crDefault;
};

// A windowless control: paints on its parent's surface.
class TGraphicControl : public TControl {
 public:
  using TControl::TControl;
};

// The standard control a windowed control stands for: it decides the native window a backend
// makes, the standard requests the control answers and the role that screen readers announce.
enum class TNativeKind {
  Custom,  // a container or a surface of its own: forms, panels, frames, pictures
  PushButton,
  CheckBox,
  RadioButton,
  ComboBox,  // a drop-down list, its items and frame drawn by the control
  ProgressBar,
  GroupBox,
  StaticText,
  Edit,  // a system edit of one line
  Memo,  // a system edit of many lines
};

// A standard request put to a control in the terms of its kind, as automation tools put them.
enum class TNativeRequestId {
  Click,     // a click by the operator
  GetCheck,  // Result: 1 checked, 0 not
  SetCheck,  // Arg: 1 checked, 0 not
  GetPos,    // Result: the position
  SetPos,    // Arg: the new position; Result: the previous one
  GetRange,  // Arg: nonzero for the low end, 0 for the high end; Result: that end
};

struct TNativeRequest {
  TNativeRequestId Id = TNativeRequestId::Click;
  int Arg = 0;
  int Result = 0;
};

class TWinControl : public TControl {
 public:
  explicit TWinControl(TComponent* owner);
  ~TWinControl() override;

  virtual TNativeKind NativeKind() const { return TNativeKind::Custom; }
  // Answers a standard request of the control's kind; false leaves it to the system's default.
  virtual bool AnswerNative(TNativeRequest& request) {
    (void)request;
    return false;
  }

  // What a screen reader announces: the caption of the label that names the control (its
  // FocusControl), else the control's own, without the blanks that pad it for the eye.
  std::string AccessibleName() const;
  // What it reads beside the name: a bar's percentage, a list's chosen item; empty for none.
  virtual std::string AccessibleValue() const { return {}; }

  int ControlCount() const { return static_cast<int>(controls_.size()); }
  TControl* Controls(int i) const { return controls_.at(static_cast<size_t>(i)); }

  void SetParent(TWinControl* parent) override;
  void SetBounds(int left, int top, int width, int height) override;
  void SetVisible(bool v) override;
  void SetEnabled(bool v) override;

  bool TabStop() const { return tabStop_; }
  void SetTabStop(bool v) { tabStop_ = v; }
  // Windowed children in tab order.
  std::vector<TWinControl*> TabList() const;

  bool CanFocus() const;
  void SetFocus();
  bool Focused() const;

  bool HasOwnWindow() const override { return true; }
  TWinPeer* Peer() const { return peer_.get(); }
  // The control stands in the native world: its peer exists, or, windowless, its host's does.
  bool HandleAllocated() const { return realised_; }
  // Creates the native peer of this control (if it has a window) and of its windowed descendants.
  void HandleNeeded();
  void DestroyHandle();
  // Bounds, visibility and enabled state as the native window shows them: in the host's
  // coordinates, hidden or disabled with any windowless container between.
  TRect BoundsInHost() const;
  bool VisibleInHost() const;
  bool EnabledInHost() const;

  // Backend entry for painting: the control, then what it hosts (windowless children and
  // containers, with their own windowless children).
  void PaintWindow(TCanvas& canvas);
  // Backend entry for pointer input on this native window; routes to hosted windowless controls.
  void DispatchMouseMove(TShiftState shift, int x, int y);
  void DispatchMouseDown(TMouseButton button, TShiftState shift, int x, int y);
  void DispatchMouseUp(TMouseButton button, TShiftState shift, int x, int y);
  void DispatchMouseLeave();
  // The innermost hosted windowless control at a point of this control, or null for the control
  // itself; windowed descendants are not looked at (the point would be in their window).
  TControl* HostedControlAt(int x, int y) const;

  TKeyEvent OnKeyDown;
  TNotifyEvent OnEnter;
  TNotifyEvent OnExit;
  // Backend entry: a key reached this control.
  virtual void KeyDown(std::uint16_t& key, TShiftState shift);
  // A key the control acts on before the form previews it or moves the focus with it.
  virtual bool WantsKeyFirst(std::uint16_t key) const {
    (void)key;
    return false;
  }
  virtual void DoEnter();
  virtual void DoExit();

 protected:
  void TextChanged() override;
  // The native peer now exists; its children's do not yet.
  virtual void HandleCreated() {}
  // Tells the peer that kind-specific state changed.
  void StateChanged();
  void InsertControl(TControl* c);
  void RemoveControl(TControl* c);
  friend class TControl;

 private:
  friend class TLabel;
  void RealiseChildren();
  // Runs f on the peer of every windowed control hosted through this windowless one.
  template <class F>
  void EachHostedPeer(F f);
  void PaintHosted(TCanvas& canvas);
  std::vector<TControl*> controls_;
  std::vector<TWinControl*> tabList_;
  std::unique_ptr<TWinPeer> peer_;
  bool realised_ = false;
  bool tabStop_ = false;
  TControl* hover_ = nullptr;
  // The labels whose FocusControl this is, first set first; each forgets the control when it goes.
  std::vector<TLabel*> namedBy_;
};

}  // namespace qev
