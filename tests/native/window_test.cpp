// The installation window's rules: the model and the SDK option kept consistent, the bar's text, and what a
// screen reader announces of each control.
#include <gtest/gtest.h>

#include "components/Mylabel.h"
#include "framework/skin/suiCheckBox.h"
#include "framework/skin/suiComboBox.h"
#include "framework/skin/suiGroupBox.h"
#include "framework/skin/suiProgressBar.h"
#include "install/ufrmAtualizacao.h"
#include "tests/native/BaseFixture.h"

using namespace qev;

namespace {

// Fixture giving each test a TfrmAtualizacao through form; Options condenses the three SDK radio
// buttons into one string so a whole selection state is compared at once.
class Window : public qevtest::FormWorld<TfrmAtualizacao> {
 protected:
  // Selected option (1..3) and which are bold, as "2B" = opt2 selected, "B" marks bold ones.
  std::string Options() const {
    // Builds one token per option in the order opt1, opt2, opt3: the number, "*" when checked, "B"
    // when bold, then a blank. For example, opt2 checked and bold with the others plain gives "1
    // 2*B 3 ".
    std::string s;
    int i = 1;
    for (TsuiRadioButton* o : {form->opt1, form->opt2, form->opt3}) {
      s += std::to_string(i++);
      s += o->Checked() ? "*" : "";
      s += (o->Font().Style() & fsBold) ? "B" : "";
      s += " ";
    }
    return s;
  }
};

}  // namespace

TEST_F(Window, StartState) {
  EXPECT_EQ(form->cbEscolha->ItemIndex(), 0);
  EXPECT_EQ(form->cbEscolha->Items(), (std::vector<std::string>{"1 - Catraca de Cartão ( vuzUzurovo.exe )",
                                                                "2 - Catraca Biométrica ( vuzUzurovo2.exe )"}));
  // At start only the third option is checked, and it is the bold one.
  EXPECT_EQ(Options(), "1 2 3*B ");
  EXPECT_TRUE(form->opt1->Enabled());
  EXPECT_EQ(form->opt1->Font().Color(), clWindowText);
  // The bar starts empty at position 0 of a maximum of 1, and its caption reads 0%.
  EXPECT_EQ(form->progresso->Position(), 0);
  EXPECT_EQ(form->progresso->Max(), 1);
  EXPECT_EQ(form->progresso->CaptionText(), "0%");
  EXPECT_TRUE(form->btInstalar->Enabled());
  EXPECT_EQ(form->Caption(), "  Sistema QEV :: Configuração do Controle de Acesso Topdata");
  EXPECT_EQ(form->ClientWidth(), 506);
  EXPECT_EQ(form->ClientHeight(), 394);
  EXPECT_FALSE(form->btXMinimizarX->Visible());
}

// Each case is a sequence of user actions on a fresh window; after every action the option string,
// opt1's enabled state and opt1's font colour are checked.
TEST_F(Window, ModelAndOptionRules) {
  struct Step {
    const char* action;  // "model N" or "option N"
    std::string options;
    bool opt1Enabled;
    TColor opt1Color;
  };
  struct {
    const char* name;
    std::vector<Step> steps;
  } cases[] = {
      {"card with old dll, then biometric",
       {{"option 1", "1*B 2 3 ", true, clWindowText}, {"model 1", "1 2*B 3 ", false, clSilver}}},
      {"card with SDK 2, then biometric", {{"model 1", "1 2 3*B ", false, clSilver}}},
      {"back to card: old dll enabled and black, the selection stays",
       {{"model 1", "1 2 3*B ", false, clSilver}, {"model 0", "1 2 3*B ", true, clBlack}}},
      {"the same model twice", {{"model 1", "1 2 3*B ", false, clSilver}, {"model 1", "1 2 3*B ", false, clSilver}}},
      {"each option selected is the bold one",
       {{"option 2", "1 2*B 3 ", true, clWindowText},
        {"option 1", "1*B 2 3 ", true, clWindowText},
        {"option 3", "1 2 3*B ", true, clWindowText}}},
  };
  // The cases expect model 1 to disable and grey opt1, moving the selection to opt2 only when opt1
  // held it. Going back to model 0 enables opt1 in clBlack rather than its starting clWindowText,
  // and leaves the selection as it was.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // TearDown then SetUp rebuilds the form so one case's selections never carry into the next.
    TearDown();
    SetUp();
    for (const auto& step : c.steps) {
      SCOPED_TRACE(step.action);
      std::string a = step.action;
      // Takes the number from the action's last character, so only single digits work: "option 3"
      // gives 3.
      int n = a.back() - '0';
      // rfind at position 0 is a starts-with test; any action not starting with "model" is taken
      // as an option click.
      if (a.rfind("model", 0) == 0)
        form->cbEscolha->UserSelect(n);
      else
        (n == 1 ? form->opt1 : n == 2 ? form->opt2 : form->opt3)->UserClick();
      EXPECT_EQ(Options(), step.options);
      EXPECT_EQ(form->opt1->Enabled(), step.opt1Enabled);
      EXPECT_EQ(form->opt1->Font().Color(), step.opt1Color);
    }
  }
}

