// The JPEG decoder on the program's real pictures, and what the panel, bevel, picture and
// gradient panel draw, read back from the recording canvas.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "framework/core/ExtCtrls.h"
#include "framework/core/Jpeg.h"
#include "framework/headless/Headless.h"
#include "framework/headless/MemoryOs.h"
#include "framework/skin/GradPan.h"

using namespace qev;
using qev::headless::TDrawOp;
using qev::headless::TRecordingCanvas;

namespace {

// Tests of DecodeJpeg and of how TImage, TBevel, TPanel and TGradPan paint. Pictures are read from
// resources/pictures under the source root, found by cutting __FILE__ at tests/native/. Painting
// goes to a TRecordingCanvas, which keeps each operation with its kind, rectangle, clip and
// colour, and Raster turns recorded fills and lines into a letter grid so a test compares a whole
// bevel or panel drawing at once. Tests with controls use the ExtCtrls fixture, which installs a
// fresh in-memory os for resource lookups beside a headless backend.
std::vector<std::uint8_t> PictureBytes(const std::string& file) {
  std::string root = __FILE__;
  root = root.substr(0, root.rfind("tests/native/"));
  std::ifstream in(root + "resources/pictures/" + file, std::ios::binary);
  std::vector<std::uint8_t> bytes(std::istreambuf_iterator<char>(in), {});
  EXPECT_FALSE(bytes.empty()) << "cannot read " << file;
  return bytes;
}

// An unreadable file shows up first as the failed expectation in PictureBytes.
TPixelImage Decoded(const std::string& file) {
  auto bytes = PictureBytes(file);
  return DecodeJpeg(bytes.data(), bytes.size());
}

std::vector<TDrawOp> OpsOf(const TRecordingCanvas& canvas, TDrawOp::Kind kind) {
  std::vector<TDrawOp> out;
  for (const auto& op : canvas.Ops)
    if (op.kind == kind) out.push_back(op);
  return out;
}

constexpr TColor kShadow = ColorRGB(160, 160, 160);
constexpr TColor kPanel = ColorRGB(235, 237, 236);

// What the recorded fills and lines leave on a small grid, one letter per colour ('?' for any
// other, '.' where nothing was drawn). Lines follow GDI: the end point is not drawn.
std::vector<std::string> Raster(const std::vector<TDrawOp>& ops, int w, int h) {
  // Letters S, W and P name the shadow, white and panel colours.
  const std::map<TColor, char> letters{{kShadow, 'S'}, {clWhite, 'W'}, {kPanel, 'P'}};
  std::vector<std::string> grid(static_cast<size_t>(h), std::string(static_cast<size_t>(w), '.'));
  auto plot = [&](const TDrawOp& op, int x, int y) {
    // Only points inside both the operation's clip and the grid are plotted; a later operation
    // overwrites an earlier one, so the grid shows the drawing order.
    if (!op.clip.Contains(x, y) || x < 0 || y < 0 || x >= w || y >= h) return;
    auto it = letters.find(op.color);
    grid[static_cast<size_t>(y)][static_cast<size_t>(x)] = it == letters.end() ? '?' : it->second;
  };
  for (const auto& op : ops) {
    const TRect& r = op.rect;
    if (op.kind == TDrawOp::Fill) {
      for (int y = r.Top; y < r.Bottom; ++y)
        for (int x = r.Left; x < r.Right; ++x) plot(op, x, y);
    } else if (op.kind == TDrawOp::Line) {
      // Only horizontal and vertical lines are expected here.
      if (r.Left != r.Right && r.Top != r.Bottom) ADD_FAILURE() << "slanted line";
      int dx = r.Right > r.Left ? 1 : (r.Right < r.Left ? -1 : 0);
      int dy = r.Bottom > r.Top ? 1 : (r.Bottom < r.Top ? -1 : 0);
      // Steps one pixel at a time and stops on the end point without plotting it: a line from 1,1
      // to 7,1 marks x = 1 to 6.
      for (int x = r.Left, y = r.Top; x != r.Right || y != r.Bottom; x += dx, y += dy) plot(op, x, y);
    } else {
      ADD_FAILURE() << "unexpected drawing operation " << op.kind;
    }
  }
  return grid;
}

class ExtCtrls : public ::testing::Test {
 protected:
  void SetUp() override { os::SetOs(&os_); }
  void TearDown() override { os::SetOs(nullptr); }

