/*
 * Stands in for the system combo box's list on top of a TCustomComboBox. The field window's
 * messages come to Handle, which answers the standard CB_ requests from the control's items and
 * selection, and turns keys and presses into changes of the dropped state and the selection. Sync,
 * called after the control's state changes, then shows, scrolls or hides the popup to match. The
 * popup is made on the first drop, finds this object through its GWLP_USERDATA, and holds the
 * mouse capture while shown, so presses outside it still reach it. top_ is shared by scrolling,
 * hit-testing and painting; hiding_ marks a capture loss that comes from hiding rather than from
 * the operator.
 */
#include "framework/win32/ListWindow.h"

#include <windowsx.h>

#include <algorithm>
#include <cwchar>

#include "framework/core/Application.h"
#include "framework/win32/GdiCanvas.h"
#include "framework/win32/Handles.h"
#include "framework/win32/Text.h"

namespace qev::win32 {

namespace {

constexpr wchar_t kPopupClass[] = L"QEVDropList";
// The most room the dropped list takes below the field, border included.
constexpr int kDroppedListHeight = 200;
// The closed list's border, as the system list has it, inside which the field's text area lies.
constexpr int kBorder = 2;

// Registers the popup class once per process. CS_SAVEBITS lets the system restore what the popup
// covered when it hides, instead of repainting the windows beneath it.
void RegisterPopupClass(WNDPROC proc) {
  static bool done = false;
  if (done) return;
  done = true;
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.style = CS_SAVEBITS;
  wc.lpfnWndProc = proc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.lpszClassName = kPopupClass;
  RegisterClassExW(&wc);
}

// GetKeyState sets the high bit for a key that is down, which makes the SHORT negative.
bool Alt() { return GetKeyState(VK_MENU) < 0; }

}  // namespace

TListWindow::TListWindow(TCustomComboBox& combo, HWND field) : combo_(combo), field_(field) {}

// The user data is cleared before destroying, so any message sent during destruction finds no
// object in PopupProc and goes to DefWindowProcW.
TListWindow::~TListWindow() {
  if (!popup_) return;
  HWND p = popup_;
  hiding_ = true;
  SetWindowLongPtrW(p, GWLP_USERDATA, 0);
  popup_ = nullptr;
  DestroyWindow(p);
}

// The drop button starts one scroll-bar width in from the right border. For example, width 120
// with a 17-pixel scroll bar gives 120-2-17=101.
int TListWindow::ButtonLeft(int width) const { return width - kBorder - GetSystemMetrics(SM_CXVSCROLL); }

// Gives the rows the dropped list shows: as many as fit in kDroppedListHeight less its 2 border
// pixels, but no more than there are items, and at least 1 even with no items. For example, 20
// items of height 16 give min(20, 198/16=12)=12. The item height is held at 1 or more so the
// division never divides by zero.
int TListWindow::VisibleItems() const {
  const int n = static_cast<int>(combo_.Items().size());
  const int h = std::max(1, combo_.ItemHeight());
  return std::max(1, std::min(n, (kDroppedListHeight - 2) / h));
}

// Answers what a tool asks the system combo box, from the control's own state; wp is read as the
// item index for the requests that take one. Any other message returns false so the caller's
// default handling runs.
bool TListWindow::Answer(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
  const auto& items = combo_.Items();
  const int n = static_cast<int>(items.size());
  const int index = static_cast<int>(wp);
  switch (msg) {
    case CB_GETCOUNT: result = n; return true;
    case CB_GETCURSEL: result = combo_.ItemIndex(); return true;
    case CB_SETCURSEL:
      // A change by a program: no notification, as the system list sends none either.
      combo_.SetItemIndex(index >= 0 && index < n ? index : -1);
      // The answer is CB_ERR unless the given index is now selected. An out-of-range index clears
      // the selection and still answers CB_ERR, and so does -1.
      result = combo_.ItemIndex() >= 0 && combo_.ItemIndex() == index ? index : CB_ERR;
      return true;
    case CB_GETLBTEXTLEN:
    case CB_GETLBTEXT: {
      if (index < 0 || index >= n) {
        result = CB_ERR;
        return true;
      }
      // Both requests answer the length in characters without the terminator. Only CB_GETLBTEXT
      // with a buffer copies the text, and it copies the null as well.
      std::wstring text = Widen(items[static_cast<size_t>(index)]);
      if (msg == CB_GETLBTEXT && lp) std::wmemcpy(reinterpret_cast<wchar_t*>(lp), text.c_str(), text.size() + 1);
      result = static_cast<LRESULT>(text.size());
      return true;
    }
    case CB_GETITEMHEIGHT: result = combo_.ItemHeight(); return true;
    case CB_SHOWDROPDOWN:
      combo_.SetDroppedDown(wp != 0);
      result = TRUE;
      return true;
    case CB_GETDROPPEDSTATE: result = combo_.DroppedDown() ? TRUE : FALSE; return true;
    case CB_GETCOMBOBOXINFO: {
      auto* info = reinterpret_cast<COMBOBOXINFO*>(lp);
      if (!info || info->cbSize != sizeof(COMBOBOXINFO)) {
        result = FALSE;
        return true;
      }
      RECT rc;
      GetClientRect(field_, &rc);
      // The text area reaches from the left border to the button and is one item plus 2 pixels
      // high; rcItem lies one pixel inside it, the same rectangle PaintField draws the item in.
      // With item height 16, bottom is 2+16+2=20 and rcItem is {3, 3, left-1, 19}.
      const int left = ButtonLeft(rc.right), bottom = kBorder + combo_.ItemHeight() + 2;
      info->rcItem = {kBorder + 1, kBorder + 1, left - 1, bottom - 1};
      info->rcButton = {left, kBorder, rc.right - kBorder, bottom};
      info->stateButton = combo_.DroppedDown() ? STATE_SYSTEM_PRESSED : 0;
      // The field serves as both the combo and its item window. hwndList stays null until the list
      // first drops.
      info->hwndCombo = field_;
      info->hwndItem = field_;
      info->hwndList = popup_;
      result = TRUE;
      return true;
    }
    // Arrow keys and characters come to the control instead of being used for dialog navigation.
    case WM_GETDLGCODE: result = DLGC_WANTARROWS | DLGC_WANTCHARS; return true;
    default: return false;
  }
}

// Keys go through Key, and only the keys it uses are swallowed, with result 0. Presses and focus
// loss change the dropped state but return false, so the window's default handling still runs.
// Everything else goes to Answer.
bool TListWindow::Handle(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
  switch (msg) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_CHAR:
      if (!Key(msg, wp)) return false;
      result = 0;
      return true;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      // A press on the closed list drops it; the press that closes it lands on the dropped list.
      if (combo_.CanFocus() && GetFocus() != field_) SetFocus(field_);
      combo_.SetDroppedDown(!combo_.DroppedDown());
      return false;
    // Losing focus closes the list without choosing anything.
    case WM_KILLFOCUS: combo_.SetDroppedDown(false); return false;
    default: return Answer(msg, wp, lp, result);
  }
}

