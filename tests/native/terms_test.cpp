// The audience substitution over a window's components.
#include <gtest/gtest.h>

#include "base/BaseRules.h"
#include "base/ufbase.h"
#include "components/Mylabel.h"
#include "framework/core/Label.h"
#include "framework/skin/suiCheckBox.h"
#include "tests/native/BaseFixture.h"

using namespace qev;

namespace {

// Checks how a window's texts are rewritten for the audience set in BD->TipoPublico. AudienceTerm
// picks the word, ReplaceAll substitutes it, and showing a TModelo form rewrites captions and
// hints component by component, according to kind. The Terms fixture adds components owned by the
// form inside its suiForm1 frame. TFragileLabel throws when its text changes, to show that a
// failure stops the walk but not the show.
class Terms : public qevtest::FormWorld<TModelo> {
 protected:
  template <class T>
  T* Add(const std::string& caption, const std::string& hint = "") {
    auto* c = new T(form);
    c->SetParent(form->suiForm1);
    c->SetCaption(caption);
    c->SetHint(hint);
    return c;
  }
};

// Fails when its caption changes, as a component that raises while a text is written.
class TFragileLabel : public TLabel {
 public:
  using TLabel::TLabel;
  // Off while the label is built and first captioned; the test arms it only when a later write
  // should fail.
  bool armed = false;

 protected:
  void TextChanged() override {
    if (armed) throw Exception("texto recusado");
    TLabel::TextChanged();
  }
};

}  // namespace

TEST(AudienceTerm, TableAndUnsignedComparison) {
  // The two flags choose the capitalised and the plural form, as Aluno, Lutadores and membros
  // show. Index 6 lies past the table and yields an empty word.
  EXPECT_EQ(AudienceTerm(0, true, false), "Aluno");
  EXPECT_EQ(AudienceTerm(4, true, true), "Lutadores");
  EXPECT_EQ(AudienceTerm(5, false, true), "membros");
  EXPECT_EQ(AudienceTerm(6, true, false), "");
  EXPECT_EQ(AudienceTerm(-1, false, false), "") << "negative values fall outside the table";
}

TEST(ReplaceAll, LeftToRightWithoutSearchingTheInsertedText) {
  struct {
    const char *text, *from, *to, *result;
  } cases[] = {
      {"dos alunos", "alunos", "clientes", "dos clientes"}, {"subaluno", "aluno", "cliente", "subcliente"},
      {"ALUNOS", "Alunos", "Clientes", "ALUNOS"},           {"aaa", "aa", "x", "xa"},
      {"aluno", "aluno", "alunoaluno", "alunoaluno"},       {"", "aluno", "x", ""},
  };
  // Matching is case-sensitive and non-overlapping, so aaa with aa gives xa. Inserted text is not
  // searched again, so aluno to alunoaluno stops after one replacement.
  for (const auto& c : cases) EXPECT_EQ(ReplaceAll(c.text, c.from, c.to), c.result) << c.text;
}

TEST_F(Terms, CaptionsAndHintsOfEachKind) {
  struct {
    std::int32_t tipo;
    const char* kind;
    const char* caption;
    const char* hint;
    const char* expectedCaption;
    const char* expectedHint;
  } cases[] = {
      {0, "label", "Alunos e aluno", "", "Alunos e aluno", ""},
      {4, "label", "Alunos e aluno", "", "Lutadores e lutador", ""},
      {1, "label", "ALUNOS dos alunos subaluno", "", "ALUNOS dos clientes subcliente", ""},
      {6, "label", "Cadastro de Alunos", "", "Cadastro de ", ""},
      {-1, "label", "Cadastro de Alunos", "", "Cadastro de ", ""},
      {3, "label", "Aluno", "Alunos", "Atleta", "Alunos"},
      {3, "label3d", "Aluno", "alunos", "Atleta", "atletas"},
      {5, "button", "Novo Aluno", "Aluno", "Novo Membro", "Membro"},
      {5, "image button", "Aluno", "Aluno", "Aluno", "Aluno"},
      {2, "radio", "Paciente? Aluno", "Aluno", "Paciente? Paciente", "Aluno"},
      {2, "check", "alunos", "aluno", "pacientes", "aluno"},
      {1, "edit", "Aluno", "Aluno", "Aluno", "Aluno"},
  };
  // Words in capitals such as ALUNOS are kept. An audience outside the table, 6 or -1, replaces
  // Alunos with nothing, leaving Cadastro de with its trailing space.
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " TipoPublico " << c.tipo);
    // The audience is set before the control is added and the form shown, since the rewrite
    // happens during Show.
    BD->TipoPublico = c.tipo;
    std::string k = c.kind;
    // Labels, label3d, push buttons, radio buttons and check boxes get their captions rewritten.
    // Hints change only for label3d and push buttons. Picture buttons and edits keep both texts.
    TControl* ctl = k == "label"          ? static_cast<TControl*>(Add<TLabel>(c.caption, c.hint))
                    : k == "label3d"      ? Add<TLabel3d>(c.caption, c.hint)
                    : k == "button"       ? Add<TsuiButton>(c.caption, c.hint)
                    : k == "image button" ? Add<TsuiImageButton>(c.caption, c.hint)
                    : k == "radio"        ? Add<TsuiRadioButton>(c.caption, c.hint)
                    : k == "check"        ? Add<TsuiCheckBox>(c.caption, c.hint)
                                          : static_cast<TControl*>(Add<TsuiEdit>(c.caption, c.hint));
    form->Show();
    EXPECT_EQ(ctl->Caption(), c.expectedCaption);
    EXPECT_EQ(ctl->Hint(), c.expectedHint);
    form->Hide();
    // Each control is deleted, so the next case's Show meets only its own control.
    delete ctl;
  }
}

TEST_F(Terms, FrameCaptionAndTitleButtonHints) {
  BD->TipoPublico = 1;
  // The leading spaces survive; only the word is replaced.
  form->suiForm1->SetCaption("  Cadastro de Alunos");
  form->btYMinimizarY->SetHint("Minimizar alunos");
  form->Show();
  EXPECT_EQ(form->suiForm1->Caption(), "  Cadastro de Clientes");
  EXPECT_EQ(form->btYMinimizarY->Hint(), "Minimizar alunos") << "an image button is not a push button";
}

TEST_F(Terms, ShowingTwiceGivesTheSameTextsAsOnce) {
  BD->TipoPublico = 2;
  auto* label = Add<TLabel>("Alunos e aluno");
  form->Show();
  form->Hide();
  // A second Show must leave the rewritten texts exactly as the first one made them.
  form->Show();
  EXPECT_EQ(label->Caption(), "Pacientes e paciente");
}

TEST_F(Terms, AnErrorEndsTheWalkButTheShowGoesOnToTheAccessWindow) {
  BD->TipoPublico = 1;
  // With TipoAcesso 1 the show must open the window captioned frmAcesso2 once, which the modal
  // handler counts.
  BD->TipoAcesso = 1;
  auto* fragile = Add<TFragileLabel>("Aluno");
  // Armed after Add, so the first caption is written normally and only the rewrite during Show
  // throws.
  fragile->armed = true;
  auto* after = Add<TLabel>("Aluno");
  int accessShown = 0;
  ws->ModalHandler = [&](TCustomForm& f) {
    if (f.Caption() == "frmAcesso2") ++accessShown;
    return mrOk;
  };
  form->Show();
  EXPECT_EQ(after->Caption(), "Aluno") << "components after the failing one keep their texts";
  EXPECT_EQ(accessShown, 1);
  EXPECT_TRUE(form->Visible());
}
