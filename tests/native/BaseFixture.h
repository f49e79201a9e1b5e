// A base window world without a screen: headless backend, in-memory os services, a fresh BD.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "app/uBD.h"
#include "framework/headless/Headless.h"
#include "framework/headless/MemoryOs.h"
#include "framework/skin/suiDlg.h"

namespace qevtest {

class BaseWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    qev::Application->Reset();
    qev::os::SetOs(&os);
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

}  // namespace qevtest
