/*
 * Drives the installer from another process through window messages alone: TProcess starts and
 * ends the program, and TInstaller finds its main window by process and title, finds controls by
 * caption or class, and sends them what a selection or click would. Every wait polls with
 * WaitUntil, which pumps this thread's messages between checks, and every sent message gives up
 * after a time limit, so no call hangs on the program. Clicks that open modal dialogs are posted
 * instead, and AnswerRun then presses OK on each dialog in turn until one ends the run.
 */
#include "tests/e2e/Driver.h"

#include <commctrl.h>

#include "test_paths.h"
#include "tests/e2e/Setup.h"

namespace e2e {

namespace {

constexpr DWORD kSendLimit = 5000;
constexpr DWORD kDialogLimit = 15000;

LRESULT Send(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  DWORD_PTR result = 0;
  // Returns -1 when the window is hung or does not answer within kSendLimit, so callers compare
  // the result with an expected value instead of using it as is.
  if (!SendMessageTimeoutW(h, msg, wp, lp, SMTO_ABORTIFHUNG, kSendLimit, &result)) return -1;
  return static_cast<LRESULT>(result);
}

// Compares the signed difference so that GetTickCount wrapping does not end a wait early: with end
// = 5 and the tick count at 0xFFFFFFFE, end minus now is 7, still ahead.
bool Before(DWORD end) { return static_cast<LONG>(end - GetTickCount()) > 0; }

using TVisit = std::function<bool(HWND)>;  // false stops the walk

BOOL CALLBACK VisitOne(HWND h, LPARAM lp) { return (*reinterpret_cast<const TVisit*>(lp))(h) ? TRUE : FALSE; }

void EachDescendant(HWND parent, const TVisit& visit) {
  EnumChildWindows(parent, VisitOne, reinterpret_cast<LPARAM>(&visit));
}

void EachTopLevel(const TVisit& visit) { EnumWindows(VisitOne, reinterpret_cast<LPARAM>(&visit)); }

DWORD ProcessOf(HWND h) {
  DWORD pid = 0;
  GetWindowThreadProcessId(h, &pid);
  return pid;
}

bool IsDialogTitle(const std::wstring& t) { return t == InfoTitle || t == AttentionTitle; }

// A dialog for one file's error is not among these, so AnswerRun answers it and waits for the
// next; the summary with errors matches by prefix because the count of failed files follows that
// text.
bool EndsRun(const std::wstring& text) {
  return text == Success || text == NotFound || text == CloseTheModule || text.rfind(DoneWithErrors, 0) == 0;
}

}  // namespace

// End comes first, so a program still running is terminated before its handles are closed; a
// successful CreateProcessW fills both handles together.
TProcess::~TProcess() {
  End();
  if (pi_.hProcess) {
    CloseHandle(pi_.hProcess);
    CloseHandle(pi_.hThread);
  }
}

bool TProcess::Start(const std::wstring& exe, const std::wstring& arguments) {
  commandLine_ = L"\"" + exe + L"\"";
  if (!arguments.empty()) commandLine_ += L" " + arguments;
  // CreateProcessW may write into its command-line argument, so it gets a writable,
  // zero-terminated copy.
  std::vector<wchar_t> buf(commandLine_.begin(), commandLine_.end());
  buf.push_back(0);
  STARTUPINFOW si{};
  si.cb = sizeof(si);
  return CreateProcessW(exe.c_str(), buf.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi_) != FALSE;
}

int TProcess::WaitExit(DWORD ms) {
  if (!pi_.hProcess || WaitForSingleObject(pi_.hProcess, ms) != WAIT_OBJECT_0) return -1;
  DWORD code = 0;
  GetExitCodeProcess(pi_.hProcess, &code);
  return static_cast<int>(code);
}

std::uint64_t TProcess::ExitTime() const {
  FILETIME created, exited, kernel, user;
  if (Running() || !pi_.hProcess || !GetProcessTimes(pi_.hProcess, &created, &exited, &kernel, &user)) return 0;
  return (std::uint64_t{exited.dwHighDateTime} << 32) | exited.dwLowDateTime;
}

bool TProcess::Running() const { return pi_.hProcess && WaitForSingleObject(pi_.hProcess, 0) == WAIT_TIMEOUT; }

void TProcess::End() {
  if (!Running()) return;
  TerminateProcess(pi_.hProcess, 99);
  WaitForSingleObject(pi_.hProcess, 10000);
}

std::wstring ProgramUnderTest() {
  wchar_t path[MAX_PATH];
  DWORD n = GetEnvironmentVariableW(L"QEV_E2E_PROGRAM", path, MAX_PATH);
  // GetEnvironmentVariableW returns 0 when the variable is unset and the needed size when the
  // value does not fit, so either case falls back to the built program.
  return n > 0 && n < MAX_PATH ? std::wstring(path, n) : std::wstring(qev::testpaths::Exe);
}

bool TProgram::Start(const std::wstring& arguments) { return TProcess::Start(ProgramUnderTest(), arguments); }

void Pause(DWORD ms) {
  // Dispatches this thread's messages every 10 ms, so windows owned by this thread keep working
  // during a pause.
  DWORD end = GetTickCount() + ms;
  while (Before(end)) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    Sleep(10);
  }
}

