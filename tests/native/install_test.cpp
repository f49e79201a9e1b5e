// The installation procedure against in-memory os services, with faults injected.
#include <gtest/gtest.h>

#include <algorithm>

#include "framework/skin/suiCheckBox.h"
#include "framework/skin/suiComboBox.h"
#include "framework/skin/suiProgressBar.h"
#include "install/InstallEngine.h"
#include "install/Payloads.h"
#include "install/ufrmAtualizacao.h"
#include "tests/native/BaseFixture.h"

using namespace qev;

namespace {

// Ends with a backslash because the tests show that a registry value without one is not taken as
// the installation folder.
const std::string kFolder = "C:\\QEV\\";
const char* const kNotFound =
    "Não foi possível localizar o sistema em seu computador! Verifique se foi corretamente instalado!";
const char* const kSuccess = "Instalação executada com sucesso!";
const char* const kCloseModule = "Para executar a atualização, feche o Controle de Acesso Topdata.";

// Both the size (1000 + 37n) and the byte pattern depend on n, so comparing bytes tells which
// payload went into which file.
std::vector<std::uint8_t> PayloadBytes(int n) {
  std::vector<std::uint8_t> bytes(1000 + 37 * static_cast<size_t>(n));
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + n);
  return bytes;
}

// The message carries the payload number in brackets, and \r splits it into two lines.
std::string PerFile(const std::string& number) {
  return "Erro na atualização do arquivo [ " + number + " ]\rContate o suporte!";
}

class Install : public qevtest::BaseWorld {
 public:
  void SetUp() override {
    BaseWorld::SetUp();
    // A fresh memory os on every SetUp lets the table tests call TearDown and SetUp again for each
    // case.
    os = headless::TMemoryOs();
    qevtest::AddPictures(os);
    shownTexts.clear();
    for (int n = 1; n <= PayloadCount; ++n) os.resources[PayloadResourceName(n)] = PayloadBytes(n);
    // An empty dados.mdb in the folder is what the not-found cases remove or replace with a
    // folder.
    os.AddFile(kFolder + "dados.mdb", {});
    SetCaminho({os::TRegValueType::String, kFolder});
    form = new TfrmAtualizacao(nullptr);
    AnswerDialogsWith("OK");
  }
  void TearDown() override {
    delete form;
    BaseWorld::TearDown();
  }
  void SetCaminho(const os::TRegValue& v) { os.registry["Software\\QEV3"]["Caminho"] = v; }
  // Option 1 checks opt1, option 2 checks opt2, and any other value checks opt3.
  void Choose(int model, int option) {
    form->cbEscolha->SetItemIndex(model);
    (option == 1 ? form->opt1 : option == 2 ? form->opt2 : form->opt3)->SetChecked(true);
  }
  // The files of the folder written by the run, in the order they were put in place.
  std::vector<std::string> Replaced() const {
    std::vector<std::string> out;
    for (const auto& line : os.writeLog)
      if (line.rfind("replace ", 0) == 0) out.push_back(line.substr(line.find(" -> ") + 4));
    return out;
  }
  bool TempFilesLeft() const {
    // Temporary names contain ".~qev", as the flush-fault case shows with
    // "InnerTCPLib.dll.~qev4242".
    for (const auto& name : os.FilesIn(kFolder))
      if (name.find(".~qev") != std::string::npos) return true;
    return false;
  }
  TfrmAtualizacao* form = nullptr;
};

}  // namespace

TEST_F(Install, FullRunOfEachPlan) {
  struct {
    int model, option;
    std::vector<TPlanEntry> plan;
    // Every plan ends with the bar at 7, its maximum; model 1 with option 1 is tested on its own
    // below.
    int position;
  } cases[] = {
      {0, 1, InstallationPlan(0, true, false, false), 7}, {0, 2, InstallationPlan(0, false, true, false), 7},
      {0, 3, InstallationPlan(0, false, false, true), 7}, {1, 2, InstallationPlan(1, false, true, false), 7},
      {1, 3, InstallationPlan(1, false, false, true), 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "model " << c.model << " option " << c.option);
    // The form and the os stay the same across the cases, so the log and the dialogs are cleared
    // to leave only this case's run.
    os.writeLog.clear();
    shownTexts.clear();
    Choose(c.model, c.option);
    form->btInstalarClick(nullptr);
    std::vector<std::string> expected;
    for (const auto& e : c.plan) {
      expected.push_back(kFolder + e.FileName);
      EXPECT_EQ(os.FileBytes(kFolder + e.FileName), PayloadBytes(std::stoi(e.Number))) << e.FileName;
    }
    EXPECT_EQ(Replaced(), expected);
    // Every payload is on the disk beside its target before the first target changes.
    const auto firstReplace = std::find_if(os.writeLog.begin(), os.writeLog.end(),
                                           [](const std::string& l) { return l.rfind("replace ", 0) == 0; });
    // Counting "create" lines before the first "replace" checks that every payload is written next
    // to its target before any target changes.
    EXPECT_EQ(std::count_if(os.writeLog.begin(), firstReplace,
                            [](const std::string& l) { return l.rfind("create ", 0) == 0; }),
              static_cast<std::ptrdiff_t>(c.plan.size()));
    EXPECT_EQ(form->progresso->Position(), c.position);
    EXPECT_EQ(form->progresso->Max(), 7);
    EXPECT_EQ(shownTexts, std::vector<std::string>{kSuccess});
    EXPECT_TRUE(form->btInstalar->Enabled());
    EXPECT_FALSE(TempFilesLeft());
    // Every registry key opened during the run has been closed again.
    EXPECT_EQ(os.openKeys, 0);
  }
}

