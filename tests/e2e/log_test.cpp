// The installation log a deployment tool keeps: its format, the facts it carries, where it goes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <regex>
#include <set>

#include "test_paths.h"
#include "tests/e2e/Plans.h"
#include "tests/e2e/Switches.h"

namespace e2e {

namespace {

const std::string Bom = "\xEF\xBB\xBF";

std::string Today() {
  SYSTEMTIME t;
  GetLocalTime(&t);
  char s[16];
  std::snprintf(s, sizeof s, "%04u-%02u-%02u", t.wYear, t.wMonth, t.wDay);
  return s;
}

// The messages of a log after its format is checked: a byte-order mark, then lines that each end in
// CRLF and start with a date of the run's days, a time that does not go back, and three spaces.
std::vector<std::string> Messages(const std::string& text, const std::set<std::string>& days) {
  std::vector<std::string> messages;
  EXPECT_EQ(text.substr(0, 3), Bom) << "no byte-order mark";
  EXPECT_TRUE(text.size() > 5 && text.substr(text.size() - 2) == "\r\n") << "the last line does not end in CRLF";
  static const std::regex line(R"((\d{4}-\d{2}-\d{2}) (\d{2}:\d{2}:\d{2}\.\d{3})   ([^ \r\n][^\r\n]*))");
  std::string last;
  for (size_t at = 3; at < text.size();) {
    size_t end = text.find("\r\n", at);
    if (end == std::string::npos) end = text.size();
    const std::string one = text.substr(at, end - at);
    at = end + 2;
    std::smatch m;
    if (!std::regex_match(one, m, line)) {
      ADD_FAILURE() << "line out of format: \"" << one << "\"";
      continue;
    }
    EXPECT_TRUE(days.count(m[1].str())) << "a date outside the run: " << one;
    const std::string stamp = m[1].str() + " " + m[2].str();
    EXPECT_GE(stamp, last) << "time went back: " << one;
    last = stamp;
    messages.push_back(m[3]);
  }
  return messages;
}

// Each expected message matches a later message than the one before it; the whole message must match.
void ExpectInOrder(const std::vector<std::string>& messages, const std::vector<std::string>& patterns,
                   const std::string& text) {
  size_t at = 0;
  for (const std::string& pattern : patterns) {
    const std::regex wanted(pattern);
    size_t found = at;
    while (found < messages.size() && !std::regex_match(messages[found], wanted)) ++found;
    EXPECT_LT(found, messages.size()) << "missing or out of order: " << pattern << "\n" << text;
    if (found < messages.size()) at = found + 1;
  }
}

// A text that a regular expression matches literally.
std::string Literal(const std::string& s) {
  static const std::regex special(R"([.^$|()\[\]{}*+?\\])");
  return std::regex_replace(s, special, R"(\$&)");
}

std::string UserName() {
  wchar_t name[257];
  DWORD n = 257;
  return GetUserNameW(name, &n) ? Utf8(name) : std::string();
}

// "13312 bytes, version 2.0.0.0" for payload n, read by the system from the payload file itself.
std::string PayloadFacts(int n) {
  const std::wstring file = CleanPath(qev::testpaths::Payloads[n - 1]);
  return std::to_string(Payload(n).size()) + " bytes, version " + FileVersion(file);
}

}  // namespace

// Guards against a log a support technician cannot read or trust: a missing byte-order mark, LF line
// ends, a line without its time stamp, and facts left out or wrong: the program's version, the command
// line, the system and user, where the folder came from, dados.mdb, the choice and its plan, each
// file's path with its old and new size and version and what happened, the exit code, the last line.
TEST(Log, EveryLineInFormatWithTheFactsOfTheRun) {
  const std::string programVersion = FileVersion(CleanPath(ProgramUnderTest()));
  ASSERT_FALSE(programVersion.empty()) << "the program carries no version record";
  for (int n = 1; n <= 12; ++n)
    ASSERT_FALSE(FileVersion(CleanPath(qev::testpaths::Payloads[n - 1])).empty()) << "payload " << n;

  const struct {
    const char* what;
    // The arguments before /LOG; what the run's log must say between its opening and its end.
    std::function<std::wstring(const TDemoFolder& installation, const TDemoFolder& empty)> arrange;
    std::function<std::vector<std::string>(const std::string& installation, const std::string& empty)> facts;
    int code;
  } cases[] = {
      {"installed on the folder the registry names",
       [](const TDemoFolder& installation, const TDemoFolder&) {
         EXPECT_TRUE(WriteAll(installation.Path() + L"vuzUzurovo.exe", Payload(2)));
         EXPECT_TRUE(WriteAll(installation.Path() + L"InnerTCP2.dll", {'o', 'l', 'd'}));
         return L"/VERYSILENT /CATRACA=CARTAO /SDK=3";
       },
       [](const std::string& folder, const std::string&) {
         std::vector<std::string> facts = {
             Literal("Unattended installation. Choice: card turnstile, SDK 3 (SDK EasyInner Vers\u00e3o 2); plan: "
                     "payloads 9, 10, 11, 12, 3, 6, 8"),
             Literal("Folder \"" + folder + "\" from the registry value HKCU\\Software\\QEV3\\Caminho (REG_SZ)"),
             "dados\\.mdb found"};
         for (const TTarget& t : TargetsOf(EveryChoice[2])) {
           const std::string name = Utf8(t.Name);
           const std::string old = name == "vuzUzurovo.exe"  ? PayloadFacts(2)
                                   : name == "InnerTCP2.dll" ? "3 bytes, no version"
                                                             : "absent";
           facts.push_back(Literal(folder + name + ": old " + old + "; new " + PayloadFacts(t.Payload) + "; written"));
         }
         return facts;
       },
       0},
      {"a value of the other text type",
       [](const TDemoFolder& installation, const TDemoFolder&) {
         const std::wstring& path = installation.Path();
         EXPECT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, L"Software\\QEV3", L"Caminho", REG_EXPAND_SZ, path.c_str(),
                                   static_cast<DWORD>((path.size() + 1) * sizeof(wchar_t))),
                   ERROR_SUCCESS);
         return L"/VERIFY /VERYSILENT /CATRACA=BIOMETRICA /SDK=2";
       },
       [](const std::string& folder, const std::string&) {
         return std::vector<std::string>{
             Literal("Verification, writing nothing. Choice: biometric turnstile, SDK 2 (SDK EasyInner Vers\u00e3o 1); "
                     "plan: payloads 9, 10, 11, 12, 4, 6, 7"),
             Literal("Folder \"" + folder + "\" from the registry value HKCU\\Software\\QEV3\\Caminho (REG_EXPAND_SZ)"),
             "dados\\.mdb found", Literal(folder + "vuzUzurovo2.exe: absent (expected payload 4)")};
       },
       3},
      {"/DIR naming a folder without dados.mdb",
       [](const TDemoFolder&, const TDemoFolder& empty) {
         EXPECT_TRUE(DeleteFileW((empty.Path() + L"dados.mdb").c_str()));
         return L"/VERYSILENT /DIR=" + Quoted(empty.Path());
       },
       [](const std::string&, const std::string& empty) {
         return std::vector<std::string>{Literal("Folder \"" + empty + "\" from /DIR"),
                                         "dados\\.mdb not found: installation folder not found"};
       },
       2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TRegistryGuard registry;
    TDemoFolder installation(L"QEV Instala\u00e7\u00e3o"), empty(L"QEV vazia"), logs(L"QEV registros");
    ASSERT_TRUE(installation.Ready() && empty.Ready() && logs.Ready());
    ASSERT_TRUE(registry.SetCaminho(installation.Path()));
    const std::wstring log = logs.Path() + L"qev instala\u00e7\u00e3o.txt";
    const std::wstring arguments = c.arrange(installation, empty) + L" /LOG=" + Quoted(log);
    const std::string day = Today();
    const TFinishedRun run = RunToEnd(arguments);
    EXPECT_EQ(run.ExitCode, c.code);

    const std::string text = TextOf(log);
    const std::vector<std::string> messages = Messages(text, {day, Today()});
    std::vector<std::string> expected = {
        Literal("qevConfigura_Topdata " + programVersion),
        Literal("Command line: " + Utf8(run.CommandLine)),
        R"(Windows \d+\.\d+\.\d+, user )" + Literal(UserName()),
    };
    for (const std::string& fact : c.facts(Utf8(installation.Path()), Utf8(empty.Path()))) expected.push_back(fact);
    expected.push_back("Exit code " + std::to_string(c.code));
    ExpectInOrder(messages, expected, text);
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back(), "Log closed.");
    EXPECT_EQ(std::count(messages.begin(), messages.end(), "Log closed."), 1);
  }
}

