#include "framework/headless/MemoryOs.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

namespace qev::headless {

namespace {

// Every trailing separator of either kind is removed, so "C:\\a\\\\" becomes "C:\\a".
std::string TrimSlash(std::string p) {
  while (!p.empty() && (p.back() == '\\' || p.back() == '/')) p.pop_back();
  return p;
}

// Open keys are tallied in a shared counter, up on construction and down on destruction, so a test
// can check that every key was released.
class TMemoryKey : public os::TRegistryKey {
 public:
  TMemoryKey(std::map<std::string, os::TRegValue>& values, int& open) : values_(values), open_(open) { ++open_; }
  ~TMemoryKey() override { --open_; }
  os::TRegValue ReadValue(const std::string& name) override {
    auto it = values_.find(name);
    // A missing value name gives a default-constructed TRegValue.
    return it == values_.end() ? os::TRegValue{} : it->second;
  }

 private:
  std::map<std::string, os::TRegValue>& values_;
  int& open_;
};

class TMemoryWriter : public os::TFileWriter {
 public:
  TMemoryWriter(TMemoryOs& fs, std::string key) : fs_(fs), key_(std::move(key)) {}
  // Bytes go straight into the file. A negative diskSpace means no limit; otherwise this one
  // file's length is capped, with as many bytes as fit written before the throw. For example, with
  // diskSpace 10, an 8-byte file and a 5-byte write, 2 bytes are added and code 112 is thrown.
  void Write(const void* data, std::size_t size) override {
    auto& bytes = fs_.files[key_];
    if (fs_.diskSpace >= 0 && static_cast<long long>(bytes.size() + size) > fs_.diskSpace) {
      auto room =
          static_cast<std::size_t>(std::max<long long>(0, fs_.diskSpace - static_cast<long long>(bytes.size())));
      const auto* p = static_cast<const std::uint8_t*>(data);
      bytes.insert(bytes.end(), p, p + room);
      throw os::EOSError("There is not enough space on the disk", 112);
    }
    const auto* p = static_cast<const std::uint8_t*>(data);
    bytes.insert(bytes.end(), p, p + size);
  }
  // A flush fails only when failingFlushes names this file, and it throws that entry's code.
  void Flush() override {
    if (auto f = fs_.failingFlushes.find(key_); f != fs_.failingFlushes.end())
      throw os::EOSError("The request could not be performed because of an I/O device error", f->second);
  }
  void Close() override {}
  // The rename goes through ReplaceFile, so all of its checks apply, including failingMoves on the
  // target.
  void RenameOver(const std::string& target) override {
    const std::string name = fs_.fileNames[key_];  // a copy: the rename drops the entry
    fs_.ReplaceFile(name, target);
  }

