/*
 * Draws the skin's pictures pixel by pixel from signed distance functions, each giving a point's
 * distance to a shape's edge, negative inside. TPainter blends a paint into every pixel by a
 * coverage taken from that distance, so edges are anti-aliased. Colours are worked as float RGB
 * (TRgb) and packed to 0x00RRGGBB only when Take is called. Each public function builds a TPainter
 * over the colour the picture will stand on, lays a background, then fills shapes in order, later
 * fills covering earlier ones. All title-bar rows come from one profile table, so the bar, its
 * ends and the buttons' corners match row for row.
 */
#include "framework/skin/SkinPictures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "framework/core/WidgetSet.h"
#include "framework/skin/suiButton.h"

namespace qev {

namespace {

struct TRgb {
  float R = 0, G = 0, B = 0;
};

// Nothing is clamped here; values outside 0..255 are clamped only when ToPixel packs them.
TRgb Rgb(int r, int g, int b) { return {float(r), float(g), float(b)}; }
const TRgb kWhite = Rgb(255, 255, 255);
const TRgb kBlack = Rgb(0, 0, 0);

// Reads the three low bytes of a 0x00RRGGBB value; any bits above bit 23 are ignored.
TRgb FromPixel(std::uint32_t p) { return Rgb(int((p >> 16) & 0xFF), int((p >> 8) & 0xFF), int(p & 0xFF)); }
TRgb FromColor(TColor c) { return FromPixel(PixelOf(c)); }

std::uint32_t ToPixel(TRgb c) {
  auto channel = [](float v) {
    return static_cast<std::uint32_t>(std::clamp(static_cast<int>(std::lround(v)), 0, 255));
  };
  return (channel(c.R) << 16) | (channel(c.G) << 8) | channel(c.B);
}

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Linear blend: t = 0 gives a and t = 1 gives b; t is not clamped, so callers pass values in 0..1.
TRgb Mix(TRgb a, TRgb b, float t) { return {a.R + (b.R - a.R) * t, a.G + (b.G - a.G) * t, a.B + (b.B - a.B) * t}; }
// Positive towards white, negative towards black.
TRgb Shade(TRgb c, float t) { return t >= 0 ? Mix(c, kWhite, t) : Mix(c, kBlack, -t); }

// Signed distances in pixels, negative inside; a pixel's centre is at (x + 0.5, y + 0.5).
float Circle(float x, float y, float cx, float cy, float r) { return std::hypot(x - cx, y - cy) - r; }

// Rounded rectangle: the half-extents are shrunk by the radius and the radius is subtracted again
// at the end. For the box 0..10 by 0..10, the point (5, 5) gives qx = qy = -5 and a result of -5;
// the point (12, 5) gives qx = 2 and a result of 2.
float Box(float x, float y, float left, float top, float right, float bottom, float radius = 0) {
  float qx = std::fabs(x - (left + right) / 2) - ((right - left) / 2 - radius);
  float qy = std::fabs(y - (top + bottom) / 2) - ((bottom - top) / 2 - radius);
  return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
}

// The point is projected onto the segment and the projection is clamped to its ends, so the stroke
// has round caps. A zero-length segment becomes a disc of radius halfWidth.
float Segment(float x, float y, float ax, float ay, float bx, float by, float halfWidth) {
  float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
  float len2 = dx * dx + dy * dy;
  float h = len2 > 0 ? Clamp01((px * dx + py * dy) / len2) : 0.0f;
  return std::hypot(px - dx * h, py - dy * h) - halfWidth;
}

struct TPt {
  float X, Y;
};

// The unsigned distance is the smallest distance to any edge, starting from the first vertex, so
// the list must not be empty. The sign is flipped for each edge that the point's row crosses on
// one side, so an odd count gives a negative result, meaning inside.
float Polygon(float x, float y, std::initializer_list<TPt> pts) {
  std::vector<TPt> v(pts);
  size_t n = v.size();
  float d = (x - v[0].X) * (x - v[0].X) + (y - v[0].Y) * (y - v[0].Y);
  float s = 1;
  for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
    float ex = v[j].X - v[i].X, ey = v[j].Y - v[i].Y;
    float wx = x - v[i].X, wy = y - v[i].Y;
    float h = Clamp01((wx * ex + wy * ey) / (ex * ex + ey * ey));
    float bx = wx - ex * h, by = wy - ey * h;
    d = std::min(d, bx * bx + by * by);
    bool c1 = (y >= v[i].Y);
    bool c2 = (y < v[j].Y);
    bool c3 = (ex * wy > ey * wx);
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}

// The union of strokes along consecutive points; with fewer than two points it stays at 1e9, which
// covers no pixel.
float Polyline(float x, float y, std::initializer_list<TPt> pts, float halfWidth) {
  float d = 1e9f;
  const TPt* prev = nullptr;
  for (const TPt& p : pts) {
    if (prev) d = std::min(d, Segment(x, y, prev->X, prev->Y, p.X, p.Y, halfWidth));
    prev = &p;
  }
  return d;
}

// A picture under construction: shapes are laid on with soft edges from their distances.
class TPainter {
 public:
  // Every pixel starts as `fill`, so any area that is never painted shows the colour behind the
  // picture.
  TPainter(int width, int height, TRgb fill)
      : w_(width), h_(height), px_(static_cast<size_t>(width) * static_cast<size_t>(height), fill) {}

