#pragma once

#include <string>
#include <vector>

#include "framework/core/Types.h"

namespace qev {

// Ownership: a component destroys what it owns, the last created first.
class TComponent : public TObject {
 public:
  explicit TComponent(TComponent* owner);
  ~TComponent() override;
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;

  TComponent* Owner() const { return owner_; }
  int ComponentCount() const { return static_cast<int>(components_.size()); }
  TComponent* Components(int index) const { return components_.at(static_cast<size_t>(index)); }
  // The owned component of this name, or null.
  TComponent* FindComponent(const std::string& name) const;

  const std::string& Name() const { return name_; }
  void SetName(const std::string& name) { name_ = name; }

  // Destroys the owned components now, the last created first.
  void DestroyComponents();

 protected:
  // Lets a component detach itself from the things that know it before its members go.
  bool Destroying() const { return destroying_; }

 private:
  void RemoveComponent(TComponent* c);

  TComponent* owner_ = nullptr;
  std::vector<TComponent*> components_;
  std::string name_;
  bool destroying_ = false;
};

}  // namespace qev
