/*
 * Connects skinned controls to the native Win32 windows behind them, choosing what to do by the
 * control's dynamic type. SyncToNative pushes the font, edit text and read-only state, and combo
 * items, item height and selection into the window, changing each only when it differs.
 * NativeNotification turns EN_CHANGE and CBN_SELCHANGE back into control calls.
 * AnswerStandardMessage answers button and progress-bar messages from the control's own state. The
 * owner-draw, colour and overlay helpers paint native combos and edits in the skin's colours.
 */
#include "framework/win32/Glue.h"

#include <commctrl.h>

#include <map>

#include "framework/core/StdCtrls.h"
#include "framework/skin/suiButton.h"
#include "framework/skin/suiCheckBox.h"
#include "framework/skin/suiComboBox.h"
#include "framework/skin/suiProgressBar.h"
#include "framework/win32/GdiCanvas.h"
#include "framework/win32/Handles.h"
#include "framework/win32/Text.h"

namespace qev::win32 {

namespace {

// Room below a drop-down list's field for its dropped list; the system shrinks it to the items.
constexpr int kDroppedListHeight = 200;

// Sizes the buffer from the length call plus room for the terminator, then trims it to what
// GetWindowTextW copied, so a shorter text or a failure (0) gives a shorter or empty string.
std::wstring WindowText(HWND h) {
  int n = GetWindowTextLengthW(h);
  std::wstring s(static_cast<size_t>(n) + 1, L'\0');
  n = GetWindowTextW(h, s.data(), n + 1);
  s.resize(static_cast<size_t>(n));
  return s;
}

// One brush per colour for the life of the process: edits ask for it at every paint.
HBRUSH SolidBrush(COLORREF color) {
  // Brushes are never freed here, so callers must not delete the returned handle.
  static std::map<COLORREF, TGdiObject> cache;
  auto it = cache.find(color);
  if (it == cache.end()) it = cache.emplace(color, TGdiObject(CreateSolidBrush(color))).first;
  return static_cast<HBRUSH>(it->second.get());
}

// Used for checkboxes and radio buttons alike. A BM_CLICK on a disabled box does nothing but is
// still answered.
bool AnswerCheckBox(TsuiCheckBox& box, UINT msg, WPARAM wp, LRESULT& result) {
  switch (msg) {
    case BM_CLICK:
      if (box.Enabled()) box.UserClick();
      result = 0;
      return true;
    case BM_GETCHECK: result = box.Checked() ? BST_CHECKED : BST_UNCHECKED; return true;
    case BM_SETCHECK:
      // Any wParam other than BST_CHECKED, BST_INDETERMINATE included, unchecks the box.
      box.SetChecked(wp == BST_CHECKED);
      result = 0;
      return true;
    case WM_GETDLGCODE:
      // Radio buttons also report DLGC_RADIOBUTTON, which dialog navigation uses to treat them as
      // a group.
      result = dynamic_cast<TsuiRadioButton*>(&box) ? DLGC_RADIOBUTTON | DLGC_BUTTON : DLGC_BUTTON;
      return true;
    default: return false;
  }
}

// AnswerStandardMessage tests for checkboxes first, so an object of both kinds gets only the
// checkbox answers.
bool AnswerButton(TsuiCustomButton& button, UINT msg, LRESULT& result) {
  switch (msg) {
    case BM_CLICK:
      if (button.Enabled()) button.UserClick();
      result = 0;
      return true;
    case BM_GETCHECK: result = BST_UNCHECKED; return true;
    case WM_GETDLGCODE: result = DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON; return true;
    default: return false;
  }
}

bool AnswerProgressBar(TsuiProgressBar& bar, UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
  switch (msg) {
    case PBM_GETPOS: result = bar.Position(); return true;
    // Fills the PBRANGE when lParam is non-null; the return value is the low bound when wParam is
    // non-zero and the high bound otherwise.
    case PBM_GETRANGE:
      if (auto* range = reinterpret_cast<PBRANGE*>(lp)) {
        range->iLow = bar.Min();
        range->iHigh = bar.Max();
      }
      result = wp ? bar.Min() : bar.Max();
      return true;
    // Returns the previous position before applying the new one.
    case PBM_SETPOS:
      result = bar.Position();
      bar.SetPosition(static_cast<int>(wp));
      return true;
    default: return false;
  }
}

void SyncEdit(TCustomEdit& edit, HWND hwnd) {
  std::wstring text = Widen(edit.Text());
  if (WindowText(hwnd) != text) SetWindowTextW(hwnd, text.c_str());
  // Read-only is changed with EM_SETREADONLY rather than by editing the style bits, and only when
  // the window's current style disagrees.
  bool readOnly = (GetWindowLongPtrW(hwnd, GWL_STYLE) & ES_READONLY) != 0;
  if (readOnly != edit.ReadOnly()) SendMessageW(hwnd, EM_SETREADONLY, edit.ReadOnly() ? TRUE : FALSE, 0);
}

// True only when the count and every item's text match. A negative CB_GETLBTEXTLEN counts as a
// difference, which forces a rebuild.
bool SameItems(const TsuiComboBox& combo, HWND hwnd) {
  const auto& items = combo.Items();
  if (SendMessageW(hwnd, CB_GETCOUNT, 0, 0) != static_cast<LRESULT>(items.size())) return false;
  for (size_t i = 0; i < items.size(); ++i) {
    LRESULT n = SendMessageW(hwnd, CB_GETLBTEXTLEN, i, 0);
    if (n < 0) return false;
    std::wstring s(static_cast<size_t>(n) + 1, L'\0');
    SendMessageW(hwnd, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(s.data()));
    s.resize(static_cast<size_t>(n));
    if (s != Widen(items[i])) return false;
  }
  return true;
}

void SyncCombo(TsuiComboBox& combo, HWND hwnd) {
  // The native list is reset and refilled only when its items differ from the control's.
  if (!SameItems(combo, hwnd)) {
    SendMessageW(hwnd, CB_RESETCONTENT, 0, 0);
    for (const std::string& item : combo.Items()) {
      std::wstring w = Widen(item);
      SendMessageW(hwnd, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(w.c_str()));
    }
  }
  // The field's height sets the closed list's height; the items keep the same.
  for (WPARAM part : {static_cast<WPARAM>(-1), static_cast<WPARAM>(0)})
    if (SendMessageW(hwnd, CB_GETITEMHEIGHT, part, 0) != combo.ItemHeight())
      SendMessageW(hwnd, CB_SETITEMHEIGHT, part, combo.ItemHeight());
  // Comes after any rebuild because CB_RESETCONTENT clears the selection; an ItemIndex of -1
  // leaves nothing selected.
  if (SendMessageW(hwnd, CB_GETCURSEL, 0, 0) != combo.ItemIndex())
    SendMessageW(hwnd, CB_SETCURSEL, static_cast<WPARAM>(combo.ItemIndex()), 0);
}

}  // namespace

// Tries each kind in a fixed order. False means this kind does not answer the message, and the
// caller's default handling applies.
bool AnswerStandardMessage(TWinControl& control, HWND, UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
  if (auto* box = dynamic_cast<TsuiCheckBox*>(&control)) return AnswerCheckBox(*box, msg, wp, result);
  if (auto* button = dynamic_cast<TsuiCustomButton*>(&control)) return AnswerButton(*button, msg, result);
  if (auto* bar = dynamic_cast<TsuiProgressBar*>(&control)) return AnswerProgressBar(*bar, msg, wp, lp, result);
  return false;
}

void SyncToNative(TWinControl& control, HWND hwnd) {
  // WM_SETFONT with FALSE sets the font without a redraw; the HFONT stays owned by FontHandle's
  // cache.
  if (control.NativeKind() == TNativeKind::Custom) return;
  SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(FontHandle(control.Font())), FALSE);
  if (auto* edit = dynamic_cast<TCustomEdit*>(&control)) SyncEdit(*edit, hwnd);
  if (auto* combo = dynamic_cast<TsuiComboBox*>(&control)) SyncCombo(*combo, hwnd);
}