  template <class Paint>
  void Background(Paint paint) {
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x) At(x, y) = paint(x, y);
  }

  template <class Shape, class Paint>
  void Fill(Shape shape, Paint paint, float opacity = 1.0f) {
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x) {
        // Coverage is 0.5 minus the distance at the pixel centre. A distance of -0.5 or less gives
        // full coverage, 0 gives half, and +0.5 or more gives none; for example, -0.2 at opacity
        // 0.9 gives 0.7 × 0.9 = 0.63.
        float a = Clamp01(0.5f - shape(x + 0.5f, y + 0.5f)) * opacity;
        // Pixels with no coverage are not touched, so they keep their exact earlier colour.
        if (a > 0) At(x, y) = Mix(At(x, y), paint(x, y), a);
      }
  }

  template <class Shape>
  void Fill(Shape shape, TRgb color, float opacity = 1.0f) {
    auto solid = [color](int, int) { return color; };
    Fill(shape, solid, opacity);
  }

  // Packs the current pixels without changing the painter, so it can be called more than once.
  TPixelImage Take() const {
    TPixelImage img;
    img.Width = w_;
    img.Height = h_;
    img.Pixels.reserve(px_.size());
    for (const TRgb& c : px_) img.Pixels.push_back(ToPixel(c));
    return img;
  }

 private:
  // Row-major indexing with no bounds check; the loops above keep x within 0..w_-1 and y within
  // 0..h_-1.
  TRgb& At(int x, int y) { return px_[static_cast<size_t>(y) * static_cast<size_t>(w_) + static_cast<size_t>(x)]; }
  int w_, h_;
  std::vector<TRgb> px_;
};

// A vertical gradient between two rows, as a paint.
auto Vertical(TRgb top, TRgb bottom, float y0, float y1) {
  // The blend is measured from the pixel centre; rows above y0 take `top` and rows below y1 take
  // `bottom`. With y0 = 1 and y1 = 20, row 10 gives (10.5 - 1) / 19 = 0.5.
  return [=](int, int y) { return Mix(top, bottom, Clamp01((y + 0.5f - y0) / (y1 - y0))); };
}

// Row shading of the title bar: a dark top edge, a bright highlight that fades, a slight glow
// near the bottom and a dark line under it.
constexpr std::array<float, kTitleBarHeight> kTitleProfile = {
    0.00f, 0.45f, 0.38f, 0.31f, 0.25f, 0.20f, 0.16f, 0.12f, 0.09f, 0.07f, 0.05f, 0.03f, 0.02f, 0.01f, 0.00f,
    0.00f, 0.00f, 0.01f, 0.02f, 0.03f, 0.04f, 0.05f, 0.06f, 0.07f, 0.08f, 0.07f, 0.05f, 0.00f, -0.25f};

