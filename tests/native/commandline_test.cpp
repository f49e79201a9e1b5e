// The switches of an unattended run, read as Inno Setup reads them.
#include <gtest/gtest.h>

#include "install/CommandLine.h"

using namespace qev;

namespace {

// Tests of SplitArguments and ParseCommandLine. Every line given to the parser begins with the
// program's path, quoted and holding spaces, so the tests also show that this first argument is
// dropped before switches are read. A sound line leaves Error empty and sets mode, display,
// turnstile model, SDK, folder and log; a refused one puts in Error a message naming the switch or
// value at fault.
const std::string kProgram = "\"C:\\Program Files\\QEV\\qevConfigura_Topdata.exe\"";

// Builds the line a new process would see: quoted program path, a space, then the switches.
TCommandLine Parse(const std::string& args) { return ParseCommandLine(kProgram + " " + args); }

}  // namespace

// Quotes group text holding spaces and are removed; two quotes inside quotes give one literal
// quote; an unclosed quote runs to the end; a backslash before a quote stays a plain character, so
// C:\QEV\" closes with the backslash kept.
TEST(SplitArguments, QuotesGroupAndABackslashNeverEscapes) {
  struct {
    const char* line;
    std::vector<std::string> args;
  } const cases[] = {
      {"", {}},
      {"   \t ", {}},
      {"/SILENT /SDK=2", {"/SILENT", "/SDK=2"}},
      {"/DIR=\"C:\\QEV\\\"", {"/DIR=C:\\QEV\\"}},  // the C runtime would read C:\QEV"
      {"/DIR=\"C:\\QEV Central\\\" /LOG", {"/DIR=C:\\QEV Central\\", "/LOG"}},
      {"\"/DIR=C:\\QEV Central\\\"", {"/DIR=C:\\QEV Central\\"}},
      {"/LOG=\"C:\\a \"\"b\"\".txt\"", {"/LOG=C:\\a \"b\".txt"}},
      {"/DIR=\"C:\\unclosed folder", {"/DIR=C:\\unclosed folder"}},
      {"/X=\"\"", {"/X="}},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitArguments(c.line), c.args) << c.line;
}

// The path is dropped whether quoted or not; with no switches the run is interactive.
TEST(ParseCommandLine, TheProgramNameIsNotAnArgument) {
  EXPECT_EQ(ParseCommandLine(kProgram).Mode, TRunMode::Interactive);
  EXPECT_TRUE(ParseCommandLine(kProgram).Error.empty());
  EXPECT_EQ(ParseCommandLine("C:\\QEV\\qevConfigura_Topdata.exe /SILENT").Mode, TRunMode::Install);
  EXPECT_EQ(ParseCommandLine("qev.exe").Mode, TRunMode::Interactive);
}

