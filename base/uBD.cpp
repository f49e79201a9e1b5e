/*
 * Holds the global BD pointer, cleared when that record is destroyed.
 */
#include "base/uBD.h"

namespace qev {

TBD* BD = nullptr;

TBD::~TBD() {
  if (BD == this) BD = nullptr;
}

}  // namespace qev
