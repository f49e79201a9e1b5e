// The installation with the real registry of the test prefix, real files and the program's own
// payload resources, its dialogs answered through their windows.
#include <gtest/gtest.h>

#include "base/uBD.h"
#include "framework/core/Exception.h"
#include "framework/skin/suiCheckBox.h"
#include "framework/skin/suiComboBox.h"
#include "framework/skin/suiProgressBar.h"
#include "framework/win32/Text.h"
#include "install/Payloads.h"
#include "install/ufrmAtualizacao.h"
#include "test_paths.h"
#include "tests/windows/WinTestSupport.h"

using namespace qev;

namespace {

// Creates the file or empties an existing one, then writes the whole string in one call. An empty
// string leaves an empty file, which is how SetUp puts dados.mdb in place.
void WriteBytes(const std::wstring& path, const std::string& content) {
  HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  DWORD written = 0;
  WriteFile(h, content.data(), static_cast<DWORD>(content.size()), &written, nullptr);
  CloseHandle(h);
}

// The folder path must end in a backslash, because the search pattern is the folder followed by
// "*". Subfolders, including "." and "..", are skipped, and a folder that cannot be searched gives
// an empty list.
std::vector<std::wstring> FilesIn(const std::wstring& folder) {
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW fd;
  HANDLE h = FindFirstFileW((folder + L"*").c_str(), &fd);
  if (h == INVALID_HANDLE_VALUE) return names;
  do {
    if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.push_back(fd.cFileName);
  } while (FindNextFileW(h, &fd));
  FindClose(h);
  return names;
}

// Each test starts with a fresh temp folder holding only an empty dados.mdb, a Caminho value
// pointing at that folder, and new TBD and TfrmAtualizacao objects. TearDown deletes the objects,
// the registry key and the folder.
class RealInstall : public ::testing::Test {
 protected:
  void SetUp() override {
    wintest::UseWin32Backend();
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    // The trailing backslash matters: FilesIn and every file path in these tests append names
    // directly to folder.
    folder = std::wstring(temp) + L"qev install test\\";
    // Removing the folder first clears anything an interrupted earlier run left behind.
    wintest::RemoveFolder(folder);
    CreateDirectoryW(folder.c_str(), nullptr);
    WriteBytes(folder + L"dados.mdb", "");
    SetCaminho(REG_SZ, folder);
    // BD, the shared global, is set before the form is created and deleted after it in TearDown.
    BD = new TBD(nullptr);
    form = new TfrmAtualizacao(nullptr);
  }
  void TearDown() override {
    delete form;
    delete BD;
    // Deletes the key that SetCaminho created, so the next test does not inherit a Caminho value.
    RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\QEV3");
    wintest::RemoveFolder(folder);
  }
  void SetCaminho(DWORD type, const std::wstring& text) {
    HKEY key;
    // The key is created if absent. The size counts wchar_t units plus the terminator, so a
    // 20-character path is written as 42 bytes.
    RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\QEV3", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
    RegSetValueExW(key, L"Caminho", 0, type, reinterpret_cast<const BYTE*>(text.c_str()),
                   static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
  }
  // Runs an installation with every dialog answered; returns the dialogs' texts.
  std::vector<std::wstring> Install() {
    // The answerer exists before the click so that it can answer each dialog the installation
    // opens. Its texts are collected after btInstalarClick returns.
    wintest::TDialogAnswerer answerer;
    form->btInstalarClick(nullptr);
    return answerer.Texts();
  }
  std::wstring folder;
  TfrmAtualizacao* form = nullptr;
};

const wchar_t* const kSuccess = L"Instala\u00e7\u00e3o executada com sucesso!";
const wchar_t* const kNotFound =
    L"N\u00e3o foi poss\u00edvel localizar o sistema em seu computador! Verifique se foi corretamente instalado!";

}  // namespace

TEST_F(RealInstall, EveryFileEqualsItsPayloadByteForByte) {
  form->cbEscolha->SetItemIndex(1);
  form->opt3->SetChecked(true);
  EXPECT_EQ(Install(), std::vector<std::wstring>{kSuccess});
  for (const TPlanEntry& e : InstallationPlan(1, false, false, true)) {
    SCOPED_TRACE(e.FileName);
    std::vector<char> written = wintest::ReadBytes(folder + win32::Widen(e.FileName));
    ASSERT_FALSE(written.empty());
    // Number is a decimal string used as a 1-based payload index, so Number "3" is compared with
    // Payloads[2].
    EXPECT_TRUE(written == wintest::ReadBytes(qev::testpaths::Payloads[std::stoi(e.Number) - 1]));
  }
  // Eight files are expected: seven written by the installation plus dados.mdb, which SetUp
  // created.
  EXPECT_EQ(FilesIn(folder).size(), 8u) << "seven files and dados.mdb, no temporary file left";
  EXPECT_EQ(form->progresso->Position(), 7);
}

// A REG_EXPAND_SZ path still installs. With %TEMP% in it, the installation must report that the
// system is not found, which shows the text is used without environment expansion.
TEST_F(RealInstall, ExpandableValueIsReadAsTextAndNeverExpanded) {
  SetCaminho(REG_EXPAND_SZ, folder);
  EXPECT_EQ(Install(), std::vector<std::wstring>{kSuccess});
  SetCaminho(REG_EXPAND_SZ, L"%TEMP%\\qev install test\\");
  EXPECT_EQ(Install(), std::vector<std::wstring>{kNotFound}) << "%TEMP% must stay as it is";
}

// A REG_DWORD Caminho makes btInstalarClick throw instead of opening a dialog, so no answerer is
// needed. Afterwards the button stays disabled and the folder holds only dados.mdb.
TEST_F(RealInstall, ANumberInCaminhoIsAnErrorForTheErrorBox) {
  HKEY key;
  RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\QEV3", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
  DWORD value = 42;
  RegSetValueExW(key, L"Caminho", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof(value));
  RegCloseKey(key);
  try {
    form->btInstalarClick(nullptr);
    FAIL() << "no error";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "Invalid data type for 'Caminho'");
  }
  EXPECT_FALSE(form->btInstalar->Enabled());
  EXPECT_EQ(FilesIn(folder).size(), 1u);
}

