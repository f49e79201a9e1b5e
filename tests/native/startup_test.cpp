// Start-up and end of the program against the headless backend.
#include <gtest/gtest.h>

#include "app/Program.h"
#include "base/uBD.h"
#include "framework/headless/Headless.h"
#include "framework/headless/MemoryOs.h"
#include "install/ufrmAtualizacao.h"
#include "tests/native/BaseFixture.h"

using namespace qev;

namespace {

// Records, when destroyed, whether BD was still alive.
class TWitness : public TComponent {
 public:
  // Starts the whole program on the headless backend and checks the order of construction and
  // teardown. The loop script, run once the main window is up, checks that BD exists as the first
  // of the application's two components with its fields at zero. It then closes the window, which
  // must end the application. TWitness, owned by the window, records in its destructor whether BD
  // was still set, showing BD outlives the window. After RunProgram returns 0, BD and
  // frmAtualizacao are null and the application owns nothing.
  TWitness(TComponent* owner, bool& bdAlive) : TComponent(owner), bdAlive_(bdAlive) {}
  ~TWitness() override { bdAlive_ = BD != nullptr; }

 private:
  bool& bdAlive_;
};

}  // namespace

TEST(Startup, MainWindowIsTheFirstFormAndClosingItEndsWithZero) {
  headless::TScopedHeadless ws;
  headless::TMemoryOs os;
  qevtest::AddPictures(os);
  os::SetOs(&os);
  // Reset empties Application, so the component count the script checks is this run's alone.
  Application->Reset();
  bool sawBdBeforeWindow = false;
  bool bdAliveWhenWindowDied = false;
  bool fieldsZero = false;
  ws->LoopScript = [&](TApplication& app) {
    sawBdBeforeWindow = BD != nullptr && app.ComponentCount() == 2 && app.Components(0) == BD;
    fieldsZero = !BD->LimitaTela && !BD->MinimizaBandeja && BD->CorFoco == 0 && BD->TipoAcesso == 0 &&
                 BD->TipoPublico == 0 && BD->ModeloCatraca == 0 && !BD->CatracaAtiva && BD->ParametroCatraca.empty();
    EXPECT_EQ(app.MainForm(), frmAtualizacao);
    EXPECT_TRUE(frmAtualizacao->Visible());
    new TWitness(frmAtualizacao, bdAliveWhenWindowDied);
    frmAtualizacao->Close();
    EXPECT_TRUE(app.Terminated());
  };
  EXPECT_EQ(RunProgram(), 0);
  EXPECT_EQ(ws->applicationTitle, "Sistema QEV :: Configuração Controle de Acesso Topdata");
  EXPECT_TRUE(sawBdBeforeWindow);
  EXPECT_TRUE(fieldsZero);
  EXPECT_TRUE(bdAliveWhenWindowDied);
  EXPECT_EQ(BD, nullptr);
  EXPECT_EQ(frmAtualizacao, nullptr);
  EXPECT_EQ(Application->ComponentCount(), 0);
  // The backend is unset, so nothing later reaches this local TMemoryOs once it is destroyed.
  os::SetOs(nullptr);
}