  headless::TScopedHeadless ws_;
  headless::TMemoryOs os_;
};

}  // namespace

// ---- DecodeJpeg

TEST(DecodeJpeg, ProgramPicturesDecodeToTheirSizeTopRowFirstAsRgb) {
  // Colours the pictures are drawn with: a swap of red and blue or a flipped picture shows.
  struct {
    const char* file;
    int width, height;
    int x, y;
    int r, g, b;
  } const cases[] = {
      {"side.jpg", 164, 314, 2, 2, 0, 44, 200},            // deep blue at the top
      {"side.jpg", 164, 314, 80, 313, 70, 135, 238},       // lighter blue at the bottom
      {"logo_qev.jpg", 170, 67, 2, 2, 255, 255, 255},      // white background
      {"logo_qev.jpg", 170, 67, 71, 20, 0, 44, 200},       // the stem of the E
      {"logo_topdata.jpg", 109, 65, 12, 40, 232, 84, 28},  // the orange square
      {"logo_topdata.jpg", 109, 65, 100, 60, 255, 255, 255},
  };
  // Each case checks the decoded size and one pixel's channels within 12, allowing for lossy
  // compression; with pixels as 0x00RRGGBB, red is bits 16 to 23 and blue the low byte, so a red
  // and blue swap or a flipped picture moves values far past 12.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " at " + std::to_string(c.x) + "," + std::to_string(c.y));
    TPixelImage pic = Decoded(c.file);
    ASSERT_EQ(pic.Width, c.width);
    ASSERT_EQ(pic.Height, c.height);
    ASSERT_EQ(pic.Pixels.size(), static_cast<size_t>(c.width) * static_cast<size_t>(c.height));
    std::uint32_t p = pic.At(c.x, c.y);
    EXPECT_NEAR(static_cast<int>((p >> 16) & 0xFF), c.r, 12);
    EXPECT_NEAR(static_cast<int>((p >> 8) & 0xFF), c.g, 12);
    EXPECT_NEAR(static_cast<int>(p & 0xFF), c.b, 12);
    int highBytes = 0;
    for (std::uint32_t v : pic.Pixels) highBytes += (v >> 24) != 0;
    EXPECT_EQ(highBytes, 0) << "pixels must be 0x00RRGGBB";
  }
}

// Five inputs that are not a whole JPEG: none, text, the first 40 bytes, half, and all but the
// last 2. Each must throw an Exception starting with "JPEG error: ", 12 characters, with a cause
// after it; the closing full decode shows a failed call does not spoil the next.
TEST(DecodeJpeg, DataThatIsNotAnIntactJpegThrowsAndTheNextDecodingStillWorks) {
  const auto side = PictureBytes("side.jpg");
  ASSERT_GT(side.size(), 1000u);
  auto prefix = [&](size_t n) { return std::vector<std::uint8_t>(side.begin(), side.begin() + static_cast<long>(n)); };
  const std::string text = "not a picture at all";
  struct {
    const char* what;
    std::vector<std::uint8_t> bytes;
  } const cases[] = {
      {"no bytes", {}},
      {"text", std::vector<std::uint8_t>(text.begin(), text.end())},
      {"cut inside the header", prefix(40)},
      {"cut half way through the scan", prefix(side.size() / 2)},
      {"end marker missing", prefix(side.size() - 2)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      DecodeJpeg(c.bytes.data(), c.bytes.size());
      ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message().rfind("JPEG error: ", 0), 0u) << e.Message();
      EXPECT_GT(e.Message().size(), 12u) << "the message names no cause";
    }
  }
  EXPECT_EQ(DecodeJpeg(side.data(), side.size()).Height, 314);
}

// ---- TImage

