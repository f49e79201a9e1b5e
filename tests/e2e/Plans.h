// The installation plans as the operator reaches them: a model and an SDK option, seven files.
#pragma once

#include <iterator>
#include <vector>

#include "tests/e2e/Driver.h"

namespace e2e {

struct TTarget {
  int Payload;
  const wchar_t* Name;
};

inline const TTarget CommonTargets[] = {
    {9, L"InnerTCPLib.dll"}, {10, L"InnerPendrive.dll"}, {11, L"InnerTCP2.dll"}, {12, L"InnerTCP.DLL"}};

struct TChoice {
  int Model;
  const wchar_t* Sdk;
  TTarget Own[3];
};

// Every combination the window allows: "Dll antiga" cannot be chosen with the biometric model.
inline const TChoice EveryChoice[] = {
    {0, SdkOld, {{1, L"vuzUzurovo.exe"}, {5, L"Inner2k.dll"}, {7, L"EasyInner.dll"}}},
    {0, SdkV1, {{2, L"vuzUzurovo.exe"}, {6, L"Inner2k.dll"}, {7, L"EasyInner.dll"}}},
    {0, SdkV2, {{3, L"vuzUzurovo.exe"}, {6, L"Inner2k.dll"}, {8, L"EasyInner.dll"}}},
    {1, SdkV1, {{4, L"vuzUzurovo2.exe"}, {6, L"Inner2k.dll"}, {7, L"EasyInner.dll"}}},
    {1, SdkV2, {{3, L"vuzUzurovo2.exe"}, {6, L"Inner2k.dll"}, {8, L"EasyInner.dll"}}},
};

inline std::vector<TTarget> TargetsOf(const TChoice& c) {
  std::vector<TTarget> all(std::begin(CommonTargets), std::end(CommonTargets));
  all.insert(all.end(), std::begin(c.Own), std::end(c.Own));
  return all;
}

}  // namespace e2e
