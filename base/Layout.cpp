/*
 * BuildLayout walks a constant table of rows, creating each component or finding the one the base
 * window already made. It applies the settings that every control shares, then dispatches the
 * row's kind-specific settings through a variant visitor. Any mismatch between a row and the
 * component it reaches raises an Exception naming the row. Labels are linked to their controls in
 * a second pass, after every row exists, and only then are the handlers bound and the window
 * sized.
 */
#include "base/Layout.h"

#include "framework/skin/GradPan.h"
#include "framework/skin/suiButton.h"
#include "framework/skin/suiCheckBox.h"
#include "framework/skin/suiComboBox.h"
#include "framework/skin/suiForm.h"
#include "framework/skin/suiGroupBox.h"
#include "framework/skin/suiProgressBar.h"

namespace qev {

namespace {

[[noreturn]] void Fail(const TLayoutRow& row, const std::string& what) {
  // Every message carries the row's name, so a bad table entry can be found from the exception
  // text alone.
  throw Exception(std::string("Layout row ") + row.Name + ": " + what);
}

void SetFont(TFont& font, const TFontSettings& s) { font.Set(s.Name, s.Height, s.Style, s.Color); }

// Maps each kind to its concrete class, owned by owner; Inherited yields nullptr, and BuildLayout
// calls this only for the other kinds.
TComponent* Make(TKind kind, TComponent* owner) {
  switch (kind) {
    case TKind::Frame: return new TsuiForm(owner);
    case TKind::MessageDialog: return new TsuiMessageDialog(owner);
    case TKind::InputDialog: return new TsuiInputDialog(owner);
    case TKind::ImageButton: return new TsuiImageButton(owner);
    case TKind::GradientPanel: return new TGradPan(owner);
    case TKind::Image: return new TImage(owner);
    case TKind::Label3d: return new TLabel3d(owner);
    case TKind::Panel: return new TPanel(owner);
    case TKind::Bevel: return new TBevel(owner);
    case TKind::Button: return new TsuiButton(owner);
    case TKind::ComboBox: return new TsuiComboBox(owner);
    case TKind::GroupBox: return new TsuiGroupBox(owner);
    case TKind::RadioButton: return new TsuiRadioButton(owner);
    case TKind::ProgressBar: return new TsuiProgressBar(owner);
    case TKind::Inherited: break;
  }
  return nullptr;
}

void ApplyControl(TCustomForm& window, TControl& c, const TLayoutRow& row) {
  if (row.Kind != TKind::Inherited) {
    // New components default to the window as their parent; a named parent must already exist and
    // be windowed, which is why the order of the table matters.
    TWinControl* parent = &window;
    if (row.Parent) {
      parent = dynamic_cast<TWinControl*>(window.FindComponent(row.Parent));
      if (!parent) Fail(row, std::string("no windowed parent ") + row.Parent + " made before it");
    }
    c.SetParent(parent);
  } else if (row.Parent) {
    Fail(row, "an inherited component keeps its parent");
  }
  if (row.Bounds) c.SetBounds(row.Bounds->Left, row.Bounds->Top, row.Bounds->Width(), row.Bounds->Height());
  if (row.Caption) c.SetCaption(row.Caption);
  if (row.Font) SetFont(c.Font(), *row.Font);
  if (row.Color) c.SetColor(*row.Color);
  if (row.Cursor) c.SetCursor(*row.Cursor);
  if (row.Hint) c.SetHint(row.Hint);
  if (row.Visible) c.SetVisible(*row.Visible);
  // TabStop needs a windowed control; asking for it on a windowless one fails instead of being
  // ignored.
  if (row.TabStop) {
    auto* w = dynamic_cast<TWinControl*>(&c);
    if (!w) Fail(row, "a windowless control takes no focus");
    w->SetTabStop(*row.TabStop);
  }
}

// Dialogs are not controls: only the caption and the font of a row apply, to the dialog's own.
void CheckDialogRow(const TLayoutRow& row) {
  // Any control-only field on a dialog row fails, so a misplaced field never goes silently unused.
  if (row.Parent || row.Bounds || row.Color || row.Cursor || row.Hint || row.Visible || row.TabStop)
    Fail(row, "a dialog has only a caption, a font and its own settings");
}

// The settings of one kind, applied to the component of that kind.
class TApplyKind {
 public:
  TApplyKind(TComponent& c, const TLayoutRow& row) : c_(c), row_(row) {}

  void operator()(std::monostate) const {}

