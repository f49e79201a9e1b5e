// Times one full installation of seven payloads by the procedure (dialogs answered at once)
// against the system's file copy of the same bytes into the same folder, plain and flushed to
// disk as the installation's own writes are, and prints both ratios and the peak working set.
// Run: tools/wine-run.sh build/windows/wine build/windows/bench/bench_install.exe
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "base/uBD.h"
#include "bench/Timing.h"
#include "framework/skin/suiCheckBox.h"
#include "framework/skin/suiComboBox.h"
#include "framework/skin/suiDlg.h"
#include "framework/win32/Text.h"
#include "framework/win32/Win32Os.h"
#include "framework/win32/Win32WidgetSet.h"
#include "install/Payloads.h"
#include "install/ufrmAtualizacao.h"
#include "test_paths.h"

using namespace qev;

namespace {

using bench::Median;
using bench::Now;

// Every dialog is answered at once and never put on the screen, so the installation is timed,
// not the drawing of its closing message.
class TAnsweringWidgetSet : public win32::TWin32WidgetSet {
 public:
  TModalResult RunModal(TCustomForm&) override { return mrOk; }
  std::unique_ptr<TWinPeer> CreatePeer(TWinControl& control) override {
    TControl* top = &control;
    while (top->Parent()) top = top->Parent();
    if (dynamic_cast<TsuiDialogForm*>(top)) return std::make_unique<TNullPeer>();
    return TWin32WidgetSet::CreatePeer(control);
  }
};

}  // namespace

int main() {
  static TAnsweringWidgetSet widgets;
  static win32::TWin32Os services;
  SetWidgetSet(&widgets);
  os::SetOs(&services);

  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  std::wstring folder = std::wstring(temp) + L"qev-bench\\";
  CreateDirectoryW(folder.c_str(), nullptr);
  CloseHandle(CreateFileW((folder + L"dados.mdb").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
  HKEY key;
  RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\QEV3", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
  RegSetValueExW(key, L"Caminho", 0, REG_SZ, reinterpret_cast<const BYTE*>(folder.c_str()),
                 static_cast<DWORD>((folder.size() + 1) * sizeof(wchar_t)));
  RegCloseKey(key);

  BD = new TBD(nullptr);
  auto* form = new TfrmAtualizacao(nullptr);
  std::vector<TPlanEntry> plan = InstallationPlan(0, false, false, true);
  unsigned long long bytes = 0;
  for (const auto& e : plan)
    if (auto r = os::Os().FindRawResource(PayloadResourceName(e.Number))) bytes += r->Size;

  PROCESS_MEMORY_COUNTERS before{};
  GetProcessMemoryInfo(GetCurrentProcess(), &before, sizeof(before));

  const int rounds = 51;
  std::vector<double> installs, copies, durableCopies;
  for (int i = 0; i < rounds; ++i) {
    double t0 = Now();
    form->btInstalarClick(nullptr);
    installs.push_back(Now() - t0);
    double t1 = Now();
    for (const auto& e : plan)
      CopyFileW(qev::testpaths::Payloads[std::stoi(e.Number) - 1], (folder + win32::Widen(e.FileName)).c_str(), FALSE);
    copies.push_back(Now() - t1);
    // The same copy made as durable as the installation's writes: flushed before it counts.
    double t2 = Now();
    for (const auto& e : plan) {
      std::wstring target = folder + win32::Widen(e.FileName);
      CopyFileW(qev::testpaths::Payloads[std::stoi(e.Number) - 1], target.c_str(), FALSE);
      HANDLE h = CreateFileW(target.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
      FlushFileBuffers(h);
      CloseHandle(h);
    }
    durableCopies.push_back(Now() - t2);
  }
  PROCESS_MEMORY_COUNTERS after{};
  GetProcessMemoryInfo(GetCurrentProcess(), &after, sizeof(after));

  double install = Median(installs), copy = Median(copies), durable = Median(durableCopies);
  std::printf("seven payloads, %llu bytes; median of %d rounds, each kind in turn\n", bytes, rounds);
  std::printf("  installation                     %8.3f ms\n", install * 1e3);
  std::printf("  CopyFile                         %8.3f ms\n", copy * 1e3);
  std::printf("  CopyFile + FlushFileBuffers      %8.3f ms\n", durable * 1e3);
  std::printf("peak working set %.1f KiB before the rounds, %.1f KiB after\n", before.PeakWorkingSetSize / 1024.0,
              after.PeakWorkingSetSize / 1024.0);
  std::printf("| one installation of 7 payloads against CopyFile | %.2f x (%.2f / %.2f ms) | | |\n", install / copy,
              install * 1e3, copy * 1e3);
  std::printf(
      "| one installation of 7 payloads against CopyFile + FlushFileBuffers | %.2f x (%.2f / %.2f ms) | <= 1.2 x | "
      "<= 1.05 x |\n",
      install / durable, install * 1e3, durable * 1e3);
  delete form;
  delete BD;
  RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\QEV3");
  return 0;
}
