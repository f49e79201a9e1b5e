/*
 * Connects a framework windowed control to a native window, both ways. The constructor registers
 * the private classes once, then creates either one of their windows, passing the peer as creation
 * data, or a system control hooked by comctl32 subclassing that is loaded on first need.
 * FromWindow finds the peer again in the user data or the subclass data. Messages flow through
 * ClassWindowProc or SystemWindowProc, then Enter and WindowProc, to On handlers that call into
 * the control and fall back to CallDefault. The Changed methods push control state to the window
 * and do nothing once hwnd_ is null; syncing_ keeps a bounds update from echoing back.
 */
#include "framework/win32/Win32Peer.h"

#include <commctrl.h>
#include <windowsx.h>

#include "framework/core/Application.h"
#include "framework/core/Exception.h"
#include "framework/win32/Accessible.h"
#include "framework/win32/GdiCanvas.h"
#include "framework/win32/Handles.h"
#include "framework/win32/NativeControls.h"
#include "framework/win32/Text.h"
#include "framework/win32/Win32WidgetSet.h"

namespace qev::win32 {

namespace {

// Every window of ours, of our own classes or a system edit with our procedure put on it, keeps its
// peer in its user data: read without a request to the server, unlike a property.
constexpr wchar_t kFormClass[] = L"QEVForm";
constexpr wchar_t kControlClass[] = L"QEVControl";
// Filled by RegisterClasses from RegisterClassExW. Each stays zero before registration or if
// registration failed.
ATOM formAtom = 0;
ATOM controlAtom = 0;
ATOM listAtom = 0;

bool OwnClass(HWND hwnd) {
  // The nonzero test matters because a failed read also yields zero, and that must not match an
  // atom left at zero.
  auto atom = static_cast<ATOM>(GetClassLongPtrW(hwnd, GCW_ATOM));
  return atom && (atom == formAtom || atom == controlAtom || atom == listAtom);
}

// The final return covers values outside the four listed cases. bsNone gives a captionless popup
// that still has a system menu and a minimize box.
DWORD FormStyle(TFormBorderStyle b) {
  switch (b) {
    case TFormBorderStyle::bsNone: return WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX;
    case TFormBorderStyle::bsSingle: return WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_BORDER;
    case TFormBorderStyle::bsDialog: return WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    case TFormBorderStyle::bsSizeable: return WS_OVERLAPPEDWINDOW;
  }
  return WS_OVERLAPPEDWINDOW;
}

// Buttons, Shift and Ctrl come from the mouse message's own flags. Alt is not among those flags,
// so it is read from the key state.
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

// Whoever started the program asked for the first window to start minimized or maximized (a
// shortcut's setting); the system's own show applies that, once.
bool StartsMinimizedOrMaximized() {
  // Only the first call can return true. Every later call returns false without looking at the
  // startup data again.
  static bool asked = false;
  if (asked) return false;
  asked = true;
  STARTUPINFOW si{};
  si.cb = sizeof(si);
  GetStartupInfoW(&si);
  // Without this flag, wShowWindow carries no request. Any value other than the five normal shows
  // counts: for example, a shortcut set to maximized gives SW_SHOWMAXIMIZED, so the result is
  // true.
  if (!(si.dwFlags & STARTF_USESHOWWINDOW)) return false;
  switch (si.wShowWindow) {
    case SW_SHOWNORMAL:
    case SW_SHOW:
    case SW_SHOWDEFAULT:
    case SW_SHOWNA:
    case SW_SHOWNOACTIVATE: return false;
    default: return true;
  }
}

}  // namespace

// Unlike MouseShift, every flag comes from GetKeyState, where a negative value (high bit set)
// means the key or button is down.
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
  // Each peer's constructor calls this. The flag makes it register the classes once per process,
  // even if a registration failed.
  static bool done = false;
  if (done) return;
  done = true;
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = ClassWindowProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  // The application window's class already holds the program's icon in both sizes; loading it again
  // would make new copies of both.
  HWND app = Backend().AppWindow();
  wc.hIcon = app ? reinterpret_cast<HICON>(GetClassLongPtrW(app, GCLP_HICON)) : nullptr;
  wc.hIconSm = app ? reinterpret_cast<HICON>(GetClassLongPtrW(app, GCLP_HICONSM)) : nullptr;
  if (!wc.hIcon) wc.hIcon = LoadIconW(wc.hInstance, L"MAINICON");
  wc.lpszClassName = kFormClass;
  formAtom = RegisterClassExW(&wc);
  // Only the form class carries an icon. The control and list classes reuse the same structure,
  // and so the same procedure and cursor.
  wc.hIcon = nullptr;
  wc.hIconSm = nullptr;
  wc.lpszClassName = kControlClass;
  controlAtom = RegisterClassExW(&wc);
  wc.lpszClassName = kListClassName;
  listAtom = RegisterClassExW(&wc);
}

