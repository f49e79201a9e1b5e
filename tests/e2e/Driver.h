// Works the real program from outside, only through its windows, as an automation tool would.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace e2e {

inline const wchar_t* const MainTitle = L"  Sistema QEV :: Configura\u00e7\u00e3o do Controle de Acesso Topdata";
// The application's title, which the system's message boxes carry.
inline const wchar_t* const ApplicationTitle = L"Sistema QEV :: Configura\u00e7\u00e3o Controle de Acesso Topdata";
inline const wchar_t* const InfoTitle = L"  Aten\u00e7\u00e3o";      // msg_info
inline const wchar_t* const AttentionTitle = L" Aten\u00e7\u00e3o";  // msg_atencao
inline const wchar_t* const CardModuleTitle = L"QEV :: Controle de Acesso - Topdata Catraca Inner";
inline const wchar_t* const BiometricModuleTitle = L"QEV :: Controle de Acesso - Topdata Catraca Inner Biom\u00e9trica";

inline const wchar_t* const Success = L"Instala\u00e7\u00e3o executada com sucesso!";
inline const wchar_t* const NotFound =
    L"N\u00e3o foi poss\u00edvel localizar o sistema em seu computador! Verifique se foi corretamente instalado!";
inline const wchar_t* const CloseTheModule =
    L"Para executar a atualiza\u00e7\u00e3o, feche o Controle de Acesso Topdata.";
inline const wchar_t* const DoneWithErrors =
    L"Instala\u00e7\u00e3o conclu\u00edda com erros! Arquivos n\u00e3o atualizados: ";

// A process of ours; ended at the latest when this object goes.
class TProcess {
 public:
  TProcess() = default;
  ~TProcess();
  TProcess(const TProcess&) = delete;
  TProcess& operator=(const TProcess&) = delete;

  // Starts the program with its quoted path, then the arguments, as command line; false when it could
  // not be started.
  bool Start(const std::wstring& exe, const std::wstring& arguments = L"");
  // Waits for the process to end; returns its exit code, or -1 on time-out.
  int WaitExit(DWORD ms);
  bool Running() const;
  // Terminates it if it still runs and waits until it is gone.
  void End();
  DWORD Id() const { return pi_.dwProcessId; }
  // When it ended, in the system's 100 ns units; 0 while it runs. Orders processes that ended close
  // together, which the order in which their waits return does not.
  std::uint64_t ExitTime() const;
  // The command line it was given, as the program reads it back.
  const std::wstring& CommandLine() const { return commandLine_; }

 private:
  PROCESS_INFORMATION pi_{};
  std::wstring commandLine_;
};

// The installer built here.
class TProgram : public TProcess {
 public:
  bool Start(const std::wstring& arguments = L"");
};

// The program file under test: the one built here, or the copy that QEV_E2E_PROGRAM names (the
// signed copy).
std::wstring ProgramUnderTest();

// Pumps this thread's messages while waiting.
void Pause(DWORD ms);
// Polls done() until it holds or ms pass; returns done().
bool WaitUntil(const std::function<bool()>& done, DWORD ms);

std::wstring WindowText(HWND h);
// A visible top-level window with exactly this title, waiting up to ms; null on time-out.
HWND WaitForWindow(const wchar_t* title, DWORD ms);
// The same, among the windows of one process.
HWND WaitForWindowOf(DWORD pid, const std::wstring& title, DWORD ms);
// The visible top-level windows of one process, now.
std::vector<HWND> VisibleWindowsOf(DWORD pid);
// The first descendant with exactly this text, or null.
HWND FindChild(HWND parent, const std::wstring& text);
// The first descendant of this window class, or null.
HWND FindChildOfClass(HWND parent, const wchar_t* className);

// A message dialog as the operator sees it.
struct TDialog {
  HWND Window = nullptr;
  std::wstring Title;
  std::wstring Text;
};
// The next visible message dialog of the process, waiting up to ms; Window is null on time-out.
TDialog WaitForDialog(DWORD pid, DWORD ms);
// The same for a dialog with this title, such as the system's message box.
TDialog WaitForDialog(DWORD pid, const std::wstring& title, DWORD ms);
// Presses its "OK" and waits until it is gone; false if it stays.
bool Answer(const TDialog& dialog);
// Readable in a failure message: the carriage return shown as \r.
std::string Printable(const std::wstring& s);

struct TProgress {
  int Position = -1;
  int Min = -1;
  int Max = -1;
};

// The installation window of a running program, worked as an operator would.
class TInstaller {
 public:
  // Waits for the program's main window to show.
  explicit TInstaller(const TProgram& program);
  HWND Window() const { return main_; }
  DWORD ProcessId() const { return pid_; }

  HWND Control(const std::wstring& caption) const;
  bool Enabled(const std::wstring& caption) const;
  bool Checked(const std::wstring& caption) const;

  // The model list, and the bar (not of the system's class: the child that answers for a range).
  HWND ModelList() const;
  HWND ProgressBar() const;

  // Picks a list item as a real selection does, so the program's change handler runs.
  bool ChooseModel(int item);
  int Model() const;
  // Clicks an SDK option; true when it is selected afterwards.
  bool ChooseSdk(const std::wstring& caption);
  TProgress Progress() const;

  // Clicks a push button without waiting for what it opens.
  bool Press(const std::wstring& caption);
  // Answers every dialog up to the one that ends the run, calling seen() while each is open.
  std::vector<TDialog> AnswerRun(const std::function<void(const TDialog&)>& seen = {});
  // Picks model and option, installs, answers the dialogs.
  std::vector<TDialog> Install(int model, const std::wstring& sdk,
                               const std::function<void(const TDialog&)>& seen = {});

 private:
  DWORD pid_ = 0;
  HWND main_ = nullptr;
};

// The SDK options by their captions.
inline const wchar_t* const SdkOld = L"Dll antiga";
inline const wchar_t* const SdkV1 = L"SDK EasyInner Vers\u00e3o 1";
inline const wchar_t* const SdkV2 = L"SDK EasyInner Vers\u00e3o 2";

}  // namespace e2e
