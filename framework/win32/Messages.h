// The program's own window messages, in one private range.
#pragma once

#include <windows.h>

namespace qev::win32 {

// lParam: the component to destroy.
constexpr UINT WM_QEV_RELEASE = WM_APP + 1;

}  // namespace qev::win32
