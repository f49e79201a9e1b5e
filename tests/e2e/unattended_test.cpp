// The program started by a deployment tool with switches: exit codes, windows, the folder it writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "tests/e2e/Plans.h"
#include "tests/e2e/Switches.h"

namespace e2e {

namespace {

const TChoice& StartChoice = EveryChoice[2];  // what a run without /CATRACA and /SDK installs
const TBytes OldLibrary = {'a', 'n', 't', 'i', 'g', 'o'};

// A workstation whose registry names a demo installation holding one old library, and a second
// folder that nothing should touch.
struct TScene {
  TScene() {
    ready = folder.Ready() && other.Ready() && registry.SetCaminho(folder.Path()) &&
            WriteAll(folder.Path() + L"InnerTCP2.dll", OldLibrary);
  }
  TRegistryGuard registry;
  TDemoFolder folder{L"QEV Instala\u00e7\u00e3o"};
  TDemoFolder other{L"QEV outra"};
  bool ready = false;
};

// Held open without sharing, as a program reading it would, until the result goes.
std::shared_ptr<void> HoldOpen(const std::wstring& path) {
  HANDLE h = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE) return nullptr;
  return std::shared_ptr<void>(h, CloseHandle);
}

// A stand-in turnstile module started from the installation folder, open until the result goes.
std::shared_ptr<void> HoldModuleOpen(const std::wstring& exe, const wchar_t* title) {
  auto module = std::make_shared<TProcess>();
  if (!module->Start(exe) || !WaitForWindowOf(module->Id(), title, 15000)) return nullptr;
  return module;
}

// Every target of the choice holds its payload, and nothing else beside dados.mdb lies in the folder.
void ExpectInstalled(const TDemoFolder& folder, const TChoice& choice) {
  std::vector<std::wstring> names;
  for (const TTarget& t : TargetsOf(choice)) {
    names.push_back(t.Name);
    EXPECT_TRUE(ReadAll(folder.Path() + t.Name) == Payload(t.Payload))
        << Utf8(t.Name) << " does not hold payload " << t.Payload;
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(folder.Files(), names);
}

int Occurrences(const std::string& text, const std::string& part) {
  int n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
  return n;
}

bool Shows(const TFinishedRun& run, const std::wstring& title) {
  for (const std::wstring& w : run.Windows)
    if (w.rfind(title + L" [", 0) == 0) return true;
  return false;
}

}  // namespace

// Guards against an exit code that does not say what happened, a window or message box that would
// hang a deployment under /VERYSILENT (or /SUPPRESSMSGBOXES with a refused command line), and a failed
// run that touches the folders or the registry.
TEST(Switches, EveryExitCodeFromARealRunWithoutAnyWindowAndNothingChangedOnFailure) {
  const struct {
    const char* what;
    std::function<std::wstring(TScene&)> arrange;  // returns the arguments
    // Done after the folders are recorded; lasts for the run.
    std::function<std::shared_ptr<void>(TScene&)> hold;
    int code;
  } cases[] = {
      {"installed", [](TScene&) { return L"/VERYSILENT"; }, nullptr, InPlace},
      {"unknown switch", [](TScene&) { return L"/VERYSILENT /SILENTLY"; }, nullptr, BadCommandLine},
      {"SDK out of range", [](TScene&) { return L"/VERYSILENT /SDK=9"; }, nullptr, BadCommandLine},
      {"biometric with Dll antiga", [](TScene&) { return L"/VERYSILENT /CATRACA=BIOMETRICA /SDK=1"; }, nullptr,
       BadCommandLine},
      {"refused, boxes suppressed", [](TScene&) { return L"/SILENT /SUPPRESSMSGBOXES /CATRACA=CATRACA"; }, nullptr,
       BadCommandLine},
      {"no registry key",
       [](TScene& s) {
         EXPECT_TRUE(s.registry.RemoveKey());
         return L"/VERYSILENT";
       },
       nullptr, FolderNotFound},
      {"/DIR without dados.mdb",
       [](TScene& s) {
         EXPECT_TRUE(DeleteFileW((s.other.Path() + L"dados.mdb").c_str()));
         return L"/VERYSILENT /DIR=" + Quoted(s.other.Path());
       },
       nullptr, FolderNotFound},
      {"/VERIFY of a folder without the plan's files", [](TScene&) { return L"/VERIFY /VERYSILENT"; }, nullptr,
       NotInPlace},
      {"a read-only target",
       [](TScene& s) {
         EXPECT_TRUE(SetFileAttributesW((s.folder.Path() + L"InnerTCP2.dll").c_str(), FILE_ATTRIBUTE_READONLY));
         return L"/VERYSILENT";
       },
       nullptr, NotWritten},
      {"a target held open by another program", [](TScene&) { return L"/VERYSILENT"; },
       [](TScene& s) { return HoldOpen(s.folder.Path() + L"InnerTCP2.dll"); }, ModuleOpen},
      {"the card module open",
       [](TScene& s) {
         EXPECT_TRUE(WriteAll(s.folder.Path() + L"vuzUzurovo.exe", Payload(1)));
         return L"/VERYSILENT";
       },
       [](TScene& s) { return HoldModuleOpen(s.folder.Path() + L"vuzUzurovo.exe", CardModuleTitle); }, ModuleOpen},
      {"the biometric module open",
       [](TScene& s) {
         EXPECT_TRUE(WriteAll(s.folder.Path() + L"vuzUzurovo2.exe", Payload(4)));
         return L"/VERYSILENT /CATRACA=BIOMETRICA";
       },
       [](TScene& s) { return HoldModuleOpen(s.folder.Path() + L"vuzUzurovo2.exe", BiometricModuleTitle); },
       ModuleOpen},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TScene s;
    ASSERT_TRUE(s.ready);
    const std::wstring arguments = c.arrange(s);
    const TFolderState before = FolderState(s.folder.Path()), otherBefore = FolderState(s.other.Path());
    const TRegistryState registryBefore = RegistryState();
    std::shared_ptr<void> held = c.hold ? c.hold(s) : nullptr;
    if (c.hold) {
      ASSERT_NE(held, nullptr) << "the case could not be arranged";
    }

    const TFinishedRun run = RunToEnd(arguments);
    held.reset();
    EXPECT_EQ(run.ExitCode, c.code) << Utf8(arguments);
    EXPECT_TRUE(run.Windows.empty()) << "windows shown: " << Listed(run.Windows);
    EXPECT_TRUE(RegistryState() == registryBefore) << "the registry changed";
    EXPECT_EQ(Differences(otherBefore, FolderState(s.other.Path())), "") << "the other folder changed";
    if (c.code == InPlace) {
      ExpectInstalled(s.folder, StartChoice);
    } else {
      EXPECT_EQ(Differences(before, FolderState(s.folder.Path())), "") << "the folder changed";
    }
  }
}

// Guards against a refused command line or /? that ends unseen when an operator started the program
// by hand, a box that does not wait for its OK, the window opening behind it, and a wrong exit code.
TEST(Switches, WithoutSilenceARefusalAndTheUsageWaitInASystemMessageBox) {
  const struct {
    const wchar_t* arguments;
    const wchar_t* says;
    int code;
  } cases[] = {
      {L"/SILENTLY", L"Par\u00e2metro desconhecido: /SILENTLY", BadCommandLine},
      {L"/SILENT /SDK=0", L"Valor inv\u00e1lido para /SDK: \"0\"", BadCommandLine},
      {L"/?", L"\nPayload 12 (InnerTCP.DLL): ", InPlace},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Utf8(c.arguments));
    TScene s;
    ASSERT_TRUE(s.ready);
    const TFolderState before = FolderState(s.folder.Path());
    TProgram program;
    ASSERT_TRUE(program.Start(c.arguments));
    TDialog box = WaitForDialog(program.Id(), ApplicationTitle, 15000);
    ASSERT_NE(box.Window, nullptr) << "no message box";
    EXPECT_NE(box.Text.find(c.says), std::wstring::npos) << Printable(box.Text);
    Pause(300);
    EXPECT_TRUE(program.Running()) << "ended without waiting for OK";
    EXPECT_EQ(VisibleWindowsOf(program.Id()).size(), 1u) << "another window beside the box";
    ASSERT_TRUE(Answer(box));
    EXPECT_EQ(program.WaitExit(15000), c.code);
    EXPECT_EQ(Differences(before, FolderState(s.folder.Path())), "");
  }
}