// Switches match in any case and may start with - as well as /. Defaults are model 0 and SDK 3;
// BIOMETRICA gives model 1 and CARTAO model 0. /VERYSILENT after /SILENT wins, and either
// /VERYSILENT or /SUPPRESSMSGBOXES turns message boxes off. A /DIR value lacking a trailing
// backslash gets one. A later /SDK replaces an earlier one, so /SDK=1 /SDK=2 with the biometric
// turnstile is accepted.
TEST(ParseCommandLine, SoundCommandLines) {
  struct {
    const char* args;
    TRunMode mode;
    TDisplay display;
    bool boxes;
    int model, sdk;
    const char* dir;
    bool log;
    const char* logFile;
  } const cases[] = {
      {"", TRunMode::Interactive, TDisplay::Normal, true, 0, 3, "", false, ""},
      {"/LOG", TRunMode::Interactive, TDisplay::Normal, true, 0, 3, "", true, ""},
      {"/SILENT", TRunMode::Install, TDisplay::Silent, true, 0, 3, "", false, ""},
      {"-silent -suppressmsgboxes", TRunMode::Install, TDisplay::Silent, false, 0, 3, "", false, ""},
      {"/VERYSILENT", TRunMode::Install, TDisplay::VerySilent, false, 0, 3, "", false, ""},
      {"/SILENT /VERYSILENT", TRunMode::Install, TDisplay::VerySilent, false, 0, 3, "", false, ""},
      {"/VerySilent /Catraca=Biometrica /Sdk=2", TRunMode::Install, TDisplay::VerySilent, false, 1, 2, "", false, ""},
      {"/SILENT /CATRACA=CARTAO /SDK=1", TRunMode::Install, TDisplay::Silent, true, 0, 1, "", false, ""},
      {"/VERYSILENT /DIR=\"C:\\QEV Central\"", TRunMode::Install, TDisplay::VerySilent, false, 0, 3,
       "C:\\QEV Central\\", false, ""},
      {"/VERYSILENT /DIR=\"C:\\QEV\\\"", TRunMode::Install, TDisplay::VerySilent, false, 0, 3, "C:\\QEV\\", false, ""},
      {"/VERYSILENT /DIR=\\\\servidor\\qev", TRunMode::Install, TDisplay::VerySilent, false, 0, 3,
       "\\\\servidor\\qev\\", false, ""},
      {"/VERIFY /DIR=D:\\QEV", TRunMode::Verify, TDisplay::Normal, true, 0, 3, "D:\\QEV\\", false, ""},
      {"/VERIFY /VERYSILENT /LOG=\"C:\\logs\\qev.txt\"", TRunMode::Verify, TDisplay::VerySilent, false, 0, 3, "", true,
       "C:\\logs\\qev.txt"},
      {"/?", TRunMode::Help, TDisplay::Normal, true, 0, 3, "", false, ""},
      {"/SILENT /HELP", TRunMode::Help, TDisplay::Silent, true, 0, 3, "", false, ""},
      {"/SDK=1 /SDK=2 /CATRACA=BIOMETRICA", TRunMode::Interactive, TDisplay::Normal, true, 1, 2, "", false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    TCommandLine cl = Parse(c.args);
    EXPECT_EQ(cl.Error, "");
    EXPECT_EQ(cl.Mode, c.mode);
    EXPECT_EQ(cl.Display, c.display);
    EXPECT_EQ(cl.MessageBoxes(), c.boxes);
    EXPECT_EQ(cl.Model, c.model);
    EXPECT_EQ(cl.Sdk, c.sdk);
    EXPECT_EQ(cl.Dir, c.dir);
    EXPECT_EQ(cl.Log, c.log);
    EXPECT_EQ(cl.LogFile, c.logFile);
  }
}

// Each reason only needs to appear inside Error. /SDK=02 is refused like /SDK=4, the biometric
// turnstile refuses /SDK=1 in either order, and /? does not stop a later unknown switch being
// refused.
TEST(ParseCommandLine, RefusedCommandLinesSayWhy) {
  struct {
    const char* args;
    const char* reason;  // a part of the message
  } const cases[] = {
      {"/SILENTLY", "Parâmetro desconhecido: /SILENTLY"},
      {"/SILENT extra", "Parâmetro inválido: extra"},
      {"/SILENT=1", "/SILENT não aceita valor"},
      {"/CATRACA", "Valor inválido para /CATRACA"},
      {"/CATRACA=CATRACA", "Valor inválido para /CATRACA: \"CATRACA\""},
      {"/SDK=4", "Valor inválido para /SDK: \"4\""},
      {"/SDK=02", "Valor inválido para /SDK"},
      {"/SDK", "Valor inválido para /SDK"},
      {"/DIR=QEV", "Valor inválido para /DIR: \"QEV\""},
      {"/DIR=", "Valor inválido para /DIR"},
      {"/LOG=", "Valor inválido para /LOG"},
      {"/VERYSILENT /CATRACA=BIOMETRICA /SDK=1", "A catraca biométrica não aceita /SDK=1"},
      {"/SDK=1 /CATRACA=BIOMETRICA", "A catraca biométrica não aceita /SDK=1"},
      {"/? /BOGUS", "Parâmetro desconhecido: /BOGUS"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    TCommandLine cl = Parse(c.args);
    EXPECT_NE(cl.Error.find(c.reason), std::string::npos) << cl.Error;
  }
}

// /LOG is still taken from a refused line, and /VERYSILENT still turns message boxes off, so the
// refusal can go to the log without a box.
TEST(ParseCommandLine, ALogIsStillWrittenWhenAnotherSwitchIsRefused) {
  TCommandLine cl = Parse("/BOGUS /LOG=\"C:\\logs\\qev.txt\" /VERYSILENT");
  EXPECT_NE(cl.Error, "");
  EXPECT_TRUE(cl.Log);
  EXPECT_EQ(cl.LogFile, "C:\\logs\\qev.txt");
  EXPECT_FALSE(cl.MessageBoxes());
}
