// Several installations and other programs meeting in one folder: the folder's lock, what
// interrupted runs left, and the programs that hold a file.
#include <gtest/gtest.h>

#include <map>

#include "app/Program.h"
#include "framework/skin/suiButton.h"
#include "framework/skin/suiProgressBar.h"
#include "install/InstallEngine.h"
#include "install/Payloads.h"
#include "install/Unattended.h"
#include "install/ufrmAtualizacao.h"
#include "tests/native/ProgramFixture.h"

using namespace qev;
using headless::TMemoryOs;

namespace {

using qevtest::kFolder;
using qevtest::kLog;
// Runs the whole program against an in-memory operating system to check how an installation meets
// others in its folder. It covers a lock held on the folder elsewhere, temporary and kept files
// left by interrupted runs, and processes holding a target file open. Sharing fixes each payload's
// bytes and wraps an interactive run that presses Instalar once and records the progress bar and
// button afterwards. Foreign locks, holders, locked and read-only files are each registered under
// TMemoryOs::Lower of their path.
const os::TProcessInfo kTool{"InnerTool.exe", 4412};

class Sharing : public qevtest::ProgramWorld {
 protected:
  // Payload n is 300 + n bytes, each byte equal to n. Payload 11 is therefore 311 bytes, the size
  // the access-denied log expects.
  std::vector<std::uint8_t> PayloadBytes(int n) const override {
    return std::vector<std::uint8_t>(300 + static_cast<size_t>(n), static_cast<std::uint8_t>(n));
  }
  // Presses "Instalar" once in an interactive run, after `before` has had its look at the window.
  void RunInteractive(const std::function<void()>& before = {}) {
    // The script runs when the program enters its loop, after the window exists, so `before` can
    // set up the window before the click.
    ws->LoopScript = [&](TApplication& app) {
      if (before) before();
      frmAtualizacao->btInstalar->UserClick();
      positionAfter = frmAtualizacao->progresso->Position();
      enabledAfter = frmAtualizacao->btInstalar->Enabled();
      app.MainForm()->Close();
    };
    // Without /VERYSILENT the run shows its window. Every interactive run here is expected to end
    // with kExitInPlace, even when nothing was written.
    EXPECT_EQ(Run("/LOG=\"" + kLog + "\""), kExitInPlace);
  }

  int positionAfter = -1;
  bool enabledAfter = false;
};

}  // namespace

TEST_F(Sharing, AnotherInstallationInTheFolderStopsARunBeforeItWrites) {
  // A lock on the folder held elsewhere stands for another installation in progress. The silent
  // run must stop with kExitModuleOpen and leave every file as it was.
  os.foreignLocks.insert(TMemoryOs::Lower(kFolder));
  auto before = Folder();
  EXPECT_EQ(Run("/VERYSILENT /LOG=\"" + kLog + "\""), kExitModuleOpen);
  EXPECT_EQ(Folder(), before);
  EXPECT_NE(LogText().find("   Another installation is in progress in this folder: nothing written\r\n"),
            std::string::npos);

  RunInteractive([&] {
    frmAtualizacao->progresso->SetMax(7);
    frmAtualizacao->progresso->SetPosition(5);  // as a finished run left it
  });
  EXPECT_EQ(dialogs, (std::vector<std::string>{
                         "Outra instalação está em andamento nesta pasta. Aguarde o término e tente novamente."}));
  EXPECT_EQ(positionAfter, 5) << "the bar as it was";
  EXPECT_TRUE(enabledAfter) << "the button as it was";
  EXPECT_EQ(Folder(), before);
}

TEST_F(Sharing, TheLockIsTheFoldersAndIsFreeAfterARun) {
  EXPECT_EQ(Run("/VERYSILENT"), kExitInPlace);
  // An empty heldLocks means the run gave its lock back. The second run then shows that a lock on
  // a different folder does not block this one.
  EXPECT_TRUE(os.heldLocks.empty()) << "a run kept its lock";
  os.foreignLocks.insert(TMemoryOs::Lower("C:\\Outra\\"));  // another folder's installation
  EXPECT_EQ(Run("/VERYSILENT"), kExitInPlace);
}

TEST_F(Sharing, LeftoversOfInterruptedRunsAreGoneWhateverTheirProcess) {
  os.AddFile(kFolder + "InnerTCP2.dll", {'o', 'l', 'd'});
  os.AddFile(kFolder + "InnerTCP2.dll.~qev999", {1});                    // a killed run's temporary file
  os.AddFile(kFolder + "InnerTCPLib.dll.~qev4242", {2});                 // one of this process id
  os.AddFile(kFolder + "InnerTCP.DLL.~qevold31", {'k', 'e', 'p', 't'});  // kept, its target missing
  os.AddFile(kFolder + "InnerTCP2.dll.~qevold77", {3});                  // kept, its target present
  os.AddFile(kFolder + "InnerTCP2.dll.~qevnotes", {4});                  // not ours
  os.AddFile(kFolder + "vuzUzurovo2.exe.~qev5", {5});                    // beside no target of this plan
  // InstallationPlan(0, false, false, true) is the four common files plus payloads 3, 6 and 8 as
  // vuzUzurovo.exe, Inner2k.dll and EasyInner.dll. vuzUzurovo2.exe has no target in it.
  CleanLeftovers(os, kFolder, InstallationPlan(0, false, false, true));
  auto after = Folder();
  EXPECT_EQ(after.count("InnerTCP2.dll.~qev999"), 0u);
  EXPECT_EQ(after.count("InnerTCPLib.dll.~qev4242"), 0u);
  // Temporary files with a numeric suffix go whatever the process number. A .~qevold copy whose
  // target is missing is renamed back, while one whose target exists is dropped and the target
  // left untouched. A non-numeric suffix, and a leftover beside a file outside the plan, are left
  // alone.
  EXPECT_EQ(after.count("InnerTCP.DLL.~qevold31"), 0u);
  EXPECT_EQ(after["InnerTCP.DLL"], (std::vector<std::uint8_t>{'k', 'e', 'p', 't'})) << "the kept file is back";
  EXPECT_EQ(after.count("InnerTCP2.dll.~qevold77"), 0u);
  EXPECT_EQ(after["InnerTCP2.dll"], (std::vector<std::uint8_t>{'o', 'l', 'd'}));
  EXPECT_EQ(after.count("InnerTCP2.dll.~qevnotes"), 1u);
  EXPECT_EQ(after.count("vuzUzurovo2.exe.~qev5"), 1u);

  // And a run cleans them itself.
  os.AddFile(kFolder + "EasyInner.dll.~qev31337", {6});
  // A full run removes this leftover too, since EasyInner.dll is a target of the plan it uses.
  EXPECT_EQ(Run("/VERYSILENT"), kExitInPlace);
  EXPECT_EQ(Folder().count("EasyInner.dll.~qev31337"), 0u);
}