TEST_F(ExtCtrls, ImageDrawsItsPictureAtNaturalSizeFromItsTopLeftCutToItsBounds) {
  // Whether the control is smaller or larger, the image operation has the picture's natural 170 x
  // 67 at the control's top-left and is clipped to the control's bounds; the panel sits at 0,0, so
  // those bounds are also canvas coordinates.
  const TPixelImage logo = Decoded("logo_qev.jpg");  // 170 x 67
  struct {
    const char* what;
    TRect bounds;
  } const cases[] = {
      {"control smaller than the picture", Bounds(183, 27, 169, 65)},
      {"control larger than the picture", Bounds(10, 5, 200, 90)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TGradPan pan(nullptr);
    pan.SetBounds(0, 0, 500, 362);
    auto* image = new TImage(&pan);
    image->SetParent(&pan);
    image->SetBounds(c.bounds.Left, c.bounds.Top, c.bounds.Width(), c.bounds.Height());
    image->SetPicture(logo);
    TRecordingCanvas canvas;
    pan.PaintWindow(canvas);
    auto images = OpsOf(canvas, TDrawOp::Image);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0].rect, Bounds(c.bounds.Left, c.bounds.Top, 170, 67)) << "not at natural size from top-left";
    EXPECT_EQ(images[0].clip, c.bounds) << "not cut to the control";
  }
}

TEST_F(ExtCtrls, ImageWithoutPictureDrawsNothing) {
  TImage image(nullptr);
  TRecordingCanvas canvas;
  image.Paint(canvas);
  EXPECT_TRUE(canvas.Ops.empty());
}

// A good resource gives exactly DecodeJpeg's pixels and invalidates the control. SIDE_JPG is
// absent from this os and BROKEN_JPG is a 300-byte prefix: the first must raise EResNotFound
// naming it, the second another Exception naming it and JPEG, and both keep the 109 x 65 picture.
TEST_F(ExtCtrls, LoadJpegResourceDecodesTheResourceAndNamesAMissingOrBrokenOne) {
  const auto bytes = PictureBytes("logo_topdata.jpg");
  os_.resources["LOGO_TOPDATA_JPG"] = bytes;
  os_.resources["BROKEN_JPG"] = std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 300);
  TImage image(nullptr);
  // Zeroed so only invalidations caused by the load are counted.
  ws_->ResetCounters();
  image.LoadJpegResource("LOGO_TOPDATA_JPG");
  EXPECT_EQ(image.Picture().Width, 109);
  EXPECT_EQ(image.Picture().Height, 65);
  EXPECT_EQ(image.Picture().Pixels, DecodeJpeg(bytes.data(), bytes.size()).Pixels);
  EXPECT_GT(ws_->Invalidations(&image), 0) << "a new picture must be repainted";

  struct {
    const char* name;
    bool missing;
  } const failures[] = {{"SIDE_JPG", true}, {"BROKEN_JPG", false}};
  for (const auto& f : failures) {
    SCOPED_TRACE(f.name);
    try {
      image.LoadJpegResource(f.name);
      ADD_FAILURE() << "no exception";
    } catch (const EResNotFound& e) {
      EXPECT_TRUE(f.missing) << "a present resource reported missing: " << e.Message();
      EXPECT_NE(e.Message().find(f.name), std::string::npos) << e.Message();
    } catch (const Exception& e) {
      EXPECT_FALSE(f.missing) << "a missing resource must raise EResNotFound";
      EXPECT_NE(e.Message().find(f.name), std::string::npos) << e.Message();
      EXPECT_NE(e.Message().find("JPEG"), std::string::npos) << e.Message();
    }
    EXPECT_EQ(image.Picture().Width, 109) << "a failed load must keep the picture";
  }
}

// ---- TBevel and TPanel

