#include "base/ufbase.h"

#include "base/BaseRules.h"
#include "base/uBD.h"
#include "base/ufrmAcesso2.h"
#include "base/ufrmAcesso3.h"
#include "framework/core/Application.h"
#include "framework/os/OsServices.h"
#include "framework/skin/Edits.h"

namespace qev {

namespace {

// TipoAcesso: 0 shows no access window, 1 the second one, every value from 2 up the third.
constexpr std::uint8_t kAcesso2 = 1;
constexpr std::uint8_t kAcesso3 = 2;

// Creates an access window owned by the application, shows it modally and releases it on every path.
template <class TAccess>
void ShowAccessWindow(TAccess*& global) {
  global = new TAccess(Application);
  try {
    global->ShowModal();
  } catch (...) {
    global->Release();
    global = nullptr;
    throw;
  }
  global->Release();
  global = nullptr;
}

}  // namespace

TModelo::TModelo(TComponent* owner) : TForm(owner) { CreateLayout(); }

void TModelo::PlaceTitleButtons() {
  bool catraca = btZCatracaZ->Visible();
  TTitleButtonLefts lefts = TitleButtonLefts(Width(), catraca);
  if (catraca) btZCatracaZ->SetLeft(lefts.Catraca);
  btYMinimizarY->SetLeft(lefts.Minimizar);
  btXMinimizarX->SetLeft(lefts.Bandeja);
}

void TModelo::FormShow(TObject*) {
  btZCatracaZ->SetVisible(BD->ModeloCatraca != 0 && BD->CatracaAtiva);
  PlaceTitleButtons();
  try {
    AjustaTermos(this);
  } catch (...) {
    // The substitution only touches texts; a failure must not stop the window from showing.
  }
  if (BD->TipoAcesso == kAcesso2)
    ShowAccessWindow(frmAcesso2);
  else if (BD->TipoAcesso >= kAcesso3)
    ShowAccessWindow(frmAcesso3);
}

void TModelo::FormResize(TObject*) { PlaceTitleButtons(); }

void TModelo::FormKeyDown(TObject*, std::uint16_t& key, TShiftState shift) {
  if (key == vkEscape) {
    TWinControl* focused = Screen->ActiveControl();
    bool keepsEsc = dynamic_cast<TCustomDateEdit*>(focused) || dynamic_cast<TCustomNumEdit*>(focused);
    if (!keepsEsc) Close();
  }
  if (IsCalculatorShortcut(key, shift)) BringUpCalculator();
}

void TModelo::BringUpCalculator() {
  try {
    os::TOsServices& os = os::Os();
    if (os::TWindowHandle calc = os.FindTopLevelWindow("scicalc", "")) {
      os.ShowTopLevelWindow(calc, os::TShowCommand::Show);
      os.BringToForeground(calc);
      return;
    }
    // By its full path in the system folder: a bare name would run a planted calc.exe.
    std::string path = os.SystemFolder() + "calc.exe";
    if (os.FileExists(path)) os.StartProcess(path, "\"" + path + "\"");
  } catch (...) {
    // The shortcut reports nothing.
  }
}

void TModelo::WMMove() {
  if (!BD || !BD->LimitaTela) return;
  TPoint p = ClampToScreen(Left(), Top(), Width(), Height(), Screen->Width(), Screen->Height());
  if (p.X != Left() || p.Y != Top()) SetBounds(p.X, p.Y, Width(), Height());
}

void TModelo::CreateParams(TCreateParams& params) {
  TForm::CreateParams(params);
  if (auto* owner = dynamic_cast<TWinControl*>(Owner())) {
    params.WndParent = owner;
    return;
  }
  if (TCustomForm* active = Screen->ActiveForm(); active && active != this) params.WndParent = active;
}

void TModelo::btXMinimizarXClick(TObject*) {
  BD->MinimizaBandeja = true;
  try {
    Application->Minimize();
  } catch (...) {
    BD->MinimizaBandeja = false;
    throw;
  }
  BD->MinimizaBandeja = false;
}

void TModelo::btYMinimizarYClick(TObject*) {
  BD->MinimizaBandeja = false;
  Application->Minimize();
}

}  // namespace qev