namespace {

// Subclassing through the common-controls library, loaded from the system folder when the first
// system edit is made: the main window has none, so the start does not pay for the library.
struct TSubclassing {
  BOOL(WINAPI* Set)(HWND, SUBCLASSPROC, UINT_PTR, DWORD_PTR) = nullptr;
  BOOL(WINAPI* Get)(HWND, SUBCLASSPROC, UINT_PTR, DWORD_PTR*) = nullptr;
  BOOL(WINAPI* Remove)(HWND, SUBCLASSPROC, UINT_PTR) = nullptr;
  LRESULT(WINAPI* Default)(HWND, UINT, WPARAM, LPARAM) = nullptr;
  // Subclassing is usable only when all four functions were found.
  bool Loaded() const { return Set && Get && Remove && Default; }
};

// Version 5.8 of the library names the functions by ordinal only.
template <class F>
void Find(HMODULE library, F& function, const char* name, WORD ordinal) {
  FARPROC p = GetProcAddress(library, name);
  // The lookup tries the exported name first, then the ordinal.
  if (!p) p = GetProcAddress(library, MAKEINTRESOURCEA(ordinal));
  function = reinterpret_cast<F>(reinterpret_cast<void*>(p));
}

// Set as soon as Subclassing first runs, even if the library then fails to load. Until then
// FromWindow skips the lookup rather than loading the library.
bool subclassingLoaded = false;

const TSubclassing& Subclassing() {
  // The static initializer runs once. A failure leaves every pointer null for the rest of the run,
  // with no retry.
  static const TSubclassing functions = [] {
    subclassingLoaded = true;
    TSubclassing s;
    wchar_t system[MAX_PATH];
    UINT n = GetSystemDirectoryW(system, MAX_PATH);
    // A result of MAX_PATH or more is the buffer size the path would need, so the path did not
    // fit.
    if (n == 0 || n >= MAX_PATH) return s;
    // The full path from the system folder is loaded rather than the bare name, so the library
    // search order plays no part.
    HMODULE library = LoadLibraryW((std::wstring(system, n) + L"\\comctl32.dll").c_str());
    if (!library) return s;
    Find(library, s.Set, "SetWindowSubclass", 410);
    Find(library, s.Get, "GetWindowSubclass", 411);
    Find(library, s.Remove, "RemoveWindowSubclass", 412);
    Find(library, s.Default, "DefSubclassProc", 413);
    return s;
  }();
  return functions;
}

// Our subclass of a system window carries one id.
constexpr UINT_PTR kSubclassId = 1;

}  // namespace

TWin32Peer* TWin32Peer::FromWindow(HWND hwnd) {
  if (!hwnd) return nullptr;
  // The user data can already be zero, after WM_NCDESTROY or the destructor, so callers get null
  // then.
  if (OwnClass(hwnd)) return reinterpret_cast<TWin32Peer*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  // A system window is ours only if we subclassed it, which first loaded the library.
  if (!subclassingLoaded) return nullptr;
  const TSubclassing& s = Subclassing();
  DWORD_PTR self = 0;
  if (!s.Loaded() || !s.Get(hwnd, &SystemWindowProc, kSubclassId, &self)) return nullptr;
  return reinterpret_cast<TWin32Peer*>(self);
}

