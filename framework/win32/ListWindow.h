// The drop-down list as a window of our own: it answers what the system's drop-down list answers
// (items, selection, the change notification to its parent, keys and the pointer) and paints what the
// system's owner-drawn list painted under the skin's frame, for a fraction of the system list's cost.
// Its dropped list is a popup made the first time the list drops.
#pragma once

#include <windows.h>

#include "framework/core/StdCtrls.h"

namespace qev::win32 {

// The class name tools look for; registered for this program only, beside the system's.
inline constexpr wchar_t kListClassName[] = L"ComboBox";

class TListWindow {
 public:
  TListWindow(TCustomComboBox& combo, HWND field);
  ~TListWindow();
  TListWindow(const TListWindow&) = delete;
  TListWindow& operator=(const TListWindow&) = delete;

  // A message to the closed list: standard list requests, keys, a press of the pointer, the focus
  // going away. False leaves it to the window's usual handling.
  bool Handle(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result);
  // The control's items, selection or dropped state changed.
  void Sync();
  void PaintField(HDC dc, int width, int height);

 private:
  static LRESULT CALLBACK PopupProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  LRESULT PopupMessage(UINT msg, WPARAM wp, LPARAM lp);
  bool Key(UINT msg, WPARAM key);
  // The operator's choice: closes the list and, when the selection changes, tells the parent.
  void Choose(int index);
  void ShowPopup();
  void HidePopup();
  void PaintPopup(HDC dc, int width, int height);
  int VisibleItems() const;
  int ItemAtPopupPoint(POINT pt) const;
  int ButtonLeft(int width) const;
  bool Answer(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result);

  TCustomComboBox& combo_;
  HWND field_;
  HWND popup_ = nullptr;
  int top_ = 0;  // first item shown in the dropped list
  bool hiding_ = false;
};

}  // namespace qev::win32
