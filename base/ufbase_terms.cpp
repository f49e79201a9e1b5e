// The audience substitution: the word for student in captions and hints becomes the audience's.
#include "app/uBD.h"
#include "base/BaseRules.h"
#include "base/ufbase.h"

namespace qev {

std::string TModelo::TermoPublico(bool capitalised, bool plural) const {
  return AudienceTerm(BD->TipoPublico, capitalised, plural);
}

void TModelo::AjustaTermos(TComponent*) {}

}  // namespace qev