TEST_F(ExtCtrls, BevelDrawsItsShapeInShadowAndWhiteInsideItsBounds) {
  // A 6 x 4 bevel at 1,1 on an 8 x 6 panel without a bevel of its own.
  struct {
    TBevelShape shape;
    TBevelStyle style;
    std::vector<std::string> grid;
  } const cases[] = {
      {TBevelShape::bsTopLine,
       TBevelStyle::bsLowered,
       {"PPPPPPPP", "PSSSSSSP", "PWWWWWWP", "PPPPPPPP", "PPPPPPPP", "PPPPPPPP"}},
      {TBevelShape::bsTopLine,
       TBevelStyle::bsRaised,
       {"PPPPPPPP", "PWWWWWWP", "PSSSSSSP", "PPPPPPPP", "PPPPPPPP", "PPPPPPPP"}},
      {TBevelShape::bsBottomLine,
       TBevelStyle::bsLowered,
       {"PPPPPPPP", "PPPPPPPP", "PPPPPPPP", "PSSSSSSP", "PWWWWWWP", "PPPPPPPP"}},
      {TBevelShape::bsLeftLine,
       TBevelStyle::bsLowered,
       {"PPPPPPPP", "PSWPPPPP", "PSWPPPPP", "PSWPPPPP", "PSWPPPPP", "PPPPPPPP"}},
      {TBevelShape::bsRightLine,
       TBevelStyle::bsRaised,
       {"PPPPPPPP", "PPPPPWSP", "PPPPPWSP", "PPPPPWSP", "PPPPPWSP", "PPPPPPPP"}},
      {TBevelShape::bsBox,
       TBevelStyle::bsLowered,
       {"PPPPPPPP", "PSSSSSWP", "PSPPPPWP", "PSPPPPWP", "PWWWWWWP", "PPPPPPPP"}},
      {TBevelShape::bsBox,
       TBevelStyle::bsRaised,
       {"PPPPPPPP", "PWWWWWSP", "PWPPPPSP", "PWPPPPSP", "PSSSSSSP", "PPPPPPPP"}},
      {TBevelShape::bsFrame,
       TBevelStyle::bsLowered,
       {"PPPPPPPP", "PSSSSSPP", "PSWWWWWP", "PSWSSSWP", "PPWWWWWP", "PPPPPPPP"}},
      {TBevelShape::bsSpacer,
       TBevelStyle::bsLowered,
       {"PPPPPPPP", "PPPPPPPP", "PPPPPPPP", "PPPPPPPP", "PPPPPPPP", "PPPPPPPP"}},
  };
  // An 8 x 6 panel with no bevel of its own holds a 6 x 4 bevel at 1,1. Lowered puts shadow above
  // or left of white, raised the reverse; a box draws two edges of each colour; a frame draws two
  // 5 x 3 outlines, shadow at 1,1 then white at 2,2 over it; a spacer draws nothing.
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE("case " + std::to_string(i));
    TPanel panel(nullptr);
    panel.SetBounds(0, 0, 8, 6);
    panel.SetBevelOuter(TBevelCut::bvNone);
    panel.SetColor(kPanel);
    auto* bevel = new TBevel(&panel);
    bevel->SetParent(&panel);
    bevel->SetBounds(1, 1, 6, 4);
    bevel->SetShape(cases[i].shape);
    bevel->SetStyle(cases[i].style);
    TRecordingCanvas canvas;
    panel.PaintWindow(canvas);
    EXPECT_EQ(Raster(canvas.Ops, 8, 6), cases[i].grid);
  }
}

// Raised draws white along the top and left and shadow along the right and bottom, shadow taking
// the top-right and bottom-left corners (row 0 is WWWWS); lowered swaps the colours, white taking
// those corners.
TEST_F(ExtCtrls, PanelFillsItsColourWithAOneEdgeBevelWhenItHasOne) {
  struct {
    TBevelCut bevel;
    std::vector<std::string> grid;
  } const cases[] = {
      {TBevelCut::bvNone, {"PPPPP", "PPPPP", "PPPPP", "PPPPP"}},
      {TBevelCut::bvRaised, {"WWWWS", "WPPPS", "WPPPS", "SSSSS"}},
      {TBevelCut::bvLowered, {"SSSSW", "SPPPW", "SPPPW", "WWWWW"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.bevel));
    TPanel panel(nullptr);
    panel.SetBounds(0, 0, 5, 4);
    panel.SetColor(kPanel);
    panel.SetBevelOuter(c.bevel);
    TRecordingCanvas canvas;
    panel.PaintWindow(canvas);
    EXPECT_EQ(Raster(canvas.Ops, 5, 4), c.grid);
  }
}

