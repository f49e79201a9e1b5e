// Draws the installer's three pictures (side picture, product logo, device
// maker's logo stand-in) from simple shapes and writes them as JPEG files.
// Usage: makepictures <output-folder>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include <jpeglib.h>

namespace {

// Channels are doubles on a 0..255 scale, so repeated blends in fill keep their fractions until
// writeJpeg rounds and clamps them.
struct Color {
  double r, g, b;
};

const Color kBlue{0, 44, 200};
const Color kWhite{255, 255, 255};

using Shape = std::function<bool(double, double)>;

// Row-major grid of w*h colours, every pixel starting as bg; at(x,y) reads element y*w+x, so
// callers must keep 0<=x<w and 0<=y<h.
class Canvas {
 public:
  Canvas(int w, int h, Color bg) : w_(w), h_(h), px_(static_cast<size_t>(w) * h, bg) {}

  int width() const { return w_; }
  int height() const { return h_; }
  Color& at(int x, int y) { return px_[static_cast<size_t>(y) * w_ + x]; }

  // Blends 'c' where the shape covers, anti-aliased by 6x6 supersampling.
  void fill(const Shape& inside, Color c, double alpha = 1.0) {
    // Each pixel is tested at 6x6 points offset by (u+0.5)/6, so shapes work in pixel coordinates.
    // The blend weight is alpha times the covered fraction: 18 of 36 hits at alpha 0.5 moves the
    // pixel a quarter of the way to c.
    const int ss = 6;
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x) {
        int hits = 0;
        for (int v = 0; v < ss; ++v)
          for (int u = 0; u < ss; ++u) hits += inside(x + (u + 0.5) / ss, y + (v + 0.5) / ss);
        // Pixels with no hit keep their earlier colour exactly.
        if (!hits) continue;
        double a = alpha * hits / (ss * ss);
        Color& p = at(x, y);
        p.r += (c.r - p.r) * a;
        p.g += (c.g - p.g) * a;
        p.b += (c.b - p.b) * a;
      }
  }

