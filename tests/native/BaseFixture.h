// A base window world without a screen: headless backend, in-memory os services, a fresh BD.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "base/uBD.h"
#include "framework/headless/Headless.h"
#include "framework/headless/MemoryOs.h"
#include "framework/skin/suiDlg.h"

namespace qevtest {

// The window pictures the executable carries, read from the source tree.
inline void AddPictures(qev::headless::TMemoryOs& os) {
  std::string root = __FILE__;
  root = root.substr(0, root.rfind("tests/native/"));
  const std::pair<const char*, const char*> pictures[] = {
      {"SIDE_JPG", "side.jpg"}, {"LOGO_QEV_JPG", "logo_qev.jpg"}, {"LOGO_TOPDATA_JPG", "logo_topdata.jpg"}};
  for (const auto& [name, file] : pictures) {
    std::ifstream in(root + "resources/pictures/" + file, std::ios::binary);
    os.resources[name] = std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
  }
}

class BaseWorld : public ::testing::Test {
 public:
  void SetUp() override {
    qev::Application->Reset();
    qev::os::SetOs(&os);
    AddPictures(os);
    qev::BD = new qev::TBD(nullptr);
  }
  void TearDown() override {
    ws->ProcessMessages();
    delete qev::BD;
    qev::os::SetOs(nullptr);
    qev::Application->Reset();
  }

  // Answers every modal show by pressing the button with this caption (none: closes with Esc).
  void AnswerDialogsWith(const std::string& caption) {
    ws->ModalHandler = [this, caption](qev::TCustomForm& form) -> qev::TModalResult {
      auto* dlg = dynamic_cast<qev::TsuiDialogForm*>(&form);
      if (!dlg) return qev::mrCancel;
      shownTexts.push_back(dlg->Text());
      shownCaptions.push_back(dlg->Frame->Caption());
      for (auto* b : dlg->Buttons)
        if (b->Caption() == caption) b->UserClick();
      return form.ModalResult() != qev::mrNone ? form.ModalResult() : qev::mrCancel;
    };
  }

  qev::headless::TScopedHeadless ws;
  qev::headless::TMemoryOs os;
  std::vector<std::string> shownTexts;
  std::vector<std::string> shownCaptions;
};

// A world with one window of type T, created after the world and destroyed before it.
template <class T>
class FormWorld : public BaseWorld {
 public:
  void SetUp() override {
    BaseWorld::SetUp();
    form = new T(nullptr);
  }
  void TearDown() override {
    delete form;
    BaseWorld::TearDown();
  }
  T* form = nullptr;
};

}  // namespace qevtest
