#include "install/Payloads.h"

namespace qev {

std::string PayloadResourceName(const std::string& number) { return "RECURSO" + number; }
std::string PayloadResourceName(int number) { return PayloadResourceName(std::to_string(number)); }

std::vector<TPlanEntry> InstallationPlan(int modelIndex, bool opt1, bool opt2, bool opt3) {
  std::vector<TPlanEntry> plan = {
      {"9", "InnerTCPLib.dll"},
      {"10", "InnerPendrive.dll"},
      {"11", "InnerTCP2.dll"},
      {"12", "InnerTCP.DLL"},
  };
  auto add = [&plan](const char* module, const char* moduleFile, const char* inner2k, const char* easyInner) {
    plan.push_back({module, moduleFile});
    plan.push_back({inner2k, "Inner2k.dll"});
    plan.push_back({easyInner, "EasyInner.dll"});
  };
  // Each option is tested on its own; the window keeps exactly one selected.
  if (modelIndex == 0) {
    if (opt1) add("1", "vuzUzurovo.exe", "5", "7");
    if (opt2) add("2", "vuzUzurovo.exe", "6", "7");
    if (opt3) add("3", "vuzUzurovo.exe", "6", "8");
  } else {
    if (opt2) add("4", "vuzUzurovo2.exe", "6", "7");
    if (opt3) add("3", "vuzUzurovo2.exe", "6", "8");
  }
  return plan;
}

}  // namespace qev