  // Returns false only when the file cannot be opened or closed; errors inside compression go to
  // libjpeg's standard error manager instead.
  bool writeJpeg(const std::string& path, int quality) const {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    jpeg_compress_struct cinfo;
    jpeg_error_mgr jerr;
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, f);
    cinfo.image_width = static_cast<JDIMENSION>(w_);
    cinfo.image_height = static_cast<JDIMENSION>(h_);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    // Full-resolution colour keeps thin coloured strokes crisp.
    cinfo.comp_info[0].h_samp_factor = 1;
    cinfo.comp_info[0].v_samp_factor = 1;
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<JSAMPLE> row(static_cast<size_t>(w_) * 3);
    for (int y = 0; y < h_; ++y) {
      for (int x = 0; x < w_; ++x) {
        const Color& p = px_[static_cast<size_t>(y) * w_ + x];
        // Blending leaves doubles, so each value is rounded and then clamped: 254.6 becomes 255.
        row[x * 3 + 0] = static_cast<JSAMPLE>(std::clamp(std::lround(p.r), 0L, 255L));
        row[x * 3 + 1] = static_cast<JSAMPLE>(std::clamp(std::lround(p.g), 0L, 255L));
        row[x * 3 + 2] = static_cast<JSAMPLE>(std::clamp(std::lround(p.b), 0L, 255L));
      }
      JSAMPROW rp = row.data();
      // One scanline per call, top row first, reusing the same row buffer.
      jpeg_write_scanlines(&cinfo, &rp, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    // A failed final flush on close is reported as a failed write.
    return std::fclose(f) == 0;
  }

 private:
  int w_, h_;
  std::vector<Color> px_;
};

// --- shapes, in pixel coordinates ---

Shape rect(double x0, double y0, double x1, double y1) {
  // Half-open bounds: rect(14,234,150,235.5) covers the samples with 234<=y<235.5, a band one and
  // a half pixels tall.
  return [=](double x, double y) { return x >= x0 && x < x1 && y >= y0 && y < y1; };
}

// Clamps the point into the rectangle shrunk by r and accepts it within r of that point, so the
// corners become quarter circles; 2r must not exceed the width or height.
Shape roundRect(double x0, double y0, double x1, double y1, double r) {
  return [=](double x, double y) {
    if (x < x0 || x >= x1 || y < y0 || y >= y1) return false;
    double cx = std::clamp(x, x0 + r, x1 - r), cy = std::clamp(y, y0 + r, y1 - r);
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
  };
}

Shape ellipse(double cx, double cy, double rx, double ry) {
  return [=](double x, double y) {
    double dx = (x - cx) / rx, dy = (y - cy) / ry;
    return dx * dx + dy * dy <= 1;
  };
}

// Outer ellipse minus one whose radii are smaller by thick, so the band is thick wide along both
// axes.
Shape ring(double cx, double cy, double rx, double ry, double thick) {
  auto outer = ellipse(cx, cy, rx, ry), inner = ellipse(cx, cy, rx - thick, ry - thick);
  return [=](double x, double y) { return outer(x, y) && !inner(x, y); };
}

// A stroke with round ends.
Shape line(double ax, double ay, double bx, double by, double halfWidth) {
  // Projects the point onto segment ab and clamps t to 0..1, which rounds both ends; a and b must
  // differ or the division is by zero.
  return [=](double x, double y) {
    double dx = bx - ax, dy = by - ay;
    double t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    double ex = ax + t * dx - x, ey = ay + t * dy - y;
    return ex * ex + ey * ey <= halfWidth * halfWidth;
  };
}

// Keeps only points inside both shapes; logoQev uses it to cut the V strokes flat at the letter
// band.
Shape clip(Shape s, Shape region) {
  return [=](double x, double y) { return region(x, y) && s(x, y); };
}

// Grey bars standing in for a line of words; widths are in characters.
void textBars(Canvas& c, double x, double y, double h, double charW, const std::vector<int>& words, Color col) {
  // Each word is n*charW wide, followed by a one-character gap. {8,2,6} at charW 5.2 from x=20
  // gives bars at 20..61.6, 66.8..77.2 and 82.4..113.6.
  for (int n : words) {
    c.fill(roundRect(x, y, x + n * charW, y + h, h * 0.35), col);
    x += (n + 1) * charW;
  }
}

// --- the pictures ---

// A tripod turnstile seen from the side: cabinet, hub, three arms.
void turnstile(Canvas& c, double ox, double oy, double s, Color col, Color cut) {
  // P scales unit offsets by s. The order matters: arms go over the cabinet, then the ring in the
  // cut colour separates them from the hub, and the hub is redrawn on top.
  auto P = [&](double v) { return v * s; };
  double hubX = ox + P(0.0), hubY = oy + P(0.0);
  c.fill(roundRect(hubX, oy - P(0.18), hubX + P(0.24), oy + P(0.42), P(0.03)), col);
  c.fill(rect(hubX - P(0.06), oy + P(0.42), hubX + P(0.30), oy + P(0.47)), col);
  c.fill(line(hubX, hubY, hubX - P(0.44), hubY, P(0.045)), col);
  c.fill(line(hubX, hubY, hubX - P(0.30), hubY + P(0.28), P(0.045)), col);
  c.fill(line(hubX, hubY, hubX - P(0.24), hubY - P(0.23), P(0.045)), col);
  // Outer radius 0.125s and width 0.035s, painted in the cut colour after the arms so it breaks
  // them away from the hub.
  c.fill(ring(hubX, hubY, P(0.125), P(0.125), P(0.035)), cut);
  c.fill(ellipse(hubX, hubY, P(0.09), P(0.09)), col);
  // At 55% the slot only tints toward the cut colour.
  c.fill(rect(hubX + P(0.08), oy + P(0.20), hubX + P(0.14), oy + P(0.34)), cut, 0.55);
}

Canvas sidePicture() {
  const int w = 164, h = 314;
  Canvas c(w, h, kBlue);
  const Color bottom{70, 135, 238};
  // The gradient overwrites every pixel, so the constructor's kBlue fill is replaced.
  for (int y = 0; y < h; ++y) {
    double t = double(y) / (h - 1);
    // Smoothstep: t=0.25 becomes 0.15625, so the first rows change slowly.
    t = t * t * (3 - 2 * t);  // eased so the top stays deep blue longer
    for (int x = 0; x < w; ++x)
      c.at(x, y) = {kBlue.r + (bottom.r - kBlue.r) * t, kBlue.g + (bottom.g - kBlue.g) * t,
                    kBlue.b + (bottom.b - kBlue.b) * t};
  }
  // soft abstract shapes
  c.fill(ellipse(150, 34, 78, 78), kWhite, 0.07);
  c.fill(ring(150, 34, 112, 112, 3), kWhite, 0.10);
  // Centred off the canvas, so only the arc inside 164x314 is drawn.
  c.fill(ring(-10, 300, 120, 120, 14), kWhite, 0.06);
  // A diagonal band where y-1.6x lies between 40 and 70.
  c.fill(
      [](double x, double y) {
        double d = y - 1.6 * x;
        return d > 40 && d < 70;
      },
      kWhite, 0.05);
  for (int k = 0; k < 5; ++k) c.fill(ellipse(22 + k * 12, 58, 2.2, 2.2), kWhite, 0.35);

  // the turnstile, standing on a floor line
  turnstile(c, 97, 176, 120, kWhite, Color{40, 100, 225});
  c.fill(rect(14, 234, 150, 235.5), kWhite, 0.45);
  c.fill(rect(34, 241, 130, 242), kWhite, 0.22);
  return c;
}

Canvas logoQev() {
  Canvas c(170, 67, kWhite);
  // The ring at y 26±20 spans exactly top..bot, matching the E and V.
  const double top = 6, bot = 46;
  auto band = rect(0, top, 170, bot);
  // Q: an oval ring with a tail
  c.fill(ring(40, 26, 20, 20, 7), kBlue);
  c.fill(line(45, 35, 58, 47, 3.6), kBlue);
  // E: a stem and three bars
  c.fill(rect(68, top, 75.5, bot), kBlue);
  c.fill(rect(68, top, 95, top + 7), kBlue);
  c.fill(rect(68, 22.5, 91, 29.5), kBlue);
  c.fill(rect(68, bot - 7, 95, bot), kBlue);
  // V: two strokes meeting at the bottom
  c.fill(clip(line(103, top - 8, 120, bot - 3, 4.2), band), kBlue);
  c.fill(clip(line(137, top - 8, 120, bot - 3, 4.2), band), kBlue);
  // rule and a line of "Controle de Acesso"
  const Color grey{165, 165, 165};
  c.fill(rect(20, 51.5, 150, 52.5), grey);
  textBars(c, 20, 56, 5, 5.2, {8, 2, 6}, Color{130, 130, 130});
  return c;
}

Canvas logoTopdata() {
  Canvas c(109, 65, kWhite);
  const Color orange{232, 84, 28};
  c.fill(roundRect(6, 10, 51, 55, 9), orange);
  // a white T
  c.fill(rect(15, 19, 42, 27), kWhite);
  c.fill(rect(24.5, 19, 32.5, 47), kWhite);
  // a word and a smaller tagline
  c.fill(roundRect(58, 21, 103, 30, 2), Color{85, 85, 85});
  textBars(c, 58, 36, 4, 3.6, {5, 6}, Color{150, 150, 150});
  textBars(c, 58, 44, 4, 3.6, {8}, Color{170, 170, 170});
  return c;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: makepictures <output-folder>\n";
    return 2;
  }
  const std::string dir = argv[1];
  // All three canvases are rendered and held by value before any file is written.
  const struct {
    const char* name;
    Canvas pic;
  } out[] = {
      {"side.jpg", sidePicture()},
      {"logo_qev.jpg", logoQev()},
      {"logo_topdata.jpg", logoTopdata()},
  };
  // Stops at the first failed write; files already written remain.
  for (const auto& o : out)
    if (!o.pic.writeJpeg(dir + "/" + o.name, 90)) {
      std::cerr << "makepictures: cannot write " << dir << "/" << o.name << "\n";
      return 1;
    }
  return 0;
}