  void operator()(const TFrameSettings& s) const {
    auto& f = As<TsuiForm>();
    if (s.UIStyle) f.SetUIStyle(*s.UIStyle);
    if (s.UIStyleAutoUpdateSub) f.SetUIStyleAutoUpdateSub(*s.UIStyleAutoUpdateSub);
    if (s.TitleBarCustom) f.SetTitleBarCustom(*s.TitleBarCustom);
    if (s.BorderColor) f.SetBorderColor(*s.BorderColor);
    if (s.BorderWidth) f.SetBorderWidth(*s.BorderWidth);
    if (s.RoundCorner) f.SetRoundCorner(*s.RoundCorner);
    if (s.TitleBarDrawAppIcon) f.SetTitleBarDrawAppIcon(*s.TitleBarDrawAppIcon);
    if (s.ControlBox) f.ControlBox.Visible = *s.ControlBox;
    if (s.CloseButton) f.Close.Visible = *s.CloseButton;
    if (s.MaxButton) f.Max.Visible = *s.MaxButton;
    if (s.MinButton) f.Min.Visible = *s.MinButton;
  }

  void operator()(const TMessageDialogSettings& s) const {
    auto& d = As<TsuiMessageDialog>();
    CheckDialogRow(row_);
    if (row_.Caption) d.Caption = row_.Caption;
    if (s.IconType) d.IconType = *s.IconType;
    // A non-empty span replaces the dialog's buttons as a whole; an empty one keeps the existing
    // buttons.
    if (!s.Buttons.empty()) {
      d.Buttons.clear();
      for (const TDialogButtonRow& b : s.Buttons) d.Buttons.push_back({b.Caption, b.Result});
    }
    if (s.Position) d.Position = *s.Position;
    if (s.UIStyle) d.UIStyle = *s.UIStyle;
    if (s.ButtonCursor) d.ButtonCursor = *s.ButtonCursor;
    if (s.CaptionFont) SetFont(d.CaptionFont, *s.CaptionFont);
    if (row_.Font) SetFont(d.Font, *row_.Font);
  }

  void operator()(const TInputDialogSettings& s) const {
    auto& d = As<TsuiInputDialog>();
    CheckDialogRow(row_);
    if (row_.Caption) d.Caption = row_.Caption;
    if (s.PromptText) d.PromptText = s.PromptText;
    if (s.PasswordChar) d.PasswordChar = *s.PasswordChar;
    if (s.OkCaption) d.OkCaption = s.OkCaption;
    if (s.CancelCaption) d.CancelCaption = s.CancelCaption;
    if (s.CaptionFont) SetFont(d.CaptionFont, *s.CaptionFont);
    if (row_.Font) SetFont(d.Font, *row_.Font);
  }

  void operator()(const TImageButtonSettings& s) const {
    auto& b = As<TsuiImageButton>();
    if (s.AutoSize) b.SetAutoSize(*s.AutoSize);
    if (s.DrawFocused) b.SetDrawFocused(*s.DrawFocused);
    if (s.Stretch) b.SetStretch(*s.Stretch);
    if (s.Transparent) b.SetTransparent(*s.Transparent);
    if (s.Glyph) UseTitleGlyph(b, *s.Glyph);
  }

  void operator()(const TGradientPanelSettings& s) const {
    auto& p = As<TGradPan>();
    if (s.StartColor) p.SetStartColor(*s.StartColor);
    if (s.EndColor) p.SetEndColor(*s.EndColor);
  }

  void operator()(const TImageSettings& s) const {
    auto& i = As<TImage>();
    if (s.JpegResource) i.LoadJpegResource(s.JpegResource);
  }

  void operator()(const TLabel3dSettings& s) const {
    auto& l = As<TLabel3d>();
    if (s.Transparent) l.SetTransparent(*s.Transparent);
    if (s.AStyle3D) l.SetAStyle3D(*s.AStyle3D);
    if (s.AShadeLTSet) l.SetAShadeLTSet(*s.AShadeLTSet);
    if (s.AutoSize) l.SetAutoSize(*s.AutoSize);
  }

  void operator()(const TPanelSettings& s) const {
    auto& p = As<TPanel>();
    if (s.BevelOuter) p.SetBevelOuter(*s.BevelOuter);
  }

  void operator()(const TBevelSettings& s) const {
    auto& b = As<TBevel>();
    if (s.Shape) b.SetShape(*s.Shape);
    if (s.Style) b.SetStyle(*s.Style);
  }

  void operator()(const TButtonSettings& s) const {
    auto& b = As<TsuiButton>();
    if (s.UIStyle) b.SetUIStyle(*s.UIStyle);
  }

  void operator()(const TComboBoxSettings& s) const {
    auto& c = As<TsuiComboBox>();
    // The span of C strings is copied into owned strings, and an empty span leaves the current
    // items. Items are set before ItemIndex, so the index refers to the new list.
    if (!s.Items.empty()) c.SetItems(std::vector<std::string>(s.Items.begin(), s.Items.end()));
    if (s.ItemIndex) c.SetItemIndex(*s.ItemIndex);
    if (s.ItemHeight) c.SetItemHeight(*s.ItemHeight);
    if (s.UIStyle) c.SetUIStyle(*s.UIStyle);
    if (s.BorderColor) c.SetBorderColor(*s.BorderColor);
    if (s.ArrowColor) c.SetArrowColor(*s.ArrowColor);
    if (s.ButtonColor) c.SetButtonColor(*s.ButtonColor);
  }

