// The installation plan and the payload names.
#include <gtest/gtest.h>

#include "install/Payloads.h"

using namespace qev;

namespace {

// Checks the installation plan built from a turnstile model and three options, and the resource
// name each payload number maps to. Every expected plan starts with the same four library entries
// held in common. With appends the model's tail to a copy of those four, so each plan is compared
// as one ordered vector of number and file-name pairs.
const std::vector<TPlanEntry> common = {
    {"9", "InnerTCPLib.dll"}, {"10", "InnerPendrive.dll"}, {"11", "InnerTCP2.dll"}, {"12", "InnerTCP.DLL"}};

std::vector<TPlanEntry> With(std::vector<TPlanEntry> tail) {
  std::vector<TPlanEntry> all = common;
  all.insert(all.end(), tail.begin(), tail.end());
  return all;
}

struct PlanCase {
  const char* name;
  int model;
  bool opt1, opt2, opt3;
  std::vector<TPlanEntry> expected;
};

}  // namespace

TEST(InstallationPlan, EveryRowOfTheTable) {
  const PlanCase cases[] = {
      {"card, old dll", 0, true, false, false,
       With({{"1", "vuzUzurovo.exe"}, {"5", "Inner2k.dll"}, {"7", "EasyInner.dll"}})},
      {"card, SDK 1", 0, false, true, false,
       With({{"2", "vuzUzurovo.exe"}, {"6", "Inner2k.dll"}, {"7", "EasyInner.dll"}})},
      {"card, SDK 2", 0, false, false, true,
       With({{"3", "vuzUzurovo.exe"}, {"6", "Inner2k.dll"}, {"8", "EasyInner.dll"}})},
      {"biometric, SDK 1", 1, false, true, false,
       With({{"4", "vuzUzurovo2.exe"}, {"6", "Inner2k.dll"}, {"7", "EasyInner.dll"}})},
      {"biometric, SDK 2: payload 3 as the biometric module", 1, false, false, true,
       With({{"3", "vuzUzurovo2.exe"}, {"6", "Inner2k.dll"}, {"8", "EasyInner.dll"}})},
      {"index -1 is biometric", -1, false, true, false,
       With({{"4", "vuzUzurovo2.exe"}, {"6", "Inner2k.dll"}, {"7", "EasyInner.dll"}})},
      {"biometric with old dll: the common four only", 1, true, false, false, common},
      {"no option selected: the common four only", 0, false, false, false, common},
  };
  // Model -1 gives the same plan as model 1. Model 1 with the first option gives only the four
  // common entries, and so does model 0 with no option.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(InstallationPlan(c.model, c.opt1, c.opt2, c.opt3), c.expected);
  }
}

TEST(InstallationPlan, ResourceNamesHaveNoLeadingZero) {
  // The number is appended in decimal without padding, so 9 gives RECURSO9 and 10 gives RECURSO10.
  // The string overload takes a plan entry's number as it stands.
  EXPECT_EQ(PayloadResourceName(1), "RECURSO1");
  EXPECT_EQ(PayloadResourceName(9), "RECURSO9");
  EXPECT_EQ(PayloadResourceName(10), "RECURSO10");
  EXPECT_EQ(PayloadResourceName(12), "RECURSO12");
  EXPECT_EQ(PayloadResourceName("10"), "RECURSO10");
}
