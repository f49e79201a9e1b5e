#include "app/Program.h"

#include "base/uBD.h"
#include "install/ufrmAtualizacao.h"

namespace qev {

const char* const ApplicationTitle = "Sistema QEV :: Configuração Controle de Acesso Topdata";

namespace {

constexpr int kExitNormal = 0;
// The start failed before the message loop: the error box has said why.
constexpr int kExitStartFailed = 1;

}  // namespace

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
    return kExitStartFailed;
  }
  Application->Run();
  // The window goes before BD: the last created first.
  Application->DestroyComponents();
  return kExitNormal;
}

}  // namespace qev
