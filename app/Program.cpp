#include "app/Program.h"

#include "base/uBD.h"
#include "install/ufrmAtualizacao.h"

namespace qev {

const char* const ApplicationTitle = "Sistema QEV :: Configuração Controle de Acesso Topdata";

int RunProgram() {
  Application->Initialize();
  Application->SetTitle(ApplicationTitle);
  try {
    // BD first: every base window reads it when shown or moved.
    Application->CreateForm(BD);
    Application->CreateForm(frmAtualizacao);
  } catch (const std::exception& e) {
    Application->HandleException(e);
    Application->DestroyComponents();
    return 1;
  }
  Application->Run();
  // The window goes before BD: the last created first.
  Application->DestroyComponents();
  return 0;
}

}  // namespace qev
