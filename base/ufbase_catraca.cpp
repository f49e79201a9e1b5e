// The turnstile-control launcher behind the title-bar turnstile button.
#include "base/BaseRules.h"
#include "base/uBD.h"
#include "base/ufbase.h"
#include "framework/os/OsServices.h"

namespace qev {

bool TModelo::AbreControleCatraca() {
  try {
    std::string file = ModuleFileName(BD->ModeloCatraca);
    if (file.empty()) return true;
    os::TOsServices& os = os::Os();
    std::string path = ExtractFilePath(os.ProgramPath()) + file;
    if (!os.FileExists(path)) return false;
    // The result is not looked at: a module that will not start is not reported.
    os.StartProcess(path, ModuleCommandLine(path, BD->ParametroCatraca));
    return true;
  } catch (...) {
    return false;
  }
}

void TModelo::btZCatracaZClick(TObject*) {
  if (AbreControleCatraca()) return;
  msg_atencao->Text = "Módulo \"Controle da Catraca\" não encontrado!";
  msg_atencao->ShowModal();
}

}  // namespace qev
