// The audience substitution: the word for student in captions and hints becomes the audience's.
#include "base/BaseRules.h"
#include "base/uBD.h"
#include "base/ufbase.h"
#include "components/Mylabel.h"
#include "framework/core/Label.h"
#include "framework/skin/suiCheckBox.h"

namespace qev {

namespace {

// The four steps, each reading the text afresh and writing it back at once.
template <class Get, class Set>
void Substitute(const TModelo& self, std::string (TModelo::*termo)(bool, bool) const, Get get, Set set) {
  set(ReplaceAll(get(), "Alunos", (self.*termo)(true, true)));
  set(ReplaceAll(get(), "Aluno", (self.*termo)(true, false)));
  set(ReplaceAll(get(), "alunos", (self.*termo)(false, true)));
  set(ReplaceAll(get(), "aluno", (self.*termo)(false, false)));
}

}  // namespace

std::string TModelo::TermoPublico(bool capitalised, bool plural) const {
  return AudienceTerm(BD->TipoPublico, capitalised, plural);
}

void TModelo::AjustaTermos(TComponent* owner) {
  int n = owner->ComponentCount();
  if (n == 0) return;
  for (int i = 0; i < n; ++i) {
    TComponent* c = owner->Components(i);
    auto caption = [this](TControl* ctl) {
      Substitute(
          *this, &TModelo::TermoPublico, [ctl] { return ctl->Caption(); },
          [ctl](const std::string& t) { ctl->SetCaption(t); });
    };
    auto hint = [this](TControl* ctl) {
      Substitute(
          *this, &TModelo::TermoPublico, [ctl] { return ctl->Hint(); },
          [ctl](const std::string& t) { ctl->SetHint(t); });
    };
    // Independent tests: a 3-D label is also a label, a radio button also a check box.
    if (auto* label = dynamic_cast<TLabel*>(c)) caption(label);
    if (auto* label3d = dynamic_cast<TLabel3d*>(c)) {
      caption(label3d);
      hint(label3d);
    }
    if (auto* frame = dynamic_cast<TsuiForm*>(c)) caption(frame);
    if (auto* button = dynamic_cast<TsuiButton*>(c)) {
      caption(button);
      hint(button);
    }
    if (auto* radio = dynamic_cast<TsuiRadioButton*>(c)) caption(radio);
    if (auto* check = dynamic_cast<TsuiCheckBox*>(c)) caption(check);
  }
}

}  // namespace qev
