// Program entry on Windows.
#include "app/Program.h"
#include "framework/win32/Backend.h"

int main() {
  qev::win32::InstallBackend();
  return qev::RunProgram();
}
