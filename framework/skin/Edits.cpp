/*
 * Builds the skinned edits and turns a memo's text into lines and back. The plain, masked and memo
 * edits take the skin's font, while the date and numeric edits keep the font they inherit.
 */
#include "framework/skin/Edits.h"

#include "framework/skin/SkinMetrics.h"

namespace qev {

namespace {
void UseEditFont(TControl& c) {
  c.Font().SetName(kSkinFontName);
  c.Font().SetHeight(-11);
}
}  // namespace

TsuiEdit::TsuiEdit(TComponent* owner) : TCustomEdit(owner) { UseEditFont(*this); }
TsuiMaskEdit::TsuiMaskEdit(TComponent* owner) : TCustomEdit(owner) { UseEditFont(*this); }
TsuiMemo::TsuiMemo(TComponent* owner) : TCustomEdit(owner) { UseEditFont(*this); }
// No UseEditFont here, so date and numeric edits keep the inherited font.
TCustomDateEdit::TCustomDateEdit(TComponent* owner) : TCustomEdit(owner) {}
TCustomNumEdit::TCustomNumEdit(TComponent* owner) : TCustomEdit(owner) {}

std::vector<std::string> TsuiMemo::Lines() const {
  std::vector<std::string> out;
  const std::string& t = Text();
  // Empty text gives no lines at all, not one empty line.
  if (t.empty()) return out;
  size_t start = 0;
  for (;;) {
    size_t end = t.find("\r\n", start);
    // The piece after the last separator is kept even when empty, so "a\r\n" gives {"a", ""}.
    if (end == std::string::npos) {
      out.push_back(t.substr(start));
      return out;
    }
    out.push_back(t.substr(start, end - start));
    start = end + 2;
  }
}

void TsuiMemo::SetLines(const std::vector<std::string>& lines) {
  std::string t;
  for (size_t i = 0; i < lines.size(); ++i) {
    // Separators go only between lines, so the text never ends with one.
    if (i) t += "\r\n";
    t += lines[i];
  }
  SetText(t);
}

}  // namespace qev
