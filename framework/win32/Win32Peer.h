#pragma once

#include <windows.h>

#include "framework/core/Form.h"

namespace qev::win32 {

class TWin32Peer : public TWinPeer {
 public:
  explicit TWin32Peer(TWinControl& control);
  ~TWin32Peer() override;

  void BoundsChanged() override;
  void TextChanged() override;
  void VisibleChanged() override;
  void EnabledChanged() override;
  void StateChanged() override;
  void Invalidate(const TRect& r) override;
  void Update() override;

  HWND Handle() const { return hwnd_; }
  TWinControl& Control() const { return control_; }

  static void RegisterClasses();
  static TWin32Peer* FromWindow(HWND hwnd);

 private:
  static LRESULT CALLBACK WndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  bool Handle(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result);
  bool HandleFormMessage(TCustomForm& form, UINT msg, WPARAM wp, LPARAM lp, LRESULT& result);
  LRESULT CallDefault(UINT msg, WPARAM wp, LPARAM lp);
  void Paint();
  void SyncBoundsFromWindow();
  TCursor CursorAt(int x, int y) const;

  TWinControl& control_;
  HWND hwnd_ = nullptr;
  WNDPROC nativeProc_ = nullptr;
  bool syncing_ = false;
  bool tracking_ = false;
  HWND lastFocus_ = nullptr;
};

TShiftState KeyShift();

}  // namespace qev::win32