// form_ is non-null only when the control is a TCustomForm. That choice decides screen bounds
// (BoundsRect) against host-relative bounds throughout.
TWin32Peer::TWin32Peer(TWinControl& control) : control_(control), form_(dynamic_cast<TCustomForm*>(&control)) {
  RegisterClasses();
  HINSTANCE inst = GetModuleHandleW(nullptr);
  std::wstring text = Widen(control.Caption());
  TRect b = form_ ? control.BoundsRect() : control.BoundsInHost();
  if (form_) {
    TCreateParams params;
    form_->CreateParams(params);
    HWND owner = params.WndParent ? WindowOf(params.WndParent) : nullptr;
    if (!owner) owner = Backend().AppWindow();
    // No handle is kept from the return value: ClassWindowProc stores hwnd_ during WM_NCCREATE,
    // before this call returns. On failure hwnd_ stays null and the throw below fires.
    CreateWindowExW(0, kFormClass, text.c_str(), FormStyle(form_->BorderStyle()) | WS_CLIPCHILDREN, b.Left, b.Top,
                    b.Width(), b.Height(), owner, nullptr, inst, this);
  } else {
    // A child window of the window that hosts the control's parent: windowless containers between
    // add their offsets, their visibility and their enabled state.
    HWND parent = WindowOf(control.Parent() ? control.Parent()->Host() : nullptr);
    DWORD style = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    if (control.VisibleInHost()) style |= WS_VISIBLE;
    if (!control.EnabledInHost()) style |= WS_DISABLED;
    if (control.TabStop()) style |= WS_TABSTOP;
    TSystemClass system = SystemClassOf(control.NativeKind());
    auto* combo = dynamic_cast<TCustomComboBox*>(&control);
    if (!system.Name) {
      CreateWindowExW(0, combo ? kListClassName : kControlClass, text.c_str(), style, b.Left, b.Top, b.Width(),
                      b.Height(), parent, nullptr, inst, this);
      // A combo box gets a window of the list class, plus a TListWindow that takes messages first.
      // This happens only if the window was made.
      if (combo && hwnd_) list_ = std::make_unique<TListWindow>(*combo, hwnd_);
    } else if (HWND h = CreateWindowExW(system.ExStyle, system.Name, text.c_str(), style | system.Style, b.Left, b.Top,
                                        b.Width(), b.Height(), parent, nullptr, inst, nullptr)) {
      // Our procedure goes on the system edit; the system's own one does the default.
      const TSubclassing& s = Subclassing();
      // The system window was created without the peer, so the peer is attached as subclass data.
      // If that attachment fails, the window is destroyed and hwnd_ stays null, so construction
      // throws.
      if (s.Loaded() && s.Set(h, &SystemWindowProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this))) {
        hwnd_ = h;
        system_ = true;
      } else {
        DestroyWindow(h);
      }
    }
  }
  if (!hwnd_) throw Exception("Error creating window: " + control.Name());
  // Pushes the control's remaining state into the new window.
  SyncToNative(control_, hwnd_);
}

TWin32Peer::~TWin32Peer() {
  // The list helper goes first, while the window it wraps still exists.
  list_.reset();
  if (!hwnd_) return;
  HWND h = hwnd_;
  if (system_)
    Subclassing().Remove(h, &SystemWindowProc, kSubclassId);
  else
    SetWindowLongPtrW(h, GWLP_USERDATA, 0);
  hwnd_ = nullptr;
  DestroyWindow(h);
}

LRESULT CALLBACK TWin32Peer::ClassWindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  TWin32Peer* peer = nullptr;
  // Messages that arrive before WM_NCCREATE find zero user data and go to DefWindowProcW.
  if (msg == WM_NCCREATE) {
    peer = static_cast<TWin32Peer*>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams);
    if (peer) {
      peer->hwnd_ = hwnd;
      SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(peer));
    }
  } else {
    peer = reinterpret_cast<TWin32Peer*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  }
  if (!peer) return DefWindowProcW(hwnd, msg, wp, lp);
  // The last message a window gets. Clearing both links lets the Changed methods, which test
  // hwnd_, stop touching a dead handle.
  if (msg == WM_NCDESTROY) {
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    peer->hwnd_ = nullptr;
    return DefWindowProcW(hwnd, msg, wp, lp);
  }
  return Enter(*peer, msg, wp, lp);
}

