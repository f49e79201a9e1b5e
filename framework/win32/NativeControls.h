// The Win32 face of the native kinds: the standard messages that automation tools send, turned into
// a control's own requests, and the system edits that stand for edits.
#pragma once

#include <windows.h>

#include "framework/core/Control.h"

namespace qev::win32 {

// The system window class and styles that stand for a kind; no class for a window of our own.
struct TSystemClass {
  const wchar_t* Name = nullptr;
  DWORD Style = 0;
  DWORD ExStyle = 0;
};
TSystemClass SystemClassOf(TNativeKind kind);

// Answers a standard message of the control's kind (BM_CLICK, PBM_GETPOS ...) with the control's
// own answer; false when the control has none.
bool AnswerStandardMessage(TWinControl& control, UINT msg, WPARAM wp, LPARAM lp, LRESULT& result);
// Puts the control's state into its system window (text, read-only, font).
void SyncToNative(TWinControl& control, HWND hwnd);
// A child reported a change (WM_COMMAND notification code).
void NativeNotification(TWinControl& control, HWND hwnd, UINT code);
// Colours of a system child, asked by its parent (WM_CTLCOLOREDIT / WM_CTLCOLORSTATIC): sets them on
// the DC and gives the background brush.
bool ControlColor(TWinControl& child, HDC dc, LRESULT& brush);

}  // namespace qev::win32
