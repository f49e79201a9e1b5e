#include "framework/win32/Win32Peer.h"

#include <windowsx.h>

#include "framework/core/Application.h"
#include "framework/core/Exception.h"
#include "framework/win32/GdiCanvas.h"
#include "framework/win32/Handles.h"
#include "framework/win32/NativeControls.h"
#include "framework/win32/Text.h"
#include "framework/win32/Win32WidgetSet.h"

namespace qev::win32 {

namespace {

constexpr wchar_t kPeerProp[] = L"QEV.Peer";
constexpr wchar_t kFormClass[] = L"QEVForm";
constexpr wchar_t kControlClass[] = L"QEVControl";

DWORD FormStyle(TFormBorderStyle b) {
  switch (b) {
    case TFormBorderStyle::bsNone: return WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX;
    case TFormBorderStyle::bsSingle: return WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_BORDER;
    case TFormBorderStyle::bsDialog: return WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    case TFormBorderStyle::bsSizeable: return WS_OVERLAPPEDWINDOW;
  }
  return WS_OVERLAPPEDWINDOW;
}

TShiftState MouseShift(WPARAM wp) {
  TShiftState s = 0;
  if (wp & MK_SHIFT) s |= ssShift;
  if (wp & MK_CONTROL) s |= ssCtrl;
  if (wp & MK_LBUTTON) s |= ssLeft;
  if (wp & MK_RBUTTON) s |= ssRight;
  if (wp & MK_MBUTTON) s |= ssMiddle;
  if (GetKeyState(VK_MENU) < 0) s |= ssAlt;
  return s;
}

}  // namespace

TShiftState KeyShift() {
  TShiftState s = 0;
  if (GetKeyState(VK_SHIFT) < 0) s |= ssShift;
  if (GetKeyState(VK_CONTROL) < 0) s |= ssCtrl;
  if (GetKeyState(VK_MENU) < 0) s |= ssAlt;
  if (GetKeyState(VK_LBUTTON) < 0) s |= ssLeft;
  if (GetKeyState(VK_RBUTTON) < 0) s |= ssRight;
  if (GetKeyState(VK_MBUTTON) < 0) s |= ssMiddle;
  return s;
}

void TWin32Peer::RegisterClasses() {
  static bool done = false;
  if (done) return;
  done = true;
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = WndProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hIcon = LoadIconW(wc.hInstance, L"MAINICON");
  wc.lpszClassName = kFormClass;
  RegisterClassExW(&wc);
  wc.hIcon = nullptr;
  wc.lpszClassName = kControlClass;
  RegisterClassExW(&wc);
}

TWin32Peer* TWin32Peer::FromWindow(HWND hwnd) {
  return hwnd ? static_cast<TWin32Peer*>(GetPropW(hwnd, kPeerProp)) : nullptr;
}

TWin32Peer::TWin32Peer(TWinControl& control) : control_(control) {
  RegisterClasses();
  HINSTANCE inst = GetModuleHandleW(nullptr);
  std::wstring text = Widen(control.Caption());
  TRect b = control.BoundsRect();
  if (auto* form = dynamic_cast<TCustomForm*>(&control)) {
    TCreateParams params;
    form->CreateParams(params);
    HWND owner = params.WndParent ? WindowOf(params.WndParent) : nullptr;
    if (!owner) owner = Backend().AppWindow();
    CreateWindowExW(0, kFormClass, text.c_str(), FormStyle(form->BorderStyle()) | WS_CLIPCHILDREN, b.Left, b.Top,
                    b.Width(), b.Height(), owner, nullptr, inst, this);
  } else {
    HWND parent = WindowOf(control.Parent());
    DWORD style = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    if (control.Visible()) style |= WS_VISIBLE;
    if (!control.Enabled()) style |= WS_DISABLED;
    if (control.TabStop()) style |= WS_TABSTOP;
    TSystemClass system = SystemClassOf(control.NativeKind());
    const wchar_t* cls = system.Name ? system.Name : kControlClass;
    style |= system.Style;
    HWND h = CreateWindowExW(system.ExStyle, cls, text.c_str(), style, b.Left, b.Top, b.Width(), NativeHeight(control),
                             parent, nullptr, inst, cls == kControlClass ? this : nullptr);
    if (h && cls != kControlClass) {
      hwnd_ = h;
      SetPropW(h, kPeerProp, this);
      nativeProc_ = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(WndProc)));
    }
  }
  if (!hwnd_) throw Exception("Error creating window: " + control.Name());
  SyncToNative(control_, hwnd_);
}

TWin32Peer::~TWin32Peer() {
  if (!hwnd_) return;
  HWND h = hwnd_;
  if (nativeProc_) SetWindowLongPtrW(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(nativeProc_));
  RemovePropW(h, kPeerProp);
  hwnd_ = nullptr;
  DestroyWindow(h);
}

