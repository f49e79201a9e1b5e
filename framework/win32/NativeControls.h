// The Win32 face of the native kinds: the standard messages that automation tools send, turned into
// a control's own requests, and the system edits and lists that stand for edits and drop-down lists.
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
// Puts the control's state into its system window (text, read-only, items, selection, font).
void SyncToNative(TWinControl& control, HWND hwnd);
// A system child reported a change (WM_COMMAND notification code).
void NativeNotification(TWinControl& control, HWND hwnd, UINT code);
// Items of system lists, drawn and measured by their controls.
bool DrawNativeItem(TWinControl& control, const DRAWITEMSTRUCT& dis);
bool MeasureNativeItem(TWinControl& control, MEASUREITEMSTRUCT& mis);
// Colours of a system child, asked by its parent (WM_CTLCOLOREDIT / WM_CTLCOLORSTATIC): sets them on
// the DC and gives the background brush.
bool ControlColor(TWinControl& child, HDC dc, LRESULT& brush);
// Height of a child's window: a drop-down list's includes the room of its dropped list.
int NativeHeight(const TWinControl& control);
// Lets the control draw over what its system window painted itself (a list's border and button),
// into dc, or into the window itself when dc is null.
void PaintNativeOverlay(TWinControl& control, HWND hwnd, HDC dc);

}  // namespace qev::win32
