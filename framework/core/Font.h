/*
 * Holds a font's name, height, colour and style and reports changes through OnChange. The
 * single-field setters go through a template that stores and notifies only when the value differs.
 * The four-field Set and Assign always notify, even when every field already matched.
 */
#pragma once

#include <functional>
#include <string>

#include "framework/core/Types.h"

namespace qev {

enum TFontStyle : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = unsigned;

// A font description; owners listen to OnChange to repaint or resize.
class TFont {
 public:
  std::function<void()> OnChange;

  const std::string& Name() const { return name_; }
  int Height() const { return height_; }
  TColor Color() const { return color_; }
  TFontStyles Style() const { return style_; }

  void SetName(const std::string& v) { Set(name_, v); }
  void SetHeight(int v) { Set(height_, v); }
  void SetColor(TColor v) { Set(color_, v); }
  void SetStyle(TFontStyles v) { Set(style_, v); }

  void Set(const std::string& name, int height, TFontStyles style, TColor color) {
    name_ = name;
    height_ = height;
    style_ = style;
    color_ = color;
    Changed();
  }

  // Copies the description, not the listener.
  void Assign(const TFont& other) {
    name_ = other.name_;
    height_ = other.height_;
    color_ = other.color_;
    style_ = other.style_;
    Changed();
  }

 private:
  template <class T>
  void Set(T& field, const T& v) {
    // Returning early on an equal value means setting a font to what it already has fires no
    // OnChange, so listeners do no repaint or resize.
    if (field == v) return;
    field = v;
    Changed();
  }
  void Changed() {
    if (OnChange) OnChange();
  }

  std::string name_ = "MS Sans Serif";
  int height_ = -11;
  TColor color_ = clWindowText;
  TFontStyles style_ = 0;
};

}  // namespace qev
