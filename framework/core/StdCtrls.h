// The standard edit: the text-editing base the skinned and data edits share.
#pragma once

#include "framework/core/Control.h"

namespace qev {

class TCustomEdit : public TWinControl {
 public:
  explicit TCustomEdit(TComponent* owner);
  TNativeKind NativeKind() const override { return TNativeKind::Edit; }

  const std::string& Text() const { return Caption(); }
  void SetText(const std::string& t) { SetCaption(t); }
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool v);
  // The edit's own clear: the text becomes empty.
  virtual void Clear() { SetText(""); }

  TNotifyEvent OnChange;
  // Backend entry: the operator changed the text in the native edit.
  void NativeTextChanged(const std::string& text);

 private:
  bool readOnly_ = false;
};

}  // namespace qev
