// What the component layer asks of a backend: the Win32 one that puts real windows on the
// screen, or the headless one that the native tests use.
#pragma once

#include <memory>
#include <string>

#include "framework/core/Types.h"

namespace qev {

class TCanvas;
class TControl;
class TWinControl;
class TCustomForm;
class TComponent;
class TApplication;

// The native counterpart of a windowed control.
class TWinPeer {
 public:
  virtual ~TWinPeer() = default;
  virtual void BoundsChanged() = 0;
  virtual void TextChanged() = 0;
  virtual void VisibleChanged() = 0;
  virtual void EnabledChanged() = 0;
  // Kind-specific state (checked, item index, position, read-only ...) changed.
  virtual void StateChanged() = 0;
  // Area in the control's own coordinates.
  virtual void Invalidate(const TRect& r) = 0;
  // Repaints what is invalid now, without waiting for the message loop.
  virtual void Update() = 0;
};

// A peer with no native window behind it.
class TNullPeer : public TWinPeer {
 public:
  void BoundsChanged() override {}
  void TextChanged() override {}
  void VisibleChanged() override {}
  void EnabledChanged() override {}
  void StateChanged() override {}
  void Invalidate(const TRect&) override {}
  void Update() override {}
};

class TWidgetSet {
 public:
  virtual ~TWidgetSet() = default;

  virtual void Initialize() {}
  // Called for a control whose parent chain reaches a realised form; parents come first.
  virtual std::unique_ptr<TWinPeer> CreatePeer(TWinControl& control) = 0;

  virtual void Invalidate(TControl& control, const TRect& r);
  // A control is going away: forget any reference to it.
  virtual void ControlDestroyed(TControl* control) { (void)control; }
  // Runs a nested loop until the form's ModalResult is set; returns it.
  virtual TModalResult RunModal(TCustomForm& form) = 0;
  // Main loop until Terminate.
  virtual void RunLoop(TApplication& app) = 0;
  virtual void Terminate() = 0;
  virtual void MinimizeApplication() = 0;
  virtual void SetApplicationTitle(const std::string& title) = 0;
  virtual void ShowErrorBox(const std::string& caption, const std::string& message) = 0;
  // A system message box with one OK button, for a program that has no window to speak through.
  virtual void ShowMessageBox(const std::string& caption, const std::string& message, bool error) = 0;
  // Destroys the component once the messages already queued have been handled.
  virtual void PostRelease(TComponent* c) = 0;

  virtual TColor ColorToRGB(TColor c) = 0;
  virtual TPoint ScreenSize() = 0;
  virtual TWinControl* FocusedControl() = 0;
  virtual TCustomForm* ActiveForm() = 0;
  virtual void SetFocus(TWinControl* c) = 0;
  virtual void SetCursor(TCursor c) = 0;
  // Pointer capture, also for windowless controls (the parent window holds it for them).
  virtual void SetCapture(TControl* c) = 0;
  virtual TControl* GetCapture() = 0;
  // Gives a form's native window rounded corners (radius 0: square again).
  virtual void SetRoundRegion(TCustomForm& form, int radius) = 0;
  // Starts moving a form with the pointer, as a drag of its title bar does.
  virtual void BeginMoveDrag(TCustomForm& form) = 0;
  // Runs the messages already queued (a repaint of a control changed inside a long handler).
  virtual void ProcessMessages() = 0;
  // Text size in a font, for controls that size themselves to their text.
  virtual TPoint MeasureText(const class TFont& font, const std::string& text, int maxWidth, unsigned flags) = 0;
};

TWidgetSet* WidgetSet();
// The backend in use; the caller keeps ownership.
void SetWidgetSet(TWidgetSet* ws);

}  // namespace qev