// A row outside the table is clamped to its nearest end, so a picture that reaches below the bar
// repeats the last row. Positive values move towards white and negative ones towards black; row 1
// moves 45% towards white.
TRgb TitleRow(int y, TRgb base) {
  return Shade(base, kTitleProfile[static_cast<size_t>(std::clamp(y, 0, kTitleBarHeight - 1))]);
}

// The white glyphs of the title-bar buttons, on a 21 x 21 square.
float GlyphShape(TTitleGlyph glyph, float x, float y) {
  // Shapes are joined with min (union) and cut out with max of a negated shape (difference).
  switch (glyph) {
    // A distance this large covers no pixel, so no glyph is drawn.
    case TTitleGlyph::None: return 1e9f;
    case TTitleGlyph::Close:
      return std::min(Segment(x, y, 6.5f, 6.5f, 14.5f, 14.5f, 1.3f), Segment(x, y, 14.5f, 6.5f, 6.5f, 14.5f, 1.3f));
    case TTitleGlyph::Minimize: return Box(x, y, 5, 13, 12, 16);
    // The inner box starts 3 pixels lower than the outer one, so the frame has a thick top strip
    // and 1-pixel sides and bottom.
    case TTitleGlyph::Maximize: return std::max(Box(x, y, 5, 5, 16, 16), -Box(x, y, 6, 8, 15, 15));
    case TTitleGlyph::Menu: return Polygon(x, y, {{6, 8}, {15, 8}, {10.5f, 13}});
    case TTitleGlyph::Tray:
      // An arrow down to the right into a tray line, where the notification area is.
      return std::min({Box(x, y, 4, 15, 17, 17), Segment(x, y, 5.5f, 4.5f, 11, 10, 1.1f),
                       Polygon(x, y, {{13.5f, 12.5f}, {13.5f, 6.5f}, {7.5f, 12.5f}})});
    case TTitleGlyph::Turnstile:
      // A tripod turnstile: its post on the floor, the hub, one arm across and two foreshortened.
      return std::min({Box(x, y, 3, 5, 8, 17, 1), Box(x, y, 2, 16.5f, 19, 18), Circle(x, y, 10, 9, 1.9f),
                       Segment(x, y, 10, 9, 18, 9, 1.1f), Segment(x, y, 10, 9, 12.5f, 4.5f, 0.9f),
                       Segment(x, y, 10, 9, 13.5f, 14.5f, 0.9f)});
  }
  // A value outside the listed glyphs draws nothing.
  return 1e9f;
}

struct TFace {
  TRgb Top, Bottom;
};

// Returns the top and bottom colours of the face gradient; the Pressed faces are darker at the
// top, which reverses the raised look.
TFace TitleButtonFace(bool red, TButtonState state) {
  if (red) {
    switch (state) {
      case TButtonState::Normal: return {Rgb(236, 120, 88), Rgb(196, 56, 24)};
      case TButtonState::Hot: return {Rgb(252, 158, 124), Rgb(226, 88, 52)};
      case TButtonState::Pressed: return {Rgb(168, 44, 16), Rgb(206, 92, 60)};
    }
  }
  switch (state) {
    case TButtonState::Normal: return {Rgb(104, 156, 255), Rgb(24, 84, 232)};
    case TButtonState::Hot: return {Rgb(148, 190, 255), Rgb(58, 122, 250)};
    case TButtonState::Pressed: return {Rgb(16, 56, 184), Rgb(58, 108, 228)};
  }
  // A state outside the three listed gives a value-initialised face, which is black.
  return {};
}

}  // namespace

