/*
 * Window-free helpers of the base window: title-button positions, screen clamping, shortcut
 * matching, text substitution, audience words and module file names and command lines. None of
 * them touches a window or shared state.
 */
#include "base/BaseRules.h"

#include <array>
#include <iterator>

#include "framework/skin/SkinMetrics.h"

namespace qev {

namespace {

// The right-most picture button keeps this far from the window's right edge, clear of the frame's
// own close button; the others follow leftwards, one pixel apart.
constexpr int kFirstButtonFromRight = 51;
constexpr int kButtonStep = kTitleButtonSize + 1;

}  // namespace

TTitleButtonLefts TitleButtonLefts(int w, bool catracaVisible) {
  const int slots[] = {w - kFirstButtonFromRight, w - kFirstButtonFromRight - kButtonStep,
                       w - kFirstButtonFromRight - 2 * kButtonStep};
  // With the turnstile button hidden, the other two move right into the first two slots, leaving
  // no gap. For example, w = 400 gives slots at 349, 349 - step and 349 - 2 * step.
  if (catracaVisible) return {slots[0], slots[1], slots[2]};
  return {kNotPlaced, slots[0], slots[1]};
}

TPoint ClampToScreen(int left, int top, int width, int height, int screenWidth, int screenHeight) {
  if (left < 0) left = 0;
  if (top < 0) top = 0;
  // The right and bottom checks run after the left and top ones, so a window wider than the screen
  // ends with a negative left. For example, width 1200 on a 1024 screen gives left -176.
  if (screenWidth - (left + width) < 0) left = screenWidth - width;
  if (screenHeight - (top + height) < 0) top = screenHeight - height;
  return {left, top};
}

bool IsCalculatorShortcut(std::uint16_t key, TShiftState shift) {
  constexpr TShiftState all = ssShift | ssAlt | ssCtrl | ssLeft | ssRight | ssMiddle | ssDouble;
  // Only these seven bits are compared, and of them exactly Shift and Ctrl must be set; any other
  // bits of the state are ignored.
  return key == vkC && (shift & all) == (ssShift | ssCtrl);
}

std::string ReplaceAll(const std::string& text, const std::string& from, const std::string& to) {
  if (from.empty()) return text;
  std::string out;
  size_t pos = 0;
  for (;;) {
    size_t hit = text.find(from, pos);
    if (hit == std::string::npos) break;
    out.append(text, pos, hit - pos);
    out += to;
    // The search resumes after the match, so replacing "a" with "aa" in "aa" gives "aaaa" and
    // stops.
    pos = hit + from.size();
  }
  out.append(text, pos, std::string::npos);
  return out;
}

std::string AudienceTerm(std::int32_t tipoPublico, bool capitalised, bool plural) {
  struct Row {
    const char* singular;
    const char* plural;
  };
  static const Row rows[] = {
      {"aluno", "alunos"},   {"cliente", "clientes"},  {"paciente", "pacientes"},
      {"atleta", "atletas"}, {"lutador", "lutadores"}, {"membro", "membros"},
  };
  // Compared as unsigned: negative values fall outside the table too.
  auto index = static_cast<std::uint32_t>(tipoPublico);
  if (index >= std::size(rows)) return {};
  std::string term = plural ? rows[index].plural : rows[index].singular;
  // Upper-cases by ASCII offset, which works because every word in the table starts with a
  // lowercase ASCII letter; for example, 2, capitalised and plural gives "Pacientes".
  if (capitalised) term[0] = static_cast<char>(term[0] - 'a' + 'A');
  return term;
}

std::string ModuleFileName(std::uint8_t modeloCatraca) {
  // Indexed by ModeloCatraca; 0 names no module.
  static const std::array modules = {
      "",
      "vuzUzurovo.exe",
      "qevHenry.exe",
      "qevHenry2.exe",
      "qevRodbel.exe",
      "qevTecnibra.exe",
      "qevAlmitec.exe",
      "qevEletroMecanica.exe",
      "qevHenry3.exe",
      "vuzUzurovo2.exe",
      "qevDimep.exe",
      "qevTrix.exe",
      "qevTecnibra2.exe",
      "qevAtiEletronica.exe",
      "qevCQS.exe",
      "qevDigitalControl.exe",
      "qevProveu.exe",
      "qevTrytonTec.exe",
      "qevHenry4.exe",
  };
  // A value past the last entry gives an empty name, the same as 0.
  return modeloCatraca < modules.size() ? modules[modeloCatraca] : "";
}

std::string ExtractFilePath(const std::string& path) {
  size_t pos = path.find_last_of("\\:");
  // "C:\dir\file" gives "C:\dir\", and a path with no backslash or colon gives an empty string.
  return pos == std::string::npos ? std::string() : path.substr(0, pos + 1);
}

std::string ModuleCommandLine(const std::string& modulePath, const std::string& parametro) {
  return "\"" + modulePath + "\" " + parametro;
}

}  // namespace qev
