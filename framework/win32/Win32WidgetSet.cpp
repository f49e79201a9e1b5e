/*
 * Implements the Win32 backend of the widget set around a hidden application window that owns
 * every form and carries the task-bar entry. Messages are pulled by RunLoop, RunModal or
 * ProcessMessages and all pass through ProcessMessage, which lets the owning control and its form
 * see key-downs before translation and dispatch. RunModal disables the thread's other visible
 * windows and pumps until the form's modal result changes, posting a swallowed quit again so the
 * outer loop also ends. PostRelease and AppWndProc together delete components later, from the
 * queue. capture_ records the framework's capture holder next to the system capture.
 */
#include "framework/win32/Win32WidgetSet.h"

#include <objbase.h>

#include <vector>

#include "framework/win32/GdiCanvas.h"
#include "framework/win32/Handles.h"
#include "framework/win32/Messages.h"
#include "framework/win32/Text.h"
#include "framework/win32/Win32Peer.h"

namespace qev::win32 {

namespace {
// Set by the constructor and cleared only by the destructor of that same object; Backend
// dereferences it without a check, so Backend may only be called while a widget set exists.
TWin32WidgetSet* instance = nullptr;
constexpr wchar_t kAppClass[] = L"QEVApplication";
}  // namespace

TWin32WidgetSet& Backend() { return *instance; }

// A window with no attached peer, including any window not created by this framework, gives null.
TWinControl* ControlFromWindow(HWND hwnd) {
  TWin32Peer* p = TWin32Peer::FromWindow(hwnd);
  return p ? &p->Control() : nullptr;
}

namespace {
// The control of a window or of the nearest ancestor that is one of ours (an edit inside a list).
TWinControl* ControlFromWindowOrAncestor(HWND hwnd) {
  // GetParent climbs from system-made child windows to the control that holds them; at the top it
  // returns null, which ends the loop.
  for (HWND h = hwnd; h; h = GetParent(h))
    if (TWinControl* c = ControlFromWindow(h)) return c;
  return nullptr;
}
}  // namespace

HWND WindowOf(const TWinControl* control) {
  if (!control) return nullptr;
  // The peer is held through its base type, so the cast gives null for a control with no peer yet
  // or a peer of another kind.
  auto* peer = dynamic_cast<TWin32Peer*>(control->Peer());
  return peer ? peer->Handle() : nullptr;
}

// Any cursor without a case falls back to the arrow; a null instance makes LoadCursorW return a
// shared system cursor, which is not freed.
HCURSOR CursorHandle(TCursor c) {
  switch (c) {
    case TCursor::crHandPoint: return LoadCursorW(nullptr, IDC_HAND);
    case TCursor::crHourGlass: return LoadCursorW(nullptr, IDC_WAIT);
    case TCursor::crIBeam: return LoadCursorW(nullptr, IDC_IBEAM);
    default: return LoadCursorW(nullptr, IDC_ARROW);
  }
}

TWin32WidgetSet::TWin32WidgetSet() {
  instance = this;
  HINSTANCE inst = GetModuleHandleW(nullptr);
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = AppWndProc;
  wc.hInstance = inst;
  wc.hIcon = LoadIconW(inst, L"MAINICON");
  wc.lpszClassName = kAppClass;
  RegisterClassExW(&wc);
  // The hidden owner of every form; it carries the application's task-bar entry and title.
  appWnd_ = CreateWindowExW(0, kAppClass, L"", WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX, 0,
                            0, 0, 0, nullptr, nullptr, inst, nullptr);
}

TWin32WidgetSet::~TWin32WidgetSet() {
  if (appWnd_) DestroyWindow(appWnd_);
  // Cleared only while it still points here, so destroying an older instance after a newer one was
  // made leaves the newer one reachable.
  if (instance == this) instance = nullptr;
}

// The user-interface thread is a single-threaded apartment, as the system's accessibility and shell
// objects require.
void TWin32WidgetSet::Initialize() { CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }

// An exception from any handler goes to Application and the message counts as handled, so no
// exception unwinds into the system's dispatch code.
LRESULT CALLBACK TWin32WidgetSet::AppWndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  try {
    switch (msg) {
      // The deferred deletion that PostRelease queues: it runs once the code that asked for it has
      // returned to the loop.
      case WM_QEV_RELEASE: delete reinterpret_cast<TComponent*>(lp); return 0;
      case WM_SYSCOMMAND:
        // The system uses the low four bits of wParam, so they are masked off before the command
        // is compared.
        if ((wp & 0xFFF0) == SC_RESTORE) {
          ShowWindow(hwnd, SW_RESTORE);
          // Shows again the forms that MinimizeApplication hid, then brings the main form forward.
          ShowOwnedPopups(hwnd, TRUE);
          if (TCustomForm* main = Application->MainForm())
            if (HWND h = WindowOf(main)) SetForegroundWindow(h);
          return 0;
        }
        break;
      case WM_CLOSE:
        // Closing the task-bar entry closes the main form; returning 0 keeps DefWindowProcW from
        // destroying the hidden window.
        if (TCustomForm* main = Application->MainForm()) main->Close();
        return 0;
      default: break;
    }
  } catch (...) {
    Application->HandleCurrentException();
    return 0;
  }
  return DefWindowProcW(hwnd, msg, wp, lp);
}

