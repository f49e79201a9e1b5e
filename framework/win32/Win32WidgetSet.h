/*
 * Declares the Win32 backend of TWidgetSet and the free functions that map between native windows
 * and framework controls. The class keeps the hidden application window, the control holding
 * capture and whether a quit was posted, and it exposes ProcessMessage and CaptureLost for the
 * code that handles native messages.
 */
#pragma once

#include <windows.h>

#include "framework/core/Application.h"
#include "framework/core/WidgetSet.h"

namespace qev::win32 {

class TWin32WidgetSet : public TWidgetSet {
 public:
  TWin32WidgetSet();
  ~TWin32WidgetSet() override;

  void Initialize() override;
  std::unique_ptr<TWinPeer> CreatePeer(TWinControl& control) override;
  TModalResult RunModal(TCustomForm& form) override;
  void RunLoop(TApplication& app) override;
  void Terminate() override;
  void MinimizeApplication() override;
  void SetApplicationTitle(const std::string& title) override;
  void ShowErrorBox(const std::string& caption, const std::string& message) override;
  void ShowMessageBox(const std::string& caption, const std::string& message, bool error) override;
  void PostRelease(TComponent* c) override;
  TColor ColorToRGB(TColor c) override;
  TPoint ScreenSize() override;
  TWinControl* FocusedControl() override;
  TCustomForm* ActiveForm() override;
  void SetFocus(TWinControl* c) override;
  void SetCursor(TCursor c) override;
  void SetCapture(TControl* c) override;
  TControl* GetCapture() override;
  TPoint MeasureText(const TFont& font, const std::string& text, int maxWidth, unsigned flags) override;
  void SetRoundRegion(TCustomForm& form, int radius) override;
  void BeginMoveDrag(TCustomForm& form) override;
  void ProcessMessages() override;

  HWND AppWindow() const { return appWnd_; }
  // Handles one message of the loop: key preview, tab moves, then dispatch.
  void ProcessMessage(MSG& msg);
  // Clears the holder without calling ReleaseCapture, for a capture that the system has already
  // moved elsewhere.
  void CaptureLost() { capture_ = nullptr; }

 private:
  static LRESULT CALLBACK AppWndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  HWND appWnd_ = nullptr;
  // May be a windowless control; the system capture itself is set on its host window.
  TControl* capture_ = nullptr;
  bool quitPosted_ = false;
};

// Dereferences the current instance with no check; valid only while a TWin32WidgetSet exists.
TWin32WidgetSet& Backend();
// The control a native window belongs to, or null for a window of someone else.
TWinControl* ControlFromWindow(HWND hwnd);
HWND WindowOf(const TWinControl* control);
HCURSOR CursorHandle(TCursor c);

}  // namespace qev::win32
