#include <gtest/gtest.h>

#include "tests/e2e/TestSupport.h"

namespace e2e {

using OptionsTest = ProgramOnDemo;

// Guards against a window that opens with other choices, a filled bar or a disabled button.
TEST_F(OptionsTest, WindowOpensOnTheCardModelWithTheSecondSdkAndAnEmptyBar) {
  EXPECT_EQ(window->Model(), 0);
  EXPECT_FALSE(window->Checked(SdkOld));
  EXPECT_FALSE(window->Checked(SdkV1));
  EXPECT_TRUE(window->Checked(SdkV2));
  for (const wchar_t* caption : {SdkOld, SdkV1, SdkV2, L"Instalar", L"Fechar"})
    EXPECT_TRUE(window->Enabled(caption)) << Utf8(caption);
  TProgress p = window->Progress();
  EXPECT_EQ(p.Position, 0);
  EXPECT_EQ(p.Min, 0);
  EXPECT_EQ(p.Max, 1);
}

// Guards against "Dll antiga" staying selectable, or selected, with the biometric model, and against
// the card model moving the selection back or leaving "Dll antiga" disabled.
TEST_F(OptionsTest, BiometricModelDisablesDllAntigaAndMovesTheSelectionOffIt) {
  const struct {
    const wchar_t* before;
    const wchar_t* withBiometric;
  } cases[] = {{SdkOld, SdkV1}, {SdkV1, SdkV1}, {SdkV2, SdkV2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(Utf8(c.before));
    ASSERT_TRUE(window->ChooseModel(0));
    ASSERT_TRUE(window->ChooseSdk(c.before));
    ASSERT_TRUE(window->ChooseModel(1));
    EXPECT_FALSE(window->Enabled(SdkOld));
    EXPECT_FALSE(window->ChooseSdk(SdkOld)) << "a disabled option took a click";
    for (const wchar_t* sdk : {SdkOld, SdkV1, SdkV2})
      EXPECT_EQ(window->Checked(sdk), sdk == c.withBiometric) << Utf8(sdk);
    if (c.before == SdkOld) {
      Pause(200);
      Shoot(window->Window(), L"biometric-model");
    }
    ASSERT_TRUE(window->ChooseModel(0));
    EXPECT_TRUE(window->Enabled(SdkOld));
    for (const wchar_t* sdk : {SdkOld, SdkV1, SdkV2})
      EXPECT_EQ(window->Checked(sdk), sdk == c.withBiometric) << Utf8(sdk);
  }
}

}  // namespace e2e
