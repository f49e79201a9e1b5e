// The skinned edits and the date and numeric edits: all text edits on a native edit window.
#pragma once

#include <vector>

#include "framework/core/StdCtrls.h"
#include "framework/skin/SkinTypes.h"

namespace qev {

class TsuiEdit : public TCustomEdit {
 public:
  explicit TsuiEdit(TComponent* owner);
};

class TsuiMaskEdit : public TCustomEdit {
 public:
  explicit TsuiMaskEdit(TComponent* owner);
};

class TsuiMemo : public TCustomEdit {
 public:
  explicit TsuiMemo(TComponent* owner);
  TNativeKind NativeKind() const override { return TNativeKind::Memo; }
  // The lines, joined by carriage return and line feed in the text.
  std::vector<std::string> Lines() const;
  void SetLines(const std::vector<std::string>& lines);
};

class TCustomDateEdit : public TCustomEdit {
 public:
  explicit TCustomDateEdit(TComponent* owner);
};

class TDateEdit : public TCustomDateEdit {
 public:
  using TCustomDateEdit::TCustomDateEdit;
};

class TCustomNumEdit : public TCustomEdit {
 public:
  explicit TCustomNumEdit(TComponent* owner);
};

class TCurrencyEdit : public TCustomNumEdit {
 public:
  using TCustomNumEdit::TCustomNumEdit;
};

}  // namespace qev
