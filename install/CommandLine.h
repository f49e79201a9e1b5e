// The switches of an unattended run, in the conventions that Windows administrators know from
// Inno Setup: /SILENT, /VERYSILENT, /DIR="C:\QEV\" and so on.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace qev {

enum class TRunMode {
  Interactive,  // no switch, or only /LOG and choices: the window as the operator knows it
  Install,      // /SILENT or /VERYSILENT: nothing waits for the operator
  Verify,       // writes nothing: compares the folder with the plan
  Help,         // shows the usage
};

enum class TDisplay {
  Normal,
  Silent,      // the window shows the installation, the result in the usual dialog
  VerySilent,  // no window, no dialog
};

struct TCommandLine {
  TRunMode Mode = TRunMode::Interactive;
  TDisplay Display = TDisplay::Normal;
  bool SuppressMsgBoxes = false;
  // The choices; the defaults are those the window starts with.
  int Model = 0;  // 0 card, 1 biometric: the item index of the model list
  int Sdk = 3;    // 1 "Dll antiga", 2 "SDK EasyInner Versão 1", 3 "SDK EasyInner Versão 2"
  bool ModelGiven = false;
  bool SdkGiven = false;
  // The installation folder, with its final backslash; empty: the registry names it.
  std::string Dir;
  bool Log = false;
  std::string LogFile;  // empty: a new numbered file in the temporary folder
  // Why the command line is refused; empty when it is sound.
  std::string Error;

  // Whether a message box may be shown (usage, a refused command line, a result).
  bool MessageBoxes() const { return Display != TDisplay::VerySilent && !SuppressMsgBoxes; }
};

// The arguments after the program's own name, split as Inno Setup splits them: white space
// separates, double quotes group, two double quotes inside quotes stand for one, and a
// backslash never escapes a quote (so "C:\QEV\" is C:\QEV\).
std::vector<std::string> SplitArguments(const std::string& commandLine);

// The whole command line of the process, the program's own name first.
TCommandLine ParseCommandLine(const std::string& commandLine);

// What /? shows: the switches and exit codes, then the program's version and what it carries.
std::string UsageText(const std::string& version, const std::vector<std::string>& payloads);

}  // namespace qev
