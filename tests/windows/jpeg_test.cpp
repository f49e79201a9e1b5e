// The JPEG decoder as the Windows build links it: libjpeg configured and linked for baseline
// pictures only. A picture that needs a part left out must be refused with libjpeg's own error,
// not decoded through a missing part, and the decoder must go on working afterwards.
#include <windows.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "framework/core/Exception.h"
#include "framework/core/Jpeg.h"

namespace {

std::vector<std::uint8_t> OwnPicture(const wchar_t* name) {
  HRSRC res = FindResourceW(nullptr, name, MAKEINTRESOURCEW(10) /* RT_RCDATA */);
  if (!res) return {};
  const auto* data = static_cast<const std::uint8_t*>(LockResource(LoadResource(nullptr, res)));
  return std::vector<std::uint8_t>(data, data + SizeofResource(nullptr, res));
}

// The same picture with its baseline frame marker (SOF0) replaced, found by walking the
// marker segments from the start of the file.
std::vector<std::uint8_t> WithFrameMarker(std::vector<std::uint8_t> jpeg, std::uint8_t marker) {
  std::size_t at = 2;
  while (at + 4 <= jpeg.size() && jpeg[at] == 0xFF) {
    if (jpeg[at + 1] == 0xC0) {
      jpeg[at + 1] = marker;
      return jpeg;
    }
    at += 2 + ((jpeg[at + 2] << 8) | jpeg[at + 3]);
  }
  return {};
}

}  // namespace

TEST(BaselineJpeg, APictureNeedingALeftOutPartIsRefusedWithLibjpegsErrorAndTheNextOneDecodes) {
  const std::vector<std::uint8_t> side = OwnPicture(L"SIDE_JPG");
  ASSERT_FALSE(side.empty()) << "the test program carries the program's pictures";
  const struct {
    const char* what;
    std::uint8_t marker;
    const char* message;
  } cases[] = {
      {"progressive", 0xC2, "JPEG error: Requested feature was omitted at compile time"},
      {"arithmetic-coded", 0xC9, "JPEG error: Sorry, arithmetic coding is not implemented"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<std::uint8_t> bytes = WithFrameMarker(side, c.marker);
    ASSERT_FALSE(bytes.empty()) << "no baseline frame marker in the picture";
    try {
      qev::DecodeJpeg(bytes.data(), bytes.size());
      ADD_FAILURE() << "decoded a picture that needs a part the build leaves out";
    } catch (const qev::Exception& e) {
      EXPECT_EQ(e.Message(), c.message);
    }
    const qev::TPixelImage picture = qev::DecodeJpeg(side.data(), side.size());
    EXPECT_EQ(picture.Width, 164);
    EXPECT_EQ(picture.Height, 314);
  }
}
