// The stored settings of the installation window and of its components.
#include "base/Layout.h"
#include "framework/skin/GradPan.h"
#include "framework/skin/SkinMetrics.h"
#include "framework/skin/suiCheckBox.h"
#include "framework/skin/suiComboBox.h"
#include "framework/skin/suiGroupBox.h"
#include "framework/skin/suiProgressBar.h"
#include "install/ufrmAtualizacao.h"

namespace qev {

namespace {

// Starts with two spaces and serves both as the window's caption and as suiForm1's caption. The
// end-to-end driver finds the main window by MainTitle, which holds the same text with the same
// two leading spaces, so the two must change together.
constexpr const char* kCaption = "  Sistema QEV :: Configuração do Controle de Acesso Topdata";

// 9 points: the text of the window's controls, and the group box's caption in black.
constexpr TFontSettings kText = {kSkinFontName, -12, kRegular, clWindowText};
// Same face and size as kText, but fixed black instead of clWindowText, so the group box caption
// does not follow the system's window-text colour.
constexpr TFontSettings kGroupCaption = {kSkinFontName, -12, kRegular, clBlack};

// The client area leaves a margin around suiForm1: at Bounds(3, 0, 500, 391) the frame ends at x =
// 503 and y = 391, three pixels inside the 506 by 394 client size on the right and at the bottom.
constexpr TWindowSettings kWindow = {
    .Name = "frmAtualizacao",
    .Caption = kCaption,
    .ClientSize = TClientSize{506, 394},
};

// The item order is the model number: cbEscolha's ItemIndex goes straight to InstallationPlan and
// DescribeChoice, EscolheInstalacao sets it from its model argument, and the driver's ChooseModel
// selects by the same index, so swapping these two entries would put each label on the other
// model's plan.
constexpr const char* kModels[] = {"1 - Catraca de Cartão ( vuzUzurovo.exe )",
                                   "2 - Catraca Biométrica ( vuzUzurovo2.exe )"};

// Each Parent names a row earlier in this array, and CreateInstallationLayout looks components up
// by these Names, so renaming a row means renaming its lookup as well.
constexpr TLayoutRow kRows[] = {
    // What this window changes in the base window's frame.
    {.Name = "suiForm1", .Kind = TKind::Inherited, .Bounds = Bounds(3, 0, 500, 391), .Caption = kCaption},
    {.Name = "btXMinimizarX", .Kind = TKind::Inherited, .Visible = false},

    // White from edge to edge of the frame below its title bar.
    {.Name = "GradPan1",
     .Kind = TKind::GradientPanel,
     .Parent = "suiForm1",
     .Bounds = Bounds(0, kTitleBarHeight, 500, 391 - kTitleBarHeight),
     .Settings = TGradientPanelSettings{.StartColor = clWhite, .EndColor = clWhite}},
    {.Name = "Image1",
     .Kind = TKind::Image,
     .Parent = "GradPan1",
     .Bounds = Bounds(1, 1, 164, 311),
     .Settings = TImageSettings{.JpegResource = "SIDE_JPG"}},
    {.Name = "Image3",
     .Kind = TKind::Image,
     .Parent = "GradPan1",
     .Bounds = Bounds(183, 27, 169, 65),
     .Settings = TImageSettings{.JpegResource = "LOGO_QEV_JPG"}},
    {.Name = "Image2",
     .Kind = TKind::Image,
     .Parent = "GradPan1",
     .Bounds = Bounds(373, 18, 109, 65),
     .Settings = TImageSettings{.JpegResource = "LOGO_TOPDATA_JPG"}},
    {.Name = "Label3d1",
     .Kind = TKind::Label3d,
     .Parent = "GradPan1",
     .Bounds = Bounds(182, 114, 197, 14),
     .Caption = "Selecione qual o modelo da catraca:",
     .Font = kText,
     .Settings = TLabel3dSettings{.Transparent = true,
                                  .AStyle3D = T3DEffect::Normal3d,
                                  .AShadeLTSet = false,
                                  .AutoSize = true,
                                  .FocusControl = "cbEscolha"}},

    // The strip along the bottom; made before the list so that "Fechar" and "Instalar" come
    // first in the tab order.
    {.Name = "Panel2",
     .Kind = TKind::Panel,
     .Parent = "GradPan1",
     .Bounds = Bounds(1, 312, 498, 49),
     .Color = ColorRGB(235, 237, 236),
     .Settings = TPanelSettings{.BevelOuter = TBevelCut::bvNone}},
    // The separator above the buttons, wider than the strip and cut by it.
    {.Name = "Bevel1",
     .Kind = TKind::Bevel,
     .Parent = "Panel2",
     .Bounds = Bounds(0, 0, 651, 5),
     .Settings = TBevelSettings{.Shape = TBevelShape::bsTopLine, .Style = TBevelStyle::bsLowered}},
    {.Name = "btFechar",
     .Kind = TKind::Button,
     .Parent = "Panel2",
     .Bounds = Bounds(408, 12, 80, 27),
     .Caption = "Fechar",
     .Font = kText,
     .Cursor = TCursor::crHandPoint,
     .Settings = TButtonSettings{.UIStyle = TsuiUIStyle::WinXP}},
    {.Name = "btInstalar",
     .Kind = TKind::Button,
     .Parent = "Panel2",
     .Bounds = Bounds(280, 12, 120, 27),
     .Caption = "Instalar",
     .Font = kText,
     .Cursor = TCursor::crHandPoint,
     .Settings = TButtonSettings{.UIStyle = TsuiUIStyle::WinXP}},

    {.Name = "cbEscolha",
     .Kind = TKind::ComboBox,
     .Parent = "GradPan1",
     .Bounds = Bounds(181, 133, 301, 22),
     .Font = Bold(kText),
     .Settings = TComboBoxSettings{.Items = kModels,
                                   .ItemIndex = 0,
                                   .ItemHeight = 16,
                                   .UIStyle = TsuiUIStyle::WinXP,
                                   .BorderColor = ColorRGB(104, 104, 104),
                                   .ArrowColor = clBlack,
                                   .ButtonColor = ColorRGB(239, 235, 222)}},
    {.Name = "suiGroupBox1",
     .Kind = TKind::GroupBox,
     .Parent = "GradPan1",
     .Bounds = Bounds(208, 166, 273, 106),
     .Caption = " Selecione qual o SDK ",
     .Font = kGroupCaption,
     .Color = ColorRGB(245, 245, 245),
     .Settings = TGroupBoxSettings{.UIStyle = TsuiUIStyle::WinXP, .BorderColor = ColorRGB(149, 149, 149)}},
    {.Name = "opt1",
     .Kind = TKind::RadioButton,
     .Parent = "suiGroupBox1",
     .Bounds = Bounds(19, 25, 70, 20),
     .Caption = "Dll antiga",
     .Font = kText,
     .TabStop = true,
     .Settings = TRadioButtonSettings{.AutoSize = true, .Transparent = true, .UIStyle = TsuiUIStyle::WinXP}},
    {.Name = "opt2",
     .Kind = TKind::RadioButton,
     .Parent = "suiGroupBox1",
     .Bounds = Bounds(19, 50, 152, 20),
     .Caption = "SDK EasyInner Versão 1",
     .Font = kText,
     .TabStop = true,
     .Settings = TRadioButtonSettings{.AutoSize = true, .Transparent = true, .UIStyle = TsuiUIStyle::WinXP}},
    // Selected at start, and bold as clickOpts makes the selected option.
    {.Name = "opt3",
     .Kind = TKind::RadioButton,
     .Parent = "suiGroupBox1",
     .Bounds = Bounds(19, 75, 167, 20),
     .Caption = "SDK EasyInner Versão 2",
     .Font = Bold(kText),
     .TabStop = true,
     .Settings =
         TRadioButtonSettings{.AutoSize = true, .Transparent = true, .UIStyle = TsuiUIStyle::WinXP, .Checked = true}},
    {.Name = "progresso",
     .Kind = TKind::ProgressBar,
     .Parent = "GradPan1",
     .Bounds = Bounds(208, 285, 273, 12),
     .Color = ColorRGB(231, 231, 231),
     .Settings = TProgressBarSettings{.Min = 0,
                                      .Max = 1,
                                      .Position = 0,
                                      .UIStyle = TsuiUIStyle::MacOS,
                                      .BorderColor = ColorRGB(127, 127, 127),
                                      .CaptionColor = clBlack,
                                      .ShowCaption = true}},
};

}  // namespace

// BuildLayout makes the window from kWindow and kRows and then runs this lambda, which binds the
// form's component pointers to the rows by name and attaches the event handlers; every control
// pointer used by btInstalarClick, GravaRecurso, EscolheInstalacao and InstalaSemPerguntas is
// assigned here.
void TfrmAtualizacao::CreateInstallationLayout() {
  BuildLayout(*this, kWindow, kRows, [this] {
    GradPan1 = LayoutComponent<TGradPan>(*this, "GradPan1");
    Panel2 = LayoutComponent<TPanel>(*this, "Panel2");
    Bevel1 = LayoutComponent<TBevel>(*this, "Bevel1");
    btFechar = LayoutComponent<TsuiButton>(*this, "btFechar");
    btInstalar = LayoutComponent<TsuiButton>(*this, "btInstalar");
    Image1 = LayoutComponent<TImage>(*this, "Image1");
    cbEscolha = LayoutComponent<TsuiComboBox>(*this, "cbEscolha");
    suiGroupBox1 = LayoutComponent<TsuiGroupBox>(*this, "suiGroupBox1");
    // opt1, opt2 and opt3 are SDK choices 1, 2 and 3, as btInstalarClick reads them and
    // EscolheInstalacao sets them; with neither opt1 nor opt2 checked, the choice counts as 3.
    opt1 = LayoutComponent<TsuiRadioButton>(*this, "opt1");
    opt2 = LayoutComponent<TsuiRadioButton>(*this, "opt2");
    Label3d1 = LayoutComponent<TLabel3d>(*this, "Label3d1");
    opt3 = LayoutComponent<TsuiRadioButton>(*this, "opt3");
    // progresso is the bar that btInstalarClick resets to 0 and gives FullPlanLength as its
    // maximum, and that GravaRecurso advances by one for each file written.
    progresso = LayoutComponent<TsuiProgressBar>(*this, "progresso");
    Image2 = LayoutComponent<TImage>(*this, "Image2");
    Image3 = LayoutComponent<TImage>(*this, "Image3");

    btFechar->OnClick = [this](TObject* s) { btFecharClick(s); };
    btInstalar->OnClick = [this](TObject* s) { btInstalarClick(s); };
    // All three options share clickOpts, which is passed the clicked button as its sender.
    for (TsuiRadioButton* option : {opt1, opt2, opt3}) option->OnClick = [this](TObject* s) { clickOpts(s); };
    // The driver's ChooseModel follows CB_SETCURSEL with a CBN_SELCHANGE so that this handler runs
    // as on a real selection, and EscolheInstalacao calls cbEscolhaChange itself after
    // SetItemIndex.
    cbEscolha->OnChange = [this](TObject* s) { cbEscolhaChange(s); };
  });
}

}  // namespace qev
