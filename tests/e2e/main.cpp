// The tests, or with --demo one installation made as an operator would, for tools/run.sh.
#include <gtest/gtest.h>

#include <cstring>

namespace e2e {
int RunDemo();
}

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--demo") == 0) return e2e::RunDemo();
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
