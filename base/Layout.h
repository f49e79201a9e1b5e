// Windows described as tables, constant data the compiler lays out in the program's read-only
// section (no code builds them): the window's own settings and one row per component, read by one
// builder. A row gives the component's name, kind, parent, bounds, caption and font, the settings
// every control has, then the settings of its kind; what a row leaves out keeps the component's
// own value. Behaviour stays out of the tables: each window binds its handlers after the build.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "components/Mylabel.h"
#include "framework/core/Exception.h"
#include "framework/core/ExtCtrls.h"
#include "framework/core/Form.h"
#include "framework/skin/SkinPictures.h"
#include "framework/skin/SkinTypes.h"
#include "framework/skin/suiDlg.h"

namespace qev {

struct TFontSettings {
  const char* Name;
  int Height;  // character height in pixels, negative: 11 is 8 points and 12 is 9 points at 96 dpi
  TFontStyles Style;
  TColor Color;
};

// No style: neither bold, italic, underlined nor struck out.
constexpr TFontStyles kRegular = 0;

constexpr TFontSettings Bold(TFontSettings font) {
  font.Style |= fsBold;
  return font;
}

struct TClientSize {
  int Width;
  int Height;
};

struct TWindowSettings {
  const char* Name = nullptr;
  const char* Caption = nullptr;
  std::optional<TFormBorderStyle> BorderStyle{};
  std::optional<TPosition> Position{};
  std::optional<bool> KeyPreview{};
  std::optional<TColor> Color{};
  std::optional<TFontSettings> Font{};
  // The size, outer or of the client area; set last, after the handlers are bound.
  std::optional<TRect> Bounds{};
  std::optional<TClientSize> ClientSize{};
};

enum class TKind {
  Inherited,  // made by the base window; the row changes only what it gives
  Frame,
  MessageDialog,
  InputDialog,
  ImageButton,
  GradientPanel,
  Image,
  Label3d,
  Panel,
  Bevel,
  Button,
  ComboBox,
  GroupBox,
  RadioButton,
  ProgressBar,
};

struct TFrameSettings {
  std::optional<TsuiUIStyle> UIStyle{};
  std::optional<bool> UIStyleAutoUpdateSub{};
  std::optional<bool> TitleBarCustom{};
  std::optional<TColor> BorderColor{};
  std::optional<int> BorderWidth{};
  std::optional<int> RoundCorner{};
  std::optional<bool> TitleBarDrawAppIcon{};
  // Which of the frame's own title-bar buttons show.
  std::optional<bool> ControlBox{}, CloseButton{}, MaxButton{}, MinButton{};
};

struct TDialogButtonRow {
  const char* Caption;
  TModalResult Result;
};

// A dialog's row caption is its title, its row font that of the message.
struct TMessageDialogSettings {
  std::optional<TFontSettings> CaptionFont{};
  std::optional<TsuiIconType> IconType{};
  std::span<const TDialogButtonRow> Buttons{};
  std::optional<TPosition> Position{};
  std::optional<TsuiUIStyle> UIStyle{};
  std::optional<TCursor> ButtonCursor{};
};

struct TInputDialogSettings {
  std::optional<TFontSettings> CaptionFont{};
  const char* PromptText = nullptr;
  std::optional<char> PasswordChar{};
  const char* OkCaption = nullptr;
  const char* CancelCaption = nullptr;
};

struct TImageButtonSettings {
  std::optional<TTitleGlyph> Glyph{};
  std::optional<bool> AutoSize{};
  std::optional<bool> DrawFocused{};
  std::optional<bool> Stretch{};
  std::optional<bool> Transparent{};
};

struct TGradientPanelSettings {
  std::optional<TColor> StartColor{};
  std::optional<TColor> EndColor{};
};

struct TImageSettings {
  const char* JpegResource = nullptr;
};

struct TLabel3dSettings {
  std::optional<bool> Transparent{};
  std::optional<T3DEffect> AStyle3D{};
  std::optional<bool> AShadeLTSet{};
  std::optional<bool> AutoSize{};
  // The windowed control the label names; it may come later in the table.
  const char* FocusControl = nullptr;
};

struct TPanelSettings {
  std::optional<TBevelCut> BevelOuter{};
};

struct TBevelSettings {
  std::optional<TBevelShape> Shape{};
  std::optional<TBevelStyle> Style{};
};

struct TButtonSettings {
  std::optional<TsuiUIStyle> UIStyle{};
};

struct TComboBoxSettings {
  std::span<const char* const> Items{};
  std::optional<int> ItemIndex{};
  std::optional<int> ItemHeight{};
  std::optional<TsuiUIStyle> UIStyle{};
  std::optional<TColor> BorderColor{};
  std::optional<TColor> ArrowColor{};
  std::optional<TColor> ButtonColor{};
};

struct TGroupBoxSettings {
  std::optional<TsuiUIStyle> UIStyle{};
  std::optional<TColor> BorderColor{};
};

struct TRadioButtonSettings {
  std::optional<bool> AutoSize{};
  std::optional<bool> Transparent{};
  std::optional<TsuiUIStyle> UIStyle{};
  std::optional<bool> Checked{};
};

struct TProgressBarSettings {
  std::optional<int> Min{};
  std::optional<int> Max{};
  std::optional<int> Position{};
  std::optional<TsuiUIStyle> UIStyle{};
  std::optional<TColor> BorderColor{};
  std::optional<TColor> CaptionColor{};
  std::optional<bool> ShowCaption{};
};

using TKindSettings =
    std::variant<std::monostate, TFrameSettings, TMessageDialogSettings, TInputDialogSettings, TImageButtonSettings,
                 TGradientPanelSettings, TImageSettings, TLabel3dSettings, TPanelSettings, TBevelSettings,
                 TButtonSettings, TComboBoxSettings, TGroupBoxSettings, TRadioButtonSettings, TProgressBarSettings>;

struct TLayoutRow {
  const char* Name;
  TKind Kind;
  const char* Parent = nullptr;  // a control made before it; none: the window itself
  std::optional<TRect> Bounds{};
  const char* Caption = nullptr;
  std::optional<TFontSettings> Font{};
  std::optional<TColor> Color{};
  std::optional<TCursor> Cursor{};
  const char* Hint = nullptr;
  std::optional<bool> Visible{};
  std::optional<bool> TabStop{};
  TKindSettings Settings{};
};

// Applies the window's settings, makes the rows' components in table order (owned by the window,
// which decides z-order, tab order and destruction order), calls bind, then sizes the window, so
// that the resize this raises already reaches the handlers that bind attached.
// A row that does not fit its kind, names a parent not made yet or a label's control that the window
// lacks raises Exception.
void BuildLayout(TCustomForm& window, const TWindowSettings& settings, std::span<const TLayoutRow> rows,
                 const std::function<void()>& bind = {});

// The component a row made, as the class its field holds; raises Exception when there is none.
template <class T>
T* LayoutComponent(const TCustomForm& window, const char* name) {
  auto* component = dynamic_cast<T*>(window.FindComponent(name));
  if (!component) throw Exception(std::string("Layout: no ") + name + " of the class its field holds");
  return component;
}

}  // namespace qev
