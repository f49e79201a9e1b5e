// Kind-specific glue between skinned controls and their native windows: the standard messages
// that automation tools send, and the state of native edits and lists.
#pragma once

#include <windows.h>

#include "framework/core/Control.h"

namespace qev::win32 {

// Answers a standard message (BM_CLICK, PBM_GETPOS ...) sent to a control's window.
bool AnswerStandardMessage(TWinControl& control, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, LRESULT& result);
// Puts the control's state into its native window (text, read-only, items, selection, font).
void SyncToNative(TWinControl& control, HWND hwnd);
// A native child reported a change (WM_COMMAND notification code).
void NativeNotification(TWinControl& control, HWND hwnd, UINT code);
// Owner-drawn items of native lists.
bool DrawNativeItem(TWinControl& control, const DRAWITEMSTRUCT& dis);
bool MeasureNativeItem(TWinControl& control, MEASUREITEMSTRUCT& mis);
// Colours of a native child, asked by its parent (WM_CTLCOLOREDIT / WM_CTLCOLORSTATIC): sets them on
// the DC and gives the background brush.
bool ControlColor(TWinControl& child, HDC dc, LRESULT& brush);
// Height of a child's native window: a drop-down list's includes the room of its dropped list.
int NativeHeight(const TWinControl& control);
// Draws the skin over what a native window painted itself (a list's border and button).
void PaintNativeOverlay(TWinControl& control, HWND hwnd);

}  // namespace qev::win32