// System colours are first turned into RGB by the widget set; when there is no widget set, a fixed
// light grey is used instead.
std::uint32_t PixelOf(TColor c) {
  if (IsSystemColor(c)) {
    TWidgetSet* ws = WidgetSet();
    c = ws ? ws->ColorToRGB(c) : ColorRGB(240, 240, 240);
  }
  return (static_cast<std::uint32_t>(RedOf(c)) << 16) | (static_cast<std::uint32_t>(GreenOf(c)) << 8) |
         static_cast<std::uint32_t>(BlueOf(c));
}

// Uses the same row shading as the pictures, so a control that paints title-bar rows by colour
// matches them; the round trip through a pixel also clamps and rounds the value.
TColor TitleBarColorAt(int y, TColor base) {
  std::uint32_t p = ToPixel(TitleRow(y, FromColor(base)));
  return ColorRGB(int(p >> 16), int((p >> 8) & 0xFF), int(p & 0xFF));
}

// The middle section is 8 pixels wide and carries only the row shading, because the caller
// stretches it; the two ends also get the border.
TPixelImage TitleBarPicture(TTitleSection section, TColor base, int roundCorner) {
  TRgb b = FromColor(base);
  int w = section == TTitleSection::Middle ? 8 : kTitleEndWidth;
  TPainter p(w, kTitleBarHeight, b);
  p.Background([b](int, int y) { return TitleRow(y, b); });
  if (section == TTitleSection::Middle) return p.Take();

  // The outer edge in the border colour: one column down the side and along the rounded corner,
  // where the window's region cuts it.
  bool left = section == TTitleSection::LeftEnd;
  // r is half the corner size and at least 1: roundCorner 13 gives 6.5, and 0 gives 1.
  float r = std::max(roundCorner, 2) / 2.0f;
  // The corner arc is centred at (r, r) on the left end and at (w - r, r) on the right end.
  float cx = left ? r : w - r;
  float edge = left ? 0.0f : float(w - 1);
  p.Fill(
      [&](float x, float y) {
        // A one-pixel column down the outer edge.
        float side = Box(x, y, edge, 0, edge + 1, kTitleBarHeight);
        bool inCorner = y < r && (left ? x < r : x > w - r);
        // The distance is inverted, so the shape is everything inside the corner square that lies
        // farther than r - 1.2 from the arc centre. With r = 6.5, that is farther than 5.3 pixels.
        float corner = inCorner ? (r - 1.2f) - std::hypot(x - cx, y - r) : 1e9f;
        // The top row is also drawn in the border colour.
        float top = Box(x, y, 0, 0, float(w), 1);
        return std::min({side, corner, top});
      },
      b);
  return p.Take();
}

// The background rows start at row `top` of the title bar, so the pixels outside the rounded face
// match the bar behind the button.
TPixelImage TitleButtonPicture(TTitleGlyph glyph, TButtonState state, TColor base, int top) {
  const float n = kTitleButtonSize;
  TRgb b = FromColor(base);
  TPainter p(kTitleButtonSize, kTitleButtonSize, b);
  p.Background([&](int, int y) { return TitleRow(top + y, b); });
  TFace face = TitleButtonFace(glyph == TTitleGlyph::Close, state);
  // A 90% white rounded square forms the rim; the face is then inset one pixel inside it.
  p.Fill([n](float x, float y) { return Box(x, y, 0, 0, n, n, 3.5f); }, kWhite, 0.9f);
  auto grad = Vertical(face.Top, face.Bottom, 1, n - 1);
  // A soft glow towards the lower right, as the XP buttons have.
  p.Fill([n](float x, float y) { return Box(x, y, 1, 1, n - 1, n - 1, 2.5f); },
         [&](int x, int y) {
           // The glow is 1 at (n - 3, n - 3) and falls to 0 at 14 pixels away; at 7 pixels it is
           // 0.5, which shades the face 17.5% towards white.
           float glow = Clamp01(1.0f - std::hypot(x + 0.5f - (n - 3), y + 0.5f - (n - 3)) / 14.0f);
           return Shade(grad(x, y), glow * 0.35f);
         });
  p.Fill([glyph](float x, float y) { return GlyphShape(glyph, x, y); }, kWhite);
  return p.Take();
}

