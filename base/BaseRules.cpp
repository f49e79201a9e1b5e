#include "base/BaseRules.h"

#include <array>

namespace qev {

TTitleButtonLefts TitleButtonLefts(int w, bool catracaVisible) {
  if (catracaVisible) return {w - 51, w - 73, w - 95};
  return {-1, w - 51, w - 73};
}

TPoint ClampToScreen(int left, int top, int width, int height, int screenWidth, int screenHeight) {
  if (left < 0) left = 0;
  if (top < 0) top = 0;
  if (screenWidth - (left + width) < 0) left = screenWidth - width;
  if (screenHeight - (top + height) < 0) top = screenHeight - height;
  return {left, top};
}

bool IsCalculatorShortcut(std::uint16_t key, TShiftState shift) {
  constexpr TShiftState all = ssShift | ssAlt | ssCtrl | ssLeft | ssRight | ssMiddle | ssDouble;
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
  static const std::array<Row, 6> rows = {{
      {"aluno", "alunos"},
      {"cliente", "clientes"},
      {"paciente", "pacientes"},
      {"atleta", "atletas"},
      {"lutador", "lutadores"},
      {"membro", "membros"},
  }};
  // Compared as unsigned: negative values fall outside the table too.
  auto index = static_cast<std::uint32_t>(tipoPublico);
  if (index > 5) return {};
  std::string term = plural ? rows[index].plural : rows[index].singular;
  if (capitalised) term[0] = static_cast<char>(term[0] - 'a' + 'A');
  return term;
}

std::string ModuleFileName(std::uint8_t modeloCatraca) {
  static const std::array<const char*, 19> modules = {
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
  return modeloCatraca < modules.size() ? modules[modeloCatraca] : "";
}

std::string ExtractFilePath(const std::string& path) {
  size_t pos = path.find_last_of("\\:");
  return pos == std::string::npos ? std::string() : path.substr(0, pos + 1);
}

std::string ModuleCommandLine(const std::string& modulePath, const std::string& parametro) {
  return "\"" + modulePath + "\" " + parametro;
}

}  // namespace qev
