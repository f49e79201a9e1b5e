/*
 * Copies the screen pixels under a window's rectangle into a top-down 32-bit DIB and converts them
 * to RGB triples. SavePng encodes those triples with EncodePng into BuildDir\screenshots.
 * DistinctColours counts the unique colours, so a caller can tell a blank capture.
 */
#include "tests/e2e/Screenshot.h"

#include <set>

#include "test_paths.h"
#include "tests/e2e/Png.h"
#include "tests/e2e/Setup.h"

namespace e2e {

size_t TScreenshot::DistinctColours() const {
  std::set<std::uint32_t> colours;
  // The i + 2 bound stops at a trailing partial pixel instead of reading past the vector.
  for (size_t i = 0; i + 2 < Rgb.size(); i += 3)
    colours.insert(static_cast<std::uint32_t>(Rgb[i] << 16 | Rgb[i + 1] << 8 | Rgb[i + 2]));
  return colours.size();
}

TScreenshot Capture(HWND window) {
  TScreenshot shot;
  RECT r;
  // A failed or empty rectangle returns a shot of width 0, which SavePng refuses.
  if (!GetWindowRect(window, &r) || r.right <= r.left || r.bottom <= r.top) return shot;
  const int w = r.right - r.left, h = r.bottom - r.top;

  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
  bi.bmiHeader.biWidth = w;
  bi.bmiHeader.biHeight = -h;  // top-down rows
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  HDC screen = GetDC(nullptr);
  HDC mem = CreateCompatibleDC(screen);
  void* bits = nullptr;
  HBITMAP dib = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  bool ok = false;
  if (dib && bits) {
    HGDIOBJ old = SelectObject(mem, dib);
    // CAPTUREBLT also copies layered windows lying over the rectangle, so the shot matches the
    // screen.
    ok = BitBlt(mem, 0, 0, w, h, screen, r.left, r.top, SRCCOPY | CAPTUREBLT) != FALSE;
    // Flushes pending GDI drawing before the bits are read directly.
    GdiFlush();
    SelectObject(mem, old);
  }
  if (ok) {
    shot.Width = w;
    shot.Height = h;
    shot.Rgb.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 3);
    // Each source pixel takes four bytes, so bytes B, G, R, x become R, G, B in Rgb.
    const auto* px = static_cast<const std::uint8_t*>(bits);  // blue, green, red, unused
    for (size_t i = 0, n = static_cast<size_t>(w) * static_cast<size_t>(h); i < n; ++i) {
      shot.Rgb[i * 3] = px[i * 4 + 2];
      shot.Rgb[i * 3 + 1] = px[i * 4 + 1];
      shot.Rgb[i * 3 + 2] = px[i * 4];
    }
  }
  // The bitmap, the memory DC and the screen DC are released whether or not the copy succeeded.
  if (dib) DeleteObject(dib);
  DeleteDC(mem);
  ReleaseDC(nullptr, screen);
  return shot;
}

std::wstring SavePng(const TScreenshot& shot, const std::wstring& name) {
  if (shot.Width <= 0 || shot.Height <= 0) return {};
  std::wstring folder = CleanPath(qev::testpaths::BuildDir) + L"\\screenshots\\";
  // An existing folder makes this call fail, and that result is ignored; only the result of
  // WriteAll decides the return value.
  CreateDirectoryW(folder.c_str(), nullptr);
  std::wstring path = folder + name + L".png";
  return WriteAll(path, EncodePng(shot.Width, shot.Height, shot.Rgb)) ? path : std::wstring{};
}

}  // namespace e2e
