// Which other processes hold a file: the Restart Manager first, then, where it finds nothing (as
// in Wine, whose Restart Manager is a stub), the modules each process has loaded, then the files
// each process has open.
#pragma once

#include <string>
#include <vector>

#include "framework/os/OsServices.h"

namespace qev::win32 {

// One list per file, in the order given.
std::vector<std::vector<os::TProcessInfo>> FindFileHolders(const std::vector<std::wstring>& files);

}  // namespace qev::win32
