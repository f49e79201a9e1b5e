/*
 * Gives a top-level form its show, hide, modal and close behaviour, its client-size arithmetic and
 * its tab-order focus movement. Showing goes through SetVisible, which creates the native window,
 * centres the form on its first show when asked, and then runs OnShow. ShowModal wraps that in the
 * widget set's modal loop and hides the form again on both return and exception.
 */
#include "framework/core/Form.h"

#include "framework/core/Application.h"

namespace qev {

TCustomForm::TCustomForm(TComponent* owner) : TWinControl(owner) {
  // Calls the base setter rather than this class's override, so construction creates no window and
  // runs no OnShow.
  TControl::SetVisible(false);
  SetColor(clBtnFace);
}

TCustomForm::~TCustomForm() {
  if (Application && Application->MainForm() == this) Application->Terminate();
}

TPoint TCustomForm::NonClientSize() const {
  switch (borderStyle_) {
    case TFormBorderStyle::bsNone: return {0, 0};
    case TFormBorderStyle::bsSingle:
    case TFormBorderStyle::bsDialog: return {6, 29};
    case TFormBorderStyle::bsSizeable: return {8, 31};
  }
  return {0, 0};
}

// Example: a sizeable form 400 wide has a client width of 400 - 8 = 392.
int TCustomForm::ClientWidth() const { return Width() - NonClientSize().X; }
int TCustomForm::ClientHeight() const { return Height() - NonClientSize().Y; }

void TCustomForm::SetClientSize(int width, int height) {
  TPoint nc = NonClientSize();
  SetBounds(Left(), Top(), width + nc.X, height + nc.Y);
}

void TCustomForm::SetBounds(int left, int top, int width, int height) {
  bool resized = width != Width() || height != Height();
  TWinControl::SetBounds(left, top, width, height);
  // Only a change of size raises OnResize; a move alone does not.
  if (resized) DoResize();
}

void TCustomForm::CenterOnScreen() {
  TWidgetSet* ws = WidgetSet();
  if (!ws) return;
  TPoint screen = ws->ScreenSize();
  SetBounds((screen.X - Width()) / 2, (screen.Y - Height()) / 2, Width(), Height());
}

void TCustomForm::SetVisible(bool v) {
  if (v == Visible()) return;
  if (!v) {
    TWinControl::SetVisible(false);
    return;
  }
  HandleNeeded();
  // Centring happens only on the first show, so a form moved after that first show keeps its place
  // when shown again.
  if (!shownOnce_ && position_ == TPosition::poScreenCenter) CenterOnScreen();
  shownOnce_ = true;
  // Visible first, then the show-time work: what that work opens comes after the window, and a
  // failure in it leaves the window on the screen and working.
  TWinControl::SetVisible(true);
  DoShow();
}

void TCustomForm::Show() { SetVisible(true); }
void TCustomForm::Hide() { SetVisible(false); }

TModalResult TCustomForm::ShowModal() {
  TWidgetSet* ws = WidgetSet();
  modalResult_ = mrNone;
  modal_ = true;
  TModalResult result = mrCancel;
  try {
    Show();
    result = ws ? ws->RunModal(*this) : mrCancel;
  } catch (...) {
    // On an exception the modal flag is cleared and the form hidden before the rethrow, the same
    // cleanup a normal return gets, but modalResult_ is left unset.
    modal_ = false;
    Hide();
    throw;
  }
  modal_ = false;
  Hide();
  modalResult_ = result;
  return result;
}

void TCustomForm::Close() {
  TCloseAction action = modal_ ? TCloseAction::caNone : TCloseAction::caHide;
  if (OnClose) OnClose(this, action);
  // A modal form never hides or frees itself here: whatever OnClose chose, it only sets mrCancel.
  if (modal_) {
    modalResult_ = mrCancel;
    return;
  }
  if (action == TCloseAction::caNone) return;
  if (Application && Application->MainForm() == this) {
    Application->Terminate();
    return;
  }
  if (action == TCloseAction::caFree)
    Release();
  else
    Hide();
}

void TCustomForm::Release() {
  // With a widget set the deletion is posted; without one the form is deleted at once, so a caller
  // must not touch the form after this call.
  if (TWidgetSet* ws = WidgetSet())
    ws->PostRelease(this);
  else
    delete this;
}

TWinControl* TCustomForm::ActiveControl() const {
  TWidgetSet* ws = WidgetSet();
  TWinControl* c = ws ? ws->FocusedControl() : nullptr;
  return c && c->ParentForm() == this ? c : nullptr;
}

std::vector<TWinControl*> TCustomForm::FocusOrder() const {
  std::vector<TWinControl*> out;
  // Walks depth first, each parent before its children; a control without TabStop is left out of
  // the list, but its children are still walked.
  std::function<void(const TWinControl*)> walk = [&](const TWinControl* parent) {
    for (TWinControl* c : parent->TabList()) {
      if (c->TabStop()) out.push_back(c);
      walk(c);
    }
  };
  walk(this);
  return out;
}

void TCustomForm::SelectNext(bool forward) {
  std::vector<TWinControl*> order = FocusOrder();
  if (order.empty()) return;
  TWinControl* current = ActiveControl();
  int n = static_cast<int>(order.size());
  int start = -1;
  for (int i = 0; i < n; ++i)
    if (order[static_cast<size_t>(i)] == current) start = i;
  for (int step = 1; step <= n; ++step) {
    // With n = 4 and the focus on index 3, forward tries 0, 1, 2, 3; backward from index 0 tries
    // 3, 2, 1, 0. With no focused control in this form, forward starts at 0 and backward at n - 1.
    int i = start < 0 ? (forward ? step - 1 : n - step) : ((start + (forward ? step : -step)) % n + n) % n;
    TWinControl* c = order[static_cast<size_t>(i)];
    if (c->CanFocus()) {
      c->SetFocus();
      return;
    }
  }
}

void TCustomForm::PreviewKeyDown(std::uint16_t& key, TShiftState shift) {
  if (keyPreview_) KeyDown(key, shift);
}

void TCustomForm::Paint(TCanvas& canvas) {
  canvas.Brush.Color = Color();
  canvas.Brush.Style = TBrushStyle::bsSolid;
  canvas.FillRect({0, 0, ClientWidth(), ClientHeight()});
}

void TCustomForm::DoShow() {
  if (OnShow) OnShow(this);
}

void TCustomForm::DoResize() {
  if (OnResize) OnResize(this);
}

}  // namespace qev
