// The turnstile-control launcher and the component helpers of the base window.
#include <gtest/gtest.h>

#include "base/BaseRules.h"
#include "base/ufbase.h"
#include "framework/core/Label.h"
#include "framework/data/ADODB.h"
#include "framework/skin/Edits.h"
#include "framework/skin/suiCheckBox.h"
#include "framework/skin/suiComboBox.h"
#include "tests/native/BaseFixture.h"

using namespace qev;

namespace {

// The exact warning that the launcher cases expect whenever no module is found.
const char* const kNotFound = "Módulo \"Controle da Catraca\" não encontrado!";

class Launcher : public qevtest::FormWorld<TModelo> {
 public:
  // Dialogs are answered with "OK", so a warning does not block the test, and its text ends up in
  // shownTexts.
  void SetUp() override {
    FormWorld::SetUp();
    AnswerDialogsWith("OK");
  }
};

}  // namespace

TEST_F(Launcher, StartsTheModuleOfTheProgramFolderWithItsQuotedPath) {
  // Each case sets the model, parameter and program path, arranges the fake file system, and names
  // the starts and the warning it expects.
  struct {
    const char* name;
    std::uint8_t modelo;
    std::string parametro;
    std::string programPath;
    std::function<void(headless::TMemoryOs&)> arrange;
    std::vector<std::string> expectedStarts;  // application | command line
    bool warns;
  } cases[] = {
      {"module 2, empty parameter: the space stays",
       2,
       "",
       "C:\\Acesso\\qevConfigura_Topdata.exe",
       [](headless::TMemoryOs& fs) { fs.AddFile("C:\\Acesso\\qevHenry.exe", {1}); },
       {"C:\\Acesso\\qevHenry.exe|\"C:\\Acesso\\qevHenry.exe\" "},
       false},
      {"module 9 under a folder with a space",
       9,
       "1",
       "C:\\Program Files\\Acesso\\qevConfigura_Topdata.exe",
       [](headless::TMemoryOs& fs) { fs.AddFile("C:\\Program Files\\Acesso\\vuzUzurovo2.exe", {1}); },
       {"C:\\Program Files\\Acesso\\vuzUzurovo2.exe|\"C:\\Program Files\\Acesso\\vuzUzurovo2.exe\" 1"},
       false},
      {"no module: 0", 0, "", "C:\\Acesso\\x.exe", [](headless::TMemoryOs&) {}, {}, false},
      {"no module: 25", 25, "", "C:\\Acesso\\x.exe", [](headless::TMemoryOs&) {}, {}, false},
      {"no module: 255", 255, "", "C:\\Acesso\\x.exe", [](headless::TMemoryOs&) {}, {}, false},
      {"a folder named like the module",
       11,
       "",
       "C:\\Acesso\\x.exe",
       [](headless::TMemoryOs& fs) { fs.AddDirectory("C:\\Acesso\\qevTrix.exe"); },
       {},
       true},
      {"the module only in the installation folder",
       1,
       "",
       "C:\\Acesso\\x.exe",
       [](headless::TMemoryOs& fs) { fs.AddFile("C:\\QEV\\vuzUzurovo.exe", {1}); },
       {},
       true},
      {"a module that will not start is not reported",
       4,
       "",
       "C:\\Acesso\\x.exe",
       [](headless::TMemoryOs& fs) {
         fs.AddFile("C:\\Acesso\\qevRodbel.exe", {1});
         fs.failStart = true;
       },
       {"C:\\Acesso\\qevRodbel.exe|\"C:\\Acesso\\qevRodbel.exe\" "},
       false},
      {"an error while looking is reported as not found",
       1,
       "",
       "C:\\Acesso\\x.exe",
       [](headless::TMemoryOs& fs) { fs.throwOnFileExists = true; },
       {},
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh fake for each case, so files, failStart and throwOnFileExists from one case are gone
    // in the next.
    os = headless::TMemoryOs();
    os.programPath = c.programPath;
    c.arrange(os);
    // Warnings from the previous case are cleared, so the check below sees only this click.
    shownTexts.clear();
    // The model picks the module's file name; the cases pair 2 with qevHenry.exe and 9 with
    // vuzUzurovo2.exe.
    BD->ModeloCatraca = c.modelo;
    BD->ParametroCatraca = c.parametro;
    // The click looks only in the folder of programPath: a file in C:\QEV is not found, and
    // neither is a folder that bears the module's name.
    form->btZCatracaZ->UserClick();
    std::vector<std::string> starts;
    // Joins application and command line as the table writes them; the command line is the quoted
    // path, a space and the parameter, with the space kept even when the parameter is empty.
    for (const auto& s : os.started) starts.push_back(s.application + "|" + s.commandLine);
    EXPECT_EQ(starts, c.expectedStarts);
    // Models 0, 25 and 255 start and show nothing; a start that fails shows nothing either, while
    // an error during the lookup shows the not-found warning.
    EXPECT_EQ(shownTexts, c.warns ? std::vector<std::string>{kNotFound} : std::vector<std::string>{});
  }
}

TEST_F(Launcher, TwoClicksStartTwoProcesses) {
  os.programPath = "C:\\Acesso\\qevConfigura_Topdata.exe";
  // Nothing stops a second start, so each click starts its own process.
  os.AddFile("C:\\Acesso\\qevHenry4.exe", {1});
  BD->ModeloCatraca = 18;
  form->btZCatracaZ->UserClick();
  form->btZCatracaZ->UserClick();
  EXPECT_EQ(os.started.size(), 2u);
}

TEST(ProgramFolder, UpToTheLastDelimiter) {
  // The path is kept up to and including the last delimiter, where a drive colon counts; a bare
  // name has none and gives an empty string.
  EXPECT_EQ(ExtractFilePath("C:\\Acesso\\prog.exe"), "C:\\Acesso\\");
  EXPECT_EQ(ExtractFilePath("C:prog.exe"), "C:");
  EXPECT_EQ(ExtractFilePath("prog.exe"), "");
}

namespace {

class Helpers : public qevtest::FormWorld<TModelo> {
 public:
  void SetUp() override {
    FormWorld::SetUp();
    // Parents the control on the window's suiForm1, gives it "texto" as caption, and hands it back
    // so it can be stored in one line.
    auto place = [this](auto* c) {
      c->SetParent(form->suiForm1);
      c->SetCaption("texto");
      return c;
    };
    edit = place(new TsuiEdit(form));
    date = place(new TDateEdit(form));
    currency = place(new TCurrencyEdit(form));
    mask = place(new TsuiMaskEdit(form));
    memo = place(new TsuiMemo(form));
    memo->SetLines({"linha 1", "linha 2", "linha 3"});
    // The combo is not placed; its caption comes from the chosen item, "b" here.
    combo = new TsuiComboBox(form);
    combo->SetParent(form->suiForm1);
    combo->SetItems({"a", "b"});
    combo->SetItemIndex(1);
    check = place(new TsuiCheckBox(form));
    check->SetChecked(true);
    radio = place(new TsuiRadioButton(form));
    label = place(new TLabel(form));
    // All three queries are owned by the window; q1 and q2 are opened and q3 stays closed.
    q1 = new TADOQuery(form);
    q2 = new TADOQuery(form);
    q3 = new TADOQuery(form);
    q1->Open();
    q2->Open();
    // Owned by an edit, not by the window: out of reach of the helpers.
    nestedQuery = new TADOQuery(edit);
    nestedQuery->Open();
  }
  TsuiEdit* edit;
  TDateEdit* date;
  TCurrencyEdit* currency;
  TsuiMaskEdit* mask;
  TsuiMemo* memo;
  TsuiComboBox* combo;
  TsuiCheckBox* check;
  TsuiRadioButton* radio;
  TLabel* label;
  TADOQuery *q1, *q2, *q3, *nestedQuery;
};

}  // namespace

TEST_F(Helpers, BloqueiaComponentesLocksEditsAndDisablesListsAndBoxes) {
  // Edits become read-only but keep their text and stay enabled; the combo, check box and radio
  // button are disabled; the label is left as it was.
  form->BloqueiaComponentes(form);
  for (TCustomEdit* e : std::initializer_list<TCustomEdit*>{edit, date, currency, mask, memo}) {
    EXPECT_TRUE(e->ReadOnly()) << e->Name();
    EXPECT_TRUE(e->Enabled()) << "read-only edits still take the focus";
    // The memo's text starts with its first line, and the other edits' text with their caption.
    EXPECT_EQ(e->Text().substr(0, 5), e == memo ? "linha" : "texto");
  }
  EXPECT_FALSE(combo->Enabled());
  EXPECT_FALSE(check->Enabled());
  EXPECT_FALSE(radio->Enabled()) << "a radio button is a check box";
  EXPECT_TRUE(label->Enabled());
}

TEST_F(Helpers, LimpaEditsClearsEditsOnly) {
  form->LimpaEdits(form);
  for (TCustomEdit* e : std::initializer_list<TCustomEdit*>{edit, date, currency, mask, memo})
    EXPECT_EQ(e->Text(), "") << e->Name();
  // Clearing the memo empties its lines too.
  EXPECT_TRUE(memo->Lines().empty());
  EXPECT_EQ(combo->ItemIndex(), 1);
  EXPECT_EQ(combo->Caption(), "b");
  EXPECT_TRUE(check->Checked());
  EXPECT_EQ(label->Caption(), "texto");
}

TEST_F(Helpers, FechaQuerysClosesTheWindowsQueries) {
  form->FechaQuerys(form);
  EXPECT_FALSE(q1->Active());
  EXPECT_FALSE(q2->Active());
  EXPECT_FALSE(q3->Active());
  EXPECT_TRUE(nestedQuery->Active()) << "only what the argument owns directly";
}

TEST_F(Helpers, AComponentThatOwnsNothingIsLeftAlone) {
  // q3 owns no components, so none of the three helpers finds anything to change.
  form->BloqueiaComponentes(q3);
  form->LimpaEdits(q3);
  form->FechaQuerys(q3);
  EXPECT_FALSE(edit->ReadOnly());
  EXPECT_EQ(edit->Text(), "texto");
  EXPECT_TRUE(q1->Active());
}

TEST_F(Helpers, FocusColoursTheEditAndSemfocusTurnsItWhite) {
  form->focus(edit);
  // focus paints the edit in BD->CorFoco, which is black as created, and semfocus paints it white;
  // changing CorFoco afterwards shows the colour is read at each call.
  EXPECT_EQ(edit->Color(), clBlack) << "CorFoco as the program creates it";
  form->semfocus(edit);
  EXPECT_EQ(edit->Color(), clWhite);
  BD->CorFoco = clYellow;
  form->focus(edit);
  EXPECT_EQ(edit->Color(), clYellow) << "read at every call";
}
