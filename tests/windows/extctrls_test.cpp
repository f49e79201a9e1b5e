// The gradient panel, panel, bevel and pictures on real windows: the pictures come from the
// built program's own resources and are decoded by the Windows build of the decoder; pixels
// are read back from GDI.
#include <windows.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "framework/core/ExtCtrls.h"
#include "framework/core/Form.h"
#include "framework/skin/GradPan.h"
#include "framework/win32/Text.h"
#include "framework/win32/Win32Os.h"
#include "framework/win32/Win32WidgetSet.h"
#include "test_paths.h"
#include "tests/windows/WinTestSupport.h"

using namespace qev;

namespace {

using wintest::FromPixel;
using wintest::TPixels;
using wintest::TRgb;

std::string Show(TRgb c) {
  char text[32];
  std::snprintf(text, sizeof text, "(%d,%d,%d)", c.r, c.g, c.b);
  return text;
}

const TRgb kWhite{255, 255, 255};

// The program's services, except that raw-data resources come from the built program.
class TExecutableResources : public win32::TWin32Os {
 public:
  TExecutableResources()
      : module_(LoadLibraryExW(testpaths::Exe, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE)) {}
  ~TExecutableResources() override {
    if (module_) FreeLibrary(module_);
  }
  bool Loaded() const { return module_ != nullptr; }

  std::optional<os::TResourceData> FindRawResource(const std::string& name) override {
    std::wstring w = win32::Widen(name);
    HRSRC res = FindResourceW(module_, w.c_str(), MAKEINTRESOURCEW(10) /* RT_RCDATA */);
    HGLOBAL mem = res ? LoadResource(module_, res) : nullptr;
    if (!mem) return std::nullopt;
    return os::TResourceData{static_cast<const std::uint8_t*>(LockResource(mem)), SizeofResource(module_, res)};
  }

 private:
  HMODULE module_;
};

class ExtCtrlsWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    wintest::UseWin32Backend();
    previousOs_ = &os::Os();
    ASSERT_TRUE(resources_.Loaded()) << "cannot open the built program as a data file";
    os::SetOs(&resources_);
    form_ = new TForm(nullptr);
    form_->SetBorderStyle(TFormBorderStyle::bsNone);
    form_->SetBounds(120, 100, 520, 400);
    form_->SetColor(ColorRGB(0, 0, 0));
    pan_ = new TGradPan(form_);
    pan_->SetParent(form_);
    pan_->SetBounds(0, 29, 500, 362);
    pan_->SetStartColor(clWhite);
    pan_->SetEndColor(clWhite);
  }
  void TearDown() override {
    delete form_;
    if (previousOs_) os::SetOs(previousOs_);
  }

  TImage* AddImage(const char* resource, TRect bounds) {
    auto* image = new TImage(form_);
    image->SetParent(pan_);
    image->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
    image->LoadJpegResource(resource);
    return image;
  }

  void ShowAndPaint() {
    form_->Show();
    HWND h = win32::WindowOf(form_);
    ASSERT_TRUE(wintest::PumpUntil([&] { return h && IsWindowVisible(h); }, 5000));
    RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  }

  TExecutableResources resources_;
  os::TOsServices* previousOs_ = nullptr;
  TForm* form_ = nullptr;
  TGradPan* pan_ = nullptr;
};

// Pixels of the control's area that differ from the picture drawn from its top-left corner.
int PictureMismatches(const TPixels& px, const TImage& image) {
  const TPixelImage& pic = image.Picture();
  int bad = 0;
  for (int y = 0; y < image.Height() && y < pic.Height; ++y)
    for (int x = 0; x < image.Width() && x < pic.Width; ++x)
      if (!(px.At(image.Left() + x, image.Top() + y) == FromPixel(pic.At(x, y)))) ++bad;
  return bad;
}

// Pixels of an area of the panel that are not white.
int NonWhite(const TPixels& px, const TRect& area) {
  int n = 0;
  for (int y = area.Top; y < area.Bottom; ++y)
    for (int x = area.Left; x < area.Right; ++x)
      if (!(px.At(x, y) == kWhite)) ++n;
  return n;
}

}  // namespace

TEST_F(ExtCtrlsWindow, InstallationPicturesSitAtNaturalSizeOnThePlainWhitePanel) {
  struct {
    const char* resource;
    TRect bounds;
    int width, height;  // of the picture
  } const cases[] = {
      {"SIDE_JPG", Bounds(1, 1, 164, 311), 164, 314},
      {"LOGO_QEV_JPG", Bounds(183, 27, 169, 65), 170, 67},
      {"LOGO_TOPDATA_JPG", Bounds(373, 18, 109, 65), 109, 65},
  };
  std::vector<TImage*> images;
  for (const auto& c : cases) images.push_back(AddImage(c.resource, c.bounds));
  ShowAndPaint();
  // The panel is painted by the form's window: it has none of its own.
  EXPECT_EQ(win32::WindowOf(pan_), nullptr);
  TPixels px = wintest::PixelsOf(*pan_);
  ASSERT_EQ(px.Width(), 500);
  ASSERT_EQ(px.Height(), 362);

  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].resource);
    EXPECT_EQ(images[i]->Picture().Width, cases[i].width);
    EXPECT_EQ(images[i]->Picture().Height, cases[i].height);
    EXPECT_EQ(PictureMismatches(px, *images[i]), 0);
  }
  // Away from the pictures the panel is plain white: its 1-pixel margin, the strip between the
  // side picture and the logos, and the area under the logos.
  EXPECT_EQ(NonWhite(px, {0, 0, 500, 1}), 0) << "top margin";
  EXPECT_EQ(NonWhite(px, {0, 0, 1, 362}), 0) << "left margin";
  EXPECT_EQ(NonWhite(px, {499, 0, 500, 362}), 0) << "right margin";
  EXPECT_EQ(NonWhite(px, {0, 361, 500, 362}), 0) << "bottom margin";
  EXPECT_EQ(NonWhite(px, {165, 1, 183, 312}), 0) << "beside the side picture";
  EXPECT_EQ(NonWhite(px, {183, 92, 499, 361}), 0) << "under the logos";
}

