// Start-up and memory of the real program, each against its yardstick measured in the same run:
// - start: from CreateProcess to a main window that is visible and answers a message, the
//   program against a bare Win32 window (bench_bare_window.exe);
// - with an optional second build of the program whose payloads are large (bench/run.sh makes
//   one with twelve generated 16 MB files): its start, private memory and peak working set
//   against the build with the stand-in payloads.
// Several runs each, taken in turn, medians. Prints figures; asserts nothing.
// Run: tools/wine-run.sh build/windows/wine build/windows/bench/bench_start.exe [LARGE.exe]
//        [--label "12 x 16 MB"] [--runs N]
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "bench/Timing.h"
#include "test_paths.h"

namespace {

using bench::Fastest;
using bench::Median;
using bench::Now;

constexpr DWORD kLimitMs = 30000;

struct TProgramUnderTest {
  TProgramUnderTest(std::string l, std::wstring e, std::wstring t)
      : label(std::move(l)), exe(std::move(e)), title(std::move(t)) {}
  std::string label;
  std::wstring exe;
  std::wstring title;
  std::vector<double> startMs, privateKiB, peakKiB;
  int failures = 0;
};

struct TFind {
  DWORD pid;
  const std::wstring* title;
  HWND found;
};

BOOL CALLBACK FindOfProcess(HWND h, LPARAM p) {
  auto* f = reinterpret_cast<TFind*>(p);
  DWORD pid = 0;
  GetWindowThreadProcessId(h, &pid);
  if (pid != f->pid || !IsWindowVisible(h)) return TRUE;
  wchar_t text[256];
  GetWindowTextW(h, text, 256);
  if (*f->title != text) return TRUE;
  f->found = h;
  return FALSE;
}

// One start: the time until the window answers, then the memory the process reports at that moment.
bool RunOnce(TProgramUnderTest& p) {
  std::wstring cmd = L"\"" + p.exe + L"\"";
  std::vector<wchar_t> line(cmd.begin(), cmd.end());
  line.push_back(0);
  STARTUPINFOW si{};
  si.cb = sizeof(si);
  PROCESS_INFORMATION pi{};
  const double t0 = Now();
  if (!CreateProcessW(p.exe.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return false;
  HWND window = nullptr;
  double t1 = 0;
  while (Now() - t0 < kLimitMs / 1000.0) {
    TFind f{pi.dwProcessId, &p.title, nullptr};
    EnumWindows(FindOfProcess, reinterpret_cast<LPARAM>(&f));
    DWORD_PTR answer = 0;
    if (f.found && SendMessageTimeoutW(f.found, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 1000, &answer)) {
      t1 = Now();
      window = f.found;
      break;
    }
    if (WaitForSingleObject(pi.hProcess, 0) == WAIT_OBJECT_0) break;
    Sleep(1);
  }
  bool ok = window != nullptr;
  if (ok) {
    // Private bytes are PagefileUsage, the process's commit charge (Windows reports the same number
    // as PrivateUsage; Wine fills only this one for another process, with the anonymous resident size).
    PROCESS_MEMORY_COUNTERS m{};
    m.cb = sizeof(m);
    GetProcessMemoryInfo(pi.hProcess, &m, sizeof(m));
    p.startMs.push_back((t1 - t0) * 1e3);
    p.privateKiB.push_back(m.PagefileUsage / 1024.0);
    p.peakKiB.push_back(m.PeakWorkingSetSize / 1024.0);
    PostMessageW(window, WM_CLOSE, 0, 0);
  }
  if (WaitForSingleObject(pi.hProcess, 10000) != WAIT_OBJECT_0) {
    TerminateProcess(pi.hProcess, 99);
    WaitForSingleObject(pi.hProcess, 10000);
  }
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  return ok;
}

void SetCaminho(const std::wstring& folder) {
  HKEY key;
  RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\QEV3", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
  RegSetValueExW(key, L"Caminho", 0, REG_SZ, reinterpret_cast<const BYTE*>(folder.c_str()),
                 static_cast<DWORD>((folder.size() + 1) * sizeof(wchar_t)));
  RegCloseKey(key);
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 15;
  std::wstring large;
  std::string label = "large";
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "--runs" && i + 1 < argc)
      runs = std::max(1, std::atoi(argv[++i]));
    else if (std::string(argv[i]) == "--label" && i + 1 < argc)
      label = argv[++i];
    else
      large.assign(argv[i], argv[i] + std::strlen(argv[i]));
  }

  // The program reads the installation folder when its window opens; give it one.
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  std::wstring folder = std::wstring(temp) + L"qev-bench-start\\";
  CreateDirectoryW(folder.c_str(), nullptr);
  CloseHandle(CreateFileW((folder + L"dados.mdb").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
  SetCaminho(folder);

  const std::wstring mainTitle = L"  Sistema QEV :: Configura\u00e7\u00e3o do Controle de Acesso Topdata";
  std::vector<TProgramUnderTest> programs;
  programs.emplace_back("bare Win32 window", std::wstring(qev::testpaths::BuildDir) + L"\\bench\\bench_bare_window.exe",
                        L"QEV bare window");
  programs.emplace_back("program, stand-in payloads", qev::testpaths::Exe, mainTitle);
  if (!large.empty()) programs.emplace_back("program, " + label + " payloads", large, mainTitle);

  // One warm-up start each, so no program pays alone for a cold file cache.
  for (auto& p : programs) {
    if (!RunOnce(p)) {
      std::wprintf(L"cannot start %ls, or its window never answered\n", p.exe.c_str());
      return 1;
    }
    p.startMs.clear();
    p.privateKiB.clear();
    p.peakKiB.clear();
  }
  for (int i = 0; i < runs; ++i)
    for (auto& p : programs)
      if (!RunOnce(p)) ++p.failures;
  RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\QEV3");

  std::printf("start to a visible main window that answers WM_NULL, median of %d runs each, in turn\n", runs);
  std::printf("memory sampled once the window answers: private = PagefileUsage (under Wine the current\n");
  std::printf("anonymous resident size, not a peak), peak working set = PeakWorkingSetSize (Linux peak resident)\n");
  std::printf("  %-28s %10s %12s %14s %14s\n", "", "start ms", "fastest ms", "private KiB", "peak WS KiB");
  for (const auto& p : programs)
    std::printf("  %-28s %10.1f %12.1f %14.0f %14.0f%s\n", p.label.c_str(), Median(p.startMs), Fastest(p.startMs),
                Median(p.privateKiB), Median(p.peakKiB), p.failures ? "  (some runs failed)" : "");
  const auto& bare = programs[0];
  const auto& program = programs[1];
  std::printf(
      "| start against a bare Win32 window | %.2f x (%.1f / %.1f ms; fastest runs %.2f x) | <= 1.5 x | <= 1.2 x |\n",
      Median(program.startMs) / Median(bare.startMs), Median(program.startMs), Median(bare.startMs),
      Fastest(program.startMs) / Fastest(bare.startMs));
  if (programs.size() > 2) {
    const auto& big = programs[2];
    const char* l = label.c_str();
    std::printf(
        "| start with %s payloads against the stand-ins | %.2f x (%.1f / %.1f ms; fastest runs %.2f x) | <= 1.2 x | "
        "1.0 x |\n",
        l, Median(big.startMs) / Median(program.startMs), Median(big.startMs), Median(program.startMs),
        Fastest(big.startMs) / Fastest(program.startMs));
    std::printf(
        "| private memory with %s payloads against the stand-ins | %.2f x (%.0f / %.0f KiB) | <= 1.2 x | 1.0 x |\n", l,
        Median(big.privateKiB) / Median(program.privateKiB), Median(big.privateKiB), Median(program.privateKiB));
    std::printf("| peak working set with %s payloads against the stand-ins | %.2f x (%.0f / %.0f KiB) | | |\n", l,
                Median(big.peakKiB) / Median(program.peakKiB), Median(big.peakKiB), Median(program.peakKiB));
  }
  return 0;
}
