/*
 * Parses the command line, optionally opens an install log, then dispatches on the run mode to
 * help text, verification, an unattended installation or the update window, and returns the
 * process exit code. RunProgram attaches the log before anything is logged and detaches it only
 * after the exit code is written. RunWindow creates the shared BD record before the window and
 * destroys both once the message loop or the silent installation ends.
 */
#include "app/Program.h"

#include <memory>

#include "base/uBD.h"
#include "framework/core/Application.h"
#include "framework/os/OsServices.h"
#include "install/CommandLine.h"
#include "install/InstallLog.h"
#include "install/Unattended.h"
#include "install/ufrmAtualizacao.h"

namespace qev {

const char* const ApplicationTitle = "Sistema QEV :: Configuração Controle de Acesso Topdata";

namespace {

// The window, as the operator knows it, or showing a silent installation.
int RunWindow(const TCommandLine& cl) {
  try {
    // BD first: every base window reads it when shown or moved.
    Application->CreateForm(BD);
    Application->CreateForm(frmAtualizacao);
  } catch (const std::exception& e) {
    Application->HandleException(e);
    Application->DestroyComponents();
    return kExitBadCommandLine;  // the program could not start
  }
  // The directory switch and any model or SDK choice reach the window after it is created and
  // before it is shown or run.
  frmAtualizacao->DirSwitch = cl.Dir;
  if (cl.ModelGiven || cl.SdkGiven) frmAtualizacao->EscolheInstalacao(cl.Model, cl.Sdk);
  int code = kExitInPlace;
  // Install mode never enters the message loop: the installation runs on this thread and its
  // result becomes the exit code, while the other modes return kExitInPlace once the loop ends.
  if (cl.Mode == TRunMode::Install) {
    frmAtualizacao->Show();
    if (TWidgetSet* ws = WidgetSet()) ws->ProcessMessages();  // painted before the work starts
    code = frmAtualizacao->InstalaSemPerguntas(cl);
  } else {
    Application->Run();
  }
  // The window goes before BD: the last created first.
  Application->DestroyComponents();
  return code;
}

int Run(os::TOsServices& os, const TCommandLine& cl) {
  // A parse error wins over every mode, so nothing else on the command line is acted on.
  if (!cl.Error.empty()) {
    Log("Command line refused: " + cl.Error);
    if (cl.MessageBoxes()) Application->MessageBox(cl.Error + "\n\nUse /? para ver os parâmetros.", true);
    return kExitBadCommandLine;
  }
  switch (cl.Mode) {
    case TRunMode::Help:
      Application->MessageBox(UsageText(os.ProgramVersion(), CarriedPayloads(os)), false);
      return kExitInPlace;
    case TRunMode::Verify: {
      TRunOutcome outcome = RunVerification(os, cl);
      if (cl.MessageBoxes()) Application->MessageBox(outcome.Text, outcome.Attention);
      return outcome.ExitCode;
    }
    case TRunMode::Install:
      // Only a very silent install skips the window entirely; the other display levels still go
      // through RunWindow.
      if (cl.Display == TDisplay::VerySilent) return RunUnattendedInstallation(os, cl).ExitCode;
      return RunWindow(cl);
    case TRunMode::Interactive: break;
  }
  return RunWindow(cl);
}

}  // namespace

int RunProgram() {
  os::TOsServices& os = os::Os();
  const TCommandLine cl = ParseCommandLine(os.CommandLine());
  std::unique_ptr<TInstallLog> log;
  if (cl.Log) {
    log = std::make_unique<TInstallLog>(os, cl.LogFile);
    SetInstallLog(log.get());
    Log("qevConfigura_Topdata " + os.ProgramVersion());
    for (const std::string& line : CarriedPayloads(os)) Log(line);
    Log("Command line: " + os.CommandLine());
    Log(os.WindowsVersion() + ", user " + os.UserName());
  }
  Application->Initialize();
  Application->SetTitle(ApplicationTitle);
  const int code = Run(os, cl);
  Log("Exit code " + std::to_string(code));
  if (log) {
    log->Close();
    SetInstallLog(nullptr);
  }
  return code;
}

}  // namespace qev