void NativeNotification(TWinControl& control, HWND hwnd, UINT code) {
  if (auto* edit = dynamic_cast<TCustomEdit*>(&control)) {
    // Because SyncEdit sets the text only when it differs, a later sync does not write this text
    // back and start another EN_CHANGE.
    if (code == EN_CHANGE) edit->NativeTextChanged(Narrow(WindowText(hwnd)));
  } else if (auto* combo = dynamic_cast<TsuiComboBox*>(&control)) {
    // CB_GETCURSEL gives -1 when nothing is selected, and that value is passed on unchanged.
    if (code == CBN_SELCHANGE) combo->UserSelect(static_cast<int>(SendMessageW(hwnd, CB_GETCURSEL, 0, 0)));
  }
}

// The background is filled over the whole item rect first. Text is drawn only for an itemID inside
// the items; an empty list's field arrives with an itemID outside them. The focus rectangle is
// drawn only for the closed field.
bool DrawNativeItem(TWinControl& control, const DRAWITEMSTRUCT& dis) {
  auto* combo = dynamic_cast<TsuiComboBox*>(&control);
  if (!combo || dis.CtlType != ODT_COMBOBOX) return false;
  const auto& items = combo->Items();
  bool selected = (dis.itemState & ODS_SELECTED) != 0;
  bool disabled = (dis.itemState & ODS_DISABLED) != 0;
  TGdiCanvas c(dis.hDC);
  TRect r{dis.rcItem.left, dis.rcItem.top, dis.rcItem.right, dis.rcItem.bottom};
  c.Brush.Style = TBrushStyle::bsSolid;
  c.Brush.Color = selected && !disabled ? clHighlight : combo->Color();
  c.FillRect(r);
  if (dis.itemID < items.size()) {
    c.Font.Assign(combo->Font());
    c.Font.SetColor(disabled ? clGrayText : selected ? clHighlightText : combo->Font().Color());
    c.Brush.Style = TBrushStyle::bsClear;
    TRect text{r.Left + 3, r.Top, r.Right - 2, r.Bottom};
    c.DrawText(items[dis.itemID], text, tfSingleLine | tfVCenter | tfNoPrefix | tfEndEllipsis);
  }
  if ((dis.itemState & ODS_FOCUS) && (dis.itemState & ODS_COMBOBOXEDIT)) DrawFocusRect(dis.hDC, &dis.rcItem);
  return true;
}

