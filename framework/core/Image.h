#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace qev {

// A decoded picture: 32-bit pixels, top row first, each 0x00RRGGBB.
struct TPixelImage {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint32_t> Pixels;

  bool Empty() const { return Width <= 0 || Height <= 0; }
  std::uint32_t At(int x, int y) const { return Pixels[static_cast<size_t>(y) * Width + x]; }
};

}  // namespace qev
