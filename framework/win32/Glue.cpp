#include "Glue.h"

#include "GdiCanvas.h"
#include "Text.h"

namespace qev::win32 {

bool AnswerStandardMessage(TWinControl&, HWND, UINT, WPARAM, LPARAM, LRESULT&) { return false; }

void SyncToNative(TWinControl& control, HWND hwnd) {
  if (control.NativeKind() == TNativeKind::Custom) return;
  SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(FontHandle(control.Font())), FALSE);
}

void NativeNotification(TWinControl&, HWND, UINT) {}

bool DrawNativeItem(TWinControl&, const DRAWITEMSTRUCT&) { return false; }
bool MeasureNativeItem(TWinControl&, MEASUREITEMSTRUCT&) { return false; }

}  // namespace qev::win32