bool WaitUntil(const std::function<bool()>& done, DWORD ms) {
  DWORD end = GetTickCount() + ms;
  while (!done()) {
    if (!Before(end)) return false;
    Pause(20);
  }
  return true;
}

std::wstring WindowText(HWND h) {
  int n = GetWindowTextLengthW(h);
  std::wstring s(static_cast<size_t>(n) + 1, L'\0');
  n = GetWindowTextW(h, s.data(), n + 1);
  s.resize(static_cast<size_t>(n > 0 ? n : 0));
  return s;
}

HWND WaitForWindow(const wchar_t* title, DWORD ms) {
  HWND found = nullptr;
  WaitUntil(
      [&] {
        found = FindWindowW(nullptr, title);
        return found && IsWindowVisible(found);
      },
      ms);
  return found && IsWindowVisible(found) ? found : nullptr;
}

HWND WaitForWindowOf(DWORD pid, const std::wstring& title, DWORD ms) {
  HWND found = nullptr;
  WaitUntil(
      [&] {
        EachTopLevel([&](HWND h) {
          if (ProcessOf(h) != pid || !IsWindowVisible(h) || WindowText(h) != title) return true;
          found = h;
          return false;
        });
        return found != nullptr;
      },
      ms);
  return found;
}

std::vector<HWND> VisibleWindowsOf(DWORD pid) {
  std::vector<HWND> found;
  EachTopLevel([&](HWND h) {
    if (ProcessOf(h) == pid && IsWindowVisible(h)) found.push_back(h);
    return true;
  });
  return found;
}

HWND FindChild(HWND parent, const std::wstring& text) {
  HWND found = nullptr;
  EachDescendant(parent, [&](HWND h) {
    if (WindowText(h) != text) return true;
    found = h;
    return false;
  });
  return found;
}

HWND FindChildOfClass(HWND parent, const wchar_t* className) {
  HWND found = nullptr;
  EachDescendant(parent, [&](HWND h) {
    wchar_t cls[64] = {};
    GetClassNameW(h, cls, 64);
    if (lstrcmpiW(cls, className) != 0) return true;
    found = h;
    return false;
  });
  return found;
}

namespace {

TDialog WaitForDialogWhere(DWORD pid, const std::function<bool(const std::wstring&)>& titled, DWORD ms) {
  TDialog dialog;
  WaitUntil(
      [&] {
        EachTopLevel([&](HWND h) {
          // Takes the first visible top-level window of the process whose title passes; the
          // two-argument WaitForDialog accepts both dialog titles, which differ only in their
          // leading spaces.
          if (ProcessOf(h) != pid || !IsWindowVisible(h) || !titled(WindowText(h))) return true;
          dialog.Window = h;
          return false;
        });
        return dialog.Window != nullptr;
      },
      ms);
  if (!dialog.Window) return dialog;
  dialog.Title = WindowText(dialog.Window);
  // The frame repeats the title and the buttons carry their captions; the text is the remaining child.
  EachDescendant(dialog.Window, [&](HWND h) {
    std::wstring t = WindowText(h);
    if (t.empty() || t == dialog.Title || t == L"OK") return true;
    dialog.Text = t;
    return false;
  });
  return dialog;
}

}  // namespace

TDialog WaitForDialog(DWORD pid, DWORD ms) { return WaitForDialogWhere(pid, IsDialogTitle, ms); }

TDialog WaitForDialog(DWORD pid, const std::wstring& title, DWORD ms) {
  return WaitForDialogWhere(
      pid, [&](const std::wstring& t) { return t == title; }, ms);
}

