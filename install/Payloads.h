// The files the program carries and the order in which one installation writes them.
#pragma once

#include <string>
#include <vector>

namespace qev {

constexpr int PayloadCount = 12;

// "RECURSO" followed by the number in decimal, no leading zero.
std::string PayloadResourceName(const std::string& number);
std::string PayloadResourceName(int number);

struct TPlanEntry {
  std::string Number;    // payload number as decimal text
  std::string FileName;  // target file name, in its exact letter case
  bool operator==(const TPlanEntry&) const = default;
};

// Item of the model list that is the card turnstile; every other index (also -1) is the biometric one.
constexpr int CardModelIndex = 0;

std::vector<TPlanEntry> InstallationPlan(int modelIndex, bool opt1, bool opt2, bool opt3);

// Number of entries a full plan has, the progress maximum of every installation.
constexpr int FullPlanLength = 7;

// The file names a payload is installed as, over every plan: "vuzUzurovo.exe", "vuzUzurovo2.exe".
std::vector<std::string> InstalledNames(int number);

}  // namespace qev