std::unique_ptr<TWinPeer> TWin32WidgetSet::CreatePeer(TWinControl& control) {
  return std::make_unique<TWin32Peer>(control);
}

void TWin32WidgetSet::ProcessMessage(MSG& msg) {
  if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) {
    if (TWinControl* ctl = ControlFromWindowOrAncestor(msg.hwnd)) {
      // A key-down's wParam holds the virtual-key code, which fits in 16 bits.
      auto key = static_cast<std::uint16_t>(msg.wParam);
      TShiftState shift = KeyShift();
      // A control that claims the key gets it through plain dispatch, with no form preview and no
      // Tab move.
      if (ctl->WantsKeyFirst(key)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
        return;
      }
      try {
        TCustomForm* form = ctl->ParentForm();
        // Form preview, Tab navigation and the control's KeyDown run in this order, and key is
        // tested again after each step, so a zero key ends the chain.
        if (form) form->PreviewKeyDown(key, shift);
        // Tab without Ctrl or Alt moves focus forward, or backward with Shift, and is then
        // consumed; Ctrl+Tab and Alt+Tab go on as normal keys.
        if (key == VK_TAB && !(shift & (ssCtrl | ssAlt)) && form) {
          form->SelectNext(!(shift & ssShift));
          key = 0;
        }
        if (key && (ctl != form || !form->KeyPreview())) ctl->KeyDown(key, shift);
      } catch (...) {
        Application->HandleCurrentException();
        key = 0;
      }
      // A consumed key is dropped before TranslateMessage, so no character message follows it;
      // otherwise the possibly changed key is written back before dispatch.
      if (key == 0) return;
      msg.wParam = key;
    }
  }
  TranslateMessage(&msg);
  DispatchMessageW(&msg);
}

TModalResult TWin32WidgetSet::RunModal(TCustomForm& form) {
  HWND self = WindowOf(&form);
  HWND previousActive = GetActiveWindow();
  // The other windows of this thread take no input while the modal window is open.
  struct Ctx {
    HWND self;
    std::vector<HWND> disabled;
  } ctx{self, {}};
  struct Disabler {
    static BOOL CALLBACK Visit(HWND h, LPARAM lp) {
      auto* c = reinterpret_cast<Ctx*>(lp);
      if (h != c->self && IsWindowVisible(h) && IsWindowEnabled(h)) {
        EnableWindow(h, FALSE);
        c->disabled.push_back(h);
      }
      return TRUE;
    }
  };
  // Example: with two visible enabled forms and a third shown modally, both are disabled here and
  // only those two are enabled again afterwards, so a window that was already disabled stays
  // disabled.
  EnumThreadWindows(GetCurrentThreadId(), Disabler::Visit, reinterpret_cast<LPARAM>(&ctx));
  if (self) {
    SetActiveWindow(self);
    SetForegroundWindow(self);
  }
  MSG msg;
  while (form.ModalResult() == mrNone) {
    BOOL r = GetMessageW(&msg, nullptr, 0, 0);
    // GetMessageW returns 0 for WM_QUIT and -1 on failure; either one ends the modal loop, and the
    // form reports mrCancel.
    if (r <= 0) {
      // Hand the end of the application on to the main loop.
      PostQuitMessage(static_cast<int>(msg.wParam));
      form.SetModalResult(mrCancel);
      break;
    }
    ProcessMessage(msg);
  }
  // IsWindow skips windows destroyed while the modal loop ran.
  for (HWND h : ctx.disabled)
    if (IsWindow(h)) EnableWindow(h, TRUE);
  if (previousActive && IsWindow(previousActive)) SetActiveWindow(previousActive);
  return form.ModalResult();
}

void TWin32WidgetSet::RunLoop(TApplication& app) {
  // SW_SHOWNA shows the task-bar owner without activating it; it was created with zero size.
  ShowWindow(appWnd_, SW_SHOWNA);
  MSG msg;
  while (!app.Terminated()) {
    BOOL r = GetMessageW(&msg, nullptr, 0, 0);
    // Stops on WM_QUIT (0) or a GetMessageW failure (-1), as well as when the application reports
    // Terminated.
    if (r <= 0) break;
    ProcessMessage(msg);
  }
}

void TWin32WidgetSet::Terminate() {
  // Repeated calls post only one WM_QUIT; the flag is never reset.
  if (quitPosted_) return;
  quitPosted_ = true;
  PostQuitMessage(0);
}