TEST_F(RealInstall, AFileThatCannotBeReplacedKeepsItsContent) {
  struct {
    const char* name;
    bool holdOpen;
  } cases[] = {{"held open without sharing", true}, {"read-only", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::wstring target = folder + L"InnerTCP2.dll";
    // Clearing the attributes first lets WriteBytes overwrite a target that is still read-only
    // from an earlier pass.
    SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_NORMAL);
    WriteBytes(target, "old content");
    HANDLE held = INVALID_HANDLE_VALUE;
    if (c.holdOpen)
      held = CreateFileW(target.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    else
      SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_READONLY);
    std::vector<std::wstring> texts = Install();
    // The handle is closed only after Install returns, so the file stays locked for the whole
    // installation.
    if (held != INVALID_HANDLE_VALUE) CloseHandle(held);
    // Three dialogs are expected: the file-creation error with the system's cause, the error for
    // file 11, and the summary counting one file not updated.
    ASSERT_EQ(texts.size(), 3u);
    std::wstring prefix = L"Cannot create file \"" + target + L"\". ";
    EXPECT_EQ(texts[0].substr(0, prefix.size()), prefix);
    EXPECT_GT(texts[0].size(), prefix.size()) << "the system's description of the cause follows";
    EXPECT_EQ(texts[1], L"Erro na atualiza\u00e7\u00e3o do arquivo [ 11 ]\rContate o suporte!");
    EXPECT_EQ(texts[2],
              L"Instala\u00e7\u00e3o conclu\u00edda com erros! Arquivos n\u00e3o atualizados: 1\rContate o suporte!");
    std::vector<char> old = wintest::ReadBytes(target);
    EXPECT_EQ(std::string(old.begin(), old.end()), "old content");
    // Progress reaches 6, one short of the 7 of a clean install, because one file was not
    // replaced.
    EXPECT_EQ(form->progresso->Position(), 6);
    EXPECT_EQ(FilesIn(folder).size(), 8u) << "no temporary file left";
  }
}

// Windows file names ignore case, so the existing Inner2K.dll must be replaced rather than joined
// by a second file. Exactly one case-insensitive match must remain, holding the sixth payload.
TEST_F(RealInstall, Inner2kReplacesAnExistingInner2KWhateverTheCase) {
  WriteBytes(folder + L"Inner2K.dll", "old");
  EXPECT_EQ(Install(), std::vector<std::wstring>{kSuccess});
  int named = 0;
  for (const auto& n : FilesIn(folder))
    if (_wcsicmp(n.c_str(), L"inner2k.dll") == 0) ++named;
  EXPECT_EQ(named, 1);
  EXPECT_TRUE(wintest::ReadBytes(folder + L"Inner2k.dll") == wintest::ReadBytes(qev::testpaths::Payloads[5]));
}
