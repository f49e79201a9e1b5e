// The program sharing its folder with other programs of the workstation: a program that holds a
// target, another installation at the same moment, what a killed run left, a module that hangs.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "test_paths.h"
#include "tests/e2e/Holder.h"
#include "tests/e2e/Switches.h"
#include "tests/e2e/TestSupport.h"

namespace e2e {

namespace {

const TChoice& StartChoice = EveryChoice[2];  // what the window and a run without /CATRACA and /SDK install
const TBytes OldBytes = {'a', 'n', 't', 'i', 'g', 'o'};

// A workstation whose registry names a demo installation, and a folder for the logs.
struct TScene {
  TScene() { ready = folder.Ready() && logs.Ready() && registry.SetCaminho(folder.Path()); }
  TRegistryGuard registry;
  TDemoFolder folder{L"QEV Instala\u00e7\u00e3o"};
  TDemoFolder logs{L"QEV logs"};
  bool ready = false;
};

std::wstring HeldBy(const THolder& holder, const wchar_t* process) {
  return L"qev_testholder.exe (" + std::wstring(process) + L" " + std::to_wstring(holder.Id()) + L")";
}

// The names in the folder that a run of ours leaves only when it is interrupted.
std::vector<std::wstring> TemporaryFiles(const TDemoFolder& folder) {
  std::vector<std::wstring> found;
  for (const std::wstring& name : folder.Files())
    if (name.find(L".~qev") != std::wstring::npos) found.push_back(name);
  return found;
}

// Empty when the folder holds exactly the choice's files, each its payload; otherwise what differs.
std::string Mismatch(const TDemoFolder& folder, const TChoice& choice) {
  std::string what;
  if (folder.Files() != NamesOf(TargetsOf(choice))) what = "files: " + Listed(folder.Files()) + "; ";
  for (const TTarget& t : TargetsOf(choice))
    if (ReadAll(folder.Path() + t.Name) != Payload(t.Payload))
      what += Utf8(t.Name) + " is not payload " + std::to_string(t.Payload) + "; ";
  return what;
}

}  // namespace

// Guards against a target held by another program (a library it loaded, a file it holds open without
// sharing) that an unattended run tries to replace anyway, ends with 4 or 0 instead of 7, touches the
// folder, or logs without naming the program and its process.
TEST(Sharing, AProgramHoldingATargetStopsAnUnattendedRunWithSevenAndIsNamedInTheLog) {
  const struct {
    const wchar_t* mode;
    const wchar_t* target;
    int payload;  // of the old file, so that a library can be loaded; 0 for other bytes
  } cases[] = {{L"load", L"EasyInner.dll", 7}, {L"open", L"InnerTCP2.dll", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(Utf8(c.mode));
    TScene s;
    ASSERT_TRUE(s.ready);
    const std::wstring target = s.folder.Path() + c.target;
    ASSERT_TRUE(WriteAll(target, c.payload ? Payload(c.payload) : OldBytes));
    ASSERT_TRUE(WriteAll(s.folder.Path() + L"InnerTCPLib.dll", OldBytes));  // the plan's first target
    const TFolderState before = FolderState(s.folder.Path());
    const std::wstring log = s.logs.Path() + L"instala\u00e7\u00e3o.txt";
    THolder holder;
    ASSERT_TRUE(holder.Hold(c.mode, target));

    const TFinishedRun run = RunToEnd(L"/VERYSILENT /LOG=" + Quoted(log));
    const std::string line = Utf8(target + L": in use by " + HeldBy(holder, L"process")) + "; nothing written\r\n";
    holder.End();
    EXPECT_EQ(run.ExitCode, ModuleOpen);
    EXPECT_TRUE(run.Windows.empty()) << "windows shown: " << Listed(run.Windows);
    EXPECT_EQ(Differences(before, FolderState(s.folder.Path())), "") << "the folder changed";
    const std::string text = TextOf(log);
    EXPECT_NE(text.find(line), std::string::npos) << "the log lacks \"" << line << "\":\n" << text;
    EXPECT_NE(text.find("   Exit code 7\r\n"), std::string::npos) << text;
  }
}

using SharingOnDemo = ProgramOnDemo;

// Guards against an operator told of a failed file without the program that holds it, told of a
// holder where none was found, the usual per-file dialog lost or changed, and a held file replaced.
TEST_F(SharingOnDemo, TheFirstDialogOfAFileInUseNamesItsHolderOnlyWhenOneIsFound) {
  const struct {
    const char* what;
    const wchar_t* mode;  // null: read-only, which nobody holds
    const wchar_t* target;
    const wchar_t* number;  // of its payload
  } cases[] = {{"a loaded library", L"load", L"EasyInner.dll", L"8"},
               {"a file held open without sharing", L"open", L"InnerTCP2.dll", L"11"},
               {"a read-only file", nullptr, L"InnerPendrive.dll", L"10"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    folder.Clear();
    const std::wstring target = folder.Path() + c.target;
    const TBytes old = c.mode && std::wstring(c.mode) == L"load" ? Payload(7) : OldBytes;  // a library that loads
    ASSERT_TRUE(WriteAll(target, old));
    THolder holder;
    if (c.mode) {
      ASSERT_TRUE(holder.Hold(c.mode, target));
    } else {
      ASSERT_TRUE(SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_READONLY));
    }

    std::vector<TDialog> dialogs = window->Install(StartChoice.Model, StartChoice.Sdk);
    const std::wstring holderLine = c.mode ? L"\rEm uso por: " + HeldBy(holder, L"processo") : L"";
    holder.End();
    SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_NORMAL);
    ASSERT_EQ(dialogs.size(), 3u);
    for (const TDialog& d : dialogs) EXPECT_EQ(d.Title, AttentionTitle) << Printable(d.Text);
    const std::wstring cause = L"Cannot create file \"" + target + L"\". ";
    EXPECT_EQ(dialogs[0].Text.rfind(cause, 0), 0u) << Printable(dialogs[0].Text);
    // The system's cause on one line, then the holder alone on one more, when there is one.
    const size_t end = dialogs[0].Text.find(L"\r");
    EXPECT_EQ(end == std::wstring::npos ? std::wstring() : dialogs[0].Text.substr(end), holderLine)
        << Printable(dialogs[0].Text);
    EXPECT_EQ(dialogs[1].Text,
              L"Erro na atualiza\u00e7\u00e3o do arquivo [ " + std::wstring(c.number) + L" ]\rContate o suporte!")
        << Printable(dialogs[1].Text);
    EXPECT_EQ(dialogs[2].Text, std::wstring(DoneWithErrors) + L"1\rContate o suporte!") << Printable(dialogs[2].Text);
    EXPECT_TRUE(ReadAll(target) == old) << "the held file was replaced";
  }
}

// Guards against two installations writing one folder at once when the second is an unattended run
// or an operator's click (the folder then holds a mix, or a false failure is told), a click refused
// without the message or with the button and bar changed, and a folder that stays refused after the
// other installation was killed.
TEST_F(SharingOnDemo, AnotherInstallationInTheFolderRefusesEveryRunUntilItEnds) {
  std::vector<TDialog> dialogs = window->Install(StartChoice.Model, StartChoice.Sdk);
  ASSERT_EQ(dialogs.size(), 1u);
  ASSERT_EQ(dialogs[0].Text, Success) << Printable(dialogs[0].Text);
  ASSERT_TRUE(WaitUntil([&] { return window->Enabled(L"Instalar"); }, 5000));
  ASSERT_TRUE(window->ChooseSdk(SdkV1));  // another plan, so that a run that wrote would show
  const TFolderState before = FolderState(folder.Path());
  std::wstring spelled = folder.Path();
  CharUpperBuffW(spelled.data(), static_cast<DWORD>(spelled.size()));
  THolder other;
  ASSERT_TRUE(other.Hold(L"lock", spelled));

  TDemoFolder logs(L"QEV logs");
  ASSERT_TRUE(logs.Ready());
  const std::wstring log = logs.Path() + L"instala\u00e7\u00e3o.txt";
  const TFinishedRun run = RunToEnd(L"/VERYSILENT /SDK=2 /LOG=" + Quoted(log));
  EXPECT_EQ(run.ExitCode, ModuleOpen);
  const std::string text = TextOf(log);
  EXPECT_NE(text.find("   Another installation is in progress in this folder: nothing written\r\n"), std::string::npos)
      << text;
  EXPECT_EQ(Differences(before, FolderState(folder.Path())), "") << "the unattended run wrote";

  ASSERT_TRUE(window->Press(L"Instalar"));
  TDialog d = WaitForDialog(program.Id(), 15000);
  ASSERT_NE(d.Window, nullptr) << "no message";
  EXPECT_EQ(d.Title, AttentionTitle);
  EXPECT_EQ(d.Text,
            L"Outra instala\u00e7\u00e3o est\u00e1 em andamento nesta pasta. Aguarde o t\u00e9rmino e tente novamente.")
      << Printable(d.Text);
  ASSERT_TRUE(Answer(d));
  EXPECT_EQ(WaitForDialog(program.Id(), 700).Window, nullptr) << "a second message followed";
  EXPECT_TRUE(window->Enabled(L"Instalar"));
  TProgress p = window->Progress();
  EXPECT_EQ(p.Position, 7) << "the bar of the last installation";
  EXPECT_EQ(p.Max, 7);
  EXPECT_EQ(Differences(before, FolderState(folder.Path())), "") << "the click wrote";

  other.End();
  ASSERT_TRUE(window->Press(L"Instalar"));
  dialogs = window->AnswerRun();
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(dialogs[0].Text, Success) << "refused after the other installation was killed: "
                                      << Printable(dialogs[0].Text);
  ExpectWritten(TargetsOf(EveryChoice[1]));
}

// Guards against two instances started together on one folder that both write it (a mixed set of two
// plans, a false "Access denied", a temporary file of one removed by the other), an instance that
// ends with 0 although the folder holds the other's plan and the other did not write after it, and
// an exit code other than 0 or 7.
TEST(Sharing, TwoInstancesStartedTogetherLeaveOneCompletePlan) {
  TDemoFolder folder(L"QEV corrida");
  ASSERT_TRUE(folder.Ready());
  const TChoice* choices[] = {&EveryChoice[1], &EveryChoice[2]};  // the same names, other bytes
  const std::wstring arguments[] = {L"/VERYSILENT /DIR=" + Quoted(folder.Path()) + L" /SDK=2",
                                    L"/VERYSILENT /DIR=" + Quoted(folder.Path()) + L" /SDK=3"};
  int refused = 0;
  constexpr int kRounds = 20;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    TProgram runs[2];
    const int first = round % 2;  // each starts first in half of the rounds
    ASSERT_TRUE(runs[first].Start(arguments[first]));
    ASSERT_TRUE(runs[1 - first].Start(arguments[1 - first]));
    int codes[2];
    for (int i = 0; i < 2; ++i) {
      codes[i] = runs[i].WaitExit(60000);
      ASSERT_NE(runs[i].ExitTime(), 0u) << "instance " << i << ": no end time to order the instances by";
    }

    int last = -1;  // the instance that ended last among those that exited 0
    for (int i = 0; i < 2; ++i) {
      EXPECT_TRUE(codes[i] == InPlace || codes[i] == ModuleOpen) << "instance " << i << " exited " << codes[i];
      if (codes[i] == ModuleOpen) ++refused;
      if (codes[i] == InPlace && (last < 0 || runs[i].ExitTime() > runs[last].ExitTime())) last = i;
    }
    ASSERT_GE(last, 0) << "neither instance installed";
    EXPECT_EQ(TemporaryFiles(folder), std::vector<std::wstring>{});
    EXPECT_EQ(Mismatch(folder, *choices[last]), "")
        << "instance " << last << " ended last with 0 (codes " << codes[0] << ", " << codes[1] << ")";
    if (HasFailure()) break;
  }
  // Started together, they meet in most rounds; none refused would mean the lock never held.
  EXPECT_GT(refused, 0) << "no instance was refused in " << kRounds << " rounds";
  RecordProperty("refused", refused);
}