TEST_F(Sharing, AFileInUseIsNamedWithItsHolder) {
  os.AddFile(kFolder + "InnerTCPLib.dll", {'o', 'l', 'd'});
  // The tool holds the existing file, so the run stops before writing and the log names the holder
  // and its process number.
  os.holders[TMemoryOs::Lower(kFolder + "InnerTCPLib.dll")] = {kTool};
  auto before = Folder();
  EXPECT_EQ(Run("/VERYSILENT /LOG=\"" + kLog + "\""), kExitModuleOpen) << "a file in use";
  EXPECT_EQ(Folder(), before);
  EXPECT_NE(LogText().find("C:\\QEV\\InnerTCPLib.dll: in use by InnerTool.exe (process 4412); nothing written\r\n"),
            std::string::npos)
      << LogText();

  // Held without the lookup before writing finding it (it took the file meanwhile): still in use, exit 7.
  struct TLateHolderOs : TMemoryOs {
    int asked = 0;
    std::vector<std::vector<os::TProcessInfo>> FileHoldersOf(const std::vector<std::string>& paths) override {
      // The first lookup, made before writing, returns one empty holder list per path. Later
      // lookups see the real holders, so only the lookup after the failed write finds the tool.
      return ++asked > 1 ? TMemoryOs::FileHoldersOf(paths) : std::vector<std::vector<os::TProcessInfo>>(paths.size());
    }
  };
  TLateHolderOs late;
  // The substitute backend copies resources and registry so the run finds its payloads and folder.
  // It gets its own dados.mdb, since a folder without one is refused.
  late.resources = os.resources;
  late.AddFile(kFolder + "dados.mdb", {});
  late.AddFile(kFolder + "InnerTCPLib.dll", {'o', 'l', 'd'});
  // The file is locked, so the write fails even though the first lookup saw no holder.
  late.lockedFiles.insert(TMemoryOs::Lower(kFolder + "InnerTCPLib.dll"));
  late.holders[TMemoryOs::Lower(kFolder + "InnerTCPLib.dll")] = {kTool};
  late.registry = os.registry;
  // RunProgram works on whichever backend SetOs installed last; os is installed again at the end.
  os::SetOs(&late);
  late.processCommandLine = "qevConfigura_Topdata.exe /VERYSILENT";
  EXPECT_EQ(RunProgram(), kExitModuleOpen);
  EXPECT_EQ(late.asked, 2) << "asked before writing and after the failure";
  os::SetOs(&os);
}

TEST_F(Sharing, TheOperatorReadsWhoHoldsAFileOnlyWhenOneIsFound) {
  os.AddFile(kFolder + "InnerTCP2.dll", {'o', 'l', 'd'});
  // A read-only target makes the write fail with access denied. With no holders registered, the
  // first dialog carries only the system message.
  os.readOnlyFiles.insert(TMemoryOs::Lower(kFolder + "InnerTCP2.dll"));
  RunInteractive();
  ASSERT_GE(dialogs.size(), 1u);
  EXPECT_EQ(dialogs[0], "Cannot create file \"C:\\QEV\\InnerTCP2.dll\". Access is denied") << "no holder, no line";

  dialogs.clear();
  // Two holders are listed in the order given, separated by a comma.
  os.holders[TMemoryOs::Lower(kFolder + "InnerTCP2.dll")] = {kTool, {"Outro.exe", 77}};
  RunInteractive();
  ASSERT_GE(dialogs.size(), 2u);
  EXPECT_EQ(dialogs[0],
            "Cannot create file \"C:\\QEV\\InnerTCP2.dll\". Access is denied\rEm uso por: InnerTool.exe (processo "
            "4412), Outro.exe (processo 77)");
  // The second dialog names the failed entry by its plan number, 11 for InnerTCP2.dll.
  EXPECT_EQ(dialogs[1], "Erro na atualização do arquivo [ 11 ]\rContate o suporte!");
  // The log gives old and new sizes, 3 and 300 + 11 bytes, then the holders, the system code, and
  // that the old file was kept.
  EXPECT_NE(LogText().find("InnerTCP2.dll: old 3 bytes, no version; new 311 bytes, no version; failed: in use by "
                           "InnerTool.exe (process 4412), Outro.exe (process 77) (system code 5, Access is denied); "
                           "kept as it was\r\n"),
            std::string::npos)
      << LogText();
}
