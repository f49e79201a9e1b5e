// What several end-to-end tests share: a started program on a demo installation.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/e2e/Driver.h"
#include "tests/e2e/Plans.h"
#include "tests/e2e/Screenshot.h"
#include "tests/e2e/Setup.h"

namespace e2e {

inline std::vector<std::wstring> NamesOf(const std::vector<TTarget>& targets) {
  std::vector<std::wstring> names;
  for (const TTarget& t : targets) names.push_back(t.Name);
  std::sort(names.begin(), names.end());
  return names;
}

// The program started on a demo installation that the registry names.
class ProgramOnDemo : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.Ready()) << "demo folder " << Utf8(folder.Path());
    ASSERT_TRUE(registry.SetCaminho(folder.Path()));
    ASSERT_TRUE(program.Start());
    window = std::make_unique<TInstaller>(program);
    ASSERT_NE(window->Window(), nullptr) << "main window never appeared";
  }

  // Every written file equals its payload, and nothing else lies in the folder.
  void ExpectWritten(const std::vector<TTarget>& targets) const {
    EXPECT_EQ(folder.Files(), NamesOf(targets));
    for (const TTarget& t : targets) {
      std::optional<TBytes> got = ReadAll(folder.Path() + t.Name);
      ASSERT_TRUE(got) << Utf8(t.Name) << " missing";
      EXPECT_TRUE(*got == Payload(t.Payload))
          << Utf8(t.Name) << " differs from payload " << t.Payload << " (" << got->size() << " bytes)";
    }
  }

  // What the operator sees, kept in the build folder.
  static void Shoot(HWND h, const wchar_t* name) {
    TScreenshot shot = Capture(h);
    EXPECT_GT(shot.DistinctColours(), 16u) << "blank screenshot " << Utf8(name);
    EXPECT_FALSE(SavePng(shot, name).empty()) << Utf8(name);
  }

  TRegistryGuard registry;
  TDemoFolder folder{L"QEV Instala\u00e7\u00e3o"};
  TProgram program;
  std::unique_ptr<TInstaller> window;
};

}  // namespace e2e
