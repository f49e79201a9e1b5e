// Screenshots as the operator sees the screen: the pixels inside a window's rectangle, saved as PNG.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace e2e {

struct TScreenshot {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint8_t> Rgb;  // three bytes a pixel, rows from the top
  size_t DistinctColours() const;
};

// What the screen shows inside the window's rectangle, whatever lies on top of it.
TScreenshot Capture(HWND window);
// Saves BuildDir\screenshots\<name>.png; returns its path, empty on failure.
std::wstring SavePng(const TScreenshot& shot, const std::wstring& name);

}  // namespace e2e