TEST_F(ExtCtrlsWindow, PictureIsCutToASmallerControlAndLeavesTheRestOfALargerOneToThePanel) {
  // The side picture is blue to its edges, so any pixel of it outside its place shows.
  TImage* small = AddImage("SIDE_JPG", Bounds(20, 20, 100, 150));
  TImage* large = AddImage("SIDE_JPG", Bounds(200, 10, 250, 340));
  ShowAndPaint();
  TPixels px = wintest::PixelsOf(*pan_);

  EXPECT_EQ(PictureMismatches(px, *small), 0);
  EXPECT_EQ(PictureMismatches(px, *large), 0);
  EXPECT_EQ(NonWhite(px, {120, 20, 121, 170}), 0) << "picture not cut at the control's right edge";
  EXPECT_EQ(NonWhite(px, {20, 170, 120, 171}), 0) << "picture not cut at the control's bottom edge";
  EXPECT_EQ(NonWhite(px, {19, 19, 121, 20}), 0) << "picture drawn above the control";
  EXPECT_EQ(NonWhite(px, {19, 19, 20, 171}), 0) << "picture drawn left of the control";
  // Natural size in the larger control: panel white right of and under the picture.
  EXPECT_EQ(NonWhite(px, {364, 10, 450, 350}), 0) << "picture stretched to the control's width";
  EXPECT_EQ(NonWhite(px, {200, 324, 364, 350}), 0) << "picture stretched to the control's height";
}

TEST_F(ExtCtrlsWindow, BottomStripHasItsColourUnderALoweredLineCutToTheStrip) {
  const TRgb panel{235, 237, 236};
  auto* strip = new TPanel(form_);
  strip->SetParent(pan_);
  strip->SetBounds(1, 312, 498, 49);
  strip->SetBevelOuter(TBevelCut::bvNone);
  strip->SetColor(ColorRGB(panel.r, panel.g, panel.b));
  auto* bevel = new TBevel(form_);
  bevel->SetParent(strip);
  bevel->SetBounds(0, 0, 651, 5);
  bevel->SetShape(TBevelShape::bsTopLine);
  bevel->SetStyle(TBevelStyle::bsLowered);
  ShowAndPaint();

  TPixels px = wintest::PixelsOf(*strip);
  ASSERT_EQ(px.Width(), 498);
  ASSERT_EQ(px.Height(), 49);
  struct {
    int y;
    TRgb color;
  } const rows[] = {{0, {160, 160, 160}}, {1, kWhite}, {2, panel}, {4, panel}, {5, panel}, {48, panel}};
  for (const auto& row : rows) {
    int wrong = 0;
    for (int x = 0; x < px.Width(); ++x) wrong += !(px.At(x, row.y) == row.color);
    EXPECT_EQ(wrong, 0) << "row " << row.y << " should be " << Show(row.color) << ", e.g. x=0 is "
                        << Show(px.At(0, row.y));
  }
  TPixels outer = wintest::PixelsOf(*pan_);
  EXPECT_EQ(NonWhite(outer, {499, 312, 500, 362}), 0) << "the line reaches past the strip";
}

TEST_F(ExtCtrlsWindow, GradPanRunsFromStartToEndColourInItsDirection) {
  struct {
    TGradDirection direction;
    // Sample points: start edge, end edge, middle.
    POINT start, end, middle;
    // Two points across the gradient that must be equal.
    POINT across1, across2;
  } const cases[] = {
      {TGradDirection::gdVertical, {250, 0}, {250, 361}, {250, 180}, {0, 100}, {499, 100}},
      {TGradDirection::gdHorizontal, {0, 180}, {499, 180}, {249, 180}, {100, 0}, {100, 361}},
  };
  pan_->SetStartColor(ColorRGB(255, 0, 0));
  pan_->SetEndColor(ColorRGB(0, 0, 255));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.direction == TGradDirection::gdVertical ? "vertical" : "horizontal");
    pan_->SetDirection(c.direction);
    ShowAndPaint();
    TPixels px = wintest::PixelsOf(*pan_);
    EXPECT_EQ(px.At(c.start.x, c.start.y), (TRgb{255, 0, 0})) << Show(px.At(c.start.x, c.start.y));
    EXPECT_EQ(px.At(c.end.x, c.end.y), (TRgb{0, 0, 255})) << Show(px.At(c.end.x, c.end.y));
    TRgb mid = px.At(c.middle.x, c.middle.y);
    EXPECT_NEAR(mid.r, 128, 3) << Show(mid);
    EXPECT_EQ(mid.g, 0);
    EXPECT_NEAR(mid.b, 127, 3) << Show(mid);
    EXPECT_EQ(px.At(c.across1.x, c.across1.y), px.At(c.across2.x, c.across2.y));
  }
}