// Works on the hot row while dropped and on the selection while closed. A move while dropped only
// marks a row; a move while closed chooses at once and notifies the parent. Returns false for keys
// it leaves to the system.
bool TListWindow::Key(UINT msg, WPARAM key) {
  const bool dropped = combo_.DroppedDown();
  if (msg == WM_CHAR) {
    // Characters below space, such as Backspace or Enter arriving as WM_CHAR, are not letters to
    // search for.
    if (key < 32) return false;
    int i = combo_.IndexOfLetter(dropped ? combo_.HotIndex() : combo_.ItemIndex(), static_cast<wchar_t>(key));
    // A letter that matches no item is still consumed.
    if (i < 0) return true;
    if (dropped)
      combo_.SetHotIndex(i);
    else
      Choose(i);
    return true;
  }
  // F4 always toggles. Up or Down toggles only with Alt, which arrives either as WM_SYSKEYDOWN or
  // as a held Alt seen through GetKeyState. Toggling a dropped list takes the hot row as the
  // choice.
  const bool toggle = key == VK_F4 || ((key == VK_UP || key == VK_DOWN) && (msg == WM_SYSKEYDOWN || Alt()));
  if (toggle) {
    if (dropped)
      Choose(combo_.HotIndex());
    else
      combo_.SetDroppedDown(true);
    return true;
  }
  // Any other system key is left to default handling.
  if (msg == WM_SYSKEYDOWN) return false;
  if (dropped && key == VK_RETURN) {
    Choose(combo_.HotIndex());
    return true;
  }
  if (dropped && key == VK_ESCAPE) {
    combo_.SetDroppedDown(false);
    return true;
  }
  const int from = dropped ? combo_.HotIndex() : combo_.ItemIndex();
  // IndexAfterKey answers -2 for a key that moves nothing, and such a key is left unhandled; the
  // count of visible rows is passed along with the key.
  const int to = combo_.IndexAfterKey(from, static_cast<std::uint16_t>(key), VisibleItems());
  if (to == -2) return false;
  if (dropped)
    combo_.SetHotIndex(to);
  else
    Choose(to);
  return true;
}

