// The stored settings of the base window and of its components.
#include "base/Layout.h"
#include "base/ufbase.h"
#include "framework/skin/SkinMetrics.h"

namespace qev {

namespace {

// 8 points: the window's own font and the skin's titles.
constexpr TFontSettings kWindowFont = {"MS Sans Serif", -11, kRegular, clWindowText};
// Used as the frame's font and as the caption font of all four dialogs, so the title bar and the
// dialog captions share one face, size and colour.
constexpr TFontSettings kTitleFont = {kSkinFontName, -11, fsBold, clWhite};
// 9 points: the texts of the dialogs.
constexpr TFontSettings kMessageFont = {kSkinFontName, -12, fsBold, clBlack};
// Only the search prompt uses it; it differs from kMessageFont only in weight.
constexpr TFontSettings kInputFont = {kSkinFontName, -12, kRegular, clBlack};

// A button row pairs a caption with the modal result that ShowModal hands back; msg_info and
// msg_atencao share this single OK row.
constexpr TDialogButtonRow kOk[] = {{"OK", mrOk}};
// Used only by msg_sn, whose callers tell yes from no by comparing ShowModal's result with mrYes
// or mrNo.
constexpr TDialogButtonRow kYesNo[] = {{"Sim", mrYes}, {"Não", mrNo}};

// The client area is 628 by 408; the frame row sits at left 3 with width 622 and height 405, so
// 628 - 625 and 408 - 405 leave 3 pixels of face colour on the right and bottom edges.
constexpr TWindowSettings kWindow = {
    .BorderStyle = TFormBorderStyle::bsSingle,
    .Position = TPosition::poScreenCenter,
    .KeyPreview = true,
    .Color = clBtnFace,
    .Font = kWindowFont,
    .ClientSize = TClientSize{628, 408},
};

// The three picture buttons of the title bar stand in one row; FormShow and FormResize give them
// their left positions.
constexpr TRect kTitleButtonBounds = Bounds(0, kTitleButtonTop, kTitleButtonSize, kTitleButtonSize);

// CreateLayout finds each row again by its Name, so renaming a row means renaming its lookup too;
// the three buttons name suiForm1 as their Parent and share one bounds value, and their left
// positions are set later.
constexpr TLayoutRow kRows[] = {
    {.Name = "suiForm1",
     .Kind = TKind::Frame,
     .Bounds = Bounds(3, 0, 622, 405),
     .Font = kTitleFont,
     .Color = ColorRGB(239, 235, 222),
     .Settings = TFrameSettings{.UIStyle = TsuiUIStyle::WinXP,
                                .UIStyleAutoUpdateSub = false,
                                .TitleBarCustom = false,
                                .BorderColor = kTitleBarColor,
                                .BorderWidth = 3,
                                .RoundCorner = 13,
                                .TitleBarDrawAppIcon = false,
                                .ControlBox = false,
                                .CloseButton = true,
                                .MaxButton = false,
                                .MinButton = false}},
    {.Name = "msg_info",
     .Kind = TKind::MessageDialog,
     .Caption = "  Atenção",
     .Font = kMessageFont,
     .Settings = TMessageDialogSettings{.CaptionFont = kTitleFont,
                                        .IconType = TsuiIconType::suiInformation,
                                        .Buttons = kOk,
                                        .Position = TPosition::poScreenCenter,
                                        .UIStyle = TsuiUIStyle::WinXP,
                                        .ButtonCursor = TCursor::crHandPoint}},
    {.Name = "msg_sn",
     .Kind = TKind::MessageDialog,
     .Caption = "  Atenção",
     .Font = kMessageFont,
     .Settings = TMessageDialogSettings{.CaptionFont = kTitleFont,
                                        .IconType = TsuiIconType::suiHelp,
                                        .Buttons = kYesNo,
                                        .Position = TPosition::poScreenCenter,
                                        .UIStyle = TsuiUIStyle::WinXP,
                                        .ButtonCursor = TCursor::crHandPoint}},
    {.Name = "msg_atencao",
     .Kind = TKind::MessageDialog,
     .Caption = " Atenção",
     .Font = kMessageFont,
     .Settings = TMessageDialogSettings{.CaptionFont = kTitleFont,
                                        .IconType = TsuiIconType::suiStop,
                                        .Buttons = kOk,
                                        .Position = TPosition::poScreenCenter,
                                        .UIStyle = TsuiUIStyle::WinXP,
                                        .ButtonCursor = TCursor::crHandPoint}},
    {.Name = "msg_procura",
     .Kind = TKind::InputDialog,
     .Caption = "  Procurar",
     .Font = kInputFont,
     .Settings = TInputDialogSettings{.CaptionFont = kTitleFont,
                                      .PromptText = "Procurar por:",
                                      .PasswordChar = '\0',
                                      .OkCaption = "OK",
                                      .CancelCaption = "Cancelar"}},
    {.Name = "btXMinimizarX",
     .Kind = TKind::ImageButton,
     .Parent = "suiForm1",
     .Bounds = kTitleButtonBounds,
     .Cursor = TCursor::crHandPoint,
     .Hint = "Minimizar para a Área de Notificação",
     .Visible = true,
     .TabStop = false,
     .Settings = TImageButtonSettings{.Glyph = TTitleGlyph::Tray,
                                      .AutoSize = false,
                                      .DrawFocused = false,
                                      .Stretch = false,
                                      .Transparent = false}},
    {.Name = "btYMinimizarY",
     .Kind = TKind::ImageButton,
     .Parent = "suiForm1",
     .Bounds = kTitleButtonBounds,
     .Cursor = TCursor::crHandPoint,
     .Hint = "Minimizar o sistema",
     .Visible = true,
     .TabStop = false,
     .Settings = TImageButtonSettings{.Glyph = TTitleGlyph::Minimize,
                                      .AutoSize = false,
                                      .DrawFocused = false,
                                      .Stretch = false,
                                      .Transparent = false}},
    // Shown by FormShow only when the settings name a turnstile module.
    {.Name = "btZCatracaZ",
     .Kind = TKind::ImageButton,
     .Parent = "suiForm1",
     .Bounds = kTitleButtonBounds,
     .Cursor = TCursor::crHandPoint,
     .Hint = "Abrir o Controle da Catraca",
     .Visible = false,
     .TabStop = false,
     .Settings = TImageButtonSettings{.Glyph = TTitleGlyph::Turnstile,
                                      .AutoSize = true,
                                      .DrawFocused = false,
                                      .Stretch = false,
                                      .Transparent = false}},
};

}  // namespace

// BuildLayout receives the window settings, the rows and a callback; the callback looks components
// up by the same names the rows give them, so a row added to kRows needs a matching lookup here
// before its field is used.
void TModelo::CreateLayout() {
  BuildLayout(*this, kWindow, kRows, [this] {
    // Each lookup names the type that its row's Kind builds, and each name string must match the
    // row's Name exactly.
    suiForm1 = LayoutComponent<TsuiForm>(*this, "suiForm1");
    msg_info = LayoutComponent<TsuiMessageDialog>(*this, "msg_info");
    msg_procura = LayoutComponent<TsuiInputDialog>(*this, "msg_procura");
    msg_sn = LayoutComponent<TsuiMessageDialog>(*this, "msg_sn");
    msg_atencao = LayoutComponent<TsuiMessageDialog>(*this, "msg_atencao");
    btXMinimizarX = LayoutComponent<TsuiImageButton>(*this, "btXMinimizarX");
    btYMinimizarY = LayoutComponent<TsuiImageButton>(*this, "btYMinimizarY");
    btZCatracaZ = LayoutComponent<TsuiImageButton>(*this, "btZCatracaZ");

    // These assignments dereference the fields filled just above, so the lookups have to come
    // first; each handler captures this and so binds the event to this window's own method.
    btXMinimizarX->OnClick = [this](TObject* s) { btXMinimizarXClick(s); };
    btYMinimizarY->OnClick = [this](TObject* s) { btYMinimizarYClick(s); };
    btZCatracaZ->OnClick = [this](TObject* s) { btZCatracaZClick(s); };
    // The key arrives by reference, so FormKeyDown can change or clear it; with KeyPreview set in
    // kWindow, the window sees keys before the focused control does.
    OnKeyDown = [this](TObject* s, std::uint16_t& key, TShiftState shift) { FormKeyDown(s, key, shift); };
    OnResize = [this](TObject* s) { FormResize(s); };
    OnShow = [this](TObject* s) { FormShow(s); };
  });
}

}  // namespace qev