bool MeasureNativeItem(TWinControl& control, MEASUREITEMSTRUCT& mis) {
  auto* combo = dynamic_cast<TsuiComboBox*>(&control);
  if (!combo || mis.CtlType != ODT_COMBOBOX) return false;
  // The same height SyncCombo sets on the field and the items, so measuring and syncing agree.
  mis.itemHeight = static_cast<UINT>(combo->ItemHeight());
  return true;
}

// Only edits are coloured here; false sends other children to the default handling. The brush
// comes from SolidBrush's cache, so returning it hands over no ownership.
bool ControlColor(TWinControl& child, HDC dc, LRESULT& brush) {
  if (!dynamic_cast<TCustomEdit*>(&child)) return false;
  COLORREF back = ToColorRef(child.Color());
  SetBkMode(dc, OPAQUE);
  SetBkColor(dc, back);
  // A disabled edit uses the system gray text colour, whatever its font colour.
  SetTextColor(dc, ToColorRef(child.Enabled() ? child.Font().Color() : clGrayText));
  brush = reinterpret_cast<LRESULT>(SolidBrush(back));
  return true;
}

int NativeHeight(const TWinControl& control) {
  // A drop-down list's window must reserve room for the opened list: a 24-pixel field gets a
  // 224-pixel window.
  return control.NativeKind() == TNativeKind::ComboBox ? control.Height() + kDroppedListHeight : control.Height();
}

// Draws through a window DC over what the combo already painted, so it has to run after the native
// paint or it is painted over.
void PaintNativeOverlay(TWinControl& control, HWND hwnd) {
  auto* combo = dynamic_cast<TsuiComboBox*>(&control);
  if (!combo) return;
  RECT client;
  GetClientRect(hwnd, &client);
  COMBOBOXINFO info{};
  info.cbSize = sizeof(info);
  if (!GetComboBoxInfo(hwnd, &info)) return;
  TWindowDC dc(hwnd);
  TGdiCanvas c(dc.dc());
  TRect all{0, 0, client.right, client.bottom};

  // A flat border in place of the sunken edge, and a flat button with a plain arrow.
  c.Brush.Style = TBrushStyle::bsClear;
  // The outer rectangle in the border colour, then one a pixel inside it in the background colour
  // to cover the inner line of the native edge.
  c.Pen.Color = combo->BorderColor();
  c.Rectangle(all);
  c.Pen.Color = combo->Color();
  c.Rectangle({1, 1, all.Right - 1, all.Bottom - 1});
  // The button keeps the left edge of the native button from GetComboBoxInfo but spans the full
  // inner height.
  TRect button{info.rcButton.left, 1, all.Right - 1, all.Bottom - 1};
  c.Brush.Style = TBrushStyle::bsSolid;
  c.Brush.Color = combo->ButtonColor();
  c.FillRect(button);
  c.Pen.Color = combo->BorderColor();
  c.Line(button.Left - 1, button.Top, button.Left - 1, button.Bottom);
  int cx = (button.Left + button.Right) / 2, cy = (button.Top + button.Bottom) / 2 - 1;
  c.Brush.Color = IsWindowEnabled(hwnd) ? combo->ArrowColor() : clGrayText;
  // A down arrow of four one-pixel rows with widths 7, 5, 3 and 1, centred on cx.
  for (int i = 0; i < 4; ++i) c.FillRect({cx - 3 + i, cy + i, cx + 4 - i, cy + i + 1});
}

}  // namespace qev::win32