// Guards against a half-made installation when one target cannot be replaced (read-only, so that no
// program holds it and the run goes as far as replacing): the six targets replaced before it not put
// back, an old file lost or rewritten, a temporary or set-aside file left in the folder, a run that
// claims success, and a log that does not say which file failed and why.
TEST(Switches, AReadOnlyTargetEndsWithFourAndLeavesEveryFileAsItWas) {
  TScene s;
  ASSERT_TRUE(s.ready);
  // Old files of another SDK; EasyInner.dll is the plan's last target, so six come before it.
  ASSERT_TRUE(WriteAll(s.folder.Path() + L"vuzUzurovo.exe", Payload(2)));
  ASSERT_TRUE(WriteAll(s.folder.Path() + L"Inner2k.dll", Payload(5)));
  ASSERT_TRUE(WriteAll(s.folder.Path() + L"InnerTCPLib.dll", TBytes(3000, 'x')));
  ASSERT_TRUE(WriteAll(s.folder.Path() + L"EasyInner.dll", Payload(7)));
  const std::wstring log = s.other.Path() + L"instala\u00e7\u00e3o.txt";
  ASSERT_TRUE(SetFileAttributesW((s.folder.Path() + L"EasyInner.dll").c_str(), FILE_ATTRIBUTE_READONLY));
  const TFolderState before = FolderState(s.folder.Path());

  const TFinishedRun run = RunToEnd(L"/VERYSILENT /LOG=" + Quoted(log));
  EXPECT_EQ(run.ExitCode, NotWritten);
  EXPECT_EQ(Differences(before, FolderState(s.folder.Path())), "") << "the folder is not as it was";

  const std::string text = TextOf(log);
  const std::string folder = Utf8(s.folder.Path());
  const std::string facts[] = {folder + "EasyInner.dll: old " + std::to_string(Payload(7).size()) + " bytes, version ",
                               "; failed: system code 5, ",
                               folder + "InnerTCPLib.dll: old 3000 bytes, no version; new ",
                               "Nothing changed: every file of the folder is as it was\r\n", "Exit code 4\r\n"};
  for (const std::string& fact : facts)
    EXPECT_NE(text.find(fact), std::string::npos) << "the log lacks \"" << fact << "\":\n" << text;
  EXPECT_EQ(Occurrences(text, "; kept as it was\r\n"), 6) << text;
}

