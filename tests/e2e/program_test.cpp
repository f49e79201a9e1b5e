#include <gtest/gtest.h>

#include "tests/e2e/Driver.h"

namespace e2e {

// Guards against a program that cannot be found by its title, or that does not end, or ends with an
// error code, when its window is closed or "Fechar" is pressed.
TEST(Program, ClosingTheWindowOrPressingFecharEndsItWithZero) {
  const struct {
    const char* way;
    bool fechar;
  } cases[] = {{"WM_CLOSE", false}, {"Fechar", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.way);
    TProgram program;
    ASSERT_TRUE(program.Start());
    TInstaller window(program);
    ASSERT_NE(window.Window(), nullptr) << "main window never appeared";
    EXPECT_EQ(WaitForWindow(MainTitle, 1000), window.Window()) << "not found by its title alone";
    if (c.fechar)
      ASSERT_TRUE(window.Press(L"Fechar"));
    else
      PostMessageW(window.Window(), WM_CLOSE, 0, 0);
    EXPECT_EQ(program.WaitExit(15000), 0);
  }
}

}  // namespace e2e