void TWin32WidgetSet::MinimizeApplication() {
  if (IsIconic(appWnd_)) return;
  // Owned forms are hidden first so they do not stay on screen; SC_RESTORE in AppWndProc shows
  // them again.
  ShowOwnedPopups(appWnd_, FALSE);
  ShowWindow(appWnd_, SW_MINIMIZE);
}

void TWin32WidgetSet::SetApplicationTitle(const std::string& title) {
  std::wstring w = Widen(title);
  SetWindowTextW(appWnd_, w.c_str());
}

void TWin32WidgetSet::ShowErrorBox(const std::string& caption, const std::string& message) {
  std::wstring c = Widen(caption), m = Widen(message);
  HWND owner = GetActiveWindow();
  // With no active window the box is owned by the hidden window; ShowMessageBox passes null in
  // that case instead.
  if (!owner) owner = appWnd_;
  MessageBoxW(owner, m.c_str(), c.c_str(), MB_OK | MB_ICONERROR);
}

void TWin32WidgetSet::ShowMessageBox(const std::string& caption, const std::string& message, bool error) {
  std::wstring c = Widen(caption), m = Widen(message);
  MessageBoxW(GetActiveWindow(), m.c_str(), c.c_str(), MB_OK | (error ? MB_ICONERROR : MB_ICONINFORMATION));
}

// The pointer travels in lParam; the component must stay alive until the message arrives, and
// AppWndProc deletes it there.
void TWin32WidgetSet::PostRelease(TComponent* c) {
  PostMessageW(appWnd_, WM_QEV_RELEASE, 0, reinterpret_cast<LPARAM>(c));
}

TColor TWin32WidgetSet::ColorToRGB(TColor c) { return static_cast<TColor>(ToColorRef(c)); }

TPoint TWin32WidgetSet::ScreenSize() { return {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}; }

// Focus may sit in a child window that the system created, and the walk up reports the control
// that holds it.
TWinControl* TWin32WidgetSet::FocusedControl() { return ControlFromWindowOrAncestor(GetFocus()); }

TCustomForm* TWin32WidgetSet::ActiveForm() { return dynamic_cast<TCustomForm*>(ControlFromWindow(GetActiveWindow())); }

void TWin32WidgetSet::SetFocus(TWinControl* c) {
  if (HWND h = WindowOf(c)) ::SetFocus(h);
}

void TWin32WidgetSet::SetCursor(TCursor c) { ::SetCursor(CursorHandle(c)); }

void TWin32WidgetSet::SetCapture(TControl* c) {
  // Null releases both the recorded holder and the system capture.
  if (!c) {
    capture_ = nullptr;
    ReleaseCapture();
    return;
  }
  // A windowless control takes the pointer through the window it is hosted in.
  HWND h = WindowOf(c->Host());
  if (!h) return;
  capture_ = nullptr;  // a capture change message for the old holder comes first
  ::SetCapture(h);
  capture_ = c;
}

TControl* TWin32WidgetSet::GetCapture() { return capture_; }

TPoint TWin32WidgetSet::MeasureText(const TFont& font, const std::string& text, int maxWidth, unsigned flags) {
  TWindowDC screen(nullptr);
  TSelectGuard sf(screen.dc(), FontHandle(font));
  std::wstring w = Widen(text);
  // A non-positive maxWidth measures against a 100000-pixel-wide rectangle, so wrapping flags do
  // not break the text.
  RECT rc{0, 0, maxWidth > 0 ? maxWidth : 100000, 0};
  ::DrawTextW(screen.dc(), w.empty() ? L" " : w.c_str(), w.empty() ? 1 : static_cast<int>(w.size()), &rc,
              flags | DT_CALCRECT);
  return {w.empty() ? 0 : rc.right - rc.left, rc.bottom - rc.top};
}

void TWin32WidgetSet::SetRoundRegion(TCustomForm& form, int radius) {
  HWND h = WindowOf(&form);
  if (!h) return;
  if (radius <= 0) {
    SetWindowRgn(h, nullptr, TRUE);
    return;
  }
  // The system owns the region once it is set.
  HRGN rgn = CreateRoundRectRgn(0, 0, form.Width() + 1, form.Height() + 1, radius, radius);
  SetWindowRgn(h, rgn, TRUE);
}

void TWin32WidgetSet::BeginMoveDrag(TCustomForm& form) {
  HWND h = WindowOf(&form);
  if (!h) return;
  // Any capture is released first, then a simulated caption click starts the system's own move
  // loop.
  ReleaseCapture();
  capture_ = nullptr;
  SendMessageW(h, WM_NCLBUTTONDOWN, HTCAPTION, 0);
}

void TWin32WidgetSet::ProcessMessages() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    // PeekMessageW has already removed WM_QUIT, so it is posted again for the main loop to end on,
    // and pumping stops here.
    if (msg.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    ProcessMessage(msg);
  }
}

}  // namespace qev::win32