// Uses the default base colour and top row, then invalidates so the button repaints with the new
// pictures.
void UseTitleGlyph(TsuiImageButton& button, TTitleGlyph glyph) {
  button.PicNormal = TitleButtonPicture(glyph, TButtonState::Normal);
  button.PicMouseOn = TitleButtonPicture(glyph, TButtonState::Hot);
  button.PicMouseDown = TitleButtonPicture(glyph, TButtonState::Pressed);
  button.Invalidate();
}

TPixelImage PushButtonPicture(int width, int height, TButtonState state, bool focused, bool enabled,
                              TColor background) {
  // Sizes are raised to at least 1, so the painter always has pixels.
  width = std::max(width, 1);
  height = std::max(height, 1);
  const float w = float(width), h = float(height);
  TPainter p(width, height, FromColor(background));
  TRgb border = enabled ? Rgb(0, 60, 116) : Rgb(201, 199, 186);
  // The border fills the whole rounded rectangle; the face covers all of it except a one-pixel
  // rim, and the corners outside keep the background.
  p.Fill([=](float x, float y) { return Box(x, y, 0, 0, w, h, 3.5f); }, border);

  // By default the face goes from white to light grey; a disabled face is flat, and a pressed face
  // is darker at the top.
  TFace face{Rgb(255, 255, 255), Rgb(236, 235, 230)};
  if (!enabled)
    face = {Rgb(245, 244, 234), Rgb(245, 244, 234)};
  else if (state == TButtonState::Pressed)
    face = {Rgb(214, 208, 197), Rgb(240, 239, 234)};
  auto grad = Vertical(face.Top, face.Bottom, 1, h - 1);
  p.Fill([=](float x, float y) { return Box(x, y, 1, 1, w - 1, h - 1, 2.5f); },
         [&](int x, int y) {
           // The lower rows and the right column darken, as a raised face does.
           TRgb c = grad(x, y);
           if (enabled && state != TButtonState::Pressed) {
             // This affects the bottom three rows: the second row from the bottom is mixed 90% and
             // the other two 50%. With height 23, rows 20 and 22 get 0.5 and row 21 gets 0.9.
             if (y >= height - 3) c = Mix(c, Rgb(214, 208, 197), y == height - 2 ? 0.9f : 0.5f);
             if (x >= width - 3) c = Mix(c, Rgb(226, 223, 214), 0.5f);
           }
           return c;
         });

  // Hot: a warm ring inside the border; focused: a cool one.
  bool hot = enabled && state == TButtonState::Hot;
  // The ring is drawn when the button is hot, or when it is focused and not pressed; hot takes
  // priority in choosing the colours.
  if (hot || (enabled && focused && state != TButtonState::Pressed)) {
    TFace colors = hot ? TFace{Rgb(255, 240, 207), Rgb(229, 151, 0)} : TFace{Rgb(206, 231, 255), Rgb(105, 130, 238)};
    auto ring = [=](float x, float y) {
      // The band between the face outline and a box inset 3 pixels, which makes a ring about two
      // pixels wide.
      return std::max(Box(x, y, 1, 1, w - 1, h - 1, 2.5f), -Box(x, y, 3, 3, w - 3, h - 3, 1));
    };
    p.Fill(ring, Vertical(colors.Top, colors.Bottom, 1, h - 1));
  }
  // The size checks keep the frame at inset 3 from collapsing on small buttons.
  if (enabled && focused && width > 8 && height > 8) {
    // The dotted focus frame.
    TRgb dot = Rgb(0, 0, 0);
    p.Fill(
        [=](float x, float y) {
          // x and y arrive as pixel centres, so truncation gives back the pixel index.
          int ix = int(x), iy = int(y);
          bool onFrame = ((iy == 3 || iy == height - 4) && ix >= 3 && ix <= width - 4) ||
                         ((ix == 3 || ix == width - 4) && iy >= 3 && iy <= height - 4);
          // Only pixels where x + y is even are on, which makes the frame dotted; -1 gives full
          // coverage and 1 gives none, before the 0.55 opacity.
          return onFrame && (ix + iy) % 2 == 0 ? -1.0f : 1.0f;
        },
        dot, 0.55f);
  }
  return p.Take();
}

