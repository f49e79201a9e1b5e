#include <gtest/gtest.h>

#include "tests/e2e/TestSupport.h"

namespace e2e {

using InstallationTest = ProgramOnDemo;

// Guards against a plan that writes a wrong payload, misses or truncates a target, leaves a stale or
// temporary file, or a run that does not end at 7 of 7 with "Instalar" enabled again.
TEST_F(InstallationTest, EveryChoiceWritesItsSevenPayloadsByteForByte) {
  Pause(300);  // let the window paint before it is captured
  Shoot(window->Window(), L"start");
  const TBytes junk(70000, 'x');  // longer than any payload: a target must be replaced, not overwritten
  bool first = true;
  for (const TChoice& choice : EveryChoice) {
    SCOPED_TRACE("model " + std::to_string(choice.Model) + ", " + Utf8(choice.Sdk));
    const std::vector<TTarget> targets = TargetsOf(choice);
    folder.Clear();
    if (!first) {
      for (const TTarget& t : targets) ASSERT_TRUE(WriteAll(folder.Path() + t.Name, junk));
    }

    TProgress atEnd;
    std::vector<TDialog> dialogs = window->Install(choice.Model, choice.Sdk, [&](const TDialog&) {
      atEnd = window->Progress();
      if (first) {
        Pause(200);
        Shoot(window->Window(), L"installing-success-dialog");
      }
    });
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].Title, InfoTitle);
    EXPECT_EQ(dialogs[0].Text, Success) << Printable(dialogs[0].Text);
    EXPECT_EQ(atEnd.Position, 7);
    EXPECT_EQ(atEnd.Max, 7);
    EXPECT_TRUE(WaitUntil([&] { return window->Enabled(L"Instalar"); }, 5000)) << "Instalar stays disabled";
    TProgress after = window->Progress();
    EXPECT_EQ(after.Position, 7);
    EXPECT_EQ(after.Min, 0);
    EXPECT_EQ(after.Max, 7);
    ExpectWritten(targets);
    first = false;
  }
  Pause(200);
  Shoot(window->Window(), L"after-installation");
}

// Guards against a locked target reported as success, clobbered or left half-written, a run that
// stops at the failed file, and a button that stays disabled so the operator cannot retry.
TEST_F(InstallationTest, LockedTargetIsReportedKeepsItsContentAndARetrySucceeds) {
  const TChoice& choice = EveryChoice[2];  // the start selection: card, "SDK EasyInner Versão 2"
  const std::wstring locked = folder.Path() + L"InnerTCP2.dll";
  const TBytes old = {'a', 'n', 't', 'i', 'g', 'o'};
  ASSERT_TRUE(WriteAll(locked, old));
  HANDLE hold = CreateFileW(locked.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(hold, INVALID_HANDLE_VALUE);

  TProgress atFirstDialog;
  std::vector<TDialog> dialogs = window->Install(choice.Model, choice.Sdk, [&](const TDialog&) {
    if (atFirstDialog.Position >= 0) return;
    atFirstDialog = window->Progress();
    Pause(200);
    Shoot(window->Window(), L"installing-failed-file-dialog");
  });
  CloseHandle(hold);

  ASSERT_EQ(dialogs.size(), 3u);
  for (const TDialog& d : dialogs) EXPECT_EQ(d.Title, AttentionTitle) << Printable(d.Text);
  const std::wstring cause = L"Cannot create file \"" + locked + L"\". ";
  EXPECT_EQ(dialogs[0].Text.rfind(cause, 0), 0u) << Printable(dialogs[0].Text);
  EXPECT_GT(dialogs[0].Text.size(), cause.size()) << "no system description of the cause";
  EXPECT_EQ(dialogs[1].Text, L"Erro na atualiza\u00e7\u00e3o do arquivo [ 11 ]\rContate o suporte!")
      << Printable(dialogs[1].Text);
  EXPECT_EQ(dialogs[2].Text, std::wstring(DoneWithErrors) + L"1\rContate o suporte!") << Printable(dialogs[2].Text);
  EXPECT_EQ(atFirstDialog.Position, 2);  // InnerTCPLib.dll and InnerPendrive.dll before it
  EXPECT_EQ(atFirstDialog.Max, 7);
  EXPECT_TRUE(WaitUntil([&] { return window->Enabled(L"Instalar"); }, 5000)) << "Instalar stays disabled";
  EXPECT_EQ(window->Progress().Position, 6);
  EXPECT_TRUE(ReadAll(locked) == old) << "the locked file lost its old content";
  std::vector<TTarget> others;
  for (const TTarget& t : TargetsOf(choice))
    if (t.Payload != 11) others.push_back(t);
  for (const TTarget& t : others)
    EXPECT_TRUE(ReadAll(folder.Path() + t.Name) == Payload(t.Payload)) << Utf8(t.Name) << " not written";
  EXPECT_EQ(folder.Files(), NamesOf(TargetsOf(choice))) << "a temporary file was left behind";
  Pause(200);
  Shoot(window->Window(), L"after-failed-installation");

  dialogs = window->Install(choice.Model, choice.Sdk);
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(dialogs[0].Text, Success) << Printable(dialogs[0].Text);
  EXPECT_EQ(window->Progress().Position, 7);
  ExpectWritten(TargetsOf(choice));
}

}  // namespace e2e