// Guards against a /LOG without a file that overwrites an earlier log, misses the first free number,
// writes into a folder other than the temporary folder, or names the file in another pattern.
TEST(Log, WithoutAFileEachRunMakesTheNextFreeNumberedLogInTheTemporaryFolder) {
  wchar_t buffer[MAX_PATH + 1] = {};
  ASSERT_GT(GetTempPathW(MAX_PATH + 1, buffer), 0u);
  const std::wstring temp = buffer;
  auto logsNow = [&] {
    std::set<std::wstring> names;
    for (const auto& [name, file] : FolderState(temp))
      if (name.rfind(L"qevConfigura_Topdata Log ", 0) == 0) names.insert(name);
    return names;
  };
  // Whatever the runs make is removed, even when a check fails.
  std::set<std::wstring> made;
  std::shared_ptr<void> cleanUp(nullptr, [&](void*) {
    for (const std::wstring& name : made) DeleteFileW((temp + name).c_str());
  });

  TRegistryGuard registry;
  TDemoFolder installation(L"QEV Instala\u00e7\u00e3o");
  ASSERT_TRUE(installation.Ready() && registry.SetCaminho(installation.Path()));
  const struct {
    const wchar_t* arguments;
    int code;
  } runs[] = {{L"/VERIFY /VERYSILENT /LOG", NotInPlace}, {L"/VERYSILENT /LOG /SDK=9", BadCommandLine}};
  const std::regex pattern(R"(qevConfigura_Topdata Log (\d{4}-\d{2}-\d{2}) #(\d{3})\.txt)");
  for (const auto& r : runs) {
    SCOPED_TRACE(Utf8(r.arguments));
    const std::set<std::wstring> before = logsNow();
    const std::string day = Today();
    const TFinishedRun run = RunToEnd(r.arguments);
    EXPECT_EQ(run.ExitCode, r.code);
    std::vector<std::wstring> added;
    for (const std::wstring& name : logsNow())
      if (!before.count(name)) added.push_back(name);
    made.insert(added.begin(), added.end());
    ASSERT_EQ(added.size(), 1u) << "new logs: " << Listed(added);

    std::smatch m;
    const std::string name = Utf8(added[0]);
    ASSERT_TRUE(std::regex_match(name, m, pattern)) << name;
    const std::string date = m[1];
    ASSERT_TRUE(date == day || date == Today()) << name;
    // The first number of that day that no earlier log holds.
    int expected = 1;
    while (before.count(L"qevConfigura_Topdata Log " + std::wstring(date.begin(), date.end()) + L" #" +
                        (expected < 10    ? L"00"
                         : expected < 100 ? L"0"
                                          : L"") +
                        std::to_wstring(expected) + L".txt"))
      ++expected;
    EXPECT_EQ(std::stoi(m[2]), expected) << name;

    const std::vector<std::string> messages = Messages(TextOf(temp + added[0]), {day, Today()});
    ExpectInOrder(messages, {Literal("Command line: " + Utf8(run.CommandLine)), "Exit code " + std::to_string(r.code)},
                  TextOf(temp + added[0]));
    EXPECT_EQ(std::count(messages.begin(), messages.end(), "Log closed."), 1) << "appended to another run's log";
  }
  EXPECT_EQ(made.size(), 2u);
}

}  // namespace e2e
