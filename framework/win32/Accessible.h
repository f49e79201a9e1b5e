// What screen readers ask of our windows: each control of a standard kind answers with an accessible
// object of that kind's role, named by its caption (or by the label that names it), with its state and
// value; the system's standard object for the window answers everything else.
#pragma once

#include <windows.h>

namespace qev::win32 {

// Answers WM_GETOBJECT for the client area of a window of one of our controls of a standard kind;
// false leaves the message to the default (other objects, other kinds, a window of someone else).
// The accessibility library is loaded from the system folder the first time it is needed.
bool AnswerGetObject(HWND hwnd, WPARAM wp, LPARAM lp, LRESULT& result);

}  // namespace qev::win32
