// Writing one payload without a window, against in-memory os services with faults injected:
// the target ends with its old bytes or the whole payload, and no temporary file stays behind.
#include <gtest/gtest.h>

#include <functional>

#include "framework/headless/MemoryOs.h"
#include "install/InstallEngine.h"

using namespace qev;
using headless::TMemoryOs;

namespace {

const std::string kFolder = "C:\\QEV\\";
const std::string kTarget = kFolder + "InnerTCP2.dll";
// Target name plus .~qev and the process id, which is 4242 in the in-memory os.
const std::string kTemporary = kTarget + ".~qev4242";  // the in-memory process id
const std::vector<std::uint8_t> kOldBytes = {1, 2, 3};

std::vector<std::uint8_t> Payload() {
  std::vector<std::uint8_t> bytes(3000);
  // Byte i is i * 13 + 5 cut to eight bits (5, 18, 31, ...), so the payload cannot be mistaken for
  // the old bytes.
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 13 + 5);
  return bytes;
}

// A folder with an old InnerTCP2.dll, and payload 11 among the program's resources.
TMemoryOs World() {
  TMemoryOs os;
  os.resources["RECURSO11"] = Payload();
  os.AddFile(kTarget, kOldBytes);
  return os;
}

bool TemporaryLeft(const TMemoryOs& os) {
  // Any name holding .~qev counts, whatever follows it.
  for (const auto& name : os.FilesIn(kFolder))
    if (name.find(".~qev") != std::string::npos) return true;
  return false;
}

}  // namespace

TEST(InstallEngine, WritesThePayloadBesideTheTargetThenPutsItInPlace) {
  TMemoryOs os = World();
  TFileResult r = WritePayload(os, "11", kTarget);
  EXPECT_TRUE(r.Written());
  EXPECT_EQ(r.ErrorText, "");
  EXPECT_FALSE(r.SystemCode.has_value());
  EXPECT_EQ(os.FileBytes(kTarget), Payload());
  EXPECT_EQ(os.writeLog,
            (std::vector<std::string>{"create " + kTemporary, "replace " + kTemporary + " -> " + kTarget}));
  EXPECT_FALSE(TemporaryLeft(os));
}

// A temporary file of the same name, as an interrupted run leaves, is removed before the new one
// is created.
TEST(InstallEngine, ALeftoverOfAnInterruptedRunIsRemovedFirst) {
  TMemoryOs os = World();
  os.AddFile(kTemporary, {9, 9});
  EXPECT_TRUE(WritePayload(os, "11", kTarget).Written());
  EXPECT_EQ(os.FileBytes(kTarget), Payload());
  EXPECT_FALSE(TemporaryLeft(os));
}

