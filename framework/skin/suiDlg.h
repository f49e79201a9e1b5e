// The skinned message and input dialogs: components that build a skinned window when shown.
#pragma once

#include <string>
#include <vector>

#include "framework/core/Form.h"
#include "framework/skin/Edits.h"
#include "framework/skin/SkinTypes.h"
#include "framework/skin/suiButton.h"
#include "framework/skin/suiForm.h"

namespace qev {

// The message text as a child window, so automation tools read it as that window's text.
class TsuiMessageText : public TWinControl {
 public:
  explicit TsuiMessageText(TComponent* owner);
  TNativeKind NativeKind() const override { return TNativeKind::StaticText; }
  void Paint(TCanvas& canvas) override;
};

// A picture only, painted by the dialog's window.
class TsuiDialogIcon : public TWinControl {
 public:
  TsuiDialogIcon(TComponent* owner, TsuiIconType type);
  bool HasOwnWindow() const override { return false; }
  TsuiIconType Type() const { return type_; }
  void Paint(TCanvas& canvas) override;

 private:
  TsuiIconType type_;
};

// The window a dialog shows; tests and the dialog read its parts.
class TsuiDialogForm : public TForm {
 public:
  explicit TsuiDialogForm(TComponent* owner);
  TsuiForm* Frame = nullptr;
  TsuiMessageText* TextControl = nullptr;
  TsuiDialogIcon* Icon = nullptr;
  TsuiEdit* Edit = nullptr;  // input dialogs only
  std::vector<TsuiButton*> Buttons;
  // The message or prompt shown.
  std::string Text() const { return TextControl ? TextControl->Caption() : std::string(); }
  void Paint(TCanvas& canvas) override;
};

struct TsuiDialogButton {
  std::string Caption;
  TModalResult Result = mrNone;
};

class TsuiMessageDialog : public TComponent {
 public:
  explicit TsuiMessageDialog(TComponent* owner);

  std::string Caption;
  std::string Text;
  TFont Font;         // the message text
  TFont CaptionFont;  // the title bar
  TsuiIconType IconType = TsuiIconType::suiNone;
  TCursor ButtonCursor = TCursor::crHandPoint;
  // Left to right; the first one has the focus.
  std::vector<TsuiDialogButton> Buttons = {{"OK", mrOk}};
  // Stored settings: every dialog is centred on the screen in the one look.
  TPosition Position = TPosition::poScreenCenter;
  TsuiUIStyle UIStyle = TsuiUIStyle::WinXP;

  // Shows the dialog and returns the modal result of the button pressed.
  TModalResult ShowModal();
};

class TsuiInputDialog : public TComponent {
 public:
  explicit TsuiInputDialog(TComponent* owner);

  std::string Caption;
  std::string PromptText;
  std::string ValueText;
  TFont Font;
  TFont CaptionFont;
  TCursor ButtonCursor = TCursor::crHandPoint;
  std::string OkCaption = "OK";
  std::string CancelCaption = "Cancelar";
  // Stored settings: every dialog is centred on the screen in the one look, and the typed text
  // shows as typed (the program's dialogs keep no password character).
  TPosition Position = TPosition::poScreenCenter;
  TsuiUIStyle UIStyle = TsuiUIStyle::WinXP;
  char PasswordChar = '\0';

  // Returns mrOk with ValueText set to what was typed, or mrCancel.
  TModalResult ShowModal();
};

}  // namespace qev
