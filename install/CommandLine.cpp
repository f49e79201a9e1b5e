/*
 * Parses the installer's unattended switches: the program name is skipped, the rest is split with
 * the quoting rules, and each argument is matched by its upper-cased name and its value checked. A
 * bad argument does not stop the scan; only the first refusal is kept in Error. Display and run
 * mode are derived from the collected flags after the loop, so the order of switches does not
 * matter. UsageText builds the help text and adds the carried payload names at the end.
 */
#include "install/CommandLine.h"

#include <cctype>

namespace qev {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string Upper(std::string s) {
  // The cast to unsigned char keeps bytes above 127, such as accented letters, from reaching
  // toupper as negative values.
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// A folder given in full: a drive and a backslash, or a network share.
bool IsFullPath(const std::string& p) {
  // Example: "C:\QEV" and "\\server\share" are full paths; "C:QEV", "QEV\" and "\\\x" are not.
  bool drive = p.size() >= 3 && std::isalpha(static_cast<unsigned char>(p[0])) && p[1] == ':' && p[2] == '\\';
  bool share = p.size() >= 3 && p[0] == '\\' && p[1] == '\\' && p[2] != '\\';
  return drive || share;
}

// The program's own name, as the system splits it: quoted, or up to the first blank.
size_t SkipProgramName(const std::string& s) {
  size_t i = 0;
  // A name that opens a quote but never closes it takes the whole string, leaving no arguments.
  if (i < s.size() && s[i] == '"') {
    size_t end = s.find('"', i + 1);
    return end == std::string::npos ? s.size() : end + 1;
  }
  while (i < s.size() && !IsBlank(s[i])) ++i;
  return i;
}

}  // namespace

std::vector<std::string> SplitArguments(const std::string& s) {
  std::vector<std::string> args;
  size_t i = 0;
  for (;;) {
    while (i < s.size() && IsBlank(s[i])) ++i;
    if (i >= s.size()) break;
    std::string arg;
    bool quoted = false;
    // Inside quotes blanks belong to the argument, and quotes may open or close mid-argument:
    // /DIR="C:\Program Files\QEV\" gives /DIR=C:\Program Files\QEV\, and "a""b" gives a"b.
    for (; i < s.size() && (quoted || !IsBlank(s[i])); ++i) {
      if (s[i] != '"') {
        arg += s[i];
      } else if (quoted && i + 1 < s.size() && s[i + 1] == '"') {
        arg += '"';
        ++i;
      } else {
        quoted = !quoted;
      }
    }
    // A pair of quotes with nothing between them still yields an empty argument, which
    // ParseCommandLine refuses.
    args.push_back(arg);
  }
  return args;
}

TCommandLine ParseCommandLine(const std::string& commandLine) {
  TCommandLine cl;
  bool silent = false, verySilent = false, verify = false, help = false;
  // Every argument is read, so that /LOG is honoured even when another one is refused.
  auto refuse = [&cl](const std::string& why) {
    // Only the first reason is kept; later refusals change nothing.
    if (cl.Error.empty()) cl.Error = why;
  };
  for (const std::string& arg : SplitArguments(commandLine.substr(SkipProgramName(commandLine)))) {
    if (arg.empty() || (arg[0] != '/' && arg[0] != '-')) {
      refuse("Parâmetro inválido: " + arg + " (os parâmetros começam com / ou -)");
      continue;
    }
    size_t eq = arg.find('=');
    const std::string name = Upper(arg.substr(1, eq == std::string::npos ? std::string::npos : eq - 1));
    const bool hasValue = eq != std::string::npos;
    const std::string value = hasValue ? arg.substr(eq + 1) : std::string();
    const std::string shown = "/" + name;

    if (name == "SILENT" || name == "VERYSILENT" || name == "SUPPRESSMSGBOXES" || name == "VERIFY" || name == "?" ||
        name == "HELP") {
      if (hasValue) {
        refuse(shown + " não aceita valor");
        continue;
      }
      if (name == "SILENT") silent = true;
      if (name == "VERYSILENT") verySilent = true;
      if (name == "SUPPRESSMSGBOXES") cl.SuppressMsgBoxes = true;
      if (name == "VERIFY") verify = true;
      if (name == "?" || name == "HELP") help = true;
    } else if (name == "CATRACA") {
      const std::string v = Upper(value);
      if (v == "CARTAO") {
        cl.Model = 0;
      } else if (v == "BIOMETRICA") {
        cl.Model = 1;
      } else {
        refuse("Valor inválido para /CATRACA: \"" + value + "\" (use /CATRACA=CARTAO ou /CATRACA=BIOMETRICA)");
        continue;
      }
      cl.ModelGiven = true;
    } else if (name == "SDK") {
      // Exactly one character from 1 to 3; "03" or an empty value is refused.
      if (value != "1" && value != "2" && value != "3") {
        refuse("Valor inválido para /SDK: \"" + value + "\" (use /SDK=1, /SDK=2 ou /SDK=3)");
        continue;
      }
      cl.Sdk = value[0] - '0';
      cl.SdkGiven = true;
    } else if (name == "DIR") {
      if (!IsFullPath(value)) {
        refuse("Valor inválido para /DIR: \"" + value + "\" (use a pasta completa, como /DIR=\"C:\\QEV\\\")");
        continue;
      }
      cl.Dir = value.back() == '\\' ? value : value + '\\';
    } else if (name == "LOG") {
      // Bare /LOG keeps an empty LogFile; /LOG= with nothing after it is refused.
      if (hasValue && value.empty()) {
        refuse("Valor inválido para /LOG: use /LOG ou /LOG=\"arquivo\"");
        continue;
      }
      cl.Log = true;
      cl.LogFile = value;
    } else {
      refuse("Parâmetro desconhecido: " + arg);
    }
  }

  // VERYSILENT overrides SILENT, and the mode follows Help, then Verify, then Install: /SILENT
  // /VERIFY runs Verify with a Silent display.
  cl.Display = verySilent ? TDisplay::VerySilent : silent ? TDisplay::Silent : TDisplay::Normal;
  cl.Mode = help                   ? TRunMode::Help
            : verify               ? TRunMode::Verify
            : silent || verySilent ? TRunMode::Install
                                   : TRunMode::Interactive;
  // As the window refuses it: the biometric turnstile has no "Dll antiga".
  if (cl.Model == 1 && cl.Sdk == 1) refuse("A catraca biométrica não aceita /SDK=1 (Dll antiga)");
  return cl;
}

std::string UsageText(const std::string& version, const std::vector<std::string>& payloads) {
  std::string carried;
  // Each payload name goes on its own line after the "Pacotes:" heading.
  for (const std::string& p : payloads) carried += "\n" + p;
  return "qevConfigura_Topdata " + version +
         " [parâmetros]\n"
         "\n"
         "/SILENT\t\tinstala sem perguntas, mostrando o andamento\n"
         "/VERYSILENT\tinstala sem janela e sem mensagens\n"
         "/SUPPRESSMSGBOXES\tcom /SILENT: sem mensagens\n"
         "/CATRACA=CARTAO ou /CATRACA=BIOMETRICA\n"
         "/SDK=1, 2 ou 3\t1 Dll antiga, 2 SDK EasyInner Versão 1, 3 SDK EasyInner Versão 2\n"
         "/DIR=\"pasta\"\tpasta de instalação no lugar do registro\n"
         "/LOG ou /LOG=\"arquivo\"\tgrava o registro da instalação\n"
         "/VERIFY\t\tsó confere os arquivos da pasta, sem gravar\n"
         "/? ou /HELP\testa ajuda\n"
         "\n"
         "Códigos de saída: 0 arquivos no lugar, 1 parâmetros inválidos, 2 pasta não encontrada,\n"
         "3 arquivos diferentes (/VERIFY), 4 arquivos não gravados (pasta como antes),\n"
         "7 módulo da catraca aberto, outra instalação em andamento na pasta ou arquivo em uso." +
         "\n\nPacotes:" + carried;
}

}  // namespace qev