// Each case injects one fault into a fresh world. The disk takes only 500 of the 3000 bytes and
// the resource read fails after 1000, so both fail part way with the temporary file begun; the
// failed flush is set on the temporary file itself. SystemCode carries the os error code and
// ErrorText the text built with it.
TEST(InstallEngine, AFailedFileKeepsItsOldBytesAndLeavesNoTemporaryFile) {
  const std::string cannotCreate = "Cannot create file \"" + kTarget + "\". ";
  struct {
    const char* name;
    std::function<void(TMemoryOs&)> arrange;
    TFileOutcome outcome;
    std::string text;
    std::optional<std::uint32_t> code;
  } cases[] = {
      {"missing resource", [](TMemoryOs& os) { os.resources.clear(); }, TFileOutcome::ResourceNotFound,
       "Resource RECURSO11 not found", std::nullopt},
      {"target held open by another program", [](TMemoryOs& os) { os.lockedFiles.insert(TMemoryOs::Lower(kTarget)); },
       TFileOutcome::CannotCreate,
       cannotCreate + "The process cannot access the file because it is being used by another process", 32},
      {"read-only target", [](TMemoryOs& os) { os.readOnlyFiles.insert(TMemoryOs::Lower(kTarget)); },
       TFileOutcome::CannotCreate, cannotCreate + "Access is denied", 5},
      {"read-only folder", [](TMemoryOs& os) { os.readOnlyDirs.insert(TMemoryOs::Lower("C:\\QEV")); },
       TFileOutcome::CannotCreate, cannotCreate + "Access is denied", 5},
      {"disk full half way", [](TMemoryOs& os) { os.diskSpace = 500; }, TFileOutcome::WriteError, "Stream write error",
       112},
      {"the program's own file unreadable half way", [](TMemoryOs& os) { os.failingResourceReads["RECURSO11"] = 1000; },
       TFileOutcome::ReadError, "Stream read error", 21},
      {"the written bytes never reach the disk",
       [](TMemoryOs& os) { os.failingFlushes[TMemoryOs::Lower(kTemporary)] = 1117; }, TFileOutcome::WriteError,
       "Stream write error", 1117},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TMemoryOs os = World();
    c.arrange(os);
    TFileResult r = WritePayload(os, "11", kTarget);
    EXPECT_FALSE(r.Written());
    EXPECT_EQ(r.Outcome, c.outcome);
    EXPECT_EQ(r.ErrorText, c.text);
    EXPECT_EQ(r.SystemCode, c.code);
    EXPECT_EQ(os.FileBytes(kTarget), kOldBytes);
    EXPECT_FALSE(TemporaryLeft(os));
  }
}

// The resource is looked up before any file is created, so the write log stays empty.
TEST(InstallEngine, AMissingResourceTouchesNoFile) {
  TMemoryOs os = World();
  os.resources.clear();
  WritePayload(os, "11", kTarget);
  EXPECT_TRUE(os.writeLog.empty());
}

// StagePayload fills only the temporary file; the target keeps its old bytes until ReplaceTarget.
TEST(InstallEngine, StagingLeavesTheTargetAloneUntilItIsReplaced) {
  TMemoryOs os = World();
  TStageResult stage = StagePayload(os, "11", kTarget);
  ASSERT_TRUE(stage.Result.Written());
  EXPECT_EQ(stage.File.Target, kTarget);
  EXPECT_EQ(stage.File.Temporary, kTemporary);
  EXPECT_EQ(os.FileBytes(kTemporary), Payload());
  EXPECT_EQ(os.FileBytes(kTarget), kOldBytes);

  EXPECT_TRUE(ReplaceTarget(os, stage.File).Written());
  EXPECT_EQ(os.FileBytes(kTarget), Payload());
  EXPECT_FALSE(TemporaryLeft(os));
}

TEST(InstallEngine, ADiscardedStageLeavesTheTargetAsItWas) {
  TMemoryOs os = World();
  TStageResult stage = StagePayload(os, "11", kTarget);
  ASSERT_TRUE(stage.Result.Written());
  DiscardStaged(os, stage.File);
  EXPECT_EQ(os.FileBytes(kTarget), kOldBytes);
  EXPECT_FALSE(TemporaryLeft(os));
}

// Locking the target after staging makes ReplaceTarget fail, and the temporary file is still
// removed.
TEST(InstallEngine, AReplaceThatFailsKeepsTheTargetAndDiscardsTheStage) {
  TMemoryOs os = World();
  TStageResult stage = StagePayload(os, "11", kTarget);
  ASSERT_TRUE(stage.Result.Written());
  os.lockedFiles.insert(TMemoryOs::Lower(kTarget));  // taken by another program between the two steps
  TFileResult r = ReplaceTarget(os, stage.File);
  EXPECT_EQ(r.Outcome, TFileOutcome::CannotCreate);
  EXPECT_EQ(r.SystemCode, std::optional<std::uint32_t>(32));
  EXPECT_EQ(os.FileBytes(kTarget), kOldBytes);
  EXPECT_FALSE(TemporaryLeft(os));
}