LRESULT CALLBACK TWin32Peer::SystemWindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR self) {
  auto* peer = reinterpret_cast<TWin32Peer*>(self);
  const TSubclassing& s = Subclassing();
  // The subclass must be removed before the window is gone, after which the system's own procedure
  // finishes the message.
  if (msg == WM_NCDESTROY) {
    s.Remove(hwnd, &SystemWindowProc, kSubclassId);
    peer->hwnd_ = nullptr;
    return s.Default(hwnd, msg, wp, lp);
  }
  return Enter(*peer, msg, wp, lp);
}

LRESULT TWin32Peer::Enter(TWin32Peer& peer, UINT msg, WPARAM wp, LPARAM lp) {
  try {
    return peer.WindowProc(msg, wp, lp);
  } catch (...) {
    // Whatever the message was, the system is then told 0.
    Application->HandleCurrentException();
    return 0;
  }
}

LRESULT TWin32Peer::WindowProc(UINT msg, WPARAM wp, LPARAM lp) {
  // The drop-down list handles a message fully when Handle returns true, and result is passed on.
  if (LRESULT result = 0; list_ && list_->Handle(msg, wp, lp, result)) return result;
  switch (msg) {
    case WM_PAINT: return OnPaint(msg, wp, lp);
    case WM_PRINTCLIENT: return OnPrintClient(msg, wp, lp);
    case WM_ERASEBKGND: return OnEraseBackground(msg, wp, lp);
    case WM_MOUSEMOVE: return OnMouseMove(msg, wp, lp);
    case WM_MOUSELEAVE: return OnMouseLeave(msg, wp, lp);
    case WM_LBUTTONDOWN:
    // A left double-click is handled as another left press. The right button has no double-click
    // case, so that message goes to the default.
    case WM_LBUTTONDBLCLK: return OnButtonDown(TMouseButton::mbLeft, msg, wp, lp);
    case WM_LBUTTONUP: return OnButtonUp(TMouseButton::mbLeft, msg, wp, lp);
    case WM_RBUTTONDOWN: return OnButtonDown(TMouseButton::mbRight, msg, wp, lp);
    case WM_RBUTTONUP: return OnButtonUp(TMouseButton::mbRight, msg, wp, lp);
    case WM_CAPTURECHANGED: return OnCaptureChanged(msg, wp, lp);
    case WM_SETCURSOR: return OnSetCursor(msg, wp, lp);
    case WM_SETFOCUS: return OnSetFocus(msg, wp, lp);
    case WM_KILLFOCUS: return OnKillFocus(msg, wp, lp);
    case WM_COMMAND: return OnCommand(msg, wp, lp);
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC: return OnControlColor(msg, wp, lp);
    case WM_GETDLGCODE:
    case BM_CLICK:
    case BM_GETCHECK:
    case BM_SETCHECK:
    case PBM_GETPOS:
    case PBM_SETPOS:
    case PBM_GETRANGE: return OnStandardMessage(msg, wp, lp);
    case WM_GETOBJECT: return OnGetObject(msg, wp, lp);
    case WM_CLOSE: return OnClose(msg, wp, lp);
    case WM_MOVE: return OnMove(msg, wp, lp);
    case WM_SIZE: return OnSize(msg, wp, lp);
    case WM_ACTIVATE: return OnActivate(msg, wp, lp);
    case WM_SYSCOMMAND: return OnSysCommand(msg, wp, lp);
    default: return CallDefault(msg, wp, lp);
  }
}

LRESULT TWin32Peer::CallDefault(UINT msg, WPARAM wp, LPARAM lp) {
  // For a system edit, the default is its original procedure reached through DefSubclassProc; for
  // our classes it is DefWindowProcW.
  return system_ ? Subclassing().Default(hwnd_, msg, wp, lp) : DefWindowProcW(hwnd_, msg, wp, lp);
}

LRESULT TWin32Peer::PassToSystemControl(UINT msg, WPARAM wp, LPARAM lp) {
  // Our own windows answer 0 after the framework has handled the input.
  return system_ ? Subclassing().Default(hwnd_, msg, wp, lp) : 0;
}

