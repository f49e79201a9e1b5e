// The program started with switches: exit codes, no questions, the whole set or nothing, the log.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "app/Program.h"
#include "base/uBD.h"
#include "framework/os/Sha256.h"
#include "framework/skin/suiProgressBar.h"
#include "install/Payloads.h"
#include "install/Unattended.h"
#include "install/ufrmAtualizacao.h"
#include "tests/native/ProgramFixture.h"

using namespace qev;
using headless::TMemoryOs;

namespace {

using qevtest::kFolder;
using qevtest::kLog;

// The program on a workstation whose registry names an installation with old libraries.
class Switches : public qevtest::ProgramWorld {
 protected:
  // Runs the program with command-line switches against an in-memory workstation whose registry
  // names C:\QEV and whose folder holds an older InnerTCP2.dll. It checks exit codes, the files
  // written, the absence of windows and boxes, and the log. Payload n is 500 + 11 times n bytes of
  // value n, so sizes in the log identify payloads: 533 for 3, 621 for 11, 632 for 12. The
  // fixture's loop script sets loopRan and closes the main form, so a run that would wait for the
  // operator ends and is caught.
  std::vector<std::uint8_t> PayloadBytes(int n) const override {
    return std::vector<std::uint8_t>(500 + 11 * static_cast<size_t>(n), static_cast<std::uint8_t>(n));
  }
  void SetUp() override {
    ProgramWorld::SetUp();
    // Three bytes that match no payload, so a full run must replace them and verification calls
    // the file unknown.
    os.AddFile(kFolder + "InnerTCP2.dll", {'o', 'l', 'd'});
    // A window that waits for the operator would hang a deployment: say so if one runs its loop.
    ws->LoopScript = [this](TApplication& app) {
      loopRan = true;
      if (app.MainForm()) app.MainForm()->Close();
    };
  }

  bool loopRan = false;
};

}  // namespace

TEST_F(Switches, VerySilentWritesTheWholePlanWithoutAnyWindow) {
  EXPECT_EQ(Run("/VERYSILENT /CATRACA=BIOMETRICA /SDK=2"), kExitInPlace);
  // /CATRACA=BIOMETRICA selects model 1 and /SDK=2 the second option, so each entry of that plan
  // must hold its payload's bytes.
  for (const TPlanEntry& e : InstallationPlan(1, false, true, false))
    EXPECT_EQ(os.FileBytes(kFolder + e.FileName), PayloadBytes(std::stoi(e.Number))) << e.FileName;
  // Seven plan entries plus dados.mdb: the old InnerTCP2.dll was overwritten in place.
  EXPECT_EQ(os.FilesIn(kFolder).size(), 8u) << "only the plan's files beside dados.mdb";
  EXPECT_TRUE(ws->modalForms.empty());
  EXPECT_TRUE(ws->messageBoxes.empty());
  EXPECT_FALSE(loopRan);
  // The run leaves no components in Application.
  EXPECT_EQ(Application->ComponentCount(), 0);
}

