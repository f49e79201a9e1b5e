// Draws the application icon (a white turnstile on a blue rounded square)
// and writes it as a multi-image .ico: 256-colour images as bitmaps, 32-bit images as PNG
// (which Windows reads in icons since Vista), a seventh of their size as bitmaps.
// Usage: makeicon <output.ico>     Build: g++ -O2 makeicon.cpp -o makeicon -lz
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include <zlib.h>

namespace {

struct Rgba {
  double r, g, b, a;
};

const Rgba kBlue{0, 44, 200, 1};
const Rgba kWhite{255, 255, 255, 1};

double clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

// Distance from p to segment ab, in the unit square.
double segDist(double px, double py, double ax, double ay, double bx, double by) {
  double dx = bx - ax, dy = by - ay;
  double t = clamp01(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy));
  double cx = ax + t * dx - px, cy = ay + t * dy - py;
  return std::sqrt(cx * cx + cy * cy);
}

bool inRoundRect(double x, double y, double x0, double y0, double x1, double y1, double r) {
  if (x < x0 || x > x1 || y < y0 || y > y1) return false;
  double cx = std::clamp(x, x0 + r, x1 - r), cy = std::clamp(y, y0 + r, y1 - r);
  return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
}

// Which colour the sample at (x,y) in [0,1]^2 takes; alpha 0 outside the icon.
// 'px' is one pixel in unit coordinates: strokes never get thinner than ~1.3 px.
Rgba sample(double x, double y, double px) {
  const double m = std::max(0.03, px * 0.5);
  if (!inRoundRect(x, y, m, m, 1 - m, 1 - m, 0.2)) return {0, 0, 0, 0};

  const double arm = std::max(0.05, 1.3 * px * 0.5);  // half width of an arm
  const double hubX = 0.58, hubY = 0.40, hubR = std::max(0.09, 1.6 * px);

  bool white = false;
  // the turnstile's cabinet on its foot
  white |= inRoundRect(x, y, 0.58, 0.22, 0.80, 0.80, 0.04);
  white |= x >= 0.52 && x <= 0.86 && y >= 0.80 && y <= 0.86;
  // three arms fanned out from the hub, with round ends
  white |= segDist(x, y, hubX, hubY, 0.16, 0.40) <= arm;
  white |= segDist(x, y, hubX, hubY, 0.30, 0.68) <= arm;
  white |= segDist(x, y, hubX, hubY, 0.34, 0.17) <= arm;
  // the hub cuts a blue ring into the cabinet so the arms read as separate
  double d = std::sqrt((x - hubX) * (x - hubX) + (y - hubY) * (y - hubY));
  if (d <= hubR + std::max(0.035, px) && d > hubR) white = false;
  if (d <= hubR) white = true;
  // a slot on the cabinet face
  if (x >= 0.66 && x <= 0.72 && y >= 0.58 && y <= 0.72 && px < 0.04) white = false;
  return white ? kWhite : kBlue;
}

// Renders at size s with 8x8 supersampling; straight (not premultiplied) RGBA.
std::vector<std::array<uint8_t, 4>> render(int s) {
  const int ss = 8;
  const double px = 1.0 / s;
  std::vector<std::array<uint8_t, 4>> img(static_cast<size_t>(s) * s);
  for (int j = 0; j < s; ++j)
    for (int i = 0; i < s; ++i) {
      double r = 0, g = 0, b = 0, a = 0;
      for (int v = 0; v < ss; ++v)
        for (int u = 0; u < ss; ++u) {
          Rgba c = sample((i + (u + 0.5) / ss) * px, (j + (v + 0.5) / ss) * px, px);
          r += c.r * c.a;
          g += c.g * c.a;
          b += c.b * c.a;
          a += c.a;
        }
      auto& o = img[static_cast<size_t>(j) * s + i];
      if (a > 0) {
        o[0] = static_cast<uint8_t>(std::lround(r / a));
        o[1] = static_cast<uint8_t>(std::lround(g / a));
        o[2] = static_cast<uint8_t>(std::lround(b / a));
      } else {
        o[0] = o[1] = o[2] = 0;
      }
      o[3] = static_cast<uint8_t>(std::lround(255.0 * a / (ss * ss)));
    }
  return img;
}

// 6x6x6 colour cube, then greys, with the brand blue kept exact in the last slot.
std::vector<std::array<uint8_t, 3>> palette() {
  std::vector<std::array<uint8_t, 3>> p;
  for (int r = 0; r < 6; ++r)
    for (int g = 0; g < 6; ++g)
      for (int b = 0; b < 6; ++b) p.push_back({uint8_t(r * 51), uint8_t(g * 51), uint8_t(b * 51)});
  for (int i = 1; p.size() < 255; ++i) {
    uint8_t v = static_cast<uint8_t>(i * 255 / 40);
    p.push_back({v, v, v});
  }
  p.push_back({0, 44, 200});
  return p;
}

uint8_t nearest(const std::vector<std::array<uint8_t, 3>>& pal, const std::array<uint8_t, 4>& c) {
  int best = 0;
  long bestD = -1;
  for (size_t k = 0; k < pal.size(); ++k) {
    long dr = long(pal[k][0]) - c[0], dg = long(pal[k][1]) - c[1], db = long(pal[k][2]) - c[2];
    long d = dr * dr + dg * dg + db * db;
    if (bestD < 0 || d < bestD) {
      bestD = d;
      best = int(k);
    }
  }
  return static_cast<uint8_t>(best);
}

