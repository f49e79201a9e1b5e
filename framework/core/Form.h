#pragma once

#include <functional>

#include "framework/core/Control.h"

namespace qev {

enum class TPosition { poDesigned, poScreenCenter };
enum class TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog };
enum class TCloseAction { caNone, caHide, caFree, caMinimize };

// What the backend asks a form before creating its native window.
struct TCreateParams {
  // The window that owns the native window; null leaves the application's window as owner.
  const TWinControl* WndParent = nullptr;
};

class TCustomForm : public TWinControl {
 public:
  explicit TCustomForm(TComponent* owner);
  ~TCustomForm() override;

  TPosition Position() const { return position_; }
  void SetPosition(TPosition p) { position_ = p; }
  TFormBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TFormBorderStyle b) { borderStyle_ = b; }
  bool KeyPreview() const { return keyPreview_; }
  void SetKeyPreview(bool v) { keyPreview_ = v; }

  // Client size; the outer size follows from the border the native window has.
  int ClientWidth() const;
  int ClientHeight() const;
  void SetClientSize(int width, int height);
  // Border thickness around the client area, as the native window has it.
  virtual TPoint NonClientSize() const;

  TModalResult ModalResult() const { return modalResult_; }
  void SetModalResult(TModalResult r) { modalResult_ = r; }
  bool Modal() const { return modal_; }

  void Show();
  void Hide();
  TModalResult ShowModal();
  void Close();
  // Destroys the form after the messages already queued.
  void Release();

  TWinControl* ActiveControl() const;
  // Moves the focus to the next (or previous) focusable control in tab order.
  void SelectNext(bool forward);
  std::vector<TWinControl*> FocusOrder() const;

  TNotifyEvent OnShow;
  TNotifyEvent OnResize;
  std::function<void(TObject* sender, TCloseAction& action)> OnClose;

  void SetVisible(bool v) override;
  void SetBounds(int left, int top, int width, int height) override;

  void Paint(TCanvas& canvas) override;

  // Backend entries.
  virtual void CreateParams(TCreateParams& params) { (void)params; }
  // The native window moved; bounds are already current.
  virtual void WMMove() {}
  // A key pressed in this form or one of its controls, before the control sees it.
  void PreviewKeyDown(std::uint16_t& key, TShiftState shift);

 protected:
  virtual void DoShow();
  virtual void DoResize();

 private:
  void CenterOnScreen();
  TPosition position_ = TPosition::poDesigned;
  TFormBorderStyle borderStyle_ = TFormBorderStyle::bsSizeable;
  bool keyPreview_ = false;
  bool modal_ = false;
  bool shownOnce_ = false;
  TModalResult modalResult_ = mrNone;
};

class TForm : public TCustomForm {
 public:
  using TCustomForm::TCustomForm;
};

}  // namespace qev
