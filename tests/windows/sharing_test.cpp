// The system calls behind sharing a folder with other processes: who holds a file, the folder's
// lock across processes, and the listing that finds leftovers. Real processes hold the files.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "framework/win32/Text.h"
#include "framework/win32/Win32Os.h"
#include "test_paths.h"
#include "tests/windows/WinTestSupport.h"

using namespace qev;

namespace {

std::wstring TempFolder(const std::wstring& name) {
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  return std::wstring(temp) + name + L" " + std::to_wstring(GetCurrentProcessId()) + L"\\";
}

bool Touch(const std::wstring& path) {
  HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  CloseHandle(h);
  return true;
}

// The test program that holds a file or a folder's lock, ended at the latest when this goes.
class THolder {
 public:
  ~THolder() { End(); }
  // True once it says it holds what it was asked to.
  bool Start(const wchar_t* mode, const std::wstring& path) {
    const std::wstring ready = TempFolder(L"qev holder ready") + std::to_wstring(++serial_);
    CreateDirectoryW(TempFolder(L"qev holder ready").c_str(), nullptr);
    DeleteFileW(ready.c_str());
    // The holder reads its arguments by the C runtime's rules: a final backslash doubled, or it
    // would escape the closing quote.
    std::wstring quoted = path;
    if (!quoted.empty() && quoted.back() == L'\\') quoted += L'\\';
    std::wstring line = L"\"" + std::wstring(testpaths::TestHolder) + L"\" " + mode + L" \"" + quoted + L"\"";
    SetEnvironmentVariableW(L"QEV_HOLDER_READY", ready.c_str());
    STARTUPINFOW si{};
    si.cb = sizeof(si);
    bool started = CreateProcessW(testpaths::TestHolder, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                                  &pi_) != FALSE;
    SetEnvironmentVariableW(L"QEV_HOLDER_READY", nullptr);
    if (!started) return false;
    bool isReady = wintest::PumpUntil(
        [&] { return GetFileAttributesW(ready.c_str()) != INVALID_FILE_ATTRIBUTES || !Running(); }, 15000);
    DeleteFileW(ready.c_str());
    return isReady && Running();
  }
  bool Running() const { return pi_.hProcess && WaitForSingleObject(pi_.hProcess, 0) == WAIT_TIMEOUT; }
  // Killed, as a crashed program ends: nothing of it is released by its own code.
  void End() {
    if (!pi_.hProcess) return;
    TerminateProcess(pi_.hProcess, 99);
    WaitForSingleObject(pi_.hProcess, 10000);
    CloseHandle(pi_.hProcess);
    CloseHandle(pi_.hThread);
    pi_ = {};
  }
  std::uint32_t Id() const { return pi_.dwProcessId; }

 private:
  PROCESS_INFORMATION pi_{};
  static inline int serial_ = 0;
};

class Sharing : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = TempFolder(L"QEV Instala\u00e7\u00e3o partilhada");
    wintest::RemoveFolder(folder);
    ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
  }
  void TearDown() override {
    wintest::RemoveFolder(folder);
    wintest::RemoveFolder(TempFolder(L"qev holder ready"));
  }
  std::string Path(const std::wstring& name) const { return win32::Narrow(folder + name); }

  win32::TWin32Os os;
  std::wstring folder;
};

std::string Listed(const std::vector<os::TProcessInfo>& holders) {
  std::string s;
  for (const auto& h : holders) s += h.ImageName + " (" + std::to_string(h.ProcessId) + ") ";
  return s;
}

}  // namespace