TEST_F(Window, ProgressPercentagesOfASevenFileRun) {
  form->progresso->SetMax(7);
  std::vector<std::string> shown;
  // Positions 1..7 of 7 expect the truncated, not rounded, percentage: 1/7 is 14.28 and shows
  // "14%", 6/7 is 85.7 and shows "85%".
  for (int p = 1; p <= 7; ++p) {
    form->progresso->SetPosition(p);
    shown.push_back(form->progresso->CaptionText());
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"14%", "28%", "42%", "57%", "71%", "85%", "100%"}));
  // Equal minimum and maximum of 0 must give 0, where a percentage would otherwise divide by a
  // zero range.
  EXPECT_EQ(ProgressPercent(0, 0, 0), 0) << "equal minimum and maximum";
}

TEST_F(Window, FocusOrderWithTab) {
  std::vector<std::string> order;
  // Hidden controls are left out, and a control with an empty caption is listed by its name; the
  // combo box appears by the text of its selected item.
  for (TWinControl* c : form->FocusOrder())
    if (c->Visible()) order.push_back(c->Caption().empty() ? c->Name() : c->Caption());
  std::vector<std::string> expected = {"Fechar",
                                       "Instalar",
                                       "1 - Catraca de Cartão ( vuzUzurovo.exe )",
                                       "Dll antiga",
                                       "SDK EasyInner Versão 1",
                                       "SDK EasyInner Versão 2"};
  EXPECT_EQ(order, expected);
}

// Guards against a screen reader hearing a control of the wrong kind or without its name: the list
// is named by its prompt label, buttons and options by their captions, the group box without the
// blanks that pad its caption; the list and the bar tell what they show.
TEST_F(Window, EachControlHasTheKindAndNameAScreenReaderAnnounces) {
  // Assert rather than expect, since the combo box's expected accessible name is that label's text
  // and the checks below depend on the link.
  ASSERT_EQ(form->Label3d1->FocusControl(), form->cbEscolha);
  // Position 2 of 7 makes the bar's value "28%", and selecting item 1 makes the list's value its
  // second item, so both values are non-empty.
  form->progresso->SetMax(7);
  form->progresso->SetPosition(2);
  form->cbEscolha->UserSelect(1);
  const struct {
    TWinControl* control;
    TNativeKind kind;
    const char* name;
    const char* value;
  } cases[] = {
      {form->cbEscolha, TNativeKind::ComboBox,
       "Selecione qual o modelo da catraca:", "2 - Catraca Biométrica ( vuzUzurovo2.exe )"},
      {form->btInstalar, TNativeKind::PushButton, "Instalar", ""},
      {form->btFechar, TNativeKind::PushButton, "Fechar", ""},
      {form->opt1, TNativeKind::RadioButton, "Dll antiga", ""},
      {form->opt2, TNativeKind::RadioButton, "SDK EasyInner Versão 1", ""},
      {form->opt3, TNativeKind::RadioButton, "SDK EasyInner Versão 2", ""},
      {form->suiGroupBox1, TNativeKind::GroupBox, "Selecione qual o SDK", ""},
      {form->progresso, TNativeKind::ProgressBar, "", "28%"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.control->Name());
    EXPECT_EQ(c.control->NativeKind(), c.kind);
    EXPECT_EQ(c.control->AccessibleName(), c.name);
    EXPECT_EQ(c.control->AccessibleValue(), c.value);
    EXPECT_TRUE(c.control->HasOwnWindow()) << "a screen reader reaches only windows";
  }
}

TEST_F(Window, FecharClosesTheWindow) {
  // The form is shown first so that Visible turning false proves the click closed it.
  form->Show();
  form->btFechar->UserClick();
  EXPECT_FALSE(form->Visible());
}