// A radio picture is a filled disc with a one-pixel ring; a check picture is a square with a
// one-pixel border.
TPixelImage CheckPicture(bool radio, bool checked, bool enabled, TColor background) {
  const float n = kCheckSize;
  TPainter p(kCheckSize, kCheckSize, FromColor(background));
  TRgb border = enabled ? Rgb(28, 81, 128) : Rgb(202, 200, 187);
  // The inside darkens towards the top left, like a sunken well.
  auto well = [enabled](int x, int y) {
    if (!enabled) return Rgb(255, 255, 255);
    // Grey at the top-left corner, reaching white where x + y is 20 or more.
    return Mix(Rgb(220, 220, 213), kWhite, Clamp01((x + y) / 20.0f));
  };
  TRgb mark = enabled ? Rgb(33, 161, 33) : Rgb(202, 200, 187);
  if (radio) {
    p.Fill([n](float x, float y) { return Circle(x, y, n / 2, n / 2, n / 2); }, border);
    p.Fill([n](float x, float y) { return Circle(x, y, n / 2, n / 2, n / 2 - 1); }, well);
    if (checked)
      p.Fill([n](float x, float y) { return Circle(x, y, n / 2, n / 2, 2.6f); },
             [&](int x, int y) { return enabled ? Mix(Rgb(85, 213, 85), mark, Clamp01((x + y - 8) / 6.0f)) : mark; });
  } else {
    p.Fill([n](float x, float y) { return Box(x, y, 0, 0, n, n); }, border);
    p.Fill([n](float x, float y) { return Box(x, y, 1, 1, n - 1, n - 1); }, well);
    if (checked)
      p.Fill([](float x, float y) { return Polyline(x, y, {{3.5f, 6.2f}, {5.6f, 8.6f}, {9.6f, 4.2f}}, 1.15f); }, mark);
  }
  return p.Take();
}

TPixelImage MacOSBarPicture() {
  // Glossy: a bright upper half, a darker band at the middle, a glow rising to the bottom.
  static const std::array<TRgb, kBarPictureHeight> rows = {
      Rgb(196, 222, 255), Rgb(160, 200, 255), Rgb(132, 182, 252), Rgb(112, 166, 248), Rgb(96, 152, 244),
      Rgb(52, 112, 228),  Rgb(64, 126, 234),  Rgb(84, 146, 242),  Rgb(110, 170, 250), Rgb(140, 194, 255)};
  TPainter p(kBarPictureWidth, kBarPictureHeight, kWhite);
  // Each row starts from its colour in the table, and the stripes lighten it by up to 22%.
  p.Background([](int x, int y) {
    // Diagonal stripes with one period across the tile, so tiles join without a seam.
    float s = std::fmod(x + 0.5f + y + 0.5f, float(kBarPictureWidth));
    // A stripe about 6 pixels wide: s = 1 gives 1, s = 0.2 gives 0.7, and s = 7 gives -0.5, which
    // is clamped to 0, so no lightening.
    float band = Clamp01(std::min(s, 6.0f - s) + 0.5f);
    return Shade(rows[static_cast<size_t>(y)], 0.22f * band);
  });
  return p.Take();
}

