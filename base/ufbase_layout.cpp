// The stored settings of the base window and of its components.
#include "base/ufbase.h"
#include "framework/skin/SkinMetrics.h"
#include "framework/skin/SkinPictures.h"

namespace qev {

namespace {

struct TImageButtonSpec {
  TsuiImageButton* TModelo::*field;
  const char* name;
  const char* hint;
  bool visible;
  bool autoSize;
  TTitleGlyph glyph;
  void (TModelo::*click)(TObject*);
};

const TImageButtonSpec imageButtons[] = {
    {&TModelo::btXMinimizarX, "btXMinimizarX", "Minimizar para a Área de Notificação", true, false, TTitleGlyph::Tray,
     &TModelo::btXMinimizarXClick},
    {&TModelo::btYMinimizarY, "btYMinimizarY", "Minimizar o sistema", true, false, TTitleGlyph::Minimize,
     &TModelo::btYMinimizarYClick},
    {&TModelo::btZCatracaZ, "btZCatracaZ", "Abrir o Controle da Catraca", false, true, TTitleGlyph::Turnstile,
     &TModelo::btZCatracaZClick},
};

struct TDialogSpec {
  TsuiMessageDialog* TModelo::*field;
  const char* name;
  const char* caption;
  TsuiIconType icon;
  std::vector<TsuiDialogButton> buttons;
};

}  // namespace

void TModelo::CreateLayout() {
  SetBorderStyle(TFormBorderStyle::bsSingle);
  SetPosition(TPosition::poScreenCenter);
  SetKeyPreview(true);
  SetColor(clBtnFace);
  Font().SetName("MS Sans Serif");
  Font().SetHeight(-11);
  Font().SetColor(clWindowText);

  suiForm1 = new TsuiForm(this);
  suiForm1->SetName("suiForm1");
  suiForm1->SetParent(this);
  suiForm1->SetBounds(3, 0, 622, 405);
  suiForm1->SetUIStyle(TsuiUIStyle::WinXP);
  suiForm1->SetUIStyleAutoUpdateSub(false);
  suiForm1->SetTitleBarCustom(false);
  suiForm1->SetBorderColor(kTitleBarColor);
  suiForm1->SetBorderWidth(3);
  suiForm1->SetColor(ColorRGB(239, 235, 222));
  suiForm1->SetRoundCorner(13);
  suiForm1->SetTitleBarDrawAppIcon(false);
  suiForm1->Font().Set(kSkinFontName, -11, fsBold, clWhite);
  suiForm1->ControlBox.Visible = false;
  suiForm1->Close.Visible = true;
  suiForm1->Max.Visible = false;
  suiForm1->Min.Visible = false;

  const TDialogSpec dialogs[] = {
      {&TModelo::msg_info, "msg_info", "  Atenção", TsuiIconType::suiInformation, {{"OK", mrOk}}},
      {&TModelo::msg_sn, "msg_sn", "  Atenção", TsuiIconType::suiHelp, {{"Sim", mrYes}, {"Não", mrNo}}},
      {&TModelo::msg_atencao, "msg_atencao", " Atenção", TsuiIconType::suiStop, {{"OK", mrOk}}},
  };
  for (const auto& d : dialogs) {
    auto* dlg = new TsuiMessageDialog(this);
    dlg->SetName(d.name);
    dlg->Caption = d.caption;
    dlg->IconType = d.icon;
    dlg->Buttons = d.buttons;
    dlg->Position = TPosition::poScreenCenter;
    dlg->UIStyle = TsuiUIStyle::WinXP;
    dlg->ButtonCursor = TCursor::crHandPoint;
    dlg->CaptionFont.Set(kSkinFontName, -11, fsBold, clWhite);
    dlg->Font.Set(kSkinFontName, -12, fsBold, clBlack);
    this->*d.field = dlg;
  }
  msg_procura = new TsuiInputDialog(this);
  msg_procura->SetName("msg_procura");
  msg_procura->Caption = "  Procurar";
  msg_procura->PromptText = "Procurar por:";
  msg_procura->PasswordChar = '\0';
  msg_procura->OkCaption = "OK";
  msg_procura->CancelCaption = "Cancelar";
  msg_procura->CaptionFont.Set(kSkinFontName, -11, fsBold, clWhite);
  msg_procura->Font.Set(kSkinFontName, -12, 0, clBlack);

  for (const auto& b : imageButtons) {
    auto* button = new TsuiImageButton(this);
    button->SetName(b.name);
    button->SetParent(suiForm1);
    button->SetBounds(0, kTitleButtonTop, kTitleButtonSize, kTitleButtonSize);
    button->SetHint(b.hint);
    button->SetVisible(b.visible);
    button->SetTabStop(false);
    button->SetAutoSize(b.autoSize);
    button->SetCursor(TCursor::crHandPoint);
    button->SetDrawFocused(false);
    button->SetStretch(false);
    button->SetTransparent(false);
    UseTitleGlyph(*button, b.glyph);
    button->OnClick = [this, click = b.click](TObject* sender) { (this->*click)(sender); };
    this->*b.field = button;
  }

  OnKeyDown = [this](TObject* s, std::uint16_t& key, TShiftState shift) { FormKeyDown(s, key, shift); };
  OnResize = [this](TObject* s) { FormResize(s); };
  OnShow = [this](TObject* s) { FormShow(s); };

  SetClientSize(628, 408);
}

}  // namespace qev