TEST_F(Switches, EveryExitCodeAndWhatItLeaves) {
  struct {
    const char* what;
    const char* args;
    std::function<void(TMemoryOs&)> arrange;
    int code;
    bool folderChanged;
  } const cases[] = {
      {"installed", "/VERYSILENT", [](TMemoryOs&) {}, kExitInPlace, true},
      {"bad switch: nothing read or written", "/VERYSILENT /SDK=9", [](TMemoryOs&) {}, kExitBadCommandLine, false},
      {"biometric with the old dll", "/VERYSILENT /CATRACA=BIOMETRICA /SDK=1", [](TMemoryOs&) {}, kExitBadCommandLine,
       false},
      {"no registry value and no /DIR", "/VERYSILENT", [](TMemoryOs& o) { o.registry.clear(); }, kExitFolderNotFound,
       false},
      {"a folder without dados.mdb", "/VERYSILENT /DIR=C:\\Outra", [](TMemoryOs& o) { o.AddDirectory("C:\\Outra"); },
       kExitFolderNotFound, false},
      {"/DIR in place of the registry", "/VERYSILENT /DIR=C:\\QEV", [](TMemoryOs& o) { o.registry.clear(); },
       kExitInPlace, true},
      {"a module open", "/VERYSILENT",
       [](TMemoryOs& o) {
         // A window with this class and caption counts as an open module and stops the run.
         o.windows.push_back({77, "TForm", "QEV :: Controle de Acesso - Topdata Catraca Inner"});
       },
       kExitModuleOpen, false},
      {"a target held open", "/VERYSILENT",
       [](TMemoryOs& o) { o.lockedFiles.insert(TMemoryOs::Lower(kFolder + "InnerTCP2.dll")); }, kExitNotWritten, false},
      {"registry value of another type", "/VERYSILENT",
       [](TMemoryOs& o) {
         // A Caminho value of a type other than a string is treated as no folder.
         o.registry["Software\\QEV3"]["Caminho"] = {os::TRegValueType::Other, ""};
       },
       kExitFolderNotFound, false},
  };
  // /SDK=9 is refused, and biometric with /SDK=1 is refused as a command-line error rather than
  // getting the four-file plan InstallationPlan gives it.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from an empty TMemoryOs and repeats SetUp, so registry, folder and old file
    // are back before arrange changes them.
    os = TMemoryOs();
    SetUp();
    c.arrange(os);
    auto before = Folder();
    EXPECT_EQ(Run(c.args), c.code);
    // Every refusal leaves the folder unchanged, including the one stopped by a held target: the
    // set is written whole or not at all.
    EXPECT_EQ(Folder() != before, c.folderChanged);
    EXPECT_TRUE(ws->messageBoxes.empty()) << "a box under /VERYSILENT";
    EXPECT_TRUE(ws->modalForms.empty()) << "a dialog under /VERYSILENT";
    EXPECT_FALSE(loopRan);
  }
}

TEST_F(Switches, ARefusedCommandLineSaysWhyUnlessBoxesAreSuppressed) {
  // Without /VERYSILENT or /SUPPRESSMSGBOXES the refusal shows one error box naming the unknown
  // switch.
  EXPECT_EQ(Run("/SILENTLY"), kExitBadCommandLine);
  ASSERT_EQ(ws->messageBoxes.size(), 1u);
  EXPECT_TRUE(ws->messageBoxes[0].Error);
  EXPECT_NE(ws->messageBoxes[0].Message.find("Parâmetro desconhecido: /SILENTLY"), std::string::npos);
  EXPECT_FALSE(loopRan);
  // /SUPPRESSMSGBOXES keeps the box count at one even under /SILENT, and /SDK=0 is refused as
  // well.
  EXPECT_EQ(Run("/SILENT /SUPPRESSMSGBOXES /SDK=0"), kExitBadCommandLine);
  EXPECT_EQ(ws->messageBoxes.size(), 1u);
  // /? shows the usage text for this version and the payloads this backend carries, and exits with
  // kExitInPlace.
  EXPECT_EQ(Run("/?"), kExitInPlace);
  ASSERT_EQ(ws->messageBoxes.size(), 2u);
  EXPECT_EQ(ws->messageBoxes[1].Message, UsageText("1.1.0.0", CarriedPayloads(os)));
}

TEST_F(Switches, SilentShowsTheWindowWorkingThenTheUsualDialog) {
  int positionAtDialog = -1;
  bool shownAtDialog = false;
  // The handler runs when the result dialog is shown modally, and samples the bar and the window
  // at that moment.
  ws->ModalHandler = [&](TCustomForm& form) -> TModalResult {
    if (auto* dlg = dynamic_cast<TsuiDialogForm*>(&form)) dialogs.push_back(dlg->Text());
    positionAtDialog = frmAtualizacao->progresso->Position();
    shownAtDialog = frmAtualizacao->Visible();
    return mrOk;
  };
  EXPECT_EQ(Run("/SILENT /SDK=1"), kExitInPlace);
  EXPECT_EQ(dialogs, (std::vector<std::string>{"Instalação executada com sucesso!"}));
  // 7 is the number of plan entries, so the bar is full when the success dialog shows.
  EXPECT_EQ(positionAtDialog, 7);
  EXPECT_TRUE(shownAtDialog);
  EXPECT_FALSE(loopRan) << "nothing waits for the operator";
  // /SDK=1 installs payload 1 as vuzUzurovo.exe.
  EXPECT_EQ(os.FileBytes(kFolder + "vuzUzurovo.exe"), PayloadBytes(1));

  dialogs.clear();
  os.lockedFiles.insert(TMemoryOs::Lower(kFolder + "InnerTCP2.dll"));
  // With no /SDK the default plan runs. The locked InnerTCP2.dll stops it before any write, and
  // the bar reads 0 because nothing is in place.
  EXPECT_EQ(Run("/SILENT"), kExitNotWritten);
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_NE(dialogs[0].find("Nenhum arquivo foi alterado"), std::string::npos) << dialogs[0];
  EXPECT_EQ(positionAtDialog, 0) << "the bar shows what is in place";

  dialogs.clear();
  // /SUPPRESSMSGBOXES removes even the result dialog.
  EXPECT_EQ(Run("/SILENT /SUPPRESSMSGBOXES"), kExitNotWritten);
  EXPECT_TRUE(dialogs.empty());
}