// Guards against leftovers of a killed run that stay for ever because they carry another process id,
// a kept old file thrown away although its target is missing (or put back after the installation
// instead of before it, which would undo the new file), and a file that is not ours removed; in an
// unattended run and in the window's.
TEST(Sharing, AKilledRunsLeftoversAreGoneAfterTheNextRun) {
  const TBytes kept(1234, 'k');
  const struct {
    const char* what;
    std::function<void(const std::wstring& log)> run;
  } cases[] = {
      {"unattended",
       [](const std::wstring& log) { EXPECT_EQ(RunToEnd(L"/VERYSILENT /LOG=" + Quoted(log)).ExitCode, InPlace); }},
      {"the window",
       [](const std::wstring& log) {
         TProgram program;
         ASSERT_TRUE(program.Start(L"/LOG=" + Quoted(log)));
         TInstaller window(program);
         ASSERT_NE(window.Window(), nullptr);
         std::vector<TDialog> dialogs = window.Install(StartChoice.Model, StartChoice.Sdk);
         ASSERT_EQ(dialogs.size(), 1u);
         EXPECT_EQ(dialogs[0].Text, Success) << Printable(dialogs[0].Text);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TScene s;
    ASSERT_TRUE(s.ready);
    const std::wstring& f = s.folder.Path();
    // As a run killed while writing leaves them, each with the id of its own process.
    ASSERT_TRUE(WriteAll(f + L"InnerTCP2.dll", OldBytes));
    ASSERT_TRUE(WriteAll(f + L"InnerTCP2.dll.~qev4001", TBytes(10, 't')));
    ASSERT_TRUE(WriteAll(f + L"EasyInner.dll.~qev4002", TBytes(20, 't')));
    ASSERT_TRUE(WriteAll(f + L"InnerTCP.DLL.~qevold4003", kept));  // its target missing
    ASSERT_TRUE(WriteAll(f + L"InnerTCPLib.dll", OldBytes));
    ASSERT_TRUE(WriteAll(f + L"InnerTCPLib.dll.~qevold4004", TBytes(30, 'o')));  // its target present
    ASSERT_TRUE(WriteAll(f + L"InnerTCP2.dll.~qevnotas", TBytes(5, 'n')));       // not ours
    const std::wstring log = s.logs.Path() + L"instala\u00e7\u00e3o.txt";

    c.run(log);

    std::vector<std::wstring> expected = NamesOf(TargetsOf(StartChoice));
    expected.push_back(L"InnerTCP2.dll.~qevnotas");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(s.folder.Files(), expected);
    for (const TTarget& t : TargetsOf(StartChoice))
      EXPECT_TRUE(ReadAll(f + t.Name) == Payload(t.Payload)) << Utf8(t.Name) << " not written";
    const std::string text = TextOf(log);
    const std::string folder = Utf8(f);
    const std::string putBack =
        "   Leftover " + folder + "InnerTCP.DLL.~qevold4003 put back as " + folder + "InnerTCP.DLL\r\n";
    const std::string facts[] = {
        putBack,
        "   Leftover " + folder + "InnerTCP2.dll.~qev4001 removed\r\n",
        "   Leftover " + folder + "EasyInner.dll.~qev4002 removed\r\n",
        "   Leftover " + folder + "InnerTCPLib.dll.~qevold4004 removed\r\n",
    };
    for (const std::string& fact : facts)
      EXPECT_NE(text.find(fact), std::string::npos) << "the log lacks \"" << fact << "\":\n" << text;
    const std::string replaced = "   " + folder + "InnerTCP.DLL: old 1234 bytes, no version; new ";
    EXPECT_NE(text.find(replaced), std::string::npos) << "the kept file was not back before the installation:\n"
                                                      << text;
    EXPECT_LT(text.find(putBack), text.find(replaced)) << text;
  }
}

// Guards against a run killed while it replaces the targets (the old files set aside, some targets
// missing, the folder's lock abandoned) that leaves the folder refused, broken or littered for the next
// run: the next run takes the lock, puts back what it must, and ends with the whole plan and nothing else.
TEST(Sharing, ARunKilledWhileItReplacesLeavesNothingAfterTheNextRun) {
  TDemoFolder folder(L"QEV interrompida");
  ASSERT_TRUE(folder.Ready());
  const std::wstring arguments = L"/VERYSILENT /DIR=" + Quoted(folder.Path());
  std::vector<std::wstring> left;
  // A run is killed as soon as it sets an old file aside; one that ends first is tried again.
  for (int attempt = 0; attempt < 5 && left.empty(); ++attempt) {
    folder.Clear();
    for (const TTarget& t : TargetsOf(StartChoice)) ASSERT_TRUE(WriteAll(folder.Path() + t.Name, OldBytes));
    TProgram run;
    ASSERT_TRUE(run.Start(arguments));
    const std::wstring kept = folder.Path() + L"*.~qevold*";
    while (run.Running()) {
      WIN32_FIND_DATAW fd;
      HANDLE h = FindFirstFileW(kept.c_str(), &fd);
      if (h == INVALID_HANDLE_VALUE) continue;
      FindClose(h);
      run.End();
    }
    left = TemporaryFiles(folder);
  }
  ASSERT_FALSE(left.empty()) << "no run was caught while it replaced the targets";

  const TFinishedRun next = RunToEnd(arguments);
  EXPECT_EQ(next.ExitCode, InPlace) << "after a run killed with " << Listed(left);
  EXPECT_EQ(TemporaryFiles(folder), std::vector<std::wstring>{});
  EXPECT_EQ(Mismatch(folder, StartChoice), "");
}

// Guards against a module whose thread does not answer freezing the installer: restoring the module's
// window must not wait for that thread, so the installer answers as soon as the guard's dialog is gone.
TEST_F(SharingOnDemo, AHungModuleDoesNotFreezeTheInstallerAfterTheGuardsDialog) {
  TProcess module;
  {
    TScopedEnvironment hang(L"QEV_STANDIN_HANG_MS", L"20000");
    ASSERT_TRUE(module.Start(CleanPath(qev::testpaths::Payloads[0])));
  }
  HWND moduleWindow = WaitForWindowOf(module.Id(), CardModuleTitle, 15000);
  ASSERT_NE(moduleWindow, nullptr) << "the stand-in module never showed its window";
  DWORD_PTR result = 0;
  ASSERT_FALSE(SendMessageTimeoutW(moduleWindow, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 300, &result))
      << "the stand-in answers: it does not hang";

  ASSERT_TRUE(window->Press(L"Instalar"));
  TDialog d = WaitForDialog(program.Id(), 15000);
  ASSERT_NE(d.Window, nullptr) << "no message";
  EXPECT_EQ(d.Text, CloseTheModule) << Printable(d.Text);
  ASSERT_TRUE(Answer(d));
  EXPECT_TRUE(SendMessageTimeoutW(window->Window(), WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 2000, &result))
      << "the installer waits for the module's thread";
  EXPECT_TRUE(window->Enabled(L"Instalar"));
  EXPECT_TRUE(folder.Files().empty()) << "files written while the module runs";
  module.End();
}

}  // namespace e2e
