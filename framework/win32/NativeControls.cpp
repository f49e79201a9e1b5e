/*
 * Bridges system messages and system child windows to the framework's controls. For buttons and
 * progress bars, standard messages become TNativeRequest calls that the control answers itself.
 * Edits and memos are real system EDIT windows: SyncToNative pushes text, read-only state and font
 * into them, and NativeNotification carries their text changes, and a combo's CBN_SELCHANGE, back
 * to the control. ControlColor answers the parent's colour request for edits with brushes from a
 * process-wide cache.
 */
#include "framework/win32/NativeControls.h"

#include <commctrl.h>

#include <map>

#include "framework/core/StdCtrls.h"
#include "framework/win32/GdiCanvas.h"
#include "framework/win32/Handles.h"
#include "framework/win32/Text.h"

namespace qev::win32 {

namespace {

// Reads a window's whole text. The buffer has room for the terminator and is then cut to the count
// actually copied, which can be less than the length first reported.
std::wstring WindowText(HWND h) {
  int n = GetWindowTextLengthW(h);
  std::wstring s(static_cast<size_t>(n) + 1, L'\0');
  n = GetWindowTextW(h, s.data(), n + 1);
  s.resize(static_cast<size_t>(n));
  return s;
}

// One brush per colour for the life of the process: edits ask for it at every paint.
HBRUSH SolidBrush(COLORREF color) {
  // Each brush stays in the map, owned by its TGdiObject, so the handle returned stays valid after
  // the colour request returns.
  static std::map<COLORREF, TGdiObject> cache;
  auto it = cache.find(color);
  if (it == cache.end()) it = cache.emplace(color, TGdiObject(CreateSolidBrush(color))).first;
  return static_cast<HBRUSH>(it->second.get());
}

bool IsEdit(TNativeKind kind) { return kind == TNativeKind::Edit || kind == TNativeKind::Memo; }

bool IsButton(TNativeKind kind) {
  return kind == TNativeKind::PushButton || kind == TNativeKind::CheckBox || kind == TNativeKind::RadioButton;
}

// Passes a request to the control. It returns false when the control has no answer for that
// request, and result is then left untouched.
bool Ask(TWinControl& control, TNativeRequestId id, int arg, int& result) {
  TNativeRequest request{id, arg, 0};
  if (!control.AnswerNative(request)) return false;
  result = request.Result;
  return true;
}

bool AnswerButtonMessage(TWinControl& control, UINT msg, WPARAM wp, LRESULT& result) {
  int answer = 0;
  switch (msg) {
    case BM_CLICK:
      if (!Ask(control, TNativeRequestId::Click, 0, answer)) return false;
      result = 0;
      return true;
    case BM_GETCHECK:
      if (!Ask(control, TNativeRequestId::GetCheck, 0, answer)) return false;
      result = answer ? BST_CHECKED : BST_UNCHECKED;
      return true;
    case BM_SETCHECK:
      // Any state other than BST_CHECKED, indeterminate included, asks for unchecked.
      if (!Ask(control, TNativeRequestId::SetCheck, wp == BST_CHECKED ? 1 : 0, answer)) return false;
      result = 0;
      return true;
    case WM_GETDLGCODE:
      switch (control.NativeKind()) {
        case TNativeKind::PushButton: result = DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON; break;
        case TNativeKind::RadioButton: result = DLGC_RADIOBUTTON | DLGC_BUTTON; break;
        default: result = DLGC_BUTTON; break;
      }
      return true;
    default: return false;
  }
}

bool AnswerProgressMessage(TWinControl& control, UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
  int answer = 0;
  switch (msg) {
    case PBM_GETPOS:
      if (!Ask(control, TNativeRequestId::GetPos, 0, answer)) return false;
      result = answer;
      return true;
    case PBM_SETPOS:
      if (!Ask(control, TNativeRequestId::SetPos, static_cast<int>(wp), answer)) return false;
      result = answer;
      return true;
    case PBM_GETRANGE: {
      int low = 0, high = 0;
      // The range is asked for twice: argument 1 gives the low end and 0 the high end. When lp
      // points to a PBRANGE both ends are filled, and wp picks which end is returned.
      if (!Ask(control, TNativeRequestId::GetRange, 1, low) || !Ask(control, TNativeRequestId::GetRange, 0, high))
        return false;
      if (auto* range = reinterpret_cast<PBRANGE*>(lp)) {
        range->iLow = low;
        range->iHigh = high;
      }
      result = wp ? low : high;
      return true;
    }
    default: return false;
  }
}

// The text is set only when it differs, so a sync that changes nothing sends no EN_CHANGE back and
// leaves the caret alone. Read-only is compared with the window's own style for the same reason.
void SyncEdit(TCustomEdit& edit, HWND hwnd) {
  std::wstring text = Widen(edit.Text());
  if (WindowText(hwnd) != text) SetWindowTextW(hwnd, text.c_str());
  bool readOnly = (GetWindowLongPtrW(hwnd, GWL_STYLE) & ES_READONLY) != 0;
  if (readOnly != edit.ReadOnly()) SendMessageW(hwnd, EM_SETREADONLY, edit.ReadOnly() ? TRUE : FALSE, 0);
}

}  // namespace

// Only edits and memos have a system class. Every other kind gets a null Name, which stands for a
// window the framework draws itself.
TSystemClass SystemClassOf(TNativeKind kind) {
  switch (kind) {
    case TNativeKind::Edit: return {L"EDIT", ES_AUTOHSCROLL, WS_EX_CLIENTEDGE};
    case TNativeKind::Memo:
      return {L"EDIT", ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL | ES_WANTRETURN, WS_EX_CLIENTEDGE};
    default: return {};
  }
}

bool AnswerStandardMessage(TWinControl& control, UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
  const TNativeKind kind = control.NativeKind();
  if (IsButton(kind)) return AnswerButtonMessage(control, msg, wp, result);
  if (kind == TNativeKind::ProgressBar) return AnswerProgressMessage(control, msg, wp, lp, result);
  return false;
}

void SyncToNative(TWinControl& control, HWND hwnd) {
  // A control with no system class has no system window to sync.
  if (!SystemClassOf(control.NativeKind()).Name) return;
  SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(FontHandle(control.Font())), FALSE);
  if (auto* edit = dynamic_cast<TCustomEdit*>(&control)) SyncEdit(*edit, hwnd);
}

void NativeNotification(TWinControl& control, HWND hwnd, UINT code) {
  if (auto* edit = dynamic_cast<TCustomEdit*>(&control)) {
    // On each change the edit's text is read back from the window.
    if (code == EN_CHANGE) edit->NativeTextChanged(Narrow(WindowText(hwnd)));
  } else if (auto* combo = dynamic_cast<TCustomComboBox*>(&control)) {
    // The list's own selection, as a tool or the operator left it, reaches the program's handler.
    if (code == CBN_SELCHANGE) combo->UserSelect(static_cast<int>(SendMessageW(hwnd, CB_GETCURSEL, 0, 0)));
  }
}

bool ControlColor(TWinControl& child, HDC dc, LRESULT& brush) {
  // Only edits and memos get colours here; false leaves the request to default handling.
  if (!IsEdit(child.NativeKind())) return false;
  COLORREF back = ToColorRef(child.Color());
  SetBkMode(dc, OPAQUE);
  SetBkColor(dc, back);
  SetTextColor(dc, ToColorRef(child.Enabled() ? child.Font().Color() : clGrayText));
  brush = reinterpret_cast<LRESULT>(SolidBrush(back));
  return true;
}

}  // namespace qev::win32
