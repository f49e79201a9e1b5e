// The whole set or nothing: after any failure every file of the folder holds its old bytes,
// and no temporary file stays behind.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "framework/headless/MemoryOs.h"
#include "install/InstallEngine.h"

using namespace qev;
using headless::TMemoryOs;

namespace {

// Target and temporary paths below are built by appending names to this folder, which ends with a
// backslash.
const std::string kFolder = "C:\\QEV\\";

// Gives the payload for resource number n: 100 + n bytes, each equal to n, so both length and
// content tell payloads apart; n = 11 gives 111 bytes of value 11.
std::vector<std::uint8_t> PayloadBytes(int n) {
  return std::vector<std::uint8_t>(100 + static_cast<size_t>(n), static_cast<std::uint8_t>(n));
}

// The card plan with "SDK EasyInner Versão 2", over a folder whose four libraries are old.
class InstallSetTest : public testing::Test {
 protected:
  void SetUp() override {
    // RECURSO1 to RECURSO12 each hold their own payload, so any file written can be traced back to
    // its number.
    for (int n = 1; n <= 12; ++n) os.resources["RECURSO" + std::to_string(n)] = PayloadBytes(n);
    os.AddDirectory("C:\\QEV");
    // The four libraries start as the three bytes "old", the state every failing case must
    // restore.
    for (const char* name : {"InnerTCPLib.dll", "InnerPendrive.dll", "InnerTCP2.dll", "InnerTCP.DLL"})
      os.AddFile(kFolder + name, {'o', 'l', 'd'});
    // The snapshot is taken once the old files exist, so it is the folder state the failure cases
    // compare against.
    before = Snapshot();
  }
  // Maps each file name in the folder to its bytes; comparing two such maps checks both which
  // names exist and what they hold, so an extra temporary or a newly created file shows up.
  std::map<std::string, std::vector<std::uint8_t>> Snapshot() const {
    std::map<std::string, std::vector<std::uint8_t>> all;
    for (const std::string& name : os.FilesIn(kFolder)) all[name] = os.FileBytes(kFolder + name);
    return all;
  }
  TMemoryOs os;
  // Built once per fixture object, so rerunning SetUp inside a loop leaves the plan unchanged.
  const std::vector<TPlanEntry> plan = InstallationPlan(0, false, false, true);
  std::map<std::string, std::vector<std::uint8_t>> before;
};

}  // namespace