TEST_F(Install, BiometricWithOldDllWritesTheCommonFourOnly) {
  form->opt1->SetChecked(true);
  form->cbEscolha->SetItemIndex(1);  // set by the program: the window's own rule does not run
  form->btInstalarClick(nullptr);
  EXPECT_EQ(Replaced().size(), 4u);
  // The bar stops at 4, matching the four files written.
  EXPECT_EQ(form->progresso->Position(), 4);
  EXPECT_EQ(shownTexts, std::vector<std::string>{kSuccess});
}

TEST_F(Install, ASecondRunWritesEverythingAgainFromZero) {
  form->btInstalarClick(nullptr);
  os.writeLog.clear();
  // Running again rewrites all 7 files and the bar ends at 7, not 14, so the count starts over.
  form->btInstalarClick(nullptr);
  EXPECT_EQ(Replaced().size(), 7u);
  EXPECT_EQ(form->progresso->Position(), 7);
}

TEST_F(Install, RunningModuleGuards) {
  struct {
    const char* name;
    bool card, biometric;
    os::TWindowHandle restored;
  } cases[] = {{"card module open", true, false, 11},
               {"biometric module open", false, true, 22},
               {"both open: the card guard speaks", true, true, 11}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    os.windows.clear();
    os.shows.clear();
    shownTexts.clear();
    // Both module windows have the same class name and differ only in title, ids 11 and 22.
    if (c.card) os.windows.push_back({11, "TfrmCatraca", CardModuleTitle});
    if (c.biometric) os.windows.push_back({22, "TfrmCatraca", BiometricModuleTitle});
    // Setting the bar to 1 beforehand shows that a blocked run leaves it untouched.
    form->progresso->SetPosition(1);
    form->btInstalarClick(nullptr);
    EXPECT_EQ(shownTexts, std::vector<std::string>{kCloseModule});
    ASSERT_EQ(os.shows.size(), 1u);
    // Exactly one window is restored; when both modules are open it is the card one, id 11.
    EXPECT_EQ(os.shows[0], std::make_pair(c.restored, os::TShowCommand::Restore));
    EXPECT_TRUE(form->btInstalar->Enabled());
    EXPECT_EQ(form->progresso->Position(), 1);
    EXPECT_TRUE(os.writeLog.empty());
  }
}

TEST_F(Install, TitlesAreComparedWhole) {
  // A window whose title is not exactly a module title does not block the run.
  os.windows.push_back({5, "X", "QEV :: Controle de Acesso - Topdata Catraca Inner (2)"});
  form->btInstalarClick(nullptr);
  EXPECT_EQ(shownTexts, std::vector<std::string>{kSuccess});
}

