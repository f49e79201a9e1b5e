#include <gtest/gtest.h>

#include "Driver.h"

// Guards against a program that cannot be found by its title or does not end cleanly when closed.
TEST(Program, ItsWindowIsFoundByTitleAndClosingItEndsWithZero) {
  e2e::TProgram program;
  ASSERT_TRUE(program.Start());
  HWND main = e2e::WaitForWindow(e2e::MainTitle, 15000);
  ASSERT_NE(main, nullptr) << "main window never appeared";
  DWORD pid = 0;
  GetWindowThreadProcessId(main, &pid);
  EXPECT_EQ(pid, program.Id());
  PostMessageW(main, WM_CLOSE, 0, 0);
  EXPECT_EQ(program.WaitExit(15000), 0);
}