// Guards against a holder that goes unnamed (a loaded library, found only among another process's
// modules; a file held open without sharing, found only in the table of open handles, since Wine's
// Restart Manager names nobody), a wrong image name or process id, a holder missed because the file
// is asked for in another letter case than it was opened with, and a holder still named after it ended.
TEST_F(Sharing, FileHoldersNamesTheProcessThatLoadedOrOpenedTheFileAndNobodyElse) {
  const struct {
    const wchar_t* mode;
    const wchar_t* file;   // as the holder names it
    const wchar_t* asked;  // as the installer names it
  } cases[] = {{L"load", L"EasyInner.dll", L"EASYINNER.DLL"}, {L"open", L"InnerTCP2.dll", L"innertcp2.DLL"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(win32::Narrow(c.mode));
    const std::wstring file = folder + c.file;
    ASSERT_TRUE(CopyFileW(testpaths::Payloads[6], file.c_str(), FALSE)) << "a library to hold";
    EXPECT_EQ(os.FileHolders(Path(c.asked)), std::vector<os::TProcessInfo>{}) << "a free file";

    THolder holder;
    ASSERT_TRUE(holder.Start(c.mode, file));
    const std::vector<os::TProcessInfo> expected{{"qev_testholder.exe", holder.Id()}};
    EXPECT_EQ(os.FileHolders(Path(c.asked)), expected) << Listed(os.FileHolders(Path(c.asked)));
    EXPECT_EQ(os.FileHolders(Path(L"dados.mdb")), std::vector<os::TProcessInfo>{}) << "another file of the folder";

    holder.End();
    EXPECT_EQ(os.FileHolders(Path(c.asked)), std::vector<os::TProcessInfo>{}) << "named after it ended";
  }
}

// Guards against two installations in one folder at once because the lock's name follows the
// spelling of the folder (letter case, accents, the final backslash, a "..") instead of the folder, a
// lock that also shuts out other folders, one that stays taken for ever when its holder is killed,
// and one that is not given up when its object goes.
TEST_F(Sharing, TheFoldersLockIsOneForEverySpellingAcrossProcessesAndOutlivesNoHolder) {
  const std::wstring spelled = folder;  // as the registry names it, with its final backslash
  THolder holder;
  ASSERT_TRUE(holder.Start(L"lock", spelled)) << "the test program could not take a free lock";

  std::wstring upper = spelled, lower = spelled;
  CharUpperBuffW(upper.data(), static_cast<DWORD>(upper.size()));
  CharLowerBuffW(lower.data(), static_cast<DWORD>(lower.size()));
  std::wstring parent = spelled.substr(0, spelled.size() - 1);
  parent = parent.substr(0, parent.rfind(L'\\') + 1);
  const struct {
    const char* what;
    std::wstring folder;
    bool granted;
  } cases[] = {
      {"the same spelling", spelled, false},
      {"capitals", upper, false},
      {"small letters", lower, false},
      {"without the final backslash", spelled.substr(0, spelled.size() - 1), false},
      {"through a \"..\"", parent + L"outra\\..\\" + spelled.substr(parent.size()), false},
      {"another folder", parent + L"QEV outra\\", true},
      {"a folder whose name begins the same", spelled.substr(0, spelled.size() - 1) + L" 2\\", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<os::TFolderLock> lock = os.LockFolder(win32::Narrow(c.folder));
    EXPECT_EQ(lock != nullptr, c.granted) << win32::Narrow(c.folder);
  }

  holder.End();
  std::unique_ptr<os::TFolderLock> abandoned = os.LockFolder(win32::Narrow(lower));
  EXPECT_NE(abandoned, nullptr) << "refused after its holder was killed";
  abandoned.reset();

  THolder next;
  EXPECT_TRUE(next.Start(L"lock", upper)) << "still held after the lock object went";
  EXPECT_EQ(os.LockFolder(win32::Narrow(spelled)), nullptr) << "the new holder's lock is not seen";
}

// Guards against a leftover search that misses a leftover because of its letter case, or returns a
// file whose long name lacks the prefix (the system's pattern also matches the short 8.3 names that
// Wine and Windows make up), a folder, or a name that only contains the prefix.
TEST_F(Sharing, FilesStartingWithReturnsTheLongNamesThatBeginWithThePrefix) {
  for (const wchar_t* name : {L"EasyInner.dll.~qev12", L"EASYINNER.DLL.~QEVOLD7", L"EasyInner.dll",
                              L"xEasyInner.dll.~qev3", L"Inner2k.dll.~qev12", L"a very long name of another file.txt"})
    ASSERT_TRUE(Touch(folder + name)) << win32::Narrow(name);
  ASSERT_TRUE(CreateDirectoryW((folder + L"EasyInner.dll.~qevdir").c_str(), nullptr));

  std::vector<std::string> found = os.FilesStartingWith(Path(L""), "EasyInner.dll.~qev");
  std::sort(found.begin(), found.end());
  EXPECT_EQ(found, (std::vector<std::string>{"EASYINNER.DLL.~QEVOLD7", "EasyInner.dll.~qev12"}));

  wchar_t shortPath[MAX_PATH] = {};
  ASSERT_GT(GetShortPathNameW((folder + L"a very long name of another file.txt").c_str(), shortPath, MAX_PATH), 0u);
  const std::wstring shortName = std::wstring(shortPath).substr(std::wstring(shortPath).rfind(L'\\') + 1);
  const size_t tilde = shortName.find(L'~');
  ASSERT_NE(tilde, std::wstring::npos) << "no short name was made: " << win32::Narrow(shortName);
  const std::string shortPrefix = win32::Narrow(shortName.substr(0, tilde + 2));
  EXPECT_EQ(os.FilesStartingWith(Path(L""), shortPrefix), std::vector<std::string>{})
      << "a file found by its short name " << win32::Narrow(shortName);
}