TEST_F(Install, InstallationNotFound) {
  struct {
    const char* name;
    std::function<void(Install&)> arrange;
  } cases[] = {
      {"no key", [](Install& t) { t.os.registry.clear(); }},
      {"key not readable", [](Install& t) { t.os.unreadableKeys.insert("Software\\QEV3"); }},
      {"no value", [](Install& t) { t.os.registry["Software\\QEV3"].clear(); }},
      {"empty value",
       [](Install& t) {
         t.SetCaminho({os::TRegValueType::String, ""});
       }},
      {"folder without dados.mdb", [](Install& t) { t.os.RemoveFile(kFolder + "dados.mdb"); }},
      {"value without its final backslash",
       [](Install& t) {
         t.SetCaminho({os::TRegValueType::String, "C:\\QEV"});
       }},
      {"dados.mdb is a folder",
       [](Install& t) {
         t.os.RemoveFile(kFolder + "dados.mdb");
         t.os.AddDirectory(kFolder + "dados.mdb");
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case changes the registry or the disk, so the form and os are rebuilt before arranging
    // it.
    TearDown();
    SetUp();
    c.arrange(*this);
    // Starting from 1 shows the failed lookup resetting the bar to 0 with a maximum of 1.
    form->progresso->SetPosition(1);
    form->btInstalarClick(nullptr);
    EXPECT_EQ(shownTexts, std::vector<std::string>{kNotFound});
    EXPECT_FALSE(form->btInstalar->Enabled());
    EXPECT_EQ(form->progresso->Position(), 0);
    EXPECT_EQ(form->progresso->Max(), 1);
    EXPECT_EQ(os.openKeys, 0);
    // The only lines allowed in the write log are those that start with "delete".
    for (const auto& line : os.writeLog) EXPECT_EQ(line.rfind("delete", 0), 0u) << line;
  }
}

TEST_F(Install, ExpandableTextIsReadAsTextWithoutExpansion) {
  // The path is used literally, so the payloads land under the literal "%QEV%\" folder.
  SetCaminho({os::TRegValueType::ExpandString, "%QEV%\\"});
  os.AddFile("%QEV%\\dados.mdb", {});
  form->btInstalarClick(nullptr);
  EXPECT_TRUE(os.HasFile("%QEV%\\EasyInner.dll"));
}

TEST_F(Install, AValueOfAnotherTypeGoesToTheErrorBox) {
  // A value of another type raises an exception that leaves btInstalarClick instead of showing a
  // dialog.
  SetCaminho({os::TRegValueType::Other, ""});
  try {
    form->btInstalarClick(nullptr);
    FAIL() << "no error raised";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "Invalid data type for 'Caminho'");
  }
  EXPECT_FALSE(form->btInstalar->Enabled());
  EXPECT_EQ(form->progresso->Position(), 0);
  EXPECT_EQ(os.openKeys, 0) << "the key is released on the error path too";
  EXPECT_TRUE(Replaced().empty());
  EXPECT_TRUE(shownTexts.empty());
}

TEST_F(Install, ALockedTargetKeepsItsContentAndTheRunGoesOn) {
  os.AddFile(kFolder + "InnerTCP2.dll", {1, 2, 3});
  // The lock set holds lower-cased paths, hence Lower on the key.
  os.lockedFiles.insert(headless::TMemoryOs::Lower(kFolder + "InnerTCP2.dll"));
  // Counters start from zero here, so the cursor count covers only this run.
  ws->ResetCounters();
  form->btInstalarClick(nullptr);
  // Three dialogs in order: the os error, the per-file error for payload 11, then a summary
  // counting 1 failed file.
  std::vector<std::string> expected = {
      "Cannot create file \"C:\\QEV\\InnerTCP2.dll\". The process cannot access the file because it is being "
      "used by another process",
      PerFile("11"),
      "Instalação concluída com erros! Arquivos não atualizados: 1\rContate o suporte!",
  };
  EXPECT_EQ(shownTexts, expected);
  // The other six files are still written, and the bar counts only those, ending at 6.
  EXPECT_EQ(Replaced().size(), 6u);
  EXPECT_EQ(form->progresso->Position(), 6);
  EXPECT_EQ(os.FileBytes(kFolder + "InnerTCP2.dll"), (std::vector<std::uint8_t>{1, 2, 3}));
  EXPECT_FALSE(TempFilesLeft());
  EXPECT_TRUE(form->btInstalar->Enabled()) << "enabled again so the operator can retry";
  EXPECT_GE(ws->cursors.size(), 2u) << "the default pointer before the dialogs";
}

TEST_F(Install, FaultsOfOneFile) {
  struct {
    const char* name;
    std::function<void(Install&)> arrange;
    std::string firstDialog;
  } cases[] = {
      {"missing payload", [](Install& t) { t.os.resources.erase("RECURSO9"); }, "Resource RECURSO9 not found"},
      {"read-only target",
       [](Install& t) {
         t.os.AddFile(kFolder + "InnerTCPLib.dll", {1, 2, 3});
         t.os.readOnlyFiles.insert(headless::TMemoryOs::Lower(kFolder + "InnerTCPLib.dll"));
       },
       "Cannot create file \"C:\\QEV\\InnerTCPLib.dll\". Access is denied"},
      {"disk full half way",
       [](Install& t) {
         t.os.AddFile(kFolder + "InnerTCPLib.dll", {1, 2, 3});
         // 500 bytes of space is less than payload 9's 1000 + 37 * 9 = 1333 bytes, so the write
         // fails part of the way through.
         t.os.diskSpace = 500;
       },
       "Stream write error"},
      {"the bytes never reach the disk",
       [](Install& t) {
         t.os.AddFile(kFolder + "InnerTCPLib.dll", {1, 2, 3});
         // The flush of that file's temporary copy fails with code 1117, after the bytes have been
         // written.
         t.os.failingFlushes[headless::TMemoryOs::Lower(kFolder + "InnerTCPLib.dll.~qev4242")] = 1117;
       },
       "Stream write error"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    c.arrange(*this);
    form->btInstalarClick(nullptr);
    ASSERT_GE(shownTexts.size(), 2u);
    EXPECT_EQ(shownTexts[0], c.firstDialog);
    EXPECT_EQ(shownTexts[1], PerFile("9"));
    EXPECT_FALSE(TempFilesLeft());
    // When the target exists it keeps its old bytes; with no earlier file there may be nothing at
    // that path.
    if (os.HasFile(kFolder + "InnerTCPLib.dll")) {
      EXPECT_EQ(os.FileBytes(kFolder + "InnerTCPLib.dll"), (std::vector<std::uint8_t>{1, 2, 3}));
    }
    EXPECT_LT(form->progresso->Position(), 7);
  }
}