TPixelImage DialogIconPicture(TsuiIconType type, TColor background) {
  const float n = kDialogIconSize;
  TRgb bg = FromColor(background);
  TPainter p(kDialogIconSize, kDialogIconSize, bg);
  // With no icon, the picture is only the background.
  if (type == TsuiIconType::suiNone) return p.Take();

  if (type == TsuiIconType::suiWarning) {
    // Subtracting 1.5 grows the triangle evenly and rounds its corners.
    auto triangle = [](float x, float y) { return Polygon(x, y, {{16, 3.5f}, {29, 27.5f}, {3, 27.5f}}) - 1.5f; };
    // A half-opacity shadow, offset down and to the right, in a darkened background colour.
    p.Fill([&](float x, float y) { return triangle(x - 0.8f, y - 1.2f); }, Shade(bg, -0.35f), 0.5f);
    p.Fill(triangle, Rgb(176, 124, 0));
    // Drawn inside the dark outline, shrunk by 1.2 pixels.
    p.Fill([&](float x, float y) { return triangle(x, y) + 1.2f; },
           Vertical(Rgb(255, 244, 140), Rgb(246, 192, 0), 3, 29));
    p.Fill([](float x,
              float y) { return std::min(Segment(x, y, 16, 11, 16, 19.5f, 1.7f), Circle(x, y, 16, 23.8f, 1.9f)); },
           Rgb(24, 24, 24));
    return p.Take();
  }

  // Stop is red; Help and Information are blue.
  bool red = type == TsuiIconType::suiStop;
  TRgb light = red ? Rgb(255, 128, 104) : Rgb(124, 176, 255);
  TRgb dark = red ? Rgb(184, 18, 8) : Rgb(16, 64, 196);
  auto disc = [n](float x, float y) { return Circle(x, y, n / 2, n / 2, n / 2 - 1.5f); };
  p.Fill([&](float x, float y) { return disc(x - 1, y - 1.5f); }, Shade(bg, -0.35f), 0.45f);
  // A darkened rim first; the lit disc drawn next is one pixel smaller, so the rim shows around
  // it.
  p.Fill(disc, Mix(dark, kBlack, 0.2f));
  // Lit from the top left.
  p.Fill([&](float x, float y) { return disc(x, y) + 1; },
         [&](int x, int y) { return Mix(light, dark, Clamp01(std::hypot(x + 0.5f - 10, y + 0.5f - 9) / 22.0f)); });
  switch (type) {
    case TsuiIconType::suiStop:
      p.Fill([](float x,
                float y) { return std::min(Segment(x, y, 11, 11, 21, 21, 2.1f), Segment(x, y, 21, 11, 11, 21, 2.1f)); },
             kWhite);
      break;
    case TsuiIconType::suiHelp:
      p.Fill(
          [](float x, float y) {
            return std::min(Polyline(x, y,
                                     {{11.6f, 12.2f},
                                      {12.2f, 9.6f},
                                      {14.0f, 7.9f},
                                      {16.4f, 7.4f},
                                      {18.8f, 8.2f},
                                      {20.3f, 10.3f},
                                      {20.0f, 12.8f},
                                      {18.2f, 14.6f},
                                      {16.3f, 16.2f},
                                      {16.0f, 19.2f}},
                                     1.7f),
                            Circle(x, y, 16, 24, 2.0f));
          },
          kWhite);
      break;
    // Covers suiInformation and any other value that reaches this point; suiNone and suiWarning
    // have already returned.
    default:  // information
      p.Fill([](float x,
                float y) { return std::min(Circle(x, y, 16, 9.5f, 2.3f), Box(x, y, 14, 13.5f, 18, 24.5f, 0.8f)); },
             kWhite);
      break;
  }
  return p.Take();
}

// Nearest-row scaling by sy = y × Height / height. From 10 rows to 25, row 24 takes source row 9;
// from 10 rows to 4, the rows taken are 0, 2, 5 and 7. An empty source or a height of 0 or less
// gives an empty image.
TPixelImage ScaleHeight(const TPixelImage& image, int height) {
  TPixelImage out;
  if (image.Empty() || height <= 0) return out;
  out.Width = image.Width;
  out.Height = height;
  out.Pixels.reserve(static_cast<size_t>(out.Width) * static_cast<size_t>(height));
  for (int y = 0; y < height; ++y) {
    int sy = std::min(image.Height - 1, y * image.Height / height);
    for (int x = 0; x < image.Width; ++x) out.Pixels.push_back(image.At(x, sy));
  }
  return out;
}

}  // namespace qev
