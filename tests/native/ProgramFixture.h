// The whole program started on a workstation whose registry names an installation, against the
// headless backend and in-memory services: for the tests of its switches, its log and the sharing
// of a folder. Each test file gives the payloads' bytes.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/Program.h"
#include "framework/core/Application.h"
#include "framework/skin/suiDlg.h"
#include "install/Payloads.h"
#include "tests/native/BaseFixture.h"

namespace qevtest {

inline const std::string kFolder = "C:\\QEV\\";
inline const std::string kLog = "C:\\logs\\qev.txt";

class ProgramWorld : public testing::Test {
 protected:
  virtual std::vector<std::uint8_t> PayloadBytes(int n) const = 0;

  void SetUp() override {
    qev::Application->Reset();
    AddPictures(os);
    for (int n = 1; n <= qev::PayloadCount; ++n) os.resources[qev::PayloadResourceName(n)] = PayloadBytes(n);
    os.AddFile(kFolder + "dados.mdb", {});
    os.AddDirectory("C:\\logs");
    os.registry["Software\\QEV3"]["Caminho"] = {qev::os::TRegValueType::String, kFolder};
    qev::os::SetOs(&os);
    ws->ModalHandler = [this](qev::TCustomForm& form) -> qev::TModalResult {
      if (auto* dlg = dynamic_cast<qev::TsuiDialogForm*>(&form)) dialogs.push_back(dlg->Text());
      return qev::mrOk;
    };
  }
  void TearDown() override {
    qev::os::SetOs(nullptr);
    qev::Application->Reset();
  }
  // Runs the program with these switches, as a new process would.
  int Run(const std::string& args) {
    os.processCommandLine = "\"C:\\Programa\\qevConfigura_Topdata.exe\" " + args;
    qev::Application->Reset();
    return qev::RunProgram();
  }
  std::map<std::string, std::vector<std::uint8_t>> Folder() const {
    std::map<std::string, std::vector<std::uint8_t>> all;
    for (const std::string& name : os.FilesIn(kFolder)) all[name] = os.FileBytes(kFolder + name);
    return all;
  }
  std::string LogText() const {
    auto b = os.FileBytes(kLog);
    return std::string(b.begin(), b.end());
  }

  qev::headless::TScopedHeadless ws;
  qev::headless::TMemoryOs os;
  std::vector<std::string> dialogs;  // the texts of the dialogs shown, in order
};

}  // namespace qevtest
