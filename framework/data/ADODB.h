// The least of a data-access query that windows need: a query that is open or closed.
#pragma once

#include <string>

#include "framework/core/Component.h"

namespace qev {

class TADOQuery : public TComponent {
 public:
  using TComponent::TComponent;
  bool Active() const { return active_; }
  void Open() { active_ = true; }
  // Closing a closed query does nothing.
  void Close() { active_ = false; }
  std::string SQL;

 private:
  bool active_ = false;
};

}  // namespace qev