// Guards against a library loaded by another program (here the driver itself) replaced under it or
// reported as a failure to write: the run ends with 7 before it writes anything, and the log names
// the program that holds the library and its process.
TEST(Switches, ALibraryLoadedElsewhereStopsTheRunWithSevenAndTheLogNamesItsHolder) {
  TScene s;
  ASSERT_TRUE(s.ready);
  const std::wstring library = s.folder.Path() + L"EasyInner.dll";
  ASSERT_TRUE(WriteAll(library, Payload(7)));
  const std::wstring log = s.other.Path() + L"instala\u00e7\u00e3o.txt";
  const TFolderState before = FolderState(s.folder.Path());
  HMODULE loaded = LoadLibraryW(library.c_str());
  ASSERT_NE(loaded, nullptr);

  const TFinishedRun run = RunToEnd(L"/VERYSILENT /LOG=" + Quoted(log));
  FreeLibrary(loaded);
  EXPECT_EQ(run.ExitCode, ModuleOpen);
  EXPECT_EQ(Differences(before, FolderState(s.folder.Path())), "") << "the folder changed";
  const std::string text = TextOf(log);
  const std::string line = Utf8(library) + ": in use by e2e_driver.exe (process " +
                           std::to_string(GetCurrentProcessId()) + "); nothing written\r\n";
  EXPECT_NE(text.find(line), std::string::npos) << "the log lacks \"" << line << "\":\n" << text;
}

// Guards against a verification that writes, that passes a folder without the plan's files, fails one
// holding exactly them, or compares with another plan than the one chosen.
TEST(Switches, VerifyTellsThreeBeforeAndZeroAfterAnInstallationAndWritesNothing) {
  const struct {
    const wchar_t* arguments;
    int code;
  } steps[] = {
      {L"/VERIFY /VERYSILENT /SDK=2", NotInPlace},
      {L"/VERYSILENT /SDK=2", InPlace},
      {L"/VERIFY /VERYSILENT /SDK=2", InPlace},
      {L"/VERIFY /VERYSILENT /SDK=3", NotInPlace},
      {L"/VERIFY /VERYSILENT /CATRACA=BIOMETRICA /SDK=2", NotInPlace},
  };
  TScene s;
  ASSERT_TRUE(s.ready);
  for (const auto& step : steps) {
    SCOPED_TRACE(Utf8(step.arguments));
    const bool verifies = std::wstring(step.arguments).find(L"/VERIFY") != std::wstring::npos;
    const TFolderState before = FolderState(s.folder.Path());
    const TFinishedRun run = RunToEnd(step.arguments);
    EXPECT_EQ(run.ExitCode, step.code);
    EXPECT_TRUE(run.Windows.empty()) << "windows shown: " << Listed(run.Windows);
    if (verifies) {
      EXPECT_EQ(Differences(before, FolderState(s.folder.Path())), "") << "the verification wrote";
    } else {
      ExpectInstalled(s.folder, EveryChoice[1]);
    }
  }
}

// Guards against /SILENT that hides the installation window, or that waits for the operator although
// message boxes are suppressed.
TEST(Switches, SilentShowsTheWindowAndWithSuppressedBoxesEndsByItself) {
  TScene s;
  ASSERT_TRUE(s.ready);
  const TFinishedRun run = RunToEnd(L"/SILENT /SUPPRESSMSGBOXES");
  EXPECT_EQ(run.ExitCode, InPlace);
  EXPECT_TRUE(Shows(run, MainTitle)) << "windows shown: " << Listed(run.Windows);
  EXPECT_FALSE(Shows(run, InfoTitle) || Shows(run, AttentionTitle)) << "windows shown: " << Listed(run.Windows);
  ExpectInstalled(s.folder, StartChoice);
}

