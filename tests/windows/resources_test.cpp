// The payloads and the icon, read from the built executable as Windows sees them.
#include <windows.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "install/Payloads.h"
#include "test_paths.h"
#include "tests/windows/WinTestSupport.h"

namespace {

// Each payload and the icon group must exist in this language and in no other.
constexpr WORD kPtBr = MAKELANGID(LANG_PORTUGUESE, SUBLANG_PORTUGUESE_BRAZILIAN);

// Called once per language by EnumResourceLanguagesW. p carries the vector passed in by Languages,
// and returning TRUE continues the enumeration.
BOOL CALLBACK AddLanguage(HMODULE, LPCWSTR, LPCWSTR, WORD lang, LONG_PTR p) {
  reinterpret_cast<std::vector<WORD>*>(p)->push_back(lang);
  return TRUE;
}

class ExecutableResources : public ::testing::Test {
 protected:
  void SetUp() override {
    // Loading the executable as a data and image-resource file gives access to its resources
    // without running any of its code.
    module_ = LoadLibraryExW(qev::testpaths::Exe, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_NE(module_, nullptr) << "cannot open the built program as a data file";
  }
  void TearDown() override {
    if (module_) FreeLibrary(module_);
  }
  // Returns an empty vector when no such resource exists.
  std::vector<WORD> Languages(const wchar_t* type, const wchar_t* name) {
    std::vector<WORD> langs;
    EnumResourceLanguagesW(module_, type, name, AddLanguage, reinterpret_cast<LONG_PTR>(&langs));
    return langs;
  }
  HMODULE module_ = nullptr;
};

}  // namespace

TEST_F(ExecutableResources, EveryPayloadIsFoundByNameAloneInPortugueseAndEqualsItsFile) {
  for (int n = 1; n <= qev::PayloadCount; ++n) {
    std::string name = qev::PayloadResourceName(n);
    // Widening byte by byte keeps a name intact only while it is ASCII.
    std::wstring wname(name.begin(), name.end());
    SCOPED_TRACE(name);
    // Type 10 is RT_RCDATA, and the lookup passes no language, so the payload must be found by
    // name alone.
    HRSRC res = FindResourceW(module_, wname.c_str(), MAKEINTRESOURCEW(10));
    ASSERT_NE(res, nullptr);
    EXPECT_EQ(Languages(MAKEINTRESOURCEW(10), wname.c_str()), std::vector<WORD>{kPtBr});
    const auto* data = static_cast<const char*>(LockResource(LoadResource(module_, res)));
    std::vector<char> bytes(data, data + SizeofResource(module_, res));
    std::vector<char> source = wintest::ReadBytes(qev::testpaths::Payloads[n - 1]);
    ASSERT_FALSE(source.empty());
    EXPECT_TRUE(bytes == source) << "resource differs from its source file";
  }
}

// None of these names may resolve to a raw-data resource.
TEST_F(ExecutableResources, NoPayloadNameCarriesALeadingZero) {
  for (const wchar_t* name : {L"RECURSO0", L"RECURSO01", L"RECURSO09", L"RECURSO13"})
    EXPECT_EQ(FindResourceW(module_, name, MAKEINTRESOURCEW(10)), nullptr) << "unexpected resource";
}

// Type 14 is RT_GROUP_ICON.
TEST_F(ExecutableResources, IconGroupHasSevenImagesInPortuguese) {
  EXPECT_EQ(Languages(MAKEINTRESOURCEW(14), L"MAINICON"), std::vector<WORD>{kPtBr});
  HRSRC res = FindResourceW(module_, L"MAINICON", MAKEINTRESOURCEW(14));
  ASSERT_NE(res, nullptr);
  const auto* dir = static_cast<const unsigned char*>(LockResource(LoadResource(module_, res)));
  // The image count is the little-endian WORD at offset 4 of the 6-byte group header.
  int count = dir[4] | (dir[5] << 8);
  ASSERT_EQ(count, 7);
  // Entries of 14 bytes after the 6-byte header: width, height, colours, reserved, planes, bit count ...
  std::vector<std::pair<int, int>> sizes;
  for (int i = 0; i < count; ++i) {
    const unsigned char* e = dir + 6 + 14 * i;
    // Each entry holds the width in byte 0 and the bit count in bytes 6 and 7. For example, entry
    // 3 starts at byte 6 + 14 × 3 = 48.
    sizes.emplace_back(e[0], e[6] | (e[7] << 8));
  }
  std::vector<std::pair<int, int>> expected = {{48, 8}, {32, 8}, {16, 8}, {48, 32}, {32, 32}, {24, 32}, {16, 32}};
  EXPECT_EQ(sizes, expected);
}

// Guards against an icon image the system cannot read (the 32-bit ones are stored as PNG): each
// size loads as an icon of that size and draws the turnstile's square with see-through corners.
TEST_F(ExecutableResources, EveryIconSizeLoadsAndDrawsWithTransparentCorners) {
  for (int size : {48, 32, 24, 16}) {
    SCOPED_TRACE(size);
    // Requesting an exact size makes the system pick the matching image from the group.
    HICON icon = static_cast<HICON>(LoadImageW(module_, L"MAINICON", IMAGE_ICON, size, size, 0));
    ASSERT_NE(icon, nullptr) << "the image does not load";
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(icon, &info));
    BITMAP bm{};
    // GetIconInfo hands back bitmaps that the caller must delete, which the next lines do.
    GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof(bm), &bm);
    EXPECT_EQ(bm.bmWidth, size);
    if (info.hbmColor) DeleteObject(info.hbmColor);
    if (info.hbmMask) DeleteObject(info.hbmMask);

    // Drawing onto a white top-down 32-bit DIB makes px[0] the top-left corner, with row y
    // starting at index y × size.
    BITMAPINFO bi = wintest::TopDownBitmap(size, size);
    void* bits = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP target = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(dc, target);
    RECT all{0, 0, size, size};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    DrawIconEx(dc, 0, 0, icon, size, size, 0, nullptr, DI_NORMAL);
    // GdiFlush makes sure the drawing has reached the DIB's bits before they are read.
    GdiFlush();
    const auto* px = static_cast<const std::uint32_t*>(bits);
    EXPECT_EQ(px[0] & 0xFFFFFF, 0xFFFFFFu) << "the corner is not see-through";
    // Samples the centre of the middle row and a point near its left edge. For size 16, these are
    // indexes 136 and 130.
    const std::uint32_t middle = px[(size / 2) * size + size / 2] & 0xFFFFFF;
    const std::uint32_t edge = px[(size / 2) * size + size / 8] & 0xFFFFFF;
    EXPECT_TRUE(middle != 0xFFFFFFu || edge != 0xFFFFFFu) << "nothing drawn";
    SelectObject(dc, old);
    DeleteObject(target);
    DeleteDC(dc);
    DestroyIcon(icon);
  }
}