// Closes the list in every case. An index of -1, or the index already selected, changes nothing
// and sends no CBN_SELCHANGE.
void TListWindow::Choose(int index) {
  combo_.SetDroppedDown(false);
  if (index < 0 || index == combo_.ItemIndex()) return;
  combo_.SetItemIndex(index);
  // As the system list does: the parent hears of the change, and its handler raises OnChange.
  HWND field = field_;
  SendMessageW(GetParent(field), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(field), CBN_SELCHANGE),
               reinterpret_cast<LPARAM>(field));
}

// While dropped, a popup that is hidden or not yet made is shown; a visible one scrolls just
// enough to keep the hot row in view, then repaints. For example, with top_ 0, 12 visible rows and
// hot row 15, top_ becomes 15-12+1=4, so rows 4 to 15 show. A hot row of -1 leaves top_ as it is.
void TListWindow::Sync() {
  if (combo_.DroppedDown()) {
    if (!popup_ || !IsWindowVisible(popup_)) {
      ShowPopup();
    } else {
      const int hot = combo_.HotIndex(), visible = VisibleItems();
      if (hot >= 0 && hot < top_) top_ = hot;
      if (hot >= top_ + visible) top_ = hot - visible + 1;
      InvalidateRect(popup_, nullptr, FALSE);
    }
  } else {
    HidePopup();
  }
}

void TListWindow::ShowPopup() {
  if (!popup_) {
    RegisterPopupClass(PopupProc);
    // A topmost, non-activating tool window owned by the field's root window, so the form keeps
    // activation and the field keeps focus while the list shows. Its size and place are set below.
    popup_ =
        CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE, kPopupClass, L"", WS_POPUP | WS_BORDER, 0,
                        0, 0, 0, GetAncestor(field_, GA_ROOT), nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!popup_) {
      // If the popup cannot be made, the control is put back to closed.
      combo_.SetDroppedDown(false);
      return;
    }
    // PopupProc finds this object through the user data. Messages that arrive earlier, during
    // creation, go to DefWindowProcW.
    SetWindowLongPtrW(popup_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  }
  const int visible = VisibleItems();
  // Starts the view with the hot row as the last visible row, or from the top when the hot row is
  // within the first page. With 12 visible rows: hot row 15 gives clamp(4, 0, 15)=4; hot row 3
  // gives clamp(-8, 0, 3)=0; hot row -1 gives an upper bound of max(0,-1)=0, so top_ is 0.
  top_ = std::clamp(combo_.HotIndex() - visible + 1, 0, std::max(0, combo_.HotIndex()));
  RECT field;
  GetWindowRect(field_, &field);
  // The popup is as wide as the field on screen. Its height is the rows plus 2 for the WS_BORDER
  // frame; 12 rows of 16 pixels give 194.
  const int width = field.right - field.left, height = visible * combo_.ItemHeight() + 2;
  // Below the field, or above it when the screen ends first.
  int top = field.bottom;
  // It moves above the field only if it would then still start on screen; otherwise it stays
  // below, even if cut off.
  if (top + height > GetSystemMetrics(SM_CYSCREEN) && field.top - height >= 0) top = field.top - height;
  SetWindowPos(popup_, HWND_TOPMOST, field.left, top, width, height, SWP_NOACTIVATE | SWP_SHOWWINDOW);
  // Capture sends every mouse message to PopupMessage, including those outside the popup, which is
  // how a press elsewhere closes the list.
  SetCapture(popup_);
}

// hiding_ is held only across ReleaseCapture and the hide. The WM_CAPTURECHANGED they cause is
// then not read as the operator leaving the list.
void TListWindow::HidePopup() {
  if (!popup_ || !IsWindowVisible(popup_)) return;
  hiding_ = true;
  if (GetCapture() == popup_) ReleaseCapture();
  ShowWindow(popup_, SW_HIDE);
  hiding_ = false;
}

// Finds the row under a point in the popup's client area: -1 outside the client area or below the
// last item. For example, top_ 4, height 16 and y 40 give row 4+2=6.
int TListWindow::ItemAtPopupPoint(POINT pt) const {
  RECT rc;
  GetClientRect(popup_, &rc);
  if (!PtInRect(&rc, pt)) return -1;
  int i = top_ + pt.y / std::max(1, combo_.ItemHeight());
  return i < static_cast<int>(combo_.Items().size()) ? i : -1;
}

LRESULT CALLBACK TListWindow::PopupProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  // Exceptions from handling go to the application's handler and are not let out through the
  // system's window procedure.
  auto* self = reinterpret_cast<TListWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (!self) return DefWindowProcW(hwnd, msg, wp, lp);
  try {
    return self->PopupMessage(msg, wp, lp);
  } catch (...) {
    Application->HandleCurrentException();
    return 0;
  }
}

