// The stored settings of the installation window and of its components.
#include "components/Mylabel.h"
#include "framework/core/ExtCtrls.h"
#include "framework/skin/GradPan.h"
#include "framework/skin/SkinMetrics.h"
#include "framework/skin/suiCheckBox.h"
#include "framework/skin/suiComboBox.h"
#include "framework/skin/suiGroupBox.h"
#include "framework/skin/suiProgressBar.h"
#include "install/ufrmAtualizacao.h"

namespace qev {

namespace {

template <class T>
T* Place(TComponent* owner, TWinControl* parent, const char* name, TRect bounds) {
  auto* c = new T(owner);
  c->SetName(name);
  c->SetParent(parent);
  c->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
  return c;
}

}  // namespace

void TfrmAtualizacao::CreateInstallationLayout() {
  const char* caption = "  Sistema QEV :: Configuração do Controle de Acesso Topdata";
  SetName("frmAtualizacao");
  SetCaption(caption);
  suiForm1->SetCaption(caption);
  suiForm1->SetBounds(3, 0, 500, 391);
  btXMinimizarX->SetVisible(false);

  GradPan1 = Place<TGradPan>(this, suiForm1, "GradPan1", Bounds(0, 29, 500, 362));
  GradPan1->SetStartColor(clWhite);
  GradPan1->SetEndColor(clWhite);

  Image1 = Place<TImage>(this, GradPan1, "Image1", Bounds(1, 1, 164, 311));
  Image1->LoadJpegResource("SIDE_JPG");
  Image3 = Place<TImage>(this, GradPan1, "Image3", Bounds(183, 27, 169, 65));
  Image3->LoadJpegResource("LOGO_QEV_JPG");
  Image2 = Place<TImage>(this, GradPan1, "Image2", Bounds(373, 18, 109, 65));
  Image2->LoadJpegResource("LOGO_TOPDATA_JPG");

  Label3d1 = Place<TLabel3d>(this, GradPan1, "Label3d1", Bounds(182, 114, 197, 14));
  Label3d1->Font().Set(kSkinFontName, -12, 0, clWindowText);
  Label3d1->SetTransparent(true);
  Label3d1->SetAStyle3D(T3DEffect::Normal3d);
  Label3d1->SetAShadeLTSet(false);
  Label3d1->SetAutoSize(true);
  Label3d1->SetCaption("Selecione qual o modelo da catraca:");

  // Panel2 comes first in the tab order: "Fechar", "Instalar", then the list and the options.
  Panel2 = Place<TPanel>(this, GradPan1, "Panel2", Bounds(1, 312, 498, 49));
  Panel2->SetBevelOuter(TBevelCut::bvNone);
  Panel2->SetColor(ColorRGB(235, 237, 236));
  Bevel1 = Place<TBevel>(this, Panel2, "Bevel1", Bounds(0, 0, 651, 5));
  Bevel1->SetShape(TBevelShape::bsTopLine);
  Bevel1->SetStyle(TBevelStyle::bsLowered);

  btFechar = Place<TsuiButton>(this, Panel2, "btFechar", Bounds(408, 12, 80, 27));
  btInstalar = Place<TsuiButton>(this, Panel2, "btInstalar", Bounds(280, 12, 120, 27));
  for (auto [button, text] : {std::pair{btInstalar, "Instalar"}, std::pair{btFechar, "Fechar"}}) {
    button->SetCaption(text);
    button->Font().Set(kSkinFontName, -12, 0, clWindowText);
    button->SetCursor(TCursor::crHandPoint);
    button->SetUIStyle(TsuiUIStyle::WinXP);
  }
  btInstalar->OnClick = [this](TObject* s) { btInstalarClick(s); };
  btFechar->OnClick = [this](TObject* s) { btFecharClick(s); };

  cbEscolha = Place<TsuiComboBox>(this, GradPan1, "cbEscolha", Bounds(181, 133, 301, 22));
  cbEscolha->SetItems({"1 - Catraca de Cartão ( vuzUzurovo.exe )", "2 - Catraca Biométrica ( vuzUzurovo2.exe )"});
  cbEscolha->SetItemIndex(0);
  cbEscolha->SetItemHeight(16);
  cbEscolha->Font().Set(kSkinFontName, -12, fsBold, clWindowText);
  cbEscolha->SetUIStyle(TsuiUIStyle::WinXP);
  cbEscolha->SetBorderColor(ColorRGB(104, 104, 104));
  cbEscolha->SetArrowColor(clBlack);
  cbEscolha->SetButtonColor(ColorRGB(239, 235, 222));
  cbEscolha->OnChange = [this](TObject* s) { cbEscolhaChange(s); };

  suiGroupBox1 = Place<TsuiGroupBox>(this, GradPan1, "suiGroupBox1", Bounds(208, 166, 273, 106));
  suiGroupBox1->SetCaption(" Selecione qual o SDK ");
  suiGroupBox1->SetColor(ColorRGB(245, 245, 245));
  suiGroupBox1->SetBorderColor(ColorRGB(149, 149, 149));
  suiGroupBox1->Font().Set(kSkinFontName, -12, 0, clBlack);
  suiGroupBox1->SetUIStyle(TsuiUIStyle::WinXP);

  struct {
    TsuiRadioButton* TfrmAtualizacao::*field;
    const char* name;
    const char* caption;
    TRect bounds;
  } const options[] = {
      {&TfrmAtualizacao::opt1, "opt1", "Dll antiga", Bounds(19, 25, 70, 20)},
      {&TfrmAtualizacao::opt2, "opt2", "SDK EasyInner Versão 1", Bounds(19, 50, 152, 20)},
      {&TfrmAtualizacao::opt3, "opt3", "SDK EasyInner Versão 2", Bounds(19, 75, 167, 20)},
  };
  for (const auto& o : options) {
    auto* radio = Place<TsuiRadioButton>(this, suiGroupBox1, o.name, o.bounds);
    radio->Font().Set(kSkinFontName, -12, 0, clWindowText);
    radio->SetCaption(o.caption);
    radio->SetAutoSize(true);
    radio->SetTransparent(true);
    radio->SetTabStop(true);
    radio->SetUIStyle(TsuiUIStyle::WinXP);
    this->*o.field = radio;
  }
  opt3->SetChecked(true);
  opt3->Font().SetStyle(fsBold);
  for (TsuiRadioButton* radio : {opt1, opt2, opt3}) radio->OnClick = [this](TObject* s) { clickOpts(s); };

  progresso = Place<TsuiProgressBar>(this, GradPan1, "progresso", Bounds(208, 285, 273, 12));
  progresso->SetMin(0);
  progresso->SetMax(1);
  progresso->SetPosition(0);
  progresso->SetUIStyle(TsuiUIStyle::MacOS);
  progresso->SetColor(ColorRGB(231, 231, 231));
  progresso->SetBorderColor(ColorRGB(127, 127, 127));
  progresso->SetCaptionColor(clBlack);
  progresso->SetShowCaption(true);

  SetClientSize(506, 394);
}

}  // namespace qev