// With no caption nothing is written; the caption's rectangle is the 120 x 40 panel inset by one
// each side, centred both ways on one line and not filled.
TEST_F(ExtCtrls, PanelCaptionIsCentredInsideTheBevelAndAnEmptyOneDrawsNoText) {
  TPanel panel(nullptr);
  panel.SetBounds(0, 0, 120, 40);
  TRecordingCanvas silent;
  panel.PaintWindow(silent);
  EXPECT_TRUE(silent.TextOps().empty());

  panel.SetCaption("Pronto");
  TRecordingCanvas canvas;
  panel.PaintWindow(canvas);
  auto texts = canvas.TextOps();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, "Pronto");
  EXPECT_EQ(texts[0].rect, (TRect{1, 1, 119, 39}));
  EXPECT_EQ(texts[0].flags & (tfCenter | tfVCenter | tfSingleLine), tfCenter | tfVCenter | tfSingleLine);
  EXPECT_FALSE(texts[0].opaque) << "the caption must not paint over the panel's colour";
}

// ---- TGradPan

namespace {
// Also keeps the bottom colour, which the recording canvas drops.
class TGradientCanvas : public TRecordingCanvas {
 public:
  std::vector<TColor> Bottoms;
  // Records as the base does and also keeps the bottom colour.
  void GradientFillV(const TRect& r, TColor top, TColor bottom) override {
    TRecordingCanvas::GradientFillV(r, top, bottom);
    Bottoms.push_back(bottom);
  }
};
}  // namespace

// One Gradient operation covers the client area, 0,0 to 500,362 whatever the panel's top of 29,
// from StartColor at the top to EndColor at the bottom.
TEST_F(ExtCtrls, GradPanVerticalIsOneGradientOverItsWholeAreaFromStartToEnd) {
  TGradPan pan(nullptr);
  pan.SetBounds(0, 29, 500, 362);
  pan.SetStartColor(clRed);
  pan.SetEndColor(clYellow);
  TGradientCanvas canvas;
  pan.PaintWindow(canvas);
  ASSERT_EQ(canvas.Ops.size(), 1u);
  EXPECT_EQ(canvas.Ops[0].kind, TDrawOp::Gradient);
  EXPECT_EQ(canvas.Ops[0].rect, (TRect{0, 0, 500, 362}));
  EXPECT_EQ(canvas.Ops[0].color, clRed);
  EXPECT_EQ(canvas.Bottoms, std::vector<TColor>{clYellow});
}

// Width 5 gives five one-column fills of full height 3 from start to end colour; clWindow is
// resolved to its headless white before blending.
TEST_F(ExtCtrls, GradPanHorizontalRunsColumnByColumnFromStartToEndResolvingSystemColours) {
  struct {
    TColor start, end;
    TColor first, last;  // as drawn
  } const cases[] = {
      {ColorRGB(255, 0, 0), ColorRGB(0, 0, 255), ColorRGB(255, 0, 0), ColorRGB(0, 0, 255)},
      {clWindow, clBlack, clWhite, clBlack},  // the headless window colour is white
  };
  for (const auto& c : cases) {
    TGradPan pan(nullptr);
    pan.SetBounds(0, 0, 5, 3);
    pan.SetDirection(TGradDirection::gdHorizontal);
    pan.SetStartColor(c.start);
    pan.SetEndColor(c.end);
    TRecordingCanvas canvas;
    pan.PaintWindow(canvas);
    auto fills = OpsOf(canvas, TDrawOp::Fill);
    ASSERT_EQ(fills.size(), canvas.Ops.size()) << "only fills expected";
    ASSERT_EQ(fills.size(), 5u);
    for (int x = 0; x < 5; ++x) EXPECT_EQ(fills[static_cast<size_t>(x)].rect, (TRect{x, 0, x + 1, 3}));
    EXPECT_EQ(fills.front().color, c.first);
    EXPECT_EQ(fills.back().color, c.last);
    // The middle column is half way.
    const TColor mid = fills[2].color;
    // Each channel of column 2 must lie within 1 of the mean: for white to black, (255 + 0) / 2 =
    // 127, so 126 to 128.
    for (auto [m, a, b] : {std::tuple{RedOf(mid), RedOf(c.first), RedOf(c.last)},
                           std::tuple{GreenOf(mid), GreenOf(c.first), GreenOf(c.last)},
                           std::tuple{BlueOf(mid), BlueOf(c.first), BlueOf(c.last)}})
      EXPECT_NEAR(m, (a + b) / 2, 1);
  }
}
