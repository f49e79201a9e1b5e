// The installation log: its lines, its file name, and that it never stops a run.
#include <gtest/gtest.h>

#include "framework/headless/MemoryOs.h"
#include "install/InstallLog.h"

using namespace qev;

namespace {

// Reads the bytes as a string so file contents can be compared as text.
std::string Text(const std::vector<std::uint8_t>& b) { return std::string(b.begin(), b.end()); }

class LogFiles : public testing::Test {
 protected:
  void SetUp() override {
    // Default logs go to this Temp folder; C:\logs is for the tests that pass a file name.
    os.AddDirectory("C:\\users\\operador\\Temp");
    os.AddDirectory("C:\\logs");
  }
  headless::TMemoryOs os;
};

}  // namespace

TEST(LogLine, LocalTimeThreeSpacesMessageCrLf) {
  struct {
    os::TLocalTime time;
    const char* message;
    const char* line;
  } const cases[] = {
      {{2026, 12, 13, 9, 5, 7, 42}, "Log closed.", "2026-12-13 09:05:07.042   Log closed.\r\n"},
      {{2027, 1, 2, 23, 59, 59, 999}, "Exit code 0", "2027-01-02 23:59:59.999   Exit code 0\r\n"},
      {{2026, 12, 13, 0, 0, 0, 0},
       "Erro [ 9 ]\rContate o suporte!",
       "2026-12-13 00:00:00.000   Erro [ 9 ] | Contate o suporte!\r\n"},
      {{2026, 12, 13, 0, 0, 0, 0}, "a\r\nb\nc", "2026-12-13 00:00:00.000   a | b | c\r\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(LogLine(c.time, c.message), c.line);
  // The run number is padded to three digits: 7 gives "#007".
  EXPECT_EQ(DefaultLogName({2026, 3, 4, 0, 0, 0, 0}, 7), "qevConfigura_Topdata Log 2026-03-04 #007.txt");
}

TEST_F(LogFiles, EachRunMakesTheNextFreeNumberAndNeverOverwrites) {
  const std::string first = "C:\\users\\operador\\Temp\\qevConfigura_Topdata Log 2026-12-13 #001.txt";
  const std::string second = "C:\\users\\operador\\Temp\\qevConfigura_Topdata Log 2026-12-13 #002.txt";
  const std::string third = "C:\\users\\operador\\Temp\\qevConfigura_Topdata Log 2026-12-13 #003.txt";
  {
    TInstallLog log(os, "");
    EXPECT_EQ(log.Path(), first);
    log.Write("one");
    // Close adds the "Log closed." line that appears in the file below.
    log.Close();
  }
  // The file starts with the UTF-8 byte order mark EF BB BF.
  EXPECT_EQ(Text(os.FileBytes(first)),
            "\xEF\xBB\xBF"
            "2026-12-13 09:05:07.042   one\r\n2026-12-13 09:05:07.042   Log closed.\r\n");
  // With #002 already taken, the next log skips to #003 and leaves the old file as it was.
  os.AddFile(second, {'o', 'l', 'd'});  // left by someone else
  TInstallLog log(os, "");
  EXPECT_EQ(log.Path(), third);
  EXPECT_EQ(Text(os.FileBytes(second)), "old");
}

TEST_F(LogFiles, AGivenFileIsAppendedToWithOneByteOrderMark) {
  const std::string file = "C:\\logs\\qev.txt";
  // Each log object is gone by the end of its loop pass; the second one appends without a second
  // mark, and neither adds "Log closed." since Close is never called.
  for (const char* run : {"first", "second"}) {
    TInstallLog log(os, file);
    EXPECT_EQ(log.Path(), file);
    log.Write(run);
  }
  EXPECT_EQ(Text(os.FileBytes(file)),
            "\xEF\xBB\xBF"
            "2026-12-13 09:05:07.042   first\r\n2026-12-13 09:05:07.042   second\r\n");
}

TEST_F(LogFiles, ALogThatCannotBeWrittenStopsNothing) {
  // A folder that does not exist leaves the log not writing and with a non-empty failure text.
  TInstallLog missingFolder(os, "C:\\nowhere\\qev.txt");
  EXPECT_FALSE(missingFolder.Writing());
  EXPECT_NE(missingFolder.Failure(), "");
  EXPECT_NO_THROW(missingFolder.Write("line"));
  EXPECT_NO_THROW(missingFolder.Close());

  // The mark is 3 bytes and a line is 23 + 3 + 3 + 2 = 31 bytes, so the mark and one line make 34
  // and a second line would make 65.
  os.diskSpace = 40;  // the mark and one line fit, the second does not
  TInstallLog full(os, "C:\\logs\\full.txt");
  ASSERT_TRUE(full.Writing());
  full.Write("one");
  EXPECT_NO_THROW(full.Write("two"));
  EXPECT_FALSE(full.Writing());
  EXPECT_NO_THROW(full.Close());
}

TEST_F(LogFiles, LinesGoToTheLogOfThisRunOnlyWhenThereIsOne) {
  // With no log installed, Log writes nowhere and does not throw.
  EXPECT_NO_THROW(Log("nobody listens"));
  TInstallLog log(os, "C:\\logs\\run.txt");
  SetInstallLog(&log);
  Log("heard");
  EXPECT_NE(Text(os.FileBytes("C:\\logs\\run.txt")).find("   heard\r\n"), std::string::npos);
  // The log is a local variable, so it is unset before it is destroyed; otherwise the global would
  // point at a dead object.
  SetInstallLog(nullptr);
}
