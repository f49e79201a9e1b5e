// Works the real program from outside, only through its windows, as an automation tool would.
#pragma once

#include <windows.h>

#include <string>

namespace e2e {

inline const wchar_t* const MainTitle = L"  Sistema QEV :: Configura\u00e7\u00e3o do Controle de Acesso Topdata";

class TProgram {
 public:
  TProgram() = default;
  ~TProgram();
  TProgram(const TProgram&) = delete;
  TProgram& operator=(const TProgram&) = delete;

  // Starts the program; false when it could not be started.
  bool Start();
  // Waits for the process to end; returns its exit code, or -1 on time-out.
  int WaitExit(DWORD ms);
  HANDLE Process() const { return pi_.hProcess; }
  DWORD Id() const { return pi_.dwProcessId; }

 private:
  PROCESS_INFORMATION pi_{};
};

// A visible top-level window with exactly this title, waiting up to ms; null on time-out.
HWND WaitForWindow(const wchar_t* title, DWORD ms);
std::wstring WindowText(HWND h);
// Pumps this thread's messages while waiting.
void Pause(DWORD ms);

}  // namespace e2e
