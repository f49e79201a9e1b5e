// The Win32 backend, as the program's entry sees it (no Windows headers here).
#pragma once

namespace qev::win32 {

// Process hardening, COM-free set-up, and the Win32 widget set and os services put in place.
void InstallBackend();

}  // namespace qev::win32