void put16(std::vector<uint8_t>& o, uint32_t v) {
  o.push_back(v & 0xff);
  o.push_back((v >> 8) & 0xff);
}
void put32(std::vector<uint8_t>& o, uint32_t v) {
  put16(o, v & 0xffff);
  put16(o, v >> 16);
}

// One icon image: BITMAPINFOHEADER, palette if 8-bit, XOR rows, AND mask rows (bottom-up).
std::vector<uint8_t> iconImage(int s, int bpp) {
  auto img = render(s);
  const auto pal = palette();
  const int xorStride = ((s * bpp + 31) / 32) * 4;
  const int andStride = ((s + 31) / 32) * 4;

  std::vector<uint8_t> o;
  put32(o, 40);
  put32(o, s);
  put32(o, 2 * s);
  put16(o, 1);
  put16(o, bpp);
  put32(o, 0);
  put32(o, (xorStride + andStride) * s);
  put32(o, 0);
  put32(o, 0);
  put32(o, bpp == 8 ? 256 : 0);
  put32(o, 0);
  if (bpp == 8)
    for (auto& c : pal) {
      o.push_back(c[2]);
      o.push_back(c[1]);
      o.push_back(c[0]);
      o.push_back(0);
    }

  // 256-colour images have no alpha: a pixel is either in (half covered or more) or out.
  for (int j = s - 1; j >= 0; --j) {
    size_t start = o.size();
    for (int i = 0; i < s; ++i) {
      const auto& c = img[static_cast<size_t>(j) * s + i];
      if (bpp == 32) {
        o.push_back(c[2]);
        o.push_back(c[1]);
        o.push_back(c[0]);
        o.push_back(c[3]);
      } else {
        o.push_back(c[3] >= 128 ? nearest(pal, c) : 0);
      }
    }
    o.resize(start + xorStride, 0);
  }
  for (int j = s - 1; j >= 0; --j) {
    std::vector<uint8_t> row(andStride, 0);
    for (int i = 0; i < s; ++i) {
      uint8_t a = img[static_cast<size_t>(j) * s + i][3];
      bool transparent = bpp == 32 ? a == 0 : a < 128;
      if (transparent) row[i / 8] |= uint8_t(0x80 >> (i % 8));
    }
    o.insert(o.end(), row.begin(), row.end());
  }
  return o;
}

void putBig32(std::vector<uint8_t>& o, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) o.push_back(static_cast<uint8_t>(v >> shift));
}

void pngChunk(std::vector<uint8_t>& o, const char* type, const std::vector<uint8_t>& data) {
  putBig32(o, static_cast<uint32_t>(data.size()));
  std::vector<uint8_t> body(type, type + 4);
  body.insert(body.end(), data.begin(), data.end());
  o.insert(o.end(), body.begin(), body.end());
  putBig32(o, static_cast<uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size()))));
}

// A 32-bit image as PNG: RGBA rows, top first, each with the row filter that compresses best.
std::vector<uint8_t> pngImage(int s) {
  auto img = render(s);
  std::vector<uint8_t> best;
  for (int filter = 0; filter <= 2; ++filter) {
    std::vector<uint8_t> raw, prev(static_cast<size_t>(s) * 4, 0);
    for (int j = 0; j < s; ++j) {
      std::vector<uint8_t> row;
      for (int i = 0; i < s; ++i)
        for (uint8_t v : img[static_cast<size_t>(j) * s + i]) row.push_back(v);
      raw.push_back(static_cast<uint8_t>(filter));
      for (size_t k = 0; k < row.size(); ++k) {
        uint8_t left = k >= 4 ? row[k - 4] : 0;
        raw.push_back(static_cast<uint8_t>(row[k] - (filter == 1 ? left : filter == 2 ? prev[k] : 0)));
      }
      prev = row;
    }
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> packed(size);
    compress2(packed.data(), &size, raw.data(), static_cast<uLong>(raw.size()), 9);
    packed.resize(size);
    if (best.empty() || packed.size() < best.size()) best = packed;
  }
  std::vector<uint8_t> o = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> header;
  putBig32(header, static_cast<uint32_t>(s));
  putBig32(header, static_cast<uint32_t>(s));
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no interlace
  pngChunk(o, "IHDR", header);
  pngChunk(o, "IDAT", best);
  pngChunk(o, "IEND", {});
  return o;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: makeicon <output.ico>\n";
    return 2;
  }
  const std::vector<std::pair<int, int>> entries = {{48, 8}, {32, 8}, {16, 8}, {48, 32}, {32, 32}, {24, 32}, {16, 32}};

  std::vector<std::vector<uint8_t>> images;
  for (auto [s, bpp] : entries) images.push_back(bpp == 32 ? pngImage(s) : iconImage(s, bpp));

  std::vector<uint8_t> out;
  put16(out, 0);
  put16(out, 1);
  put16(out, static_cast<uint32_t>(entries.size()));
  uint32_t offset = 6 + 16 * static_cast<uint32_t>(entries.size());
  for (size_t k = 0; k < entries.size(); ++k) {
    auto [s, bpp] = entries[k];
    out.push_back(static_cast<uint8_t>(s));
    out.push_back(static_cast<uint8_t>(s));
    out.push_back(0);  // colour count: 0 means 256 or more
    out.push_back(0);
    put16(out, 1);
    put16(out, bpp);
    put32(out, static_cast<uint32_t>(images[k].size()));
    put32(out, offset);
    offset += static_cast<uint32_t>(images[k].size());
  }
  for (auto& im : images) out.insert(out.end(), im.begin(), im.end());

  std::ofstream f(argv[1], std::ios::binary);
  f.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
  if (!f) {
    std::cerr << "makeicon: cannot write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