TCursor TWin32Peer::CursorAt(int x, int y) const {
  // A windowless hosted control under the point wins only when it sets a cursor of its own;
  // otherwise the host's cursor applies.
  if (TControl* g = control_.HostedControlAt(x, y); g && g->Cursor() != TCursor::crDefault) return g->Cursor();
  return control_.Cursor();
}

LRESULT TWin32Peer::OnPaint(UINT msg, WPARAM wp, LPARAM lp) {
  if (system_) return CallDefault(msg, wp, lp);
  TPaintGuard pg(hwnd_);
  PaintContent(pg.dc());
  return 0;
}

LRESULT TWin32Peer::OnPrintClient(UINT msg, WPARAM wp, LPARAM lp) {
  // The target DC arrives in wParam. There is no BeginPaint, so the update region is left alone.
  HDC dc = reinterpret_cast<HDC>(wp);
  if (system_) return CallDefault(msg, wp, lp);
  PaintContent(dc);
  return 0;
}

void TWin32Peer::PaintContent(HDC dc) {
  RECT rc;
  GetClientRect(hwnd_, &rc);
  int w = rc.right, h = rc.bottom;
  // An empty client area returns before a 0×0 bitmap is made.
  if (w <= 0 || h <= 0) return;
  TMemDC mem(CreateCompatibleDC(dc));
  TGdiObject bmp(CreateCompatibleBitmap(dc, w, h));
  // The whole client area is drawn off-screen, then copied in one BitBlt. For a 200×30 client, a
  // 200×30 bitmap is copied to 0,0.
  TSelectGuard sel(mem.get(), bmp.get());
  if (list_) {
    list_->PaintField(mem.get(), w, h);
  } else {
    TGdiCanvas canvas(mem.get());
    canvas.Font.Assign(control_.Font());
    control_.PaintWindow(canvas);
  }
  BitBlt(dc, 0, 0, w, h, mem.get(), 0, 0, SRCCOPY);
}

LRESULT TWin32Peer::OnEraseBackground(UINT msg, WPARAM wp, LPARAM lp) {
  // Our own windows paint every pixel in PaintContent.
  return system_ ? CallDefault(msg, wp, lp) : 1;
}

LRESULT TWin32Peer::OnMouseMove(UINT msg, WPARAM wp, LPARAM lp) {
  if (!tracking_) {
    // This asks for a single WM_MOUSELEAVE. MouseEnter fires on the first move after each leave;
    // if tracking fails, the next move fires it again.
    TRACKMOUSEEVENT tme{sizeof(tme), TME_LEAVE, hwnd_, 0};
    tracking_ = TrackMouseEvent(&tme) != FALSE;
    control_.MouseEnter();
  }
  control_.DispatchMouseMove(MouseShift(wp), GET_X_LPARAM(lp), GET_Y_LPARAM(lp));
  return PassToSystemControl(msg, wp, lp);
}

LRESULT TWin32Peer::OnMouseLeave(UINT msg, WPARAM wp, LPARAM lp) {
  tracking_ = false;
  control_.DispatchMouseLeave();
  return PassToSystemControl(msg, wp, lp);
}

LRESULT TWin32Peer::OnButtonDown(TMouseButton button, UINT msg, WPARAM wp, LPARAM lp) {
  // Only our own windows need this, and only for a tab stop that can take focus. A system edit
  // takes focus in its default handling.
  if (button == TMouseButton::mbLeft && !system_ && control_.TabStop() && control_.CanFocus()) ::SetFocus(hwnd_);
  control_.DispatchMouseDown(button, MouseShift(wp), GET_X_LPARAM(lp), GET_Y_LPARAM(lp));
  return PassToSystemControl(msg, wp, lp);
}

LRESULT TWin32Peer::OnButtonUp(TMouseButton button, UINT msg, WPARAM wp, LPARAM lp) {
  control_.DispatchMouseUp(button, MouseShift(wp), GET_X_LPARAM(lp), GET_Y_LPARAM(lp));
  return PassToSystemControl(msg, wp, lp);
}