LRESULT CALLBACK TWin32Peer::WndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  TWin32Peer* peer = nullptr;
  if (msg == WM_NCCREATE) {
    peer = static_cast<TWin32Peer*>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams);
    if (peer) {
      peer->hwnd_ = hwnd;
      SetPropW(hwnd, kPeerProp, peer);
    }
  } else {
    peer = FromWindow(hwnd);
  }
  if (!peer) return DefWindowProcW(hwnd, msg, wp, lp);
  if (msg == WM_NCDESTROY) {
    WNDPROC native = peer->nativeProc_;
    RemovePropW(hwnd, kPeerProp);
    peer->hwnd_ = nullptr;
    return native ? CallWindowProcW(native, hwnd, msg, wp, lp) : DefWindowProcW(hwnd, msg, wp, lp);
  }
  LRESULT result = 0;
  try {
    if (peer->Handle(msg, wp, lp, result)) return result;
  } catch (const std::exception& e) {
    Application->HandleException(e);
    return 0;
  }
  return peer->CallDefault(msg, wp, lp);
}

LRESULT TWin32Peer::CallDefault(UINT msg, WPARAM wp, LPARAM lp) {
  return nativeProc_ ? CallWindowProcW(nativeProc_, hwnd_, msg, wp, lp) : DefWindowProcW(hwnd_, msg, wp, lp);
}

TCursor TWin32Peer::CursorAt(int x, int y) const {
  if (TControl* g = control_.GraphicChildAt(x, y); g && g->Cursor() != TCursor::crDefault) return g->Cursor();
  return control_.Cursor();
}

bool TWin32Peer::Handle(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
  bool custom = nativeProc_ == nullptr;
  if (custom && AnswerStandardMessage(control_, msg, wp, lp, result)) return true;
  if (auto* form = dynamic_cast<TCustomForm*>(&control_))
    if (HandleFormMessage(*form, msg, wp, lp, result)) return true;

  switch (msg) {
    case WM_PAINT:
      if (!custom) {
        result = CallDefault(msg, wp, lp);
        TWindowDC dc(hwnd_);
        PaintNativeOverlay(control_, hwnd_, dc.dc());
        return true;
      }
      Paint();
      return true;
    case WM_ERASEBKGND:
      if (!custom) return false;
      result = 1;
      return true;
    case WM_MOUSEMOVE:
      if (!tracking_) {
        TRACKMOUSEEVENT tme{sizeof(tme), TME_LEAVE, hwnd_, 0};
        tracking_ = TrackMouseEvent(&tme) != FALSE;
        control_.MouseEnter();
      }
      control_.DispatchMouseMove(MouseShift(wp), GET_X_LPARAM(lp), GET_Y_LPARAM(lp));
      return custom;
    case WM_MOUSELEAVE:
      tracking_ = false;
      control_.DispatchMouseLeave();
      return custom;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      if (custom && control_.TabStop() && control_.CanFocus()) ::SetFocus(hwnd_);
      control_.DispatchMouseDown(TMouseButton::mbLeft, MouseShift(wp), GET_X_LPARAM(lp), GET_Y_LPARAM(lp));
      return custom;
    case WM_LBUTTONUP:
      control_.DispatchMouseUp(TMouseButton::mbLeft, MouseShift(wp), GET_X_LPARAM(lp), GET_Y_LPARAM(lp));
      return custom;
    case WM_RBUTTONDOWN:
      control_.DispatchMouseDown(TMouseButton::mbRight, MouseShift(wp), GET_X_LPARAM(lp), GET_Y_LPARAM(lp));
      return custom;
    case WM_RBUTTONUP:
      control_.DispatchMouseUp(TMouseButton::mbRight, MouseShift(wp), GET_X_LPARAM(lp), GET_Y_LPARAM(lp));
      return custom;
    case WM_CAPTURECHANGED:
      if (reinterpret_cast<HWND>(lp) != hwnd_) {
        TControl* cap = Backend().GetCapture();
        if (cap && (cap == &control_ || cap->Parent() == &control_)) Backend().CaptureLost();
      }
      return false;
    case WM_SETCURSOR:
      if (LOWORD(lp) == HTCLIENT && reinterpret_cast<HWND>(wp) == hwnd_) {
        POINT pt;
        GetCursorPos(&pt);
        ScreenToClient(hwnd_, &pt);
        TCursor c = CursorAt(pt.x, pt.y);
        if (c != TCursor::crDefault) {
          ::SetCursor(CursorHandle(c));
          result = TRUE;
          return true;
        }
      }
      return false;
    case WM_SETFOCUS:
      control_.DoEnter();
      if (custom) InvalidateRect(hwnd_, nullptr, FALSE);
      return false;
    case WM_KILLFOCUS:
      control_.DoExit();
      if (custom) InvalidateRect(hwnd_, nullptr, FALSE);
      return false;
    case WM_COMMAND:
      if (lp) {
        if (TWin32Peer* child = FromWindow(reinterpret_cast<HWND>(lp))) {
          NativeNotification(child->control_, child->hwnd_, HIWORD(wp));
          return true;
        }
      }
      return false;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
      if (TWin32Peer* child = FromWindow(reinterpret_cast<HWND>(lp)))
        return ControlColor(child->control_, reinterpret_cast<HDC>(wp), result);
      return false;
    case WM_DRAWITEM: {
      auto* dis = reinterpret_cast<DRAWITEMSTRUCT*>(lp);
      if (TWin32Peer* child = FromWindow(dis->hwndItem))
        if (DrawNativeItem(child->control_, *dis)) {
          result = TRUE;
          return true;
        }
      return false;
    }
    case WM_MEASUREITEM: {
      auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(lp);
      for (int i = 0; i < control_.ControlCount(); ++i) {
        auto* w = dynamic_cast<TWinControl*>(control_.Controls(i));
        if (w && w->NativeKind() == TNativeKind::ComboBox && MeasureNativeItem(*w, *mis)) {
          result = TRUE;
          return true;
        }
      }
      return false;
    }
    default: return false;
  }
}

