#pragma once

#include <windows.h>
#include <commctrl.h>

#include <memory>

#include "framework/core/Form.h"
#include "framework/win32/ListWindow.h"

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
  // Where messages enter: the procedure of our own window classes, and the one put on the
  // system's edits.
  static LRESULT CALLBACK ClassWindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  static LRESULT CALLBACK SystemWindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR id, DWORD_PTR self);
  // Runs a message through WindowProc; an exception ends in the error box, never in the system.
  static LRESULT Enter(TWin32Peer& peer, UINT msg, WPARAM wp, LPARAM lp);
  LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp);
  LRESULT CallDefault(UINT msg, WPARAM wp, LPARAM lp);
  // After our own handling of input: a system control still acts on it, our own windows are done.
  LRESULT PassToSystemControl(UINT msg, WPARAM wp, LPARAM lp);

  LRESULT OnPaint(UINT msg, WPARAM wp, LPARAM lp);
  LRESULT OnPrintClient(UINT msg, WPARAM wp, LPARAM lp);
  LRESULT OnEraseBackground(UINT msg, WPARAM wp, LPARAM lp);
  LRESULT OnMouseMove(UINT msg, WPARAM wp, LPARAM lp);
  LRESULT OnMouseLeave(UINT msg, WPARAM wp, LPARAM lp);
  LRESULT OnButtonDown(TMouseButton button, UINT msg, WPARAM wp, LPARAM lp);
  LRESULT OnButtonUp(TMouseButton button, UINT msg, WPARAM wp, LPARAM lp);
  LRESULT OnCaptureChanged(UINT msg, WPARAM wp, LPARAM lp);
  LRESULT OnSetCursor(UINT msg, WPARAM wp, LPARAM lp);
  LRESULT OnSetFocus(UINT msg, WPARAM wp, LPARAM lp);
  LRESULT OnKillFocus(UINT msg, WPARAM wp, LPARAM lp);
  LRESULT OnCommand(UINT msg, WPARAM wp, LPARAM lp);
  LRESULT OnControlColor(UINT msg, WPARAM wp, LPARAM lp);
  LRESULT OnStandardMessage(UINT msg, WPARAM wp, LPARAM lp);
  LRESULT OnGetObject(UINT msg, WPARAM wp, LPARAM lp);
  // Messages of top-level forms; other windows leave them to the default.
  LRESULT OnClose(UINT msg, WPARAM wp, LPARAM lp);
  LRESULT OnMove(UINT msg, WPARAM wp, LPARAM lp);
  LRESULT OnSize(UINT msg, WPARAM wp, LPARAM lp);
  LRESULT OnActivate(UINT msg, WPARAM wp, LPARAM lp);
  LRESULT OnSysCommand(UINT msg, WPARAM wp, LPARAM lp);

  // Paints the control and its windowless children into a DC, through an off-screen bitmap.
  void PaintContent(HDC dc);
  void SyncBoundsFromWindow();
  TCursor CursorAt(int x, int y) const;

  TWinControl& control_;
  TCustomForm* form_ = nullptr;
  HWND hwnd_ = nullptr;
  // A system edit with our procedure put on it, rather than a window of our own class.
  bool system_ = false;  // a system edit, subclassed
  bool syncing_ = false;
  bool tracking_ = false;
  HWND lastFocus_ = nullptr;
  // A drop-down list's own behaviour, for the window of our list class.
  std::unique_ptr<TListWindow> list_;
};

TShiftState KeyShift();

}  // namespace qev::win32