LRESULT TWin32Peer::OnCaptureChanged(UINT msg, WPARAM wp, LPARAM lp) {
  // lParam is the window gaining capture. If another window takes it while the framework's capture
  // control is hosted here, the backend is told that capture was lost.
  if (reinterpret_cast<HWND>(lp) != hwnd_) {
    TControl* cap = Backend().GetCapture();
    if (cap && cap->Host() == &control_) Backend().CaptureLost();
  }
  return CallDefault(msg, wp, lp);
}

LRESULT TWin32Peer::OnSetCursor(UINT msg, WPARAM wp, LPARAM lp) {
  // Only the client area of this very window counts, not a child passing the message up. Returning
  // TRUE stops further processing; crDefault leaves the class arrow to the default.
  if (LOWORD(lp) == HTCLIENT && reinterpret_cast<HWND>(wp) == hwnd_) {
    POINT pt;
    GetCursorPos(&pt);
    ScreenToClient(hwnd_, &pt);
    TCursor c = CursorAt(pt.x, pt.y);
    if (c != TCursor::crDefault) {
      ::SetCursor(CursorHandle(c));
      return TRUE;
    }
  }
  return CallDefault(msg, wp, lp);
}

LRESULT TWin32Peer::OnSetFocus(UINT msg, WPARAM wp, LPARAM lp) {
  control_.DoEnter();
  // The repaint lets our own windows draw their focus state. FALSE skips the erase, since
  // PaintContent covers every pixel.
  if (!system_) InvalidateRect(hwnd_, nullptr, FALSE);
  return CallDefault(msg, wp, lp);
}

LRESULT TWin32Peer::OnKillFocus(UINT msg, WPARAM wp, LPARAM lp) {
  control_.DoExit();
  if (!system_) InvalidateRect(hwnd_, nullptr, FALSE);
  return CallDefault(msg, wp, lp);
}

LRESULT TWin32Peer::OnCommand(UINT msg, WPARAM wp, LPARAM lp) {
  // lParam is the sending child and HIWORD(wParam) its notification code. Menu and accelerator
  // commands carry no child, so they reach the default.
  if (TWin32Peer* child = FromWindow(reinterpret_cast<HWND>(lp))) {
    NativeNotification(child->control_, child->hwnd_, HIWORD(wp));
    return 0;
  }
  return CallDefault(msg, wp, lp);
}

LRESULT TWin32Peer::OnControlColor(UINT msg, WPARAM wp, LPARAM lp) {
  LRESULT brush = 0;
  // The child's control picks colours on its parent's message. If it declines, the default brush
  // applies.
  if (TWin32Peer* child = FromWindow(reinterpret_cast<HWND>(lp));
      child && ControlColor(child->control_, reinterpret_cast<HDC>(wp), brush))
    return brush;
  return CallDefault(msg, wp, lp);
}

LRESULT TWin32Peer::OnStandardMessage(UINT msg, WPARAM wp, LPARAM lp) {
  LRESULT result = 0;
  // For our own windows, AnswerStandardMessage may supply the answer. If it declines, or the
  // window is a system edit, the default runs.
  if (!system_ && AnswerStandardMessage(control_, msg, wp, lp, result)) return result;
  return CallDefault(msg, wp, lp);
}

LRESULT TWin32Peer::OnGetObject(UINT msg, WPARAM wp, LPARAM lp) {
  LRESULT result = 0;
  if (!system_ && AnswerGetObject(hwnd_, wp, lp, result)) return result;
  return CallDefault(msg, wp, lp);
}

LRESULT TWin32Peer::OnClose(UINT msg, WPARAM wp, LPARAM lp) {
  // The default for WM_CLOSE destroys the window. A form instead runs its own Close and returns 0.
  if (!form_) return CallDefault(msg, wp, lp);
  form_->Close();
  return 0;
}

LRESULT TWin32Peer::OnMove(UINT msg, WPARAM wp, LPARAM lp) {
  if (!form_) return CallDefault(msg, wp, lp);
  // For forms, the new screen rectangle is copied into the control before it hears of the move.
  SyncBoundsFromWindow();
  form_->WMMove();
  return 0;
}

LRESULT TWin32Peer::OnSize(UINT msg, WPARAM wp, LPARAM lp) {
  // SIZE_MINIMIZED is skipped, so the control keeps its bounds from before minimizing instead of
  // the iconic rectangle.
  if (form_ && wp != SIZE_MINIMIZED) SyncBoundsFromWindow();
  return CallDefault(msg, wp, lp);
}