 private:
  TMemoryOs& fs_;
  std::string key_;
};

}  // namespace

// tolower is given unsigned char so bytes above 127 do not pass a negative value. Only single
// bytes are mapped.
std::string TMemoryOs::Lower(const std::string& s) {
  std::string out = s;
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Returns the text before the last separator of either kind: "C:\\a" gives "C:", and "a.txt" gives
// "".
std::string TMemoryOs::ParentOf(const std::string& path) {
  auto pos = path.find_last_of("\\/");
  return pos == std::string::npos ? std::string() : path.substr(0, pos);
}

// The path and each ancestor are registered until ParentOf yields "": "C:\\Data\\Logs\\" adds
// "c:\\data\\logs", "c:\\data" and "c:".
void TMemoryOs::AddDirectory(const std::string& path) {
  std::string p = Lower(TrimSlash(path));
  while (!p.empty()) {
    directories.insert(p);
    p = ParentOf(p);
  }
}

// Parent folders are created, an existing file is overwritten, and nothing is logged.
void TMemoryOs::AddFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  AddDirectory(ParentOf(path));
  files[Lower(path)] = bytes;
  fileNames[Lower(path)] = path;
}

bool TMemoryOs::HasFile(const std::string& path) const { return files.count(Lower(path)) > 0; }

// A missing file and an empty file both give an empty vector; use HasFile to tell them apart.
std::vector<std::uint8_t> TMemoryOs::FileBytes(const std::string& path) const {
  auto it = files.find(Lower(path));
  return it == files.end() ? std::vector<std::uint8_t>{} : it->second;
}

// Only direct children are listed, as bare names in their given case; the files.count check skips
// names whose bytes are gone.
std::vector<std::string> TMemoryOs::FilesIn(const std::string& folder) const {
  std::vector<std::string> out;
  std::string dir = Lower(TrimSlash(folder));
  for (const auto& [key, name] : fileNames)
    if (files.count(key) && ParentOf(key) == dir) out.push_back(name.substr(name.find_last_of("\\/") + 1));
  return out;
}

// Registry paths are not lower-cased, so lookups depend on case; one leading backslash is dropped.
// An unreadable key returns nullptr just like a missing one.
std::unique_ptr<os::TRegistryKey> TMemoryOs::OpenCurrentUserKey(const std::string& path) {
  std::string p = path;
  if (!p.empty() && p.front() == '\\') p.erase(0, 1);
  if (unreadableKeys.count(p)) return nullptr;
  auto it = registry.find(p);
  if (it == registry.end()) return nullptr;
  return std::make_unique<TMemoryKey>(it->second, openKeys);
}

bool TMemoryOs::DirectoryExists(const std::string& path) { return directories.count(Lower(TrimSlash(path))) > 0; }

// With throwOnFileExists set, even the existence test fails with code 5.
bool TMemoryOs::FileExists(const std::string& path) {
  if (throwOnFileExists) throw os::EOSError("Access is denied", 5);
  return files.count(Lower(path)) > 0;
}

// The checks run in order: no parent folder (3), then a read-only folder (5), then an existing
// file (80). The empty file exists and is logged before anything is written.
std::unique_ptr<os::TFileWriter> TMemoryOs::CreateNewFile(const std::string& path) {
  std::string key = Lower(path);
  std::string dir = ParentOf(key);
  if (!directories.count(dir)) throw os::EOSError("The system cannot find the path specified", 3);
  if (readOnlyDirs.count(dir)) throw os::EOSError("Access is denied", 5);
  if (files.count(key)) throw os::EOSError("The file exists", 80);
  files[key] = {};
  fileNames[key] = path;
  writeLog.push_back("create " + path);
  return std::make_unique<TMemoryWriter>(*this, key);
}

// A missing file is created unless its folder is read-only, while an existing file may not be
// locked or read-only. size receives the current length, which is where appending starts.
std::unique_ptr<os::TFileWriter> TMemoryOs::OpenForAppend(const std::string& path, std::uint64_t& size) {
  std::string key = Lower(path);
  std::string dir = ParentOf(key);
  if (!directories.count(dir)) throw os::EOSError("The system cannot find the path specified", 3);
  if (lockedFiles.count(key))
    throw os::EOSError("The process cannot access the file because it is being used by another process", 32);
  if (!files.count(key)) {
    if (readOnlyDirs.count(dir)) throw os::EOSError("Access is denied", 5);
    files[key] = {};
    fileNames[key] = path;
  } else if (readOnlyFiles.count(key)) {
    throw os::EOSError("Access is denied", 5);
  }
  size = files[key].size();
  return std::make_unique<TMemoryWriter>(*this, key);
}

namespace {
class TMemoryReader : public os::TFileReader {
 public:
  // Reads stop at failAt and the next read throws code 21; the SIZE_MAX default is never reached.
  explicit TMemoryReader(std::vector<std::uint8_t> bytes, std::size_t failAt = SIZE_MAX)
      : bytes_(std::move(bytes)), failAt_(failAt) {}
  std::size_t Read(void* data, std::size_t size) override {
    if (at_ >= failAt_) throw os::EOSError("The device is not ready", 21);
    // Each read returns the smallest of the request, the bytes left and the bytes before failAt.
    // With 10 bytes and failAt 4, Read(8) returns 4 and the next call throws; at the end a read
    // returns 0.
    std::size_t n = std::min({size, bytes_.size() - at_, failAt_ - at_});
    std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(at_), n, static_cast<std::uint8_t*>(data));
    at_ += n;
    return n;
  }
  std::uint64_t Size() override { return bytes_.size(); }

 private:
  std::vector<std::uint8_t> bytes_;
  std::size_t failAt_;
  std::size_t at_ = 0;
};
}  // namespace

// The reader gets its own copy of the bytes, so later writes to the file do not show through it.
std::unique_ptr<os::TFileReader> TMemoryOs::OpenForRead(const std::string& path) {
  auto it = files.find(Lower(path));
  if (it == files.end()) throw os::EOSError("The system cannot find the file specified", 2);
  if (lockedFiles.count(it->first))
    throw os::EOSError("The process cannot access the file because it is being used by another process", 32);
  return std::make_unique<TMemoryReader>(it->second);
}

// Unlike ReplaceFile, this never overwrites: an existing file or folder at newPath throws 183.
// That check also rejects moving a file onto itself.
void TMemoryOs::MoveAside(const std::string& path, const std::string& newPath) {
  std::string s = Lower(path), t = Lower(newPath);
  if (!files.count(s)) throw os::EOSError("The system cannot find the file specified", 2);
  if (lockedFiles.count(s))
    throw os::EOSError("The process cannot access the file because it is being used by another process", 32);
  if (readOnlyFiles.count(s)) throw os::EOSError("Access is denied", 5);
  if (files.count(t) || directories.count(t))
    throw os::EOSError("Cannot create a file when that file already exists", 183);
  if (auto f = failingMoves.find(t); f != failingMoves.end()) throw os::EOSError("Access is denied", f->second);
  files[t] = std::move(files[s]);
  files.erase(s);
  fileNames.erase(s);
  fileNames[t] = newPath;
  writeLog.push_back("aside " + path + " -> " + newPath);
}