  void operator()(const TGroupBoxSettings& s) const {
    auto& g = As<TsuiGroupBox>();
    if (s.UIStyle) g.SetUIStyle(*s.UIStyle);
    if (s.BorderColor) g.SetBorderColor(*s.BorderColor);
  }

  void operator()(const TRadioButtonSettings& s) const {
    auto& r = As<TsuiRadioButton>();
    if (s.AutoSize) r.SetAutoSize(*s.AutoSize);
    if (s.Transparent) r.SetTransparent(*s.Transparent);
    if (s.UIStyle) r.SetUIStyle(*s.UIStyle);
    // Last, once the siblings made before it exist: selecting clears them.
    if (s.Checked) r.SetChecked(*s.Checked);
  }

  void operator()(const TProgressBarSettings& s) const {
    auto& p = As<TsuiProgressBar>();
    if (s.Min) p.SetMin(*s.Min);
    if (s.Max) p.SetMax(*s.Max);
    if (s.Position) p.SetPosition(*s.Position);
    if (s.UIStyle) p.SetUIStyle(*s.UIStyle);
    if (s.BorderColor) p.SetBorderColor(*s.BorderColor);
    if (s.CaptionColor) p.SetCaptionColor(*s.CaptionColor);
    if (s.ShowCaption) p.SetShowCaption(*s.ShowCaption);
  }

 private:
  template <class T>
  T& As() const {
    // Checks that the component the row reached really has the class its settings expect; for
    // example, frame settings on an inherited button row fail here.
    auto* t = dynamic_cast<T*>(&c_);
    if (!t) Fail(row_, "settings of another kind");
    return *t;
  }

  TComponent& c_;
  const TLayoutRow& row_;
};

// Labels name their controls once every row is made: a label usually stands before its control.
void NameControls(TCustomForm& window, std::span<const TLayoutRow> rows) {
  // Only label rows with a FocusControl take part. The target is looked up by name across the
  // whole window, so it may be an earlier row, a later row or a component the base window made.
  for (const TLayoutRow& row : rows) {
    const auto* s = std::get_if<TLabel3dSettings>(&row.Settings);
    if (!s || !s->FocusControl) continue;
    auto* target = dynamic_cast<TWinControl*>(window.FindComponent(s->FocusControl));
    if (!target) Fail(row, std::string("no windowed control ") + s->FocusControl + " to name");
    // Fails if the row's component is not a TLabel.
    LayoutComponent<TLabel>(window, row.Name)->SetFocusControl(target);
  }
}

// Each optional field left empty keeps the window's current value.
void ApplyWindow(TCustomForm& window, const TWindowSettings& s) {
  if (s.Name) window.SetName(s.Name);
  if (s.Caption) window.SetCaption(s.Caption);
  if (s.BorderStyle) window.SetBorderStyle(*s.BorderStyle);
  if (s.Position) window.SetPosition(*s.Position);
  if (s.KeyPreview) window.SetKeyPreview(*s.KeyPreview);
  if (s.Color) window.SetColor(*s.Color);
  if (s.Font) SetFont(window.Font(), *s.Font);
}

}  // namespace

void BuildLayout(TCustomForm& window, const TWindowSettings& settings, std::span<const TLayoutRow> rows,
                 const std::function<void()>& bind) {
  ApplyWindow(window, settings);
  for (const TLayoutRow& row : rows) {
    TComponent* c = nullptr;
    // Inherited rows reach a component the base window made. Other rows create a new component
    // owned by the window and name it, so later rows can find it as a parent or a focus target.
    if (row.Kind == TKind::Inherited) {
      c = window.FindComponent(row.Name);
      if (!c) Fail(row, "the base window made no component of that name");
    } else {
      c = Make(row.Kind, &window);
      c->SetName(row.Name);
    }
    // Controls get the shared settings. A non-control row must carry its kind's settings, because
    // without them the row would apply nothing at all.
    if (auto* control = dynamic_cast<TControl*>(c))
      ApplyControl(window, *control, row);
    else if (std::holds_alternative<std::monostate>(row.Settings))
      Fail(row, "a component that is not a control needs the settings of its kind");
    // The visitor chooses the overload for whichever settings type the row holds; a type that does
    // not match the component fails in As.
    std::visit(TApplyKind(*c, row), row.Settings);
  }
  NameControls(window, rows);
  if (bind) bind();
  if (settings.Bounds)
    window.SetBounds(settings.Bounds->Left, settings.Bounds->Top, settings.Bounds->Width(), settings.Bounds->Height());
  // When both are given, ClientSize is applied after Bounds and sets the final size, while the
  // position from Bounds stays.
  if (settings.ClientSize) window.SetClientSize(settings.ClientSize->Width, settings.ClientSize->Height);
}

}  // namespace qev
