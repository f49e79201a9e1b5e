// The Win32 backend, as the program's entry sees it (no Windows headers here).
#pragma once

namespace qev::win32 {

// Process hardening (libraries load from the system folder only), then the Win32 widget set and os
// services put in place. COM comes up later, in Application->Initialize().
void InstallBackend();

}  // namespace qev::win32
