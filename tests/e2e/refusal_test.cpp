#include <gtest/gtest.h>

#include "test_paths.h"
#include "tests/e2e/TestSupport.h"

namespace e2e {

using RefusalTest = ProgramOnDemo;

// Guards against an installation that runs while a turnstile module is open (which would replace its
// files under it), a second message, and a module window left minimised after the message.
TEST_F(RefusalTest, RunningModuleStopsTheInstallationAndIsRestored) {
  const struct {
    int payload;
    const wchar_t* title;
  } cases[] = {{1, CardModuleTitle}, {4, BiometricModuleTitle}};
  for (const auto& c : cases) {
    SCOPED_TRACE("payload " + std::to_string(c.payload));
    TProcess module;
    // Payload numbers start at 1, so payload n is at index n − 1.
    ASSERT_TRUE(module.Start(CleanPath(qev::testpaths::Payloads[c.payload - 1])));
    HWND moduleWindow = WaitForWindowOf(module.Id(), c.title, 15000);
    ASSERT_NE(moduleWindow, nullptr) << "the stand-in module never showed its window";
    // The window is minimised first so that IsIconic can show whether the program restored it
    // after the message.
    ShowWindow(moduleWindow, SW_MINIMIZE);
    ASSERT_TRUE(WaitUntil([&] { return IsIconic(moduleWindow) != FALSE; }, 5000));

    ASSERT_TRUE(window->Press(L"Instalar"));
    TDialog d = WaitForDialog(program.Id(), 15000);
    ASSERT_NE(d.Window, nullptr) << "no message";
    EXPECT_EQ(d.Title, AttentionTitle);
    EXPECT_EQ(d.Text, CloseTheModule) << Printable(d.Text);
    ASSERT_TRUE(Answer(d));
    EXPECT_TRUE(WaitUntil([&] { return !IsIconic(moduleWindow); }, 5000)) << "module window not restored";
    // Waiting 700 ms with no new dialog shows that only one message came.
    EXPECT_EQ(WaitForDialog(program.Id(), 700).Window, nullptr) << "a second message followed";
    EXPECT_TRUE(folder.Files().empty()) << "files written while the module runs";
    EXPECT_TRUE(window->Enabled(L"Instalar"));
    TProgress p = window->Progress();
    // These are the bar's starting values, so the refused click left the bar untouched.
    EXPECT_EQ(p.Position, 0);
    EXPECT_EQ(p.Max, 1);

    // The module is closed and must exit with 0, so that no module is still running when the next
    // case starts.
    PostMessageW(moduleWindow, WM_CLOSE, 0, 0);
    EXPECT_EQ(module.WaitExit(10000), 0);
  }
}

// Guards against an installation into a folder that is not a QEV installation, and a button that
// invites a second try which cannot succeed.
TEST(NotFound, WithoutTheInstallationTheMessageShowsAndInstalarStaysDisabled) {
  const struct {
    const char* why;
    bool removeKey;
    bool dropFinalBackslash;
  } cases[] = {{"no registry key", true, false}, {"value without its final backslash", false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    TRegistryGuard registry;
    TDemoFolder folder(L"QEV sem barra");
    ASSERT_TRUE(folder.Ready());
    // Path() ends in a backslash; dropping the last character gives the same folder without it.
    const std::wstring unfinished = folder.Path().substr(0, folder.Path().size() - 1);
    if (c.removeKey) {
      ASSERT_TRUE(registry.RemoveKey());
    }
    if (c.dropFinalBackslash) {
      ASSERT_TRUE(registry.SetCaminho(unfinished));
    }
    TProgram program;
    ASSERT_TRUE(program.Start());
    TInstaller window(program);
    ASSERT_NE(window.Window(), nullptr);

    ASSERT_TRUE(window.Press(L"Instalar"));
    std::vector<TDialog> dialogs = window.AnswerRun();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].Title, InfoTitle);
    EXPECT_EQ(dialogs[0].Text, NotFound) << Printable(dialogs[0].Text);
    // The pause gives a late re-enable of the button time to show.
    Pause(300);
    EXPECT_FALSE(window.Enabled(L"Instalar"));
    EXPECT_EQ(window.Progress().Position, 0);
    EXPECT_TRUE(folder.Files().empty());
    // Joining a value that lacks its backslash with a file name gives a sibling path in the parent
    // folder; no file may appear there.
    EXPECT_EQ(GetFileAttributesW((unfinished + L"InnerTCPLib.dll").c_str()), INVALID_FILE_ATTRIBUTES)
        << "written beside the folder";
  }
}

}  // namespace e2e