// rfind(prefix, 0) == 0 tests for a prefix, compared without regard to case.
std::vector<std::string> TMemoryOs::FilesStartingWith(const std::string& folder, const std::string& prefix) {
  std::vector<std::string> out;
  for (const std::string& name : FilesIn(folder))
    if (Lower(name).rfind(Lower(prefix), 0) == 0) out.push_back(name);
  return out;
}

namespace {
// Destroying the lock erases its key, so the folder can be locked again.
class TMemoryLock : public os::TFolderLock {
 public:
  TMemoryLock(std::set<std::string>& held, std::string key) : held_(held), key_(std::move(key)) {}
  ~TMemoryLock() override { held_.erase(key_); }

 private:
  std::set<std::string>& held_;
  std::string key_;
};
}  // namespace

// The lock fails when a foreign lock holds the folder or this backend already does, so locks do
// not nest. The key is lower-cased but not trimmed, so a trailing slash gives a different key.
std::unique_ptr<os::TFolderLock> TMemoryOs::LockFolder(const std::string& folder) {
  std::string key = Lower(folder);
  if (foreignLocks.count(key) || heldLocks.count(key)) return nullptr;
  heldLocks.insert(key);
  return std::make_unique<TMemoryLock>(heldLocks, key);
}

// The result has one holder list per path, in the same order, and an unknown path gets an empty
// list.
std::vector<std::vector<os::TProcessInfo>> TMemoryOs::FileHoldersOf(const std::vector<std::string>& paths) {
  std::vector<std::vector<os::TProcessInfo>> out;
  for (const std::string& path : paths) {
    auto it = holders.find(Lower(path));
    out.push_back(it == holders.end() ? std::vector<os::TProcessInfo>{} : it->second);
  }
  return out;
}

// failingMoves is checked before the source is even looked up. An existing target file is
// overwritten, but a folder is not, and the target keeps the spelling given.
void TMemoryOs::ReplaceFile(const std::string& source, const std::string& target) {
  std::string s = Lower(source), t = Lower(target);
  if (auto f = failingMoves.find(t); f != failingMoves.end()) throw os::EOSError("Access is denied", f->second);
  if (!files.count(s)) throw os::EOSError("The system cannot find the file specified", 2);
  if (lockedFiles.count(t))
    throw os::EOSError("The process cannot access the file because it is being used by another process", 32);
  if (readOnlyFiles.count(t)) throw os::EOSError("Access is denied", 5);
  if (directories.count(t)) throw os::EOSError("Access is denied", 5);
  // A rename: the file carries the name given, whatever case the old one had.
  std::string name = target;
  files[t] = std::move(files[s]);
  files.erase(s);
  fileNames.erase(s);
  fileNames[t] = name;
  writeLog.push_back("replace " + source + " -> " + target);
}

// Removing a missing file is not an error and is still logged as a delete.
void TMemoryOs::RemoveFile(const std::string& path) {
  std::string key = Lower(path);
  if (files.count(key) && lockedFiles.count(key))
    throw os::EOSError("The process cannot access the file because it is being used by another process", 32);
  files.erase(key);
  fileNames.erase(key);
  writeLog.push_back("delete " + path);
}

// Resource names are matched by exact case. The returned pointer refers to the stored bytes and
// stays valid only while that entry is unchanged.
std::optional<os::TResourceData> TMemoryOs::FindRawResource(const std::string& name) {
  auto it = resources.find(name);
  if (it == resources.end()) return std::nullopt;
  return os::TResourceData{it->second.data(), it->second.size()};
}

// failingResourceReads makes reading stop and throw after the given number of bytes.
std::unique_ptr<os::TFileReader> TMemoryOs::OpenRawResource(const std::string& name) {
  auto it = resources.find(name);
  if (it == resources.end()) return nullptr;
  auto fail = failingResourceReads.find(name);
  return std::make_unique<TMemoryReader>(it->second, fail == failingResourceReads.end() ? SIZE_MAX : fail->second);
}

// An empty class name or title matches anything, and the first match in windows wins. Each call
// logs its title, and 0 is returned when nothing matches.
os::TWindowHandle TMemoryOs::FindTopLevelWindow(const std::string& className, const std::string& title) {
  findWindowCalls.push_back(title);
  for (const auto& w : windows) {
    if (!className.empty() && w.className != className) continue;
    if (!title.empty() && w.title != title) continue;
    return w.handle;
  }
  return 0;
}

void TMemoryOs::ShowTopLevelWindow(os::TWindowHandle window, os::TShowCommand command) {
  shows.emplace_back(window, command);
}

// The request is recorded even when failStart makes the start fail.
bool TMemoryOs::StartProcess(const std::string& applicationPath, const std::string& commandLine) {
  started.push_back({applicationPath, commandLine});
  return !failStart;
}

}  // namespace qev::headless
