/*
 * Holds the one services object in use: SetOs stores a pointer, and Os throws until one is set.
 */
#include "framework/os/OsServices.h"

namespace qev::os {

namespace {
TOsServices* current = nullptr;
}

TOsServices& Os() {
  if (!current) throw Exception("operating-system services not installed");
  return *current;
}

void SetOs(TOsServices* services) { current = services; }

}  // namespace qev::os