LRESULT TListWindow::PopupMessage(UINT msg, WPARAM wp, LPARAM lp) {
  // The mouse point in client coordinates, meaningful only for mouse messages. GET_X_LPARAM keeps
  // negative values, which capture delivers for points left of or above the popup.
  POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
  switch (msg) {
    // Clicks never activate the popup, so the form keeps its active caption and focus stays in the
    // field.
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    // The background is not erased because WM_PAINT covers the whole client area from an
    // off-screen bitmap, which avoids flicker.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: {
      TPaintGuard pg(popup_);
      RECT rc;
      GetClientRect(popup_, &rc);
      // A client area of zero size has nothing to draw, and no bitmap of zero size is made.
      if (rc.right <= 0 || rc.bottom <= 0) return 0;
      TMemDC mem(CreateCompatibleDC(pg.dc()));
      TGdiObject bmp(CreateCompatibleBitmap(pg.dc(), rc.right, rc.bottom));
      TSelectGuard sel(mem.get(), bmp.get());
      PaintPopup(mem.get(), rc.right, rc.bottom);
      BitBlt(pg.dc(), 0, 0, rc.right, rc.bottom, mem.get(), 0, 0, SRCCOPY);
      return 0;
    }
    case WM_MOUSEMOVE:
      // The row under the pointer becomes the hot row; a move outside the rows keeps the last hot
      // row.
      if (int i = ItemAtPopupPoint(pt); i >= 0) combo_.SetHotIndex(i);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN: {
      RECT rc;
      GetClientRect(popup_, &rc);
      // A press anywhere else closes the list and picks nothing.
      if (!PtInRect(&rc, pt)) combo_.SetDroppedDown(false);
      return 0;
    }
    case WM_LBUTTONUP:
      // The release of the press that dropped the list lands here too, outside it: the list stays.
      if (int i = ItemAtPopupPoint(pt); i >= 0) Choose(i);
      return 0;
    case WM_CAPTURECHANGED:
      // Capture taken by any other window closes the list. The capture loss caused by HidePopup or
      // by the destructor is passed over through hiding_.
      if (!hiding_ && reinterpret_cast<HWND>(lp) != popup_) combo_.SetDroppedDown(false);
      return 0;
    default: return DefWindowProcW(popup_, msg, wp, lp);
  }
}

// Draws rows from top_ until the items or the client height run out, showing the hot row as
// selected. Each row gets a fresh brush and pen, so one item's drawing does not carry into the
// next. The space below the last row is filled with the control's colour.
void TListWindow::PaintPopup(HDC dc, int width, int height) {
  TGdiCanvas c(dc);
  const int h = combo_.ItemHeight(), n = static_cast<int>(combo_.Items().size());
  int y = 0;
  for (int i = top_; i < n && y < height; ++i, y += h) {
    TItemDrawState state;
    state.Selected = i == combo_.HotIndex();
    c.Brush = TBrush{};
    c.Pen = TPen{};
    combo_.DrawItem(c, i, {0, y, width, y + h}, state);
  }
  if (y < height) {
    c.Brush.Style = TBrushStyle::bsSolid;
    c.Brush.Color = combo_.Color();
    c.FillRect({0, y, width, height});
  }
}

// Draws the closed list: the text area in the system window colours, the selected item inside it
// cut to its rectangle, then the control's frame and button around it. The item shows as selected
// and focused only while the field has focus and the list is closed.
void TListWindow::PaintField(HDC dc, int width, int height) {
  const bool enabled = IsWindowEnabled(field_) != FALSE;
  const bool focused = GetFocus() == field_ && !combo_.DroppedDown();
  // The colours the parent's default answer to the list's colour request leaves in the DC.
  const int back = enabled ? COLOR_WINDOW : COLOR_3DFACE;
  SetBkColor(dc, GetSysColor(back));
  SetTextColor(dc, GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
  const int buttonLeft = ButtonLeft(width);
  RECT text{kBorder, kBorder, buttonLeft, kBorder + combo_.ItemHeight() + 2};
  FillRect(dc, &text, GetSysColorBrush(back));
  // The item one pixel inside the text area, cut to it.
  const TRect item{text.left + 1, text.top + 1, text.right - 1, text.bottom - 1};
  TItemDrawState state;
  state.Selected = focused;
  state.Focused = focused;
  state.Disabled = !enabled;
  state.InField = true;
  // The clip is saved and restored so that the frame drawn afterwards is not cut to the item.
  const int saved = SaveDC(dc);
  IntersectClipRect(dc, item.Left, item.Top, item.Right, item.Bottom);
  {
    TGdiCanvas c(dc);
    combo_.DrawItem(c, combo_.ItemIndex(), item, state);
  }
  RestoreDC(dc, saved);
  TGdiCanvas frame(dc);
  combo_.PaintFrame(frame, {0, 0, width, height},
                    {buttonLeft, kBorder, width - kBorder, static_cast<int>(text.bottom)});
}

}  // namespace qev::win32