// Guards against /SILENT ending without telling the result, telling it before the files are in place,
// telling a failure as a success, a file held by another program told as a failure to write or
// without its holder, or a bar that shows files in place when none were changed.
TEST(Switches, SilentTellsTheResultInTheWindowsUsualDialog) {
  const std::wstring failed =
      L"\rErro na atualiza\u00e7\u00e3o do arquivo [ 11 ]\rNenhum arquivo foi alterado. "
      L"Contate o suporte!";
  enum TCause { None, ReadOnly, HeldOpen };
  const struct {
    const char* what;
    TCause cause;
    const wchar_t* title;
    int position;
    int code;
  } cases[] = {{"installed", None, InfoTitle, 7, InPlace},
               {"a read-only target", ReadOnly, AttentionTitle, 0, NotWritten},
               {"a target held open by another program", HeldOpen, AttentionTitle, 0, ModuleOpen}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TScene s;
    ASSERT_TRUE(s.ready);
    const std::wstring locked = s.folder.Path() + L"InnerTCP2.dll";
    const TFolderState before = FolderState(s.folder.Path());
    if (c.cause == ReadOnly) {
      ASSERT_TRUE(SetFileAttributesW(locked.c_str(), FILE_ATTRIBUTE_READONLY));
    }
    std::shared_ptr<void> held = c.cause == HeldOpen ? HoldOpen(locked) : nullptr;
    TProgram program;
    ASSERT_TRUE(program.Start(L"/SILENT"));
    TInstaller window(program);
    ASSERT_NE(window.Window(), nullptr) << "no installation window";
    TDialog d = WaitForDialog(program.Id(), 30000);
    ASSERT_NE(d.Window, nullptr) << "no dialog";
    EXPECT_EQ(d.Title, c.title);
    if (c.cause == ReadOnly) {
      const std::wstring cause = L"Cannot create file \"" + locked + L"\". ";
      EXPECT_EQ(d.Text.rfind(cause, 0), 0u) << Printable(d.Text);
      EXPECT_TRUE(d.Text.size() > failed.size() && d.Text.substr(d.Text.size() - failed.size()) == failed)
          << Printable(d.Text);
    } else if (c.cause == HeldOpen) {
      EXPECT_EQ(d.Text, L"O arquivo " + locked + L" est\u00e1 em uso.\rEm uso por: e2e_driver.exe (processo " +
                            std::to_wstring(GetCurrentProcessId()) + L")\rFeche o programa e tente novamente.")
          << Printable(d.Text);
    } else {
      EXPECT_EQ(d.Text, Success) << Printable(d.Text);
    }
    TProgress p = window.Progress();
    EXPECT_EQ(p.Position, c.position);
    EXPECT_EQ(p.Max, 7);
    Pause(300);
    EXPECT_TRUE(program.Running()) << "ended without waiting for OK";
    ASSERT_TRUE(Answer(d));
    EXPECT_EQ(program.WaitExit(15000), c.code);
    held.reset();
    if (c.cause != None) {
      EXPECT_EQ(Differences(before, FolderState(s.folder.Path())), "") << "the folder is not as it was";
    } else {
      ExpectInstalled(s.folder, StartChoice);
    }
  }
}

// Guards against /DIR losing its final backslash to the C runtime's quoting rules ("C:\QEV\" read as
// C:\QEV"), a folder name with spaces or accents split or mangled, and the registry winning over /DIR.
TEST(Switches, DirNamesTheFolderInPlaceOfTheRegistry) {
  for (bool finalBackslash : {true, false}) {
    SCOPED_TRACE(finalBackslash ? "with the final backslash" : "without it");
    TRegistryGuard registry;
    TDemoFolder named(L"QEV Instala\u00e7\u00e3o");
    TDemoFolder registered(L"QEV registro");
    ASSERT_TRUE(named.Ready() && registered.Ready());
    ASSERT_TRUE(registry.SetCaminho(registered.Path()));
    std::wstring dir = named.Path();
    if (!finalBackslash) dir.pop_back();

    const TFinishedRun run = RunToEnd(L"/VERYSILENT /DIR=" + Quoted(dir) + L" /SDK=1");
    EXPECT_EQ(run.ExitCode, InPlace) << Utf8(run.CommandLine);
    ExpectInstalled(named, EveryChoice[0]);
    EXPECT_TRUE(registered.Files().empty()) << "written into the folder the registry names";
  }
}

}  // namespace e2e
