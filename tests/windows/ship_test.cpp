// What a site's IT department reads off the built file: its version record and its manifest.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_paths.h"

namespace {

std::wstring StringValue(const std::vector<std::uint8_t>& record, const wchar_t* name) {
  void* value = nullptr;
  UINT size = 0;
  std::wstring key = std::wstring(L"\\StringFileInfo\\041604E4\\") + name;
  if (!VerQueryValueW(record.data(), key.c_str(), &value, &size) || size == 0) return L"";
  return std::wstring(static_cast<const wchar_t*>(value));
}

std::string Narrow(const std::wstring& w) { return std::string(w.begin(), w.end()); }

}  // namespace

// Guards against a version record that does not carry the project's version (a hand-kept 1.0.0.0),
// that lacks the copyright, or that does not say which build and payloads it is.
TEST(ShippedFile, TheVersionRecordCarriesTheProjectVersionAndNamesTheBuild) {
  DWORD ignored = 0;
  DWORD size = GetFileVersionInfoSizeW(qev::testpaths::Exe, &ignored);
  ASSERT_GT(size, 0u) << "no version record";
  std::vector<std::uint8_t> record(size);
  ASSERT_TRUE(GetFileVersionInfoW(qev::testpaths::Exe, 0, size, record.data()));
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT fixedSize = 0;
  ASSERT_TRUE(VerQueryValueW(record.data(), L"\\", reinterpret_cast<void**>(&fixed), &fixedSize));
  const std::wstring numbers =
      std::to_wstring(HIWORD(fixed->dwFileVersionMS)) + L"." + std::to_wstring(LOWORD(fixed->dwFileVersionMS)) + L"." +
      std::to_wstring(HIWORD(fixed->dwFileVersionLS)) + L"." + std::to_wstring(LOWORD(fixed->dwFileVersionLS));
  EXPECT_EQ(numbers, qev::testpaths::Version);
  EXPECT_EQ(fixed->dwProductVersionMS, fixed->dwFileVersionMS);
  EXPECT_EQ(fixed->dwProductVersionLS, fixed->dwFileVersionLS);
  EXPECT_EQ(StringValue(record, L"FileVersion"), qev::testpaths::Version);
  EXPECT_EQ(StringValue(record, L"ProductVersion"), qev::testpaths::Version);
  EXPECT_EQ(StringValue(record, L"LegalCopyright"), L"Copyright \u00a9 2026 QEV");
  const std::wstring comments = StringValue(record, L"Comments");
  EXPECT_EQ(comments.rfind(L"Build of ", 0), 0u) << Narrow(comments);
  EXPECT_NE(comments.find(L"; payloads: "), std::wstring::npos) << Narrow(comments);
}

// Guards against a manifest that claims awareness of the display's scaling while every size is in
// 96-dpi pixels (a tiny window at 150 %), that asks for elevation, or whose version drifts.
TEST(ShippedFile, TheManifestAsksForScalingAndNoElevation) {
  HMODULE image =
      LoadLibraryExW(qev::testpaths::Exe, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  ASSERT_NE(image, nullptr);
  HRSRC res = FindResourceW(image, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24) /* RT_MANIFEST */);
  ASSERT_NE(res, nullptr) << "no manifest";
  const char* data = static_cast<const char*>(LockResource(LoadResource(image, res)));
  const std::string manifest(data, SizeofResource(image, res));
  FreeLibrary(image);
  const std::string expected[] = {
      "version=\"" + Narrow(qev::testpaths::Version) + "\"",
      "<requestedExecutionLevel level=\"asInvoker\" uiAccess=\"false\"/>",
      "<dpiAware xmlns=\"http://schemas.microsoft.com/SMI/2005/WindowsSettings\">false</dpiAware>",
      "<gdiScaling xmlns=\"http://schemas.microsoft.com/SMI/2017/WindowsSettings\">true</gdiScaling>",
  };
  for (const std::string& line : expected)
    EXPECT_NE(manifest.find(line), std::string::npos) << line << "\n" << manifest;
  EXPECT_EQ(manifest.find("PerMonitor"), std::string::npos) << manifest;
}
