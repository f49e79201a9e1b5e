// One installation made as an operator would, on the installation the registry names: for tools/run.sh
// on a machine without a display, where nobody could see the program.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/Driver.h"
#include "tests/e2e/Plans.h"
#include "tests/e2e/Screenshot.h"
#include "tests/e2e/Setup.h"

namespace e2e {

namespace {

// Paths of the screenshots saved so far, in Linux form for the run script's output; a shot whose
// save gives an empty path is left out.
std::vector<std::string> shots;

void Shoot(HWND h, const wchar_t* name) {
  Pause(300);  // let it paint
  std::wstring path = SavePng(Capture(h), name);
  if (!path.empty()) shots.push_back(LinuxPath(path));
}

// Reports why the demo could not go on and returns 1, the same exit code as an installation that
// did not go as expected.
int Fail(const char* why) {
  std::printf("demo: %s\n", why);
  return 1;
}

}  // namespace

int RunDemo() {
  std::optional<std::wstring> folder = ReadCaminho();
  if (!folder) return Fail("HKCU\\Software\\QEV3 \"Caminho\" is not set");
  std::printf("demo: installation folder %s\n", Utf8(*folder).c_str());
  std::fflush(stdout);

  TProgram program;
  if (!program.Start()) return Fail("the program could not be started");
  TInstaller window(program);
  if (!window.Window()) return Fail("the program's window never appeared");
  Shoot(window.Window(), L"demo-start");

  const TChoice& choice = EveryChoice[1];  // card turnstile, "SDK EasyInner Versão 1"
  std::printf("demo: choosing the card turnstile and \"%s\", then pressing \"Instalar\"\n", Utf8(choice.Sdk).c_str());
  std::fflush(stdout);
  // Only the first dialog triggers the "demo-during" shot, and seen runs while that dialog is
  // still open, so the shot shows it over the window.
  bool first = true;
  std::vector<TDialog> dialogs = window.Install(choice.Model, choice.Sdk, [&](const TDialog& d) {
    if (first) Shoot(window.Window(), L"demo-during");
    first = false;
    std::printf("demo: dialog \"%s\": %s\n", Utf8(d.Title).c_str(), Printable(d.Text).c_str());
    std::fflush(stdout);
  });
  // Success needs exactly one dialog, with the success text: a per-file error dialog, the summary
  // with errors, or no dialog at all within the wait leaves it false.
  bool succeeded = dialogs.size() == 1 && dialogs[0].Text == Success;
  // btInstalarClick enables the button only after its last dialog closes, so the bar is read once
  // the handler has finished; after 5 s it is read anyway.
  WaitUntil([&] { return window.Enabled(L"Instalar"); }, 5000);
  TProgress p = window.Progress();
  std::printf("demo: progress %d of %d\n", p.Position, p.Max);
  Shoot(window.Window(), L"demo-after");

  std::printf("demo: files written into %s\n", Utf8(*folder).c_str());
  for (const TTarget& t : TargetsOf(choice)) {
    std::optional<TBytes> got = ReadAll(*folder + t.Name);
    // A missing or unreadable file counts as different and is printed with 0 bytes.
    bool same = got && *got == Payload(t.Payload);
    succeeded = succeeded && same;
    std::printf("  %-18s %7lu bytes  %s payload %d\n", Utf8(t.Name).c_str(),
                got ? static_cast<unsigned long>(got->size()) : 0ul, same ? "equal to" : "DIFFERS FROM", t.Payload);
  }

  window.Press(L"Fechar");
  int code = program.WaitExit(10000);
  std::printf("demo: \"Fechar\" pressed; the program ended with exit code %d\n", code);
  std::printf("demo: screenshots taken:\n");
  for (const std::string& s : shots) std::printf("  %s\n", s.c_str());
  std::printf("demo: %s\n", succeeded && code == 0 ? "installation done" : "the installation did not go as expected");
  std::fflush(stdout);
  return succeeded && code == 0 ? 0 : 1;
}

}  // namespace e2e