LRESULT TWin32Peer::OnActivate(UINT msg, WPARAM wp, LPARAM lp) {
  if (!form_) return CallDefault(msg, wp, lp);
  // Deactivation only records which child had focus.
  if (LOWORD(wp) == WA_INACTIVE) {
    HWND f = GetFocus();
    if (f && IsChild(hwnd_, f)) lastFocus_ = f;
    return CallDefault(msg, wp, lp);
  }
  // On activation, the remembered child gets focus back if it is still a live, enabled and visible
  // child. Otherwise, if focus lies outside the form, the form takes it and SelectNext picks a
  // control. Returning 0 skips the default, which would set focus to the form itself.
  if (lastFocus_ && IsWindow(lastFocus_) && IsChild(hwnd_, lastFocus_) && IsWindowEnabled(lastFocus_) &&
      IsWindowVisible(lastFocus_)) {
    ::SetFocus(lastFocus_);
  } else {
    HWND f = GetFocus();
    if (!f || !IsChild(hwnd_, f)) {
      ::SetFocus(hwnd_);
      form_->SelectNext(true);
    }
  }
  return 0;
}

LRESULT TWin32Peer::OnSysCommand(UINT msg, WPARAM wp, LPARAM lp) {
  // The system uses the low four bits internally, hence the mask. Minimizing any form minimizes
  // the whole application.
  if (form_ && (wp & 0xFFF0) == SC_MINIMIZE) {
    Application->Minimize();
    return 0;
  }
  return CallDefault(msg, wp, lp);
}

// SetBounds calls back into BoundsChanged; syncing_ keeps it from sending the same rectangle back.
// The flag is cleared on both normal and exceptional exit.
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

void TWin32Peer::BoundsChanged() {
  if (syncing_ || !hwnd_) return;
  // The same bounds choice as the constructor: forms on the screen, other controls relative to the
  // host window.
  TRect b = form_ ? control_.BoundsRect() : control_.BoundsInHost();
  SetWindowPos(hwnd_, nullptr, b.Left, b.Top, b.Width(), b.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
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
  if (form_) {
    if (control_.Visible()) {
      // A call to StartsMinimizedOrMaximized, which uses up its one check, happens only when the
      // first two tests pass.
      if (form_->BorderStyle() == TFormBorderStyle::bsNone && !IsIconic(hwnd_) && !StartsMinimizedOrMaximized()) {
        // Shown without the system's redraw, then repainted without an erase: the erase pass would
        // visit every child window only to hear that it paints all of its pixels itself.
        SetWindowPos(hwnd_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW | SWP_NOREDRAW);
        RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
      } else {
        ShowWindow(hwnd_, SW_SHOWNORMAL);
      }
      // Every shown form is then put in the foreground.
      SetForegroundWindow(hwnd_);
    } else {
      ShowWindow(hwnd_, SW_HIDE);
    }
    return;
  }
  // SW_SHOWNA shows a child without activating it. VisibleInHost also counts hidden windowless
  // containers in between.
  ShowWindow(hwnd_, control_.VisibleInHost() ? SW_SHOWNA : SW_HIDE);
}

void TWin32Peer::EnabledChanged() {
  // A form uses its own Enabled; a child uses EnabledInHost, which includes its containers.
  if (hwnd_) EnableWindow(hwnd_, form_ ? control_.Enabled() : control_.EnabledInHost());
}

void TWin32Peer::StateChanged() {
  if (!hwnd_) return;
  SyncToNative(control_, hwnd_);
  // The list helper resyncs after the window itself.
  if (list_) list_->Sync();
}

void TWin32Peer::Invalidate(const TRect& r) {
  if (!hwnd_) return;
  RECT rc{r.Left, r.Top, r.Right, r.Bottom};
  // FALSE keeps the background unerased, matching OnEraseBackground.
  InvalidateRect(hwnd_, &rc, FALSE);
}

void TWin32Peer::Update() {
  // UpdateWindow paints at once only if something is invalid.
  if (hwnd_) UpdateWindow(hwnd_);
}

}  // namespace qev::win32