TEST_F(Switches, VerifyReadsOnlyAndTellsWhatTheFolderHolds) {
  auto before = Folder();
  // On the fresh folder the unknown InnerTCP2.dll and the absent files make verification report
  // not in place, without writing.
  EXPECT_EQ(Run("/VERIFY /VERYSILENT /LOG=\"" + kLog + "\""), kExitNotInPlace);
  EXPECT_EQ(Folder(), before) << "verification wrote to the folder";
  EXPECT_EQ(Run("/VERYSILENT"), kExitInPlace);
  os.AddFile(kFolder + "EasyInner.dll", PayloadBytes(7));  // the older library of another SDK
  EXPECT_EQ(Run("/VERIFY /SUPPRESSMSGBOXES /LOG=\"" + kLog + "\""), kExitNotInPlace);
  const std::string log = LogText();
  // These expectations span both /VERIFY runs written to kLog. The fresh folder gives the unknown
  // and absent entries; the installed one gives the swapped library and the matching
  // InnerTCPLib.dll.
  EXPECT_NE(log.find(kFolder + "InnerTCP2.dll: unknown (expected payload 11)"), std::string::npos) << log;
  EXPECT_NE(log.find(kFolder + "vuzUzurovo.exe: absent (expected payload 3)"), std::string::npos) << log;
  // A file that equals another payload is named by that payload, 7, beside the expected 8.
  EXPECT_NE(log.find(kFolder + "EasyInner.dll: equals payload 7, not 8 (expected payload 8)"), std::string::npos)
      << log;
  EXPECT_NE(log.find(kFolder + "InnerTCPLib.dll: equals payload 9\r\n"), std::string::npos) << log;
  os.AddFile(kFolder + "EasyInner.dll", PayloadBytes(8));
  // Once EasyInner.dll holds payload 8 every entry matches. With no silencing switch the result
  // appears in a box that is not an error.
  EXPECT_EQ(Run("/VERIFY"), kExitInPlace);
  ASSERT_FALSE(ws->messageBoxes.empty());
  EXPECT_FALSE(ws->messageBoxes.back().Error);
}

TEST_F(Switches, TheLogCarriesTheFactsOfTheRun) {
  EXPECT_EQ(Run("/VERYSILENT /LOG=\"" + kLog + "\""), kExitInPlace);
  const std::string log = LogText();
  // The default choice is a card turnstile with the third option, plan 9, 10, 11, 12, 3, 6, 8. New
  // sizes 621 and 533 are payloads 11 and 3.
  const std::string expected[] = {
      "   qevConfigura_Topdata 1.1.0.0\r\n",
      "   Command line: \"C:\\Programa\\qevConfigura_Topdata.exe\" /VERYSILENT /LOG=\"C:\\logs\\qev.txt\"\r\n",
      "   Windows 10.0.19045, user operador\r\n",
      "   Unattended installation. Choice: card turnstile, SDK 3 (SDK EasyInner Versão 2); plan: payloads 9, 10, 11, "
      "12, 3, 6, 8\r\n",
      "   Folder \"C:\\QEV\\\" from the registry value HKCU\\Software\\QEV3\\Caminho (REG_SZ)\r\n",
      "   dados.mdb found\r\n",
      "   C:\\QEV\\InnerTCP2.dll: old 3 bytes, no version; new 621 bytes, no version; written\r\n",
      "   C:\\QEV\\vuzUzurovo.exe: old absent; new 533 bytes, no version; written\r\n",
      "   Exit code 0\r\n",
  };
  // Each line is searched from where the previous one was found, so the lines must appear in this
  // order, with others allowed between them.
  size_t at = 0;
  for (const std::string& line : expected) {
    size_t found = log.find(line, at);
    EXPECT_NE(found, std::string::npos) << "missing or out of order: " << line << "\n" << log;
    if (found != std::string::npos) at = found;
  }
  // The log must end with Log closed. and CR LF, 13 characters.
  EXPECT_EQ(log.substr(log.size() - 13), "Log closed.\r\n");
}

