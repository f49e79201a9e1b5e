/*
 * Implements the framework's canvas over a GDI device context. Each drawing call turns the
 * canvas's current Pen, Brush and Font into GDI state for that one call, and its guards put the
 * DC's previous selections back when the call returns. Colours go through ToColorRef, so system
 * colours are looked up at draw time, and fonts come from a process-wide cache keyed by name,
 * height and style. Fills use the stock DC brush with its colour set on each call, so no brush is
 * created. PushClip and PopClip must be paired, because PopClip restores the most recently saved
 * DC state.
 */
#include "framework/win32/GdiCanvas.h"

#include <map>
#include <tuple>

#include "framework/core/WidgetSet.h"
#include "framework/win32/Handles.h"
#include "framework/win32/Text.h"

namespace qev::win32 {

// System colours are looked up when drawing, so they follow the current system settings; any other
// value keeps only its low 24 bits as the COLORREF.
COLORREF ToColorRef(TColor c) {
  if (IsSystemColor(c)) return GetSysColor(SystemColorIndex(c));
  return static_cast<COLORREF>(c & 0xFFFFFF);
}

// Cached handles live until the static map is destroyed at exit, so callers must not delete the
// returned HFONT. Fonts that differ only in colour share one entry, because colour is not part of
// the key. A null result from CreateFontIndirectW is stored and returned the same way as a real
// handle.
HFONT FontHandle(const TFont& font) {
  using Key = std::tuple<std::string, int, unsigned>;
  static std::map<Key, TGdiObject> cache;
  Key key{font.Name(), font.Height(), font.Style()};
  auto it = cache.find(key);
  if (it != cache.end()) return static_cast<HFONT>(it->second.get());
  LOGFONTW lf{};
  lf.lfHeight = font.Height();
  lf.lfWeight = (font.Style() & fsBold) ? FW_BOLD : FW_NORMAL;
  lf.lfItalic = (font.Style() & fsItalic) ? TRUE : FALSE;
  lf.lfUnderline = (font.Style() & fsUnderline) ? TRUE : FALSE;
  lf.lfStrikeOut = (font.Style() & fsStrikeOut) ? TRUE : FALSE;
  lf.lfCharSet = DEFAULT_CHARSET;
  lf.lfQuality = DEFAULT_QUALITY;
  std::wstring name = Widen(font.Name());
  // lstrcpynW cuts a face name longer than LF_FACESIZE-1 characters and always writes the
  // terminator.
  lstrcpynW(lf.lfFaceName, name.c_str(), LF_FACESIZE);
  HFONT h = CreateFontIndirectW(&lf);
  cache.emplace(key, TGdiObject(h));
  return h;
}

namespace {
RECT ToRECT(const TRect& r) { return RECT{r.Left, r.Top, r.Right, r.Bottom}; }
}  // namespace

void TGdiCanvas::FillRect(const TRect& r) {
  RECT rc = ToRECT(r);
  // The stock DC_BRUSH takes whatever colour SetDCBrushColor last set, so no brush object has to
  // be created or freed for each fill.
  SetDCBrushColor(dc_, ToColorRef(Brush.Color));
  ::FillRect(dc_, &rc, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

void TGdiCanvas::Rectangle(const TRect& r) {
  // The pen is declared before its guard, so the guard is destroyed first and puts the old pen
  // back before TGdiObject deletes this one.
  TGdiObject pen(CreatePen(PS_SOLID, Pen.Width, ToColorRef(Pen.Color)));
  TSelectGuard sp(dc_, pen.get());
  SetDCBrushColor(dc_, ToColorRef(Brush.Color));
  // bsClear selects NULL_BRUSH, so only the outline is drawn; otherwise the interior is filled
  // with the DC brush colour set just above.
  TSelectGuard sb(dc_, GetStockObject(Brush.Style == TBrushStyle::bsClear ? NULL_BRUSH : DC_BRUSH));
  ::Rectangle(dc_, r.Left, r.Top, r.Right, r.Bottom);
}

void TGdiCanvas::Line(int x1, int y1, int x2, int y2) {
  TGdiObject pen(CreatePen(PS_SOLID, Pen.Width, ToColorRef(Pen.Color)));
  TSelectGuard sp(dc_, pen.get());
  MoveToEx(dc_, x1, y1, nullptr);
  LineTo(dc_, x2, y2);
}

void TGdiCanvas::FocusRect(const TRect& r) {
  RECT rc = ToRECT(r);
  DrawFocusRect(dc_, &rc);
}

// Fills one-pixel rows, each with a per-channel linear mix. For h = 5 and red going from 0 to 200,
// the rows get 0, 50, 100, 150, 200. A height of 1 paints only the top colour, and a height of
// zero or less paints nothing.
void TGdiCanvas::GradientFillV(const TRect& r, TColor top, TColor bottom) {
  COLORREF a = ToColorRef(top), b = ToColorRef(bottom);
  int h = r.Height();
  for (int y = 0; y < h; ++y) {
    auto mix = [&](int ca, int cb) { return h > 1 ? ca + (cb - ca) * y / (h - 1) : ca; };
    SetDCBrushColor(
        dc_, RGB(mix(GetRValue(a), GetRValue(b)), mix(GetGValue(a), GetGValue(b)), mix(GetBValue(a), GetBValue(b))));
    RECT line{r.Left, r.Top + y, r.Right, r.Top + y + 1};
    ::FillRect(dc_, &line, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
  }
}

void TGdiCanvas::DrawText(const std::string& text, TRect& r, unsigned flags) {
  std::wstring w = Widen(text);
  TSelectGuard sf(dc_, FontHandle(Font));
  SetTextColor(dc_, ToColorRef(Font.Color()));
  // With bsClear the text is drawn over what is already there; otherwise its cells are filled with
  // the brush colour.
  if (Brush.Style == TBrushStyle::bsClear) {
    SetBkMode(dc_, TRANSPARENT);
  } else {
    SetBkMode(dc_, OPAQUE);
    SetBkColor(dc_, ToColorRef(Brush.Color));
  }
  RECT rc = ToRECT(r);
  ::DrawTextW(dc_, w.c_str(), static_cast<int>(w.size()), &rc, flags);
  // With DT_CALCRECT, DrawTextW measures instead of drawing, and the measured box is copied back
  // into r; otherwise r is left as given.
  if (flags & DT_CALCRECT) r = {rc.left, rc.top, rc.right, rc.bottom};
}

TPoint TGdiCanvas::TextExtent(const std::string& text) {
  std::wstring w = Widen(text);
  TSelectGuard sf(dc_, FontHandle(Font));
  SIZE s{};
  GetTextExtentPoint32W(dc_, w.c_str(), static_cast<int>(w.size()), &s);
  return {s.cx, s.cy};
}

namespace {
// A negative height makes the DIB top-down, so the first row of Pixels is the top row on screen;
// the format is 32 bits per pixel, uncompressed.
BITMAPINFO TopDown(const TPixelImage& image) {
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bi.bmiHeader.biWidth = image.Width;
  bi.bmiHeader.biHeight = -image.Height;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  return bi;
}
}  // namespace

void TGdiCanvas::Draw(int x, int y, const TPixelImage& image) {
  if (image.Empty()) return;
  BITMAPINFO bi = TopDown(image);
  SetDIBitsToDevice(dc_, x, y, static_cast<DWORD>(image.Width), static_cast<DWORD>(image.Height), 0, 0, 0,
                    static_cast<UINT>(image.Height), image.Pixels.data(), &bi, DIB_RGB_COLORS);
}

void TGdiCanvas::StretchDraw(const TRect& r, const TPixelImage& image) {
  if (image.Empty()) return;
  BITMAPINFO bi = TopDown(image);
  // HALFTONE averages source pixels, which gives smoother results when the image is shrunk.
  SetStretchBltMode(dc_, HALFTONE);
  StretchDIBits(dc_, r.Left, r.Top, r.Width(), r.Height(), 0, 0, image.Width, image.Height, image.Pixels.data(), &bi,
                DIB_RGB_COLORS, SRCCOPY);
}

// SaveDC records the clip and the viewport origin. The clip is then narrowed to r and the origin
// moved to its top-left corner, so later drawing is relative to r: a FillRect of {0,0,10,10} lands
// at (r.Left, r.Top). Nested pushes are therefore relative to the enclosing one.
void TGdiCanvas::PushClip(const TRect& r) {
  SaveDC(dc_);
  IntersectClipRect(dc_, r.Left, r.Top, r.Right, r.Bottom);
  OffsetViewportOrgEx(dc_, r.Left, r.Top, nullptr);
}

// Restores the state saved by the most recent SaveDC on this DC, which should be the matching
// PushClip.
void TGdiCanvas::PopClip() { RestoreDC(dc_, -1); }

}  // namespace qev::win32