TEST_F(InstallSetTest, EveryFileInPlaceAndNoTemporaryLeft) {
  std::vector<int> progress;
  // The callback is given the count of files staged so far.
  TSetResult r = InstallSet(os, kFolder, plan, [&](int staged) { progress.push_back(staged); });
  ASSERT_TRUE(r.Written);
  // One call per plan entry, in order, counting up from one.
  EXPECT_EQ(progress, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
  ASSERT_EQ(r.Files.size(), plan.size());
  for (const TSetFileResult& f : r.Files) {
    EXPECT_EQ(f.State, TSetFileState::Written) << f.Target;
    // Each target must hold the payload numbered by its entry; Number "11", for example, means 111
    // bytes of value 11.
    EXPECT_EQ(os.FileBytes(f.Target), PayloadBytes(std::stoi(f.Entry.Number))) << f.Target;
    EXPECT_EQ(f.Leftover, "");
  }
  // As many files as plan entries: any temporary or set-aside old copy left behind would raise the
  // count.
  EXPECT_EQ(os.FilesIn(kFolder).size(), plan.size()) << "a temporary or kept file stayed";
}

TEST_F(InstallSetTest, AnyFailureLeavesTheFolderAsItWas) {
  struct {
    const char* what;
    std::function<void(TMemoryOs&)> arrange;
    size_t failed;  // index in the plan of the file that stops the run
    std::uint32_t code;
  } const cases[] = {
      {"a payload missing: nothing is replaced", [](TMemoryOs& o) { o.resources.erase("RECURSO8"); }, 6, 0},
      {"the disk fills while writing", [](TMemoryOs& o) { o.diskSpace = 50; }, 0, 112},
      {"a payload never reaches the disk",
       [](TMemoryOs& o) { o.failingFlushes[TMemoryOs::Lower(kFolder + "Inner2k.dll.~qev4242")] = 1117; }, 5, 1117},
      {"a target held open: the files before it are put back",
       [](TMemoryOs& o) { o.lockedFiles.insert(TMemoryOs::Lower(kFolder + "InnerTCP.DLL")); }, 3, 32},
      {"a read-only target", [](TMemoryOs& o) { o.readOnlyFiles.insert(TMemoryOs::Lower(kFolder + "InnerTCP2.dll")); },
       2, 5},
      {"the last new file cannot be put in place: a file that was absent is removed again",
       [](TMemoryOs& o) { o.failingMoves[TMemoryOs::Lower(kFolder + "EasyInner.dll")] = 5; }, 6, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh fake and a rerun of SetUp give each case the payloads, the four old files and a new
    // before snapshot; without them the fault injected by the previous case would carry over.
    os = TMemoryOs();
    SetUp();
    c.arrange(os);
    TSetResult r = InstallSet(os, kFolder, plan);
    EXPECT_FALSE(r.Written);
    ASSERT_EQ(r.Files.size(), plan.size());
    for (size_t i = 0; i < r.Files.size(); ++i) {
      const TSetFileResult& f = r.Files[i];
      // Only the failing entry is Failed; entries before it are put back and those after it are
      // never touched, and both report KeptAsItWas.
      EXPECT_EQ(f.State, i == c.failed ? TSetFileState::Failed : TSetFileState::KeptAsItWas) << f.Target;
      EXPECT_EQ(f.Leftover, "") << f.Target;
    }
    // A code of 0 marks a case with no system error to check, as with the missing payload.
    if (c.code) {
      EXPECT_EQ(r.Files[c.failed].Result.SystemCode, c.code);
    }
    EXPECT_NE(r.Files[c.failed].Result.ErrorText, "");
    // Names and bytes must match the snapshot exactly, so this one check covers restored old
    // files, removed new files and deleted temporaries.
    EXPECT_EQ(Snapshot(), before) << "the folder changed";
  }
}

TEST_F(InstallSetTest, AnOldFileThatCannotBeRemovedStaysBesideTheNewOne) {
  // Held by a program that shares it for everything but deletion: the new file is in place,
  // and the old one is reported where it waits.
  struct TStickyOs : TMemoryOs {
    void RemoveFile(const std::string& path) override {
      // Only removing an existing path that contains ".~qevold" fails, with code 5, so setting the
      // old copy aside works but deleting it afterwards does not; other removals go to the base
      // fake.
      if (path.find(".~qevold") != std::string::npos && HasFile(path)) throw os::EOSError("Access is denied", 5);
      TMemoryOs::RemoveFile(path);
    }
  };
  TStickyOs sticky;
  // Shares the payloads but only one old file, so InnerTCP2.dll is the only target with an old
  // copy to set aside.
  sticky.resources = os.resources;
  sticky.AddDirectory("C:\\QEV");
  sticky.AddFile(kFolder + "InnerTCP2.dll", {'o', 'l', 'd'});
  TSetResult r = InstallSet(sticky, kFolder, plan);
  // The failed cleanup does not undo the install: the set still counts as written.
  EXPECT_TRUE(r.Written);
  // The entry reports where the old copy was left: its target name plus the suffix seen here.
  EXPECT_EQ(r.Files[2].Leftover, kFolder + "InnerTCP2.dll.~qevold4242");
  // Entry 2 is numbered 11, so its new file is 111 bytes of value 11, while the old three bytes
  // wait beside it.
  EXPECT_EQ(sticky.FileBytes(kFolder + "InnerTCP2.dll"), PayloadBytes(11));
  EXPECT_EQ(sticky.FileBytes(kFolder + "InnerTCP2.dll.~qevold4242"), (std::vector<std::uint8_t>{'o', 'l', 'd'}));
}