bool TWin32Peer::HandleFormMessage(TCustomForm& form, UINT msg, WPARAM wp, LPARAM, LRESULT& result) {
  switch (msg) {
    case WM_CLOSE: form.Close(); return true;
    case WM_MOVE:
      SyncBoundsFromWindow();
      form.WMMove();
      return true;
    case WM_SIZE:
      if (wp != SIZE_MINIMIZED) SyncBoundsFromWindow();
      return false;
    case WM_ACTIVATE:
      if (LOWORD(wp) == WA_INACTIVE) {
        HWND f = GetFocus();
        if (f && IsChild(hwnd_, f)) lastFocus_ = f;
        return false;
      }
      if (lastFocus_ && IsWindow(lastFocus_) && IsChild(hwnd_, lastFocus_) && IsWindowEnabled(lastFocus_) &&
          IsWindowVisible(lastFocus_)) {
        ::SetFocus(lastFocus_);
      } else {
        HWND f = GetFocus();
        if (!f || !IsChild(hwnd_, f)) {
          ::SetFocus(hwnd_);
          form.SelectNext(true);
        }
      }
      result = 0;
      return true;
    case WM_SYSCOMMAND:
      if ((wp & 0xFFF0) == SC_MINIMIZE) {
        Application->Minimize();
        return true;
      }
      return false;
    default: return false;
  }
}

void TWin32Peer::SyncBoundsFromWindow() {
  RECT r;
  GetWindowRect(hwnd_, &r);
  syncing_ = true;
  try {
    control_.SetBounds(r.left, r.top, r.right - r.left, r.bottom - r.top);
  } catch (...) {
    syncing_ = false;
    throw;
  }
  syncing_ = false;
}

void TWin32Peer::Paint() {
  TPaintGuard pg(hwnd_);
  RECT rc;
  GetClientRect(hwnd_, &rc);
  int w = rc.right, h = rc.bottom;
  if (w <= 0 || h <= 0) return;
  TMemDC mem(CreateCompatibleDC(pg.dc()));
  TGdiObject bmp(CreateCompatibleBitmap(pg.dc(), w, h));
  {
    TSelectGuard sel(mem.get(), bmp.get());
    TGdiCanvas canvas(mem.get());
    canvas.Font.Assign(control_.Font());
    control_.PaintWindow(canvas);
    BitBlt(pg.dc(), 0, 0, w, h, mem.get(), 0, 0, SRCCOPY);
  }
}

void TWin32Peer::BoundsChanged() {
  if (syncing_ || !hwnd_) return;
  TRect b = control_.BoundsRect();
  SetWindowPos(hwnd_, nullptr, b.Left, b.Top, b.Width(), NativeHeight(control_), SWP_NOZORDER | SWP_NOACTIVATE);
}

void TWin32Peer::TextChanged() {
  if (!hwnd_) return;
  std::wstring w = Widen(control_.Caption());
  // Setting an edit's text again as it reports a keystroke would send its caret back to the start.
  std::wstring current(static_cast<size_t>(GetWindowTextLengthW(hwnd_)) + 1, L'\0');
  current.resize(static_cast<size_t>(GetWindowTextW(hwnd_, current.data(), static_cast<int>(current.size()))));
  if (current != w) SetWindowTextW(hwnd_, w.c_str());
}

void TWin32Peer::VisibleChanged() {
  if (!hwnd_) return;
  if (dynamic_cast<TCustomForm*>(&control_)) {
    if (control_.Visible()) {
      ShowWindow(hwnd_, SW_SHOWNORMAL);
      SetForegroundWindow(hwnd_);
    } else {
      ShowWindow(hwnd_, SW_HIDE);
    }
    return;
  }
  ShowWindow(hwnd_, control_.Visible() ? SW_SHOWNA : SW_HIDE);
}

void TWin32Peer::EnabledChanged() {
  if (hwnd_) EnableWindow(hwnd_, control_.Enabled());
}

void TWin32Peer::StateChanged() {
  if (hwnd_) SyncToNative(control_, hwnd_);
}

void TWin32Peer::Invalidate(const TRect& r) {
  if (!hwnd_) return;
  RECT rc{r.Left, r.Top, r.Right, r.Bottom};
  InvalidateRect(hwnd_, &rc, FALSE);
}

void TWin32Peer::Update() {
  if (hwnd_) UpdateWindow(hwnd_);
}

}  // namespace qev::win32
