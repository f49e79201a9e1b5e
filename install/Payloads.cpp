#include "install/Payloads.h"

#include <algorithm>

namespace qev {

namespace {

enum class TModel { Card, Biometric };

// Literal rows, so that no table is built when the program starts.
struct TPlanRow {
  const char* Number;
  const char* FileName;
};

// What every installation writes first.
constexpr TPlanRow kCommonEntries[] = {
    {"9", "InnerTCPLib.dll"},
    {"10", "InnerPendrive.dll"},
    {"11", "InnerTCP2.dll"},
    {"12", "InnerTCP.DLL"},
};

// What follows for one model and one SDK option: the module, then Inner2k.dll, then EasyInner.dll.
struct TSdkRow {
  TModel Model;
  int Option;  // 1 to 3: opt1 "Dll antiga", opt2 and opt3 the two EasyInner SDKs
  TPlanRow Entries[3];
};

constexpr TSdkRow kSdkRows[] = {
    {TModel::Card, 1, {{"1", "vuzUzurovo.exe"}, {"5", "Inner2k.dll"}, {"7", "EasyInner.dll"}}},
    {TModel::Card, 2, {{"2", "vuzUzurovo.exe"}, {"6", "Inner2k.dll"}, {"7", "EasyInner.dll"}}},
    {TModel::Card, 3, {{"3", "vuzUzurovo.exe"}, {"6", "Inner2k.dll"}, {"8", "EasyInner.dll"}}},
    // The old DLL has no biometric module; the window never leaves it selected for this model.
    {TModel::Biometric, 1, {}},
    {TModel::Biometric, 2, {{"4", "vuzUzurovo2.exe"}, {"6", "Inner2k.dll"}, {"7", "EasyInner.dll"}}},
    {TModel::Biometric, 3, {{"3", "vuzUzurovo2.exe"}, {"6", "Inner2k.dll"}, {"8", "EasyInner.dll"}}},
};

}  // namespace

std::string PayloadResourceName(const std::string& number) { return "RECURSO" + number; }
std::string PayloadResourceName(int number) { return PayloadResourceName(std::to_string(number)); }

std::vector<TPlanEntry> InstallationPlan(int modelIndex, bool opt1, bool opt2, bool opt3) {
  TModel model = modelIndex == CardModelIndex ? TModel::Card : TModel::Biometric;
  const bool selected[] = {opt1, opt2, opt3};
  std::vector<TPlanEntry> plan;
  for (const TPlanRow& e : kCommonEntries) plan.push_back({e.Number, e.FileName});
  // Each option is tested on its own; the window keeps exactly one selected.
  for (const TSdkRow& row : kSdkRows)
    if (row.Model == model && selected[row.Option - 1])
      for (const TPlanRow& e : row.Entries)
        if (e.Number) plan.push_back({e.Number, e.FileName});
  return plan;
}

std::vector<std::string> InstalledNames(int number) {
  std::vector<std::string> names;
  for (int model : {CardModelIndex, CardModelIndex + 1})
    for (int sdk = 1; sdk <= 3; ++sdk)
      for (const TPlanEntry& e : InstallationPlan(model, sdk == 1, sdk == 2, sdk == 3))
        if (e.Number == std::to_string(number) && std::find(names.begin(), names.end(), e.FileName) == names.end())
          names.push_back(e.FileName);
  return names;
}

}  // namespace qev