TEST_F(Switches, AnInteractiveRunLogsWhatTheOperatorSaw) {
  // The script presses Instalar once and closes the window. The locked, empty InnerTCP.DLL makes
  // that entry fail.
  ws->LoopScript = [](TApplication& app) {
    frmAtualizacao->btInstalar->UserClick();
    app.MainForm()->Close();
  };
  os.AddFile(kFolder + "InnerTCP.DLL", {});
  os.lockedFiles.insert(TMemoryOs::Lower(kFolder + "InnerTCP.DLL"));
  // An interactive run ends with kExitInPlace even when a file was not updated.
  EXPECT_EQ(Run("/LOG=\"" + kLog + "\""), kExitInPlace);
  const std::string log = LogText();
  EXPECT_NE(log.find("   Instalar pressed. Choice: card turnstile, SDK 3"), std::string::npos) << log;
  // The locked file cannot be read, so its old state is logged as unreadable. The failure carries
  // the system code and its message.
  EXPECT_NE(log.find("C:\\QEV\\InnerTCP.DLL: old unreadable"), std::string::npos) << log;
  EXPECT_NE(log.find("; failed: system code 32, The process cannot access the file because it is being used by "
                     "another process; kept as it was\r\n"),
            std::string::npos)
      << log;
  // Dialogs are logged by kind and text, with the carriage return between message parts written as
  // a bar.
  EXPECT_NE(log.find("   Dialog msg_atencao: Erro na atualização do arquivo [ 12 ] | Contate o suporte!\r\n"),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("   Dialog msg_atencao: Instalação concluída com erros! Arquivos não atualizados: 1"),
            std::string::npos)
      << log;
}

TEST_F(Switches, HelpAndTheLogNameTheVersionAndEveryPayloadCarried) {
  EXPECT_EQ(Run("/?"), kExitInPlace);
  ASSERT_EQ(ws->messageBoxes.size(), 1u);
  const std::string usage = ws->messageBoxes[0].Message;
  // rfind at position 0 tests that the usage text starts with the program name and version.
  EXPECT_EQ(usage.rfind("qevConfigura_Topdata 1.1.0.0 ", 0), 0u) << usage;
  const auto three = PayloadBytes(3);
  // Payload 3 serves both vuzUzurovo.exe and vuzUzurovo2.exe, so its line names both. Its size is
  // 500 + 33 = 533, and its SHA-256 is computed from the same bytes.
  const std::string line3 = "Payload 3 (vuzUzurovo.exe or vuzUzurovo2.exe): 533 bytes, no version, SHA-256 " +
                            Sha256Hex(three.data(), three.size());
  EXPECT_NE(usage.find("\n" + line3), std::string::npos) << usage;
  // 632 bytes is 500 + 11 times 12.
  EXPECT_NE(usage.find("\nPayload 12 (InnerTCP.DLL): 632 bytes"), std::string::npos) << usage;

  // The default plan does not use payload 5, so the run still succeeds and the log reports that
  // payload missing.
  os.resources.erase("RECURSO5");
  EXPECT_EQ(Run("/VERYSILENT /LOG=\"" + kLog + "\""), kExitInPlace);
  EXPECT_NE(LogText().find("   " + line3 + "\r\n"), std::string::npos);
  EXPECT_NE(LogText().find("   Payload 5 (Inner2k.dll): missing\r\n"), std::string::npos);
}