bool Answer(const TDialog& dialog) {
  HWND ok = FindChild(dialog.Window, L"OK");
  if (!ok) return false;
  PostMessageW(ok, BM_CLICK, 0, 0);
  // Posted so that this thread is not held while the program handles the click; the dialog counts
  // as answered once it is destroyed or hidden.
  return WaitUntil([&] { return !IsWindow(dialog.Window) || !IsWindowVisible(dialog.Window); }, kDialogLimit);
}

std::string Printable(const std::wstring& s) {
  std::wstring w;
  for (wchar_t c : s) w += c == L'\r' ? std::wstring(L"\\r") : c == L'\n' ? std::wstring(L"\\n") : std::wstring(1, c);
  return Utf8(w);
}

TInstaller::TInstaller(const TProgram& program) : pid_(program.Id()) {
  // If the window does not show within 15 s, main_ stays null and every control lookup then
  // returns null.
  main_ = WaitForWindowOf(pid_, MainTitle, 15000);
}

HWND TInstaller::Control(const std::wstring& caption) const { return main_ ? FindChild(main_, caption) : nullptr; }

bool TInstaller::Enabled(const std::wstring& caption) const {
  HWND h = Control(caption);
  return h && IsWindowEnabled(h);
}

bool TInstaller::Checked(const std::wstring& caption) const {
  HWND h = Control(caption);
  return h && Send(h, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

HWND TInstaller::ModelList() const { return main_ ? FindChildOfClass(main_, L"COMBOBOX") : nullptr; }

HWND TInstaller::ProgressBar() const {
  HWND bar = nullptr;
  if (main_)
    EachDescendant(main_, [&](HWND h) {
      // PBM_GETRANGE with FALSE asks for the upper limit; the first descendant answering above
      // zero is taken as the bar, whatever its class.
      if (Send(h, PBM_GETRANGE, FALSE, 0) <= 0) return true;
      bar = h;
      return false;
    });
  return bar;
}

bool TInstaller::ChooseModel(int item) {
  HWND combo = ModelList();
  // CB_SETCURSEL returns the new index and sends no CBN_SELCHANGE, so the notification is sent to
  // the parent by hand, with the combo's id.
  if (!combo || Send(combo, CB_SETCURSEL, static_cast<WPARAM>(item), 0) != item) return false;
  Send(GetParent(combo), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(combo), CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
  return Model() == item;
}

int TInstaller::Model() const {
  HWND combo = ModelList();
  return combo ? static_cast<int>(Send(combo, CB_GETCURSEL, 0, 0)) : -1;
}

bool TInstaller::ChooseSdk(const std::wstring& caption) {
  HWND h = Control(caption);
  if (!h) return false;
  Send(h, BM_CLICK, 0, 0);  // an option opens no dialog, so waiting for it is safe
  return Checked(caption);
}

TProgress TInstaller::Progress() const {
  TProgress p;
  HWND bar = ProgressBar();
  if (!bar) return p;
  p.Position = static_cast<int>(Send(bar, PBM_GETPOS, 0, 0));
  p.Min = static_cast<int>(Send(bar, PBM_GETRANGE, TRUE, 0));
  p.Max = static_cast<int>(Send(bar, PBM_GETRANGE, FALSE, 0));
  return p;
}

bool TInstaller::Press(const std::wstring& caption) {
  HWND h = Control(caption);
  return h && PostMessageW(h, BM_CLICK, 0, 0);
}

std::vector<TDialog> TInstaller::AnswerRun(const std::function<void(const TDialog&)>& seen) {
  std::vector<TDialog> dialogs;
  for (;;) {
    TDialog d = WaitForDialog(pid_, kDialogLimit);
    if (!d.Window) break;
    dialogs.push_back(d);
    if (seen) seen(d);
    // Stops on a time-out with no dialog, on a dialog that OK could not close, or after answering
    // one whose text ends the run.
    if (!Answer(d) || EndsRun(d.Text)) break;
  }
  return dialogs;
}

std::vector<TDialog> TInstaller::Install(int model, const std::wstring& sdk,
                                         const std::function<void(const TDialog&)>& seen) {
  // Returns nothing when a step fails; the Instalar click is posted, since its handler opens modal
  // dialogs that AnswerRun must answer.
  if (!ChooseModel(model) || !ChooseSdk(sdk) || !Press(L"Instalar")) return {};
  return AnswerRun(seen);
}

}  // namespace e2e
